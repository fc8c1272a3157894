// The Basic page's set-up at WM_INITDIALOG, its refill at PSN_SETACTIVE and
// the enabling rules run after every change.
#include <plat/commctrl.h>
#include <vx/paper_lookup.h>
#include <vx/sheet_geometry.h>
#include <vx/sheet_state.h>

#include <dproc/basic_page.h>
#include <dproc/choice_offers.h>
#include <dproc/consistency_rules.h>
#include <dproc/data_format.h>
#include <dproc/doc_page.h>
#include <dproc/page_helpers.h>
#include <dproc/text_targets.h>

#include "basic_parts.h"

namespace vx::dproc {
namespace {

// The controls disabled without change permission.
const int kPermissionControls[] = {1235, 1123, 1130, 1131, 1132, 1133, 1134, 1001, 1000, 1036, 1040,
                                   1063, 1020, 1023, 1005, 1003, 1008, 1006, 1064, 1011, 1012, 1126,
                                   1014, 1018, 1178, 1227, 1228, 1033, 1206, 1067, 1136, 1138, 1032};

void ShowControls(HWND page, std::initializer_list<int> controls, BOOL show) {
  for (int control : controls) ShowDlgItem(page, control, show);
}

// The format is the built-in one unless the page's string table has a row bound to no control
// whose key is "CopiesRange". Limits of 1 and 999 with the built-in format give "[1...999]".
void CopiesRangeText(HWND page, const DeviceModel* model) {
  LPCWSTR format = u"[%d...%d]";
  for (const DlgDispString* entry = BasicPageStrings(); entry->szKey[0] != 0; ++entry) {
    if (entry->nCtrlId[0] != kNoControl || lstrcmpA(entry->szKey, "CopiesRange") != 0) continue;
    // An empty text keeps the built-in format, and the search still ends at this first matching
    // row.
    if (entry->szText[0] != 0) format = entry->szText;
    break;
  }
  WCHAR text[kDlgTextCapacity * 2] = {};
  FillDataFormat(text, DWORD(std::size(text)), format, {LONG(model->wCopiesMin), LONG(model->wCopiesMax)});
  SetDlgItemTextW(page, kBasicCopiesRange, text);
}

// Apart from the detail choice, these steps only hide. A control the model does support keeps the
// visibility it already had.
void HideByModel(HWND page, const DeviceModel* model) {
  if (model->nPaperOption1 == 0) ShowControls(page, {kBasicPaperOption1, kBasicPaperOption1Stop}, FALSE);
  if (model->nPaperOption2 == 0) ShowControls(page, {kBasicPaperOption2, kBasicPaperOption2Stop}, FALSE);
  // The collate box whatever collate rows the model has.
  if (!ChoiceFieldOffered(*model, "bCollate")) ShowControls(page, {kBasicCollate, kBasicCollatePicture}, FALSE);
  // The automatic paper setting and the media type with its label exclude each other, so exactly
  // one of the two sets is shown.
  const BOOL detail = model->nMediaTypeDetail != 0;
  ShowDlgItem(page, kBasicAutoPaperSetting, detail);
  ShowControls(page, {kBasicMediaLabel, kBasicMediaType}, !detail);
  if (model->nJobOffset == 0) ShowControls(page, {kBasicJobOffsetStop, kBasicJobOffsetPicture, kBasicJobOffset}, FALSE);
  if (model->nPaperSourceTraySetting == 0) ShowDlgItem(page, kBasicPaperSetting, FALSE);
  // The tray link goes only when the model has neither detailed media types nor per-tray settings;
  // either one is enough to keep it.
  if (!detail && model->nPaperSourceTraySetting == 0) ShowDlgItem(page, kBasicTrayLink, FALSE);
}

// The item data holds the row's address, not a copy, so the table behind it must outlive the
// combo's contents.
void AddRow(HWND combo, LPCWSTR text, const void* row) {
  // The index comes from the combo's answer because a sorted combo may insert elsewhere than at
  // the end. A negative answer means the text was not added, and there is no item to attach the
  // row to.
  const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  if (at >= 0) SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), reinterpret_cast<LPARAM>(row));
}

