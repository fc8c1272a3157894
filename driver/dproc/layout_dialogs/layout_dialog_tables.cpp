// The string sets and choice rows of the Style and Booklet Setting dialogs;
// the device description names the rows by keyword.
#include <dproc/feature_table.h>
#include <dproc/layout_dialogs.h>
#include <vx/static_choice_lists.h>

namespace vx::dproc {
namespace {

// Holds the static tables behind the layout dialogs: string sets that pair a dialog template or
// control id with a string keyword, and choice rows that pair a keyword with the value stored in
// the settings. Each string set starts with its template id and ends with an empty entry. The
// functions at the end return pointers to these arrays and not copies, so callers share them, and
// combos can keep row pointers as item data.
DlgDispString g_nupStyle[] = {
    {{116}, {}, "Dlg_SetNupStyle"}, {{1022}, {}, "Nup"},          {{1404}, {}, "NupStyle"},
    {{1837}, {}, "BorderLine"},     {{1580}, {}, "PosterMarginLine"}, {},
};

DlgDispString g_bookletStyle[] = {
    {{134}, {}, "Dlg_SetBookletStyle"}, {{1586}, {}, "BookletBinding"}, {{1406}, {}, "BookletBorder"}, {},
};

DlgDispString g_bindingMargin[] = {
    {{117}, {}, "Dlg_SetBindShift"},   {{1410}, {}, "BindShift_Mode"}, {{1242}, {}, "BindShift_Parallel"},
    {{1243}, {}, "BindShift_Auto"},    {{1343}, {}, "BindShift_Front"}, {{1345}, {}, "BindShift_Back"},
    {{1423}, {}, "BindShift_Same"},    {{1409}, {}, "BindShift_Unit"}, {{1240}, {}, "BindShift_MM"},
    {{1241}, {}, "BindShift_Inch"},    {},
};

DlgDispString g_printPosition[] = {
    {{163}, {}, "Dlg_PrintPosition"}, {{1892}, {}, "PrnPos_TopEdge"},      {{1893}, {}, "PrnPos_Center"},
    {{1894}, {}, "PrnPos_BackEdge"},  {{1895}, {}, "PrnPos_Direction_ST"}, {},
};

DlgDispString g_imageShift[] = {
    {{135}, {}, "Dlg_SetImgShiftPrn"}, {{1262}, {}, "ImgShiftPrn_Front"}, {{1257}, {}, "ImgShiftPrn_FrontH"},
    {{1261}, {}, "ImgShiftPrn_FrontV"}, {{1263}, {}, "ImgShiftPrn_Back"}, {{1264}, {}, "ImgShiftPrn_BackH"},
    {{1268}, {}, "ImgShiftPrn_BackV"},  {{1409}, {}, "ImgShiftPrn_Unit"}, {{1240}, {}, "ImgShiftPrn_MM"},
    {{1241}, {}, "ImgShiftPrn_Inch"},   {},
};

// The page-order values do not overlap between the classes: 0 and 1 here, 2 and 3 below, 4 to 7
// for the corner rows. An order kept from another class therefore finds no row until it is
// normalized. Each array closes with an end row, where filling a combo stops.
OptionEntry g_leftRight[] = {ChoiceRow("LeftToRight", 0), ChoiceRow("RightToLeft", 1), ChoiceRow("", 0)};
OptionEntry g_topBottom[] = {ChoiceRow("TopToBottom", 2), ChoiceRow("BottomToTop", 3), ChoiceRow("", 0)};
OptionEntry g_corner[] = {ChoiceRow("UpperLeft_Rows", 4), ChoiceRow("UpperLeft_Colum", 5),
                          ChoiceRow("UpperRight_Rows", 6), ChoiceRow("UpperRight_Colum", 7), ChoiceRow("", 0)};
// Portrait and landscape directions also use separate values, so a change of orientation leaves a
// stored order without a matching row.
OptionEntry g_bookletPortrait[] = {ChoiceRow("BookletLeft", 1), ChoiceRow("BookletRight", 2), ChoiceRow("", 0)};
OptionEntry g_bookletLandscape[] = {ChoiceRow("BookletTop", 3), ChoiceRow("BookletBottom", 4), ChoiceRow("", 0)};

}  // namespace

DlgDispString* NupStyleStrings() { return g_nupStyle; }
DlgDispString* BookletStyleStrings() { return g_bookletStyle; }
DlgDispString* BindingMarginStrings() { return g_bindingMargin; }
DlgDispString* PrintPositionStrings() { return g_printPosition; }
DlgDispString* ImageShiftStrings() { return g_imageShift; }

// Classes other than 1 and 2 get the left and right rows, so the result is not null.
OptionEntry* PageOrderRows(LONG layout_class) {
  if (layout_class == 1) return g_topBottom;
  if (layout_class == 2) return g_corner;
  return g_leftRight;
}

OptionEntry* BookletOrderRows(bool portrait) { return portrait ? g_bookletPortrait : g_bookletLandscape; }

}  // namespace vx::dproc
