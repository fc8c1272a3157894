// The stamp page on the document page frame: its description (page 104,
// string set "Property_4", logo kind 4, help context 4000 and its table,
// the text-fit check), its initialisation, its activation, owner drawing and
// destruction, and its procedure.
#include <cstring>
#include <initializer_list>
#include <iterator>

#include <plat/commctrl.h>
#include <vx/device_model.h>
#include <vx/printer_names.h>

#include <dproc/builtin_constraints.h>
#include <dproc/clip_test.h>
#include <dproc/common_helpers.h>
#include <dproc/consistency_rules.h>
#include <dproc/dev_header_footer.h>
#include <dproc/doc_page.h>
#include <dproc/marked_option_item.h>
#include <dproc/page_helpers.h>
#include <dproc/stamp_page.h>
#include <dproc/text_targets.h>
#include <dproc/watermark_editor.h>
#include <dproc/watermark_stores.h>

#include "stamp_parts.h"

namespace vx::dproc {
namespace {

constexpr LONG kNoHelp = -1;
constexpr UINT kDevSettingRowHeight = 16;

// The zero pair ends the table, so new controls go before it.
const PageHelpEntry kStampHelp[] = {
    {1199, kNoHelp}, {1235, kNoHelp}, {1123, kNoHelp}, {1131, 9570}, {1132, 9570}, {1133, 9580},
    {1134, 9590},    {1069, kNoHelp}, {1208, 5010},    {1280, 5010}, {1255, 5350}, {1202, 5360},
    {1162, 5362},    {2116, 5360},    {1164, 5370},    {1166, 5372}, {2191, 5370}, {2113, 5390},
    {2114, 5392},    {2115, 5394},    {1135, kNoHelp}, {1205, 5380}, {1219, 4020}, {1326, 4020},
    {1276, 4050},    {1279, 4080},    {1074, kNoHelp}, {1015, kNoHelp}, {1016, kNoHelp}, {1201, 9520},
    {1130, 11000},   {1032, 9510},    {0, 0},
};

void Hide(HWND page, std::initializer_list<int> controls) {
  for (int control : controls) ShowDlgItem(page, control, FALSE);
}

// The stamps of template 104 that the model lacks, each with its box, its
// Setting button and its stop icons: their dialogs would offer settings the
// model does not take.
void HideMissingStamps(HWND page, const DeviceModel* model) {
  // A null model counts as lacking every stamp, so all three groups are hidden.
  if (model == nullptr || model->nCopyProtect == 0)
    Hide(page, {kStampCopyProtect, kStampCopyProtectSetting, kStampCopyProtectIcon});
  if (model == nullptr || model->nHeaderFooter == 0)
    Hide(page, {kStampHeaderFooter, kStampDevSetting, kStampHeaderFooterSetting, kStampHeaderFooterIcon});
  if (model == nullptr || model->nDateTimePage == 0)
    Hide(page, {kStampDateTime, kStampPageNumber, kStampDateTimeSetting, kStampDateTimeIcon, kStampPageNumberIcon});
}

// Runs before the lists are filled: it hides what the model lacks, sets the shared state, opens
// the watermark records and checks the stored overlay. Refresh does the filling.
void Init(HWND page, const PageContext* context) {
  const DeviceModel* model = ModuleDeviceModel();
  HideMissingStamps(page, model);
  if (!StampHasHeaderFooter()) ShowDlgItem(page, kStampHeaderFooterIcon, FALSE);
  WCHAR printer[260] = {};
  GetPrinterNameByHandle(GetPageHPrinter(context), printer, 260);
  // UpdateWatermark passes these two values to WatermarkEditAllowed, so they must be set before
  // the controls are first updated.
  StampState().admin = IsPrinterAdminAccess(printer);
  StampState().built_in_count = CountDefaultWaterMarks();
  // Paired with CloseWatermarkSheetRecords in Destroy.
  OpenWatermarkSheetRecords(page, context);
  const PageWork* work = GetPageWork(context);
  // The check treats the form list as form files, so it must not run in device-form mode, where
  // the same pointer holds another type.
  if (StampFormFileMode() && work != nullptr && work->pFormList != nullptr) StampCheckStoredOverlay(page, context);
  // Device-form mode takes its forms from the printer and does not use bCreateForm, so the box is
  // hidden.
  if (!StampFormFileMode()) ShowDlgItem(page, kStampCreateForm, FALSE);
  if (model == nullptr || model->nOverlay == 0)
    Hide(page, {kStampCreateForm, kStampOverlay, kStampOverlayIcon, kStampOverlayList, kStampOverlayInfo});
}

// The preview's paper: the sheet's paper in 0.1 mm, 0.01 inch and points,
// exchanged unless portrait.
void SetPreviewPaper(const PageContext* context) {
  const PageWork* work = GetPageWork(context);
  const OEMDEV* s = GetPageSettings(context);
  if (work == nullptr || s == nullptr) return;
  auto* record = static_cast<WatermarkDrawRecord*>(work->pWatermarkDrawRecord);
  SIZE size{};
  // If the paper's size cannot be found, the record keeps the paper it had, and the watermark is
  // still built from the settings.
  if (record != nullptr &&
      GetPaperDimensions(GetPageDevMode(context), s, 0, s->nPaperSize, FALSE, &size, nullptr))
    SetWatermarkPaper(record, size.cx, size.cy, s->nOrientation != 1);
  BuildWatermarkDrawRecord(record, &s->WmkInfo);
}

// When the device's settings cannot be read, the four flags and the header/footer state are
// cleared, so values from an earlier reading do not stay in force.
void BeforeActive(HWND page, const PageContext* context) {
  if (ReadDevicePermanentSettings(page, context)) return;
  BuiltInState& state = BuiltInConstraintState();
  state.bDevCopyProtect = state.bDevHeaderFooter = state.bDevDateTime = state.bDevPageNumber = 0;
  DevHeaderFooterState() = DevHeaderFooterFlags{};
}

// Brings the page in line with the settings. Each list is filled before its position is selected,
// and the controls are updated last because their rules read the box states and the number of
// overlay rows.
void Refresh(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  SetPreviewPaper(context);
  StampShowSwitches(page, context, *s);
  StampFillOverlayList(page, context);
  StampFillDevSettingCombo(page);
  // Set before the position is selected, because a corrected position refreshes the controls, and
  // that refresh reads this box.
  StampCheck(page, kStampOverlay, s->bOverlay);
  StampSelectOverlayPosition(page, context);
  StampCheck(page, kStampCreateForm, s->bCreateForm);
  StampCheck(page, kStampDateTime, s->DateTimePageNo.bDateTime);
  StampCheck(page, kStampPageNumber, s->DateTimePageNo.bPageNo);
  StampSelectDevSetting(page, *s);
  StampPage_UpdateControls(page, context);
}

// Dispatches by control id; items of other controls are left undrawn.
void DrawItem(HWND page, const DRAWITEMSTRUCT* item) {
  if (item->CtlID == UINT(kStampWatermarkList)) StampDrawWatermarkRow(page, item);
  else if (item->CtlID == UINT(kStampDevSetting)) DrawMarkedOptionItem(page, item);
}

void MeasureItem(HWND, MEASUREITEMSTRUCT* item) {
  if (item != nullptr && item->CtlID == UINT(kStampDevSetting)) item->itemHeight = kDevSettingRowHeight;
}

void Destroy(HWND page) { CloseWatermarkSheetRecords(GetPageContext(page)); }

// Half the horizontal dialog base unit.
LONG HalfBaseUnit(HWND page) {
  // Four horizontal dialog units equal one base unit, so the mapped right edge is that unit in
  // pixels. With a base unit of 8 the result is 4.
  RECT unit{0, 0, 4, 8};
  MapDialogRect(page, &unit);
  return unit.right / 2;
}

void ClipTest(HWND page, DWORD mode) {
  ClipTestBanner(u"Stamp/Composition Tab", TRUE);
  ClipTestDlgItem(page, 1131, 2, nullptr, mode);
  for (int control : {1133, 1134, 1255, 1279, 1166, 2115, 1162, 1032, 1130, 1201})
    ClipTestDlgItem(page, control, 1, nullptr, mode);
  for (int control : {1208, 1276, 1205, 1164, 2113, 2114, 1202}) ClipTestDlgItem(page, control, 3, nullptr, mode);
  // The widths passed for the lists grow with the dialog font: a half unit of 4 gives 42 for the
  // combo 1132 and 24 for the watermark list.
  const LONG half = HalfBaseUnit(page);
  ClipTestComboItems(page, 1132, u"EasySet Combo", half * 2 + 34, mode);
  ClipTestComboItems(page, 2116, u"HeaderFooter Combo", 20, mode);
  ClipTestListItems(page, 1280, u"Watermark List", half * 2 + 16, mode);
  ClipTestListItems(page, 1326, u"Overlay List", 0, mode);
  ClipTestBanner(u"Stamp/Composition Tab", FALSE);
}

// Built on the first call and then shared by every stamp page. It keeps the address of the tooltip
// handle in StampState, which is static and therefore stays valid.
const DocPageDescription& Description() {
  static const DocPageDescription page{.wPageId = kStampPageId,
                                       .bCommonBeforeLists = FALSE,
                                       .pStrings = StampPageStrings(),
                                       .nLogoKind = 4,
                                       .pHelp = kStampHelp,
                                       .dwHelpContext = 4000,
                                       .pTooltip = &StampState().tooltip,
                                       .pfnInit = Init,
                                       .pfnRefresh = Refresh,
                                       .pfnClipTest = ClipTest,
                                       .pfnCommand = StampPage_OnCommand,
                                       .pfnDrawItem = DrawItem,
                                       .pfnMeasureItem = MeasureItem,
                                       .pfnDestroy = Destroy,
                                       .pfnBeforeActive = BeforeActive,
                                       .bNoNormalisers = TRUE};
  return page;
}

}  // namespace

StampPageState& StampState() {
  static StampPageState state;
  return state;
}

HWND StampPageTooltip() { return StampState().tooltip; }

// Decides the type behind pFormList as well as the page's behaviour. Without a model the answer is
// false, which means device-form mode.
bool StampFormFileMode() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nSoftOverlayDlg != 0;
}