// A paper list into its combo, the custom size last; the document list's
// custom size carries the model's paper row of its place.
void FillPaperCombo(HWND page, int control, const void* list, LONG count, bool model_row_for_custom) {
  HWND combo = GetDlgItem(page, control);
  const auto* rows = static_cast<const PaperListEntry*>(list);
  // An empty or missing list returns before the reset, so the combo keeps the rows it had.
  if (combo == nullptr || rows == nullptr || count <= 0 || rows[0].head.szKeyword[0] == 0) return;
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  LONG custom = -1;
  for (LONG i = 0; i < count && rows[i].head.szKeyword[0] != 0; ++i) {
    // The custom row is held back and added after the loop, which puts it last in an unsorted
    // combo wherever it stands in the list.
    if (rows[i].nPaperCode == kUserDefinedPaper) custom = i;
    else AddRow(combo, rows[i].szDisplay, &rows[i]);
  }
  if (custom < 0) return;
  const void* data = &rows[custom];
  if (model_row_for_custom) {
    const PaperSizeEntry* papers = ModuleDeviceModel() != nullptr ? ModuleDeviceModel()->pPaperSize : nullptr;
    LONG n = 0;
    while (papers != nullptr && n < custom && papers[n].head.szKeyword[0] != 0) ++n;
    // The model row is taken only if the model table reaches the same index and has the custom
    // code there. With the custom size at index 2, papers[2] must be the custom row; otherwise the
    // item keeps the list's own row.
    if (papers != nullptr && n == custom && papers[n].head.nValue == kUserDefinedPaper) data = &papers[n];
  }
  AddRow(combo, rows[custom].szDisplay, data);
}

// Works for any table whose rows have a head and a display text and which ends with an empty
// keyword. A null table leaves the combo as it was.
template <typename Row>
void FillRows(HWND page, int control, const Row* rows) {
  HWND combo = GetDlgItem(page, control);
  if (combo == nullptr || rows == nullptr) return;
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (; rows->head.szKeyword[0] != 0; ++rows) AddRow(combo, rows->szDisplay, rows);
}

// A paper code the combo does not list becomes the default settings' code.
void SelectPaper(HWND page, const PageContext* context, int control, SHORT OEMDEV::*field) {
  // The settings must not be null here; BasicPage_Refill checks them before calling. The member
  // pointer lets the input and output sizes share this code.
  OEMDEV* settings = GetPageSettings(context);
  if (SelectComboValue(page, control, settings->*field)) return;
  const OEMDEV* defaults = GetDefaultSettings(context);
  if (defaults == nullptr) return;
  // The fallback is written into the settings, not just shown, so later steps of the refill see
  // the replaced code. It stays there even if the combo does not list the default either.
  settings->*field = defaults->*field;
  SelectComboValue(page, control, settings->*field);
}

// Unlike SelectPaper, this leaves the stored value alone: a value not listed shows as an empty
// selection, and the settings still hold it.
void SelectOrClear(HWND page, int control, LONG value) {
  if (!SelectComboValue(page, control, value)) SendDlgItemMessageW(page, control, CB_SETCURSEL, WPARAM(-1), 0);
}

}  // namespace

void BasicPage_Init(HWND page, const PageContext* context) {
  const DeviceModel* model = ModuleDeviceModel();
  SendDlgItemMessageW(page, kBasicZoom, EM_LIMITTEXT, 3, 0);
  if (HWND spin = GetDlgItem(page, kBasicZoomSpin)) {
    SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(page, kBasicZoom)), 0);
    // UDM_SETRANGE takes the maximum in the low word and the minimum in the high word. Swapping
    // them would reverse the direction of the arrows.
    SendMessageW(spin, UDM_SETRANGE, 0, MAKELPARAM(kZoomMax, kZoomMin));
  }
  if (model != nullptr) {
    // The length limit follows the model's copy limits and only bounds the digits typed. With a
    // maximum of 250, a typed 999 still fits, so the range has to be checked when the page is
    // left.
    SendDlgItemMessageW(page, kBasicCopies, EM_LIMITTEXT, WPARAM(MaxDigitCount(model->wCopiesMin, model->wCopiesMax)), 0);
    if (HWND spin = GetDlgItem(page, kBasicCopiesSpin)) {
      if (SendMessageW(spin, UDM_GETBASE, 0, 0) != 10) SendMessageW(spin, UDM_SETBASE, 10, 0);
      SendMessageW(spin, UDM_SETRANGE, 0, MAKELPARAM(model->wCopiesMax, model->wCopiesMin));
    }
    CopiesRangeText(page, model);
  }
  DisableWithoutPermission(page, context, kPermissionControls);
  if (model != nullptr) HideByModel(page, model);
}

