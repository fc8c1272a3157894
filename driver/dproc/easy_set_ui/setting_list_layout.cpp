// The Layout tab of the setting list.
#include <plat/text.h>
#include <vx/page_services.h>
#include <vx/sheet_geometry.h>

#include <dproc/setting_list.h>
#include <dproc/ui_helpers.h>

#include "setting_list_macros.h"

namespace vx::dproc::setting_list {
namespace {

// Describes the Layout rows as a table of small functions without captures: a test, a mark and a
// value text, each reading the preset record and the device model from the FillContext it is
// given. FillLayout hands the table to AppendRows. The helpers before the table serve values that
// depend on the page, the model or the unit. N-up values 7 to 9 count as posters, for which the
// style and border rows fail their test and the poster margin row passes.
bool IsPoster(const OEMDEV& s) { return s.nNup >= 7 && s.nNup <= 9; }

// Searches the page's own N-up list, or the module's table if the page has none, up to the entry
// with an empty keyword. Without a match, out is left as it came in.
void NupName(const FillContext& c, LPWSTR out) {
  const NupEntry* rows = GetNupOptionList(c.page);
  if (rows == nullptr) rows = ModuleNupTable();
  for (const NupEntry* row = rows; row != nullptr && row->entry.head.szKeyword[0] != 0; ++row) {
    const LONG value = row->entry.head.nValue;
    if (value != c.s.nNup) continue;
    // Poster values need a model with poster support: with nNup 8 and nPoster 0, the matching
    // entry is passed over and no name is written.
    if (value >= 7 && value <= 9 && c.model->nPoster == 0) continue;
    WCHAR name[49] = {};
    lstrcpynW(name, row->entry.szDisplay, 49);
    lstrcpynW(out, name, int(kSettingListTextUnits));
    return;
  }
}

// True only if the model leaves booklets to the driver and nDuplex is 3, except on a sheet state
// host whose OS class is 0. Both booklet rows use this test, so they come and go together.
bool DriverBooklet(const FillContext& c) {
  return c.model->nBookletByDriver != 0 && c.s.nDuplex == 3 &&
         !(IsSheetStateHost(c.page) && GetOsVersionClass() == 0);
}

// The binding edge's table on four-edge models: by the orientation of the
// sheet the edge is chosen on, none when it is undetermined.
LPCSTR FourEdgeTable(const DeviceModel* model, const OEMDEV& s) {
  // Three outcomes: 1 picks the landscape table, 0 the portrait one, and any other result gives
  // null. The ES_BindingEdge row tests for that null, since its value passes this result on to
  // TableName.
  const int landscape = IsBindingSheetLandscape(model, &s);
  return landscape == 1 ? "BindingEdge_PRN_Landscape" : landscape == 0 ? "BindingEdge_PRN_Portrait" : nullptr;
}

// A nonzero unit selects the inch value, written by Hundredths. Otherwise the other value is used,
// and the caller picks its format: the binding shift rows pass false and get Decimal, the image
// shift rows pass true and get Tenths. Both values come from the record, so nothing is converted
// here.
void Inch(LONG inch, LONG other, bool tenths, const FillContext& c, BYTE unit, LPWSTR out) {
  if (unit != 0)
    Hundredths(inch, out);
  else if (tenths)
    Tenths(other, out);
  else
    Decimal(other, out);
}

// The second field is the row's test, with nullptr where a row has none; the last three are the
// mark and up to two value texts. Dependent rows repeat the test of the row they belong to, so a
// changed switch must be changed in each of them. ES_ImgShiftPrn_Front and ES_ImgShiftPrn_Back
// have neither mark nor value and act as headings for the H and V rows after them. A print
// position above 2 writes no text.
const RowSpec kRows[] = {
    {"ES_Nup", nullptr, 0, SL_MARK(s.bNup), SL_VALUE(NupName(c, out)), nullptr},
    {"ES_NupStyle", SL_WHEN(!IsPoster(s)), 1, nullptr, SL_VALUE(TableName("NupStyle", s.nPageLayout, out)), nullptr},
    {"ES_BorderLine", SL_WHEN(!IsPoster(s)), 1, SL_MARK(s.bNupBorder_ui),
     SL_VALUE(TableName("BorderLine", s.bPageBorder, out)), nullptr},
    {"ES_AdhesiveBind", SL_SWITCH(nAdhesiveBind), 0, SL_MARK(s.bMusenToji), nullptr, nullptr},
    {"ES_PosterMarginLine", SL_WHEN(IsPoster(s)), 1, SL_MARK(s.nPosterMarginLine), nullptr, nullptr},
    {"ES_Combination", SL_SWITCH(nEngine2in1), 0, SL_MARK(s.bLayout),
     SL_VALUE(ChoiceName(c.model, "Combination", s.nLayoutMode, out)), nullptr},
    {"ES_Rotate180", nullptr, 0, SL_MARK(s.bRotate180), nullptr, nullptr},
    {"ES_SaveBlankPaper", nullptr, 0, SL_MARK(s.bStopBlankPaper), nullptr, nullptr},
    {"ES_Chapter", SL_SWITCH(nChapter), 0, SL_MARK(s.bChapterMode), nullptr, nullptr},
    {"ES_ChapterText", SL_SWITCH(nChapter), 1, nullptr,
     SL_VALUE(AnsiText(s.szChapterPage, int(sizeof s.szChapterPage), out)), nullptr},
    {"ES_DoubleSides", nullptr, 0, nullptr, SL_VALUE(TableName("DoubleSides", s.nDuplex, out)), nullptr},
    {"ES_BookletBinding", SL_WHEN(DriverBooklet(c)), 1, nullptr,
     SL_VALUE(TableName(s.nOrientation == 1 ? "BookletBinding_Port" : "BookletBinding_Land", s.nBookletOrder, out)),
     nullptr},
    {"ES_BookletBorder", SL_WHEN(DriverBooklet(c)), 1, SL_MARK(s.bBookletBorder), nullptr, nullptr},
    {"ES_BindingEdge", SL_WHEN(c.model->nBindingEdge4 == 0 || FourEdgeTable(c.model, s) != nullptr), 0, nullptr,
     SL_VALUE(if (c.model->nBindingEdge4 != 0) TableName(FourEdgeTable(c.model, s), s.nBinding, out);
              else ChoiceName(c.model, "BindingEdge_MFP", s.nBinding, out)),
     nullptr},
    {"ES_BindingShift", SL_SWITCH(nBindingShift), 0, SL_MARK(s.bBinding), nullptr, nullptr},
    {"ES_BindShift_Mode", SL_SWITCH(nBindingShift), 1, nullptr,
     SL_VALUE(Label(s.nBindingMode != 0 ? "ES_BindShift_Auto" : "ES_BindShift_Parallel", out)), nullptr},
    {"ES_BindShift_Unit", SL_SWITCH(nBindingShift), 1, nullptr,
     SL_VALUE(Label(s.byBindingUnit != 0 ? "ES_BindShift_Inch" : "ES_BindShift_MM", out)), nullptr},
    {"ES_BindShift_Front", SL_SWITCH(nBindingShift), 1, nullptr,
     SL_VALUE(Inch(s.nBindingUp_Inch, s.nBindingUp, false, c, s.byBindingUnit, out)), nullptr},
    {"ES_BindShift_Back", SL_SWITCH(nBindingShift), 1, nullptr,
     SL_VALUE(Inch(s.nBindingDown_Inch, s.nBindingDown, false, c, s.byBindingUnit, out)), nullptr},
    {"ES_BindShift_Same", SL_SWITCH(nBindingShift), 1, SL_MARK(s.bBindingSame), nullptr, nullptr},
    {"ES_ImageShift", SL_SWITCH(nImageShift), 0, SL_MARK(s.bImgShift), nullptr, nullptr},
    {"ES_ImgShiftPrn_Unit", SL_SWITCH(nImageShift), 1, nullptr,
     SL_VALUE(Label(s.byImageShiftUnit != 0 ? "ES_ImgShiftPrn_Inch" : "ES_ImgShiftPrn_MM", out)), nullptr},
    {"ES_ImgShiftPrn_Front", SL_SWITCH(nImageShift), 1, nullptr, nullptr, nullptr},
    {"ES_ImgShiftPrn_FrontH", SL_SWITCH(nImageShift), 2, nullptr,
     SL_VALUE(Inch(s.nFrontImgShiftX_Inch, s.nFrontImgShiftX, true, c, s.byImageShiftUnit, out)), nullptr},
    {"ES_ImgShiftPrn_FrontV", SL_SWITCH(nImageShift), 2, nullptr,
     SL_VALUE(Inch(s.nFrontImgShiftY_Inch, s.nFrontImgShiftY, true, c, s.byImageShiftUnit, out)), nullptr},
    {"ES_ImgShiftPrn_Back", SL_SWITCH(nImageShift), 1, nullptr, nullptr, nullptr},
    {"ES_ImgShiftPrn_BackH", SL_SWITCH(nImageShift), 2, nullptr,
     SL_VALUE(Inch(s.nBackImgShiftX_Inch, s.nBackImgShiftX, true, c, s.byImageShiftUnit, out)), nullptr},
    {"ES_ImgShiftPrn_BackV", SL_SWITCH(nImageShift), 2, nullptr,
     SL_VALUE(Inch(s.nBackImgShiftY_Inch, s.nBackImgShiftY, true, c, s.byImageShiftUnit, out)), nullptr},
    {"ES_PrintPositionSetting", SL_SWITCH(nPrintPosition), 0, nullptr,
     SL_VALUE(if (s.nPrintPosition <= 2) Label(s.nPrintPosition == 0   ? "ES_PrnPos_TopEdge"
                                               : s.nPrintPosition == 1 ? "ES_PrnPos_Center"
                                                                       : "ES_PrnPos_BackEdge",
                                               out)),
     nullptr},
};

}  // namespace

// The table is constant and each value is read from the context afresh, so another preset needs
// only another call.
void FillLayout(const FillContext& context) { AppendRows(context, kRows); }

}  // namespace vx::dproc::setting_list