bool StampHasHeaderFooter() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nHeaderFooterNumberHF != 0;
}

// Any nonzero flag counts as checked, so the settings' byte switches can be passed straight in.
void StampCheck(HWND page, int control, BOOL checked) {
  CheckDlgButton(page, control, checked != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// A box in the indeterminate state, or one missing from the page, reads as not checked.
BOOL StampIsChecked(HWND page, int control) { return IsDlgButtonChecked(page, control) == BST_CHECKED; }

// The watermark list is filled first, so that the synchronising step works on the new rows.
void StampShowSwitches(HWND page, const PageContext* context, const OEMDEV& settings) {
  StampFillWatermarkList(page, context);
  StampCheck(page, kStampWatermark, settings.bWmk);
  StampSyncWatermark(page, context);
  StampCheck(page, kStampHeaderFooter, settings.bHeadFooter);
  StampCheck(page, kStampCopyProtect, settings.bCopyProtect);
  StampCheck(page, kStampNumbering, settings.bNumbering);
}

// Lighter than the page's Refresh: lists are not refilled and boxes are not checked again, so
// StampSelectOverlayPosition can call it without starting another fill.
void StampRefresh(HWND page, const PageContext* context) {
  StampPage_UpdateControls(page, context);
  InvalidateRect(page, nullptr, FALSE);
}

// Rebuilds the data only; a caller that wants the preview repainted follows with
// StampInvalidatePanel.
void StampRebuildDrawRecord(const PageContext* context) {
  const PageWork* work = GetPageWork(context);
  const OEMDEV* s = GetPageSettings(context);
  if (work != nullptr && s != nullptr)
    BuildWatermarkDrawRecord(static_cast<WatermarkDrawRecord*>(work->pWatermarkDrawRecord), &s->WmkInfo);
}

void StampInvalidatePanel(HWND page) {
  if (HWND panel = GetDlgItem(page, 1123)) InvalidateRect(panel, nullptr, FALSE);
}

void StampFillDevSettingCombo(HWND page) {
  HWND combo = GetDlgItem(page, kStampDevSetting);
  if (combo == nullptr) return;
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  // A row with an empty keyword ends the table. The combo keeps pointers to the rows, so the table
  // must outlive the items.
  for (MarkedOptionEntry* row = HFE_DevSetting(); row->entry.head.szKeyword[0] != 0; ++row) {
    WCHAR name[kMarkedNameChars] = {};  // rows lie at odd addresses
    std::memcpy(name, &row->entry.szDisplay, sizeof name);
    const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    if (at >= 0) SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), reinterpret_cast<LPARAM>(row));
  }
}

// Finds the row by its value, because the order of the items need not follow the values. If the
// rows hold 2, 0 and 1, a setting of 1 selects index 2.
void StampSelectDevSetting(HWND page, const OEMDEV& settings) {
  HWND combo = GetDlgItem(page, kStampDevSetting);
  if (combo == nullptr) return;
  LRESULT select = -1;
  for (LRESULT i = 0; i < SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i) {
    const auto* row = reinterpret_cast<const MarkedOptionEntry*>(SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0));
    // A failed CB_GETITEMDATA returns CB_ERR, which is -1 and not null, so both must be ruled out
    // before the row is read.
    if (row != nullptr && row != reinterpret_cast<const MarkedOptionEntry*>(CB_ERR) &&
        row->entry.head.nValue == settings.nHFE_DevSetting) {
      select = i;
      break;
    }
  }
  // If no row matches, -1 clears the selection, so the combo does not show a setting that is not
  // in force.
  SendMessageW(combo, CB_SETCURSEL, WPARAM(select), 0);
}

// Every message goes to the shared page frame; what is special to this page reaches it through the
// description.
INT_PTR StampPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return RunDocPage(Description(), page, message, wparam, lparam);
}

}  // namespace vx::dproc