// Where the model keeps settings per tray and a particular tray is chosen, the type shown is the
// one stored for that tray. In the other cases it is the document's own media type. The settings
// must not be null.
void SelectTrayPaperType(HWND page, const PageContext* context) {
  const OEMDEV* settings = GetPageSettings(context);
  const DeviceModel* model = ModuleDeviceModel();
  if (model != nullptr && model->nPaperSourceTraySetting != 0 && settings->nDefaultSource != kAutomaticTray) {
    const int slot = FindTrayMediaSlot(model, settings->nDefaultSource, settings);
    // A slot outside 0 to kNoTraySlot - 1 must not index PTInfoEach; the selection then stays as
    // it is.
    if (slot >= 0 && slot < kNoTraySlot) SelectComboValue(page, kBasicMediaType, settings->PTInfoEach[slot].nPaperType2);
    return;
  }
  SelectOrClear(page, kBasicMediaType, settings->nMediaType);
}

// The combos are filled before anything is selected, since a value can only be found among rows
// already present. The null checks here also cover the helpers that use the settings unchecked.
void BasicPage_Refill(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  const PageWork* work = GetPageWork(context);
  const DeviceModel* model = ModuleDeviceModel();
  if (settings == nullptr || work == nullptr || model == nullptr) return;
  FillPaperCombo(page, kBasicPaperSize, work->pInPaperList, work->nInPaperCount, true);
  FillPaperCombo(page, kBasicOutPaperSize, work->pOutPaperList, work->nOutPaperCount, false);
  FillRows(page, kBasicTray, model->pInTray);
  FillRows(page, kBasicMediaType, model->pMediaType);
  FillRows(page, kBasicStoreJob, OutputMethodRows());
  SelectPaper(page, context, kBasicPaperSize, &OEMDEV::nPaperSize);
  // Runs once the input paper is settled, because SelectPaper may just have replaced nPaperSize,
  // and before the output size is selected.
  RefreshServerPaper(context);
  SelectPaper(page, context, kBasicOutPaperSize, &OEMDEV::nOutPaperSize);
  SetZoomRadios(page, settings->bScaleAuto);
  ShowEditNumber(page, kBasicZoom, kBasicZoomSpin, settings->nScale);
  SetOrientationRadios(page, settings->nOrientation);
  SelectOrClear(page, kBasicTray, settings->nDefaultSource);
  SelectTrayPaperType(page, context);
  ShowEditNumber(page, kBasicCopies, kBasicCopiesSpin, settings->nCopies);
  CheckControl(page, kBasicCollate, settings->bCollate);
  CheckControl(page, kBasicJobOffset, settings->bJobOffset);
  SelectOrClear(page, kBasicStoreJob, settings->nOutputMethod);
  CheckControl(page, kBasicPaperOption1, settings->bPaperOption1);
  CheckControl(page, kBasicPaperOption2, settings->bPaperOption2);
  CheckControl(page, kBasicFullBleed, settings->bFullBleed != 0);
  // Comes last because the enabling rules read the settings, which the steps above may have
  // changed.
  UpdateBasicControls(page, context);
}

// Safe to repeat after each change: it derives the control states from the settings and the model
// and does not write the settings itself.
void UpdateBasicControls(HWND page, const PageContext* context) {
  const OEMDEV* settings = GetPageSettings(context);
  const DeviceModel* model = ModuleDeviceModel();
  if (settings == nullptr || model == nullptr) return;
  const BOOL manual = settings->bScaleAuto == 0;
  EnableVisibleWindow(GetDlgItem(page, kBasicZoom), manual);
  EnableVisibleWindow(GetDlgItem(page, kBasicZoomSpin), manual);
  if (model->nPaperSourceTraySetting != 0) {
    const BOOL automatic = settings->nDefaultSource == kAutomaticTray;
    ShowDlgItem(page, kBasicTrayLink, !automatic);
    // The type can be edited only with the automatic tray; with a particular tray it belongs to
    // that tray's settings, and the link is shown instead. Which control carries the type depends
    // on the model's detail flag, matching HideByModel.
    const int type = model->nMediaTypeDetail != 0 ? kBasicAutoPaperSetting : kBasicMediaType;
    EnableVisibleWindow(GetDlgItem(page, type), automatic);
  }
  UpdateDeviceWebButton(page, context);
  if (model->nUserAuthentication == 0 && model->nAccountTrackSetting == 0)
    ShowControls(page, {kBasicAuthenticationStop, kBasicAuthentication}, FALSE);
  // Must stay last: the steps above may enable controls that a user without change permission has
  // to find disabled.
  DisableWithoutPermission(page, context, kPermissionControls);
}

}  // namespace vx::dproc
