// The Cover Page's controls: the combos' rows and selections, the set-up of
// the page, its refill at each activation and the enabling rules.
#include <algorithm>
#include <initializer_list>

#include <plat/commctrl.h>
#include <vx/option_item_host.h>
#include <vx/page_services.h>
#include <vx/sheet_state.h>
#include <vx/static_choice_lists.h>

#include <dproc/builtin_constraints.h>
#include <dproc/choice_offers.h>
#include <dproc/constraint_engine.h>
#include <dproc/cover_page.h>
#include <dproc/doc_page.h>
#include <dproc/page_helpers.h>

#include "cover_parts.h"

namespace vx::dproc {
namespace {

// CoverPage_MeasureItem gives the mode combos the same 32 pixels, so the two heights must change
// together.
constexpr int kModeItemHeight = 32;

const DeviceModel* Model() { return ModuleDeviceModel(); }

void Empty(HWND page, int control, bool mode_combo) {
  HWND combo = GetDlgItem(page, control);
  if (combo == nullptr) return;
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  // Index -1 means the selection field of the closed combo, which has a height of its own; AddRow
  // sets the height of each list row.
  if (mode_combo) SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), kModeItemHeight);
}

// The item data is the address of the row's head, not a copy. CoverSelectedRow, CoverSelectValue
// and the drawing code read it back, so the list must live as long as the combo holds the row.
void AddRow(HWND page, int control, const OptionHead* row, LPCWSTR name, bool mode_combo) {
  HWND combo = GetDlgItem(page, control);
  if (combo == nullptr) return;
  const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  // CB_ERR and CB_ERRSPACE are both negative; a row that could not be added gets no data and no
  // height.
  if (at < 0) return;
  SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), reinterpret_cast<LPARAM>(row));
  if (mode_combo) SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(at), kModeItemHeight);
}

// A mode list; under an option-item host the values in `host_skips` are left out.
void FillModes(HWND page, int control, OptionEntry* rows, bool option_host, std::initializer_list<LONG> host_skips) {
  Empty(page, control, true);
  // An empty keyword ends the list. A null list leaves the combo emptied, with no rows.
  for (OptionEntry* row = rows; row != nullptr && row->head.szKeyword[0] != 0; ++row) {
    bool skip = false;
    // With skips {2, 3} under an option-item host, a row of value 2 is left out and one of value 1
    // stays; under a sheet-state host both are added.
    for (LONG value : host_skips) skip = skip || (option_host && row->head.nValue == value);
    if (!skip) AddRow(page, control, &row->head, row->szDisplay, true);
  }
}

// A template, so that any row type with a head and a display text will do. Trays get the normal
// item height and no host skips.
template <typename Row>
void FillTrays(HWND page, int control, Row* rows) {
  Empty(page, control, false);
  for (Row* row = rows; row != nullptr && row->head.szKeyword[0] != 0; ++row)
    AddRow(page, control, &row->head, row->szDisplay, false);
}

// Moves the OHP tray's stop icon, label and combo up into the place of the mode combo. The highest
// of the three lands on the mode combo's top and the others keep their offsets: with the mode at
// 200 and tops of 232, 236 and 232, the distance is 32 and the new tops are 200, 204 and 200.
void MoveOhpTrayRowUp(HWND page) {
  const auto client_rect = [page](int control) {
    RECT rect{};
    HWND window = GetDlgItem(page, control);
    if (window == nullptr) return rect;
    GetWindowRect(window, &rect);
    // GetWindowRect gives screen coordinates, while MoveWindow places a child in its parent's
    // client area; the two points mapped are the corners of the rectangle.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  };
  const RECT mode = client_rect(kCoverOhpMode);
  LONG top = LONG(0x7FFFFFFF);
  for (int control : {int(kCoverOhpTrayStop), int(kCoverOhpTrayLabel), int(kCoverOhpTray)})
    if (GetDlgItem(page, control) != nullptr) top = std::min(top, client_rect(control).top);
  const LONG distance = top - mode.top;
  for (int control : {int(kCoverOhpTrayStop), int(kCoverOhpTrayLabel), int(kCoverOhpTray)}) {
    HWND window = GetDlgItem(page, control);
    if (window == nullptr) continue;
    const RECT rect = client_rect(control);
    MoveWindow(window, rect.left, rect.top - distance, rect.right - rect.left, rect.bottom - rect.top, FALSE);
  }
}

// Hiding a window does not disable it in Windows, so both are done.
void HideAndDisable(HWND page, std::initializer_list<int> controls) {
  for (int control : controls) {
    ShowDlgItem(page, control, FALSE);
    if (HWND window = GetDlgItem(page, control)) EnableWindow(window, FALSE);
  }
}

// An absent control is passed over, so callers need not check what the page holds.
void Enable(HWND page, int control, BOOL enable) {
  if (HWND window = GetDlgItem(page, control)) EnableVisibleWindow(window, enable);
}

// The controls disabled without change permission.
const int kPermissionControls[] = {1235, 1123, 1130, 1131, 1132, 1133, 1134, 1305, 1308, 1311,
                                   1314, 1315, 1316, 1317, 1156, 1327, 1320, 1321, 1322, 1032};

}  // namespace

// Tells apart the two layouts of the OHP group: with the mode combo, or with the tray row moved
// into its place. CoverPage_Init, UpdateCoverControls and the click handler of the OHP box must
// agree on it, so they all ask here.
bool HasOhpModeCombo(const DeviceModel* model) { return model != nullptr && model->nOHPInterleaveOp != 0; }

// All three flags are needed. When it holds and the duplex setting is booklet, switching on the
// front cover gives its tray to the back cover, and the back tray is locked while both covers are
// on.
bool DriverMakesBookletCovers(const DeviceModel* model) {
  return model != nullptr && model->nBookletByDriver != 0 && model->nFCoverByDriver != 0 &&
         model->nBCoverByDriver != 0;
}

// Null stands for an absent combo, no selection or a row without data; OnCombo then leaves the
// setting alone.
const OptionHead* CoverSelectedRow(HWND page, int control) {
  HWND combo = GetDlgItem(page, control);
  const LRESULT at = combo != nullptr ? SendMessageW(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (at == CB_ERR) return nullptr;
  const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(at), 0);
  return data == CB_ERR || data == 0 ? nullptr : reinterpret_cast<const OptionHead*>(data);
}

// Selects the first row with the value, or clears the selection if there is none, so a setting
// missing from the list shows as blank. CB_SETCURSEL sends no CBN_SELCHANGE, so this does not call
// the change handlers again.
void CoverSelectValue(HWND page, int control, LONG value, bool tray) {
  HWND combo = GetDlgItem(page, control);
  if (combo == nullptr) return;
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0);
    if (data == CB_ERR || data == 0) continue;
    const LONG row = reinterpret_cast<const OptionHead*>(data)->nValue;
    // Trays are compared by their low 16 bits as signed numbers: a row value of 65535 matches a
    // setting of -1. Modes are compared in full.
    if (tray ? SHORT(row) == SHORT(value) : row == value) {
      SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
      return;
    }
  }
  SendMessageW(combo, CB_SETCURSEL, WPARAM(-1), 0);
}

// BM_SETCHECK sends no BN_CLICKED, so setting a box from code does not run OnCheck.
void CoverCheck(HWND page, int control, BOOL checked) {
  if (HWND button = GetDlgItem(page, control)) SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Only BST_CHECKED counts; an absent box reads as unchecked.
BOOL CoverIsChecked(HWND page, int control) {
  HWND button = GetDlgItem(page, control);
  return button != nullptr && SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// This function and its siblings below copy one setting to its combo and never change the setting.
// The last argument picks the 16-bit comparison, true for trays and false for modes.
void CoverPage_SelectFrontCover(HWND page, const OEMDEV& s) { CoverSelectValue(page, kCoverFrontMode, s.nFrontCoverMode, false); }
void CoverPage_SelectFrontCoverTray(HWND page, const OEMDEV& s) { CoverSelectValue(page, kCoverFrontTray, s.nFrontCoverTray, true); }
void CoverPage_SelectBackCover(HWND page, const OEMDEV& s) { CoverSelectValue(page, kCoverBackMode, s.nBackCoverMode, false); }
void CoverPage_SelectBackCoverTray(HWND page, const OEMDEV& s) { CoverSelectValue(page, kCoverBackTray, s.nBackCoverTray, true); }
void CoverPage_SelectSeparator(HWND page, const OEMDEV& s) {
  CoverSelectValue(page, kCoverSeparatorMode, s.CoverPrinter.nSeparatorMode, false);
}
void CoverPage_SelectSeparatorTray(HWND page, const OEMDEV& s) {
  CoverSelectValue(page, kCoverSeparatorTray, s.CoverPrinter.nSeparatorTray, true);
}
void CoverPage_SelectOhp(HWND page, const OEMDEV& s) { CoverSelectValue(page, kCoverOhpMode, s.nOHPMode, false); }
void CoverPage_SelectOhpTray(HWND page, const OEMDEV& s) { CoverSelectValue(page, kCoverOhpTray, s.nOHPTray, true); }

// Does more than fill the combo: under an option-item host it may also switch the OHP setting off.
// CoverPage_OnSetActive therefore calls it before it sets the OHP check box from that setting.
void CoverPage_FillOhpCombo(HWND page, const PageContext* context) {
  Empty(page, kCoverOhpMode, true);
  const DeviceModel* model = Model();
  if (model == nullptr || model->pOHPInterleaveList == nullptr) return;
  for (OptionWideTextEntry* row = model->pOHPInterleaveList; row->head.szKeyword[0] != 0; ++row)
    AddRow(page, kCoverOhpMode, &row->head, row->szDisplay, true);
  if (IsSheetStateHost(context)) return;
  Enable(page, kCoverOhpMode, TRUE);
  OEMDEV* settings = GetPageSettings(context);
  // Two or more copies without collation rule out OHP sheets here: 2 copies uncollated clear bOHP
  // and disable the combo, while 1 copy, or 2 collated, leave both alone.
  if (settings != nullptr && settings->nCopies >= 2 && settings->bCollate == 0) {
    settings->bOHP = 0;
    if (HWND combo = GetDlgItem(page, kCoverOhpMode)) EnableWindow(combo, FALSE);
  }
}

void CoverPage_FillOhpTrayCombo(HWND page) {
  const DeviceModel* model = Model();
  FillTrays(page, kCoverOhpTray, model != nullptr ? model->pOHPIntTray : nullptr);
}

// Removes what the model does not offer; a null model counts as offering nothing. The OHP group
// has three outcomes: hidden as a whole, shown without its mode combo, or left as it is.
void CoverPage_Init(HWND page, const PageContext* context) {
  const DeviceModel* model = Model();
  if (model == nullptr || !ChoiceFieldOffered(*model, "CoverPrinter.bSeparator"))
    HideAndDisable(page, {kCoverSeparator, kCoverSeparatorStop, kCoverSeparatorMode, kCoverSeparatorTrayLabel,
                          kCoverSeparatorTray, kCoverSeparatorTrayStop});
  if (model == nullptr || model->nOHPInterleave == 0) {
    HideAndDisable(page, {kCoverOhpStop, kCoverOhp, kCoverOhpModeLabel, kCoverOhpMode, kCoverOhpTrayStop,
                          kCoverOhpTrayLabel, kCoverOhpTray});
  } else if (!HasOhpModeCombo(model)) {
    MoveOhpTrayRowUp(page);
    HideAndDisable(page, {kCoverOhpModeLabel, kCoverOhpMode});
    StoreStopIconRect(page, StopIconTable());  // the tray's stop icon follows its row
  }
  DisableWithoutPermission(page, context, kPermissionControls);
}

// Runs at each activation, as the settings may have changed on another page. Lists are filled
// first, then boxes and selections are set from the settings, and the enabling comes last because
// it reads the boxes.
void CoverPage_OnSetActive(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  const DeviceModel* model = Model();
  if (settings == nullptr || model == nullptr) return;
  const bool option_host = !IsSheetStateHost(context);
  // If the setting holds a mode left out for this host, CoverSelectValue finds no row and the
  // combo shows no selection; the setting itself stays.
  FillModes(page, kCoverFrontMode, CoverModeRows(true, model->nFCoverByDriver != 0), option_host, {2, 3});
  FillTrays(page, kCoverFrontTray, model->pFCoverTray);
  FillModes(page, kCoverBackMode, CoverModeRows(false, model->nBCoverByDriver != 0), option_host, {2, 3});
  FillTrays(page, kCoverBackTray, model->pBCoverTray);
  FillModes(page, kCoverSeparatorMode, FindStaticChoiceList(u"SeparatePage_op"), option_host, {1});
  FillTrays(page, kCoverSeparatorTray, model->pSeparatePageTray);
  // The same flag made CoverPage_Init hide the whole group, so its combos are not filled or
  // selected without it.
  if (model->nOHPInterleave != 0) {
    CoverPage_FillOhpCombo(page, context);
    CoverPage_FillOhpTrayCombo(page);
  }
  CoverCheck(page, kCoverFront, settings->bFrontCover != 0);
  CoverPage_SelectFrontCover(page, *settings);
  CoverPage_SelectFrontCoverTray(page, *settings);
  CoverCheck(page, kCoverBack, settings->bBackCover != 0);
  CoverPage_SelectBackCover(page, *settings);
  CoverPage_SelectBackCoverTray(page, *settings);
  CoverCheck(page, kCoverSeparator, settings->CoverPrinter.bSeparator != 0);
  CoverPage_SelectSeparator(page, *settings);
  CoverPage_SelectSeparatorTray(page, *settings);
  if (model->nOHPInterleave != 0) {
    CoverCheck(page, kCoverOhp, settings->bOHP != 0);
    CoverPage_SelectOhp(page, *settings);
    CoverPage_SelectOhpTray(page, *settings);
  }
  UpdateCoverControls(page, context);
}

// Enables each group by its check box as shown on the page, not by the stored setting. The
// handlers therefore put a refused box back before they call this.
void UpdateCoverControls(HWND page, const PageContext* context) {
  const DeviceModel* model = Model();
  const OEMDEV* settings = GetPageSettings(context);
  const BOOL front = CoverIsChecked(page, kCoverFront);
  Enable(page, kCoverFrontMode, front);
  Enable(page, kCoverFrontTray, front);
  HWND back_box = GetDlgItem(page, kCoverBack);
  // A disabled back cover box counts as unchecked even if its mark is still there, so its mode and
  // tray are disabled with it.
  const BOOL back = back_box != nullptr && IsWindowEnabled(back_box) ? CoverIsChecked(page, kCoverBack) : FALSE;
  Enable(page, kCoverBackMode, back);
  Enable(page, kCoverBackTray, back);
  // In a booklet made by the driver the back cover takes the front cover's tray, so with both
  // covers on there is nothing to choose. This must follow the general enabling above, which would
  // switch the tray on again.
  if (DriverMakesBookletCovers(model) && settings != nullptr && settings->nDuplex == kDuplexBooklet && front && back)
    Enable(page, kCoverBackTray, FALSE);
  const BOOL separator = CoverIsChecked(page, kCoverSeparator);
  Enable(page, kCoverSeparatorMode, separator);
  Enable(page, kCoverSeparatorTray, separator);
  // On these models the built-in constraint state decides whether the OHP box can be used; on
  // others this function leaves the box as it is.
  if (model != nullptr && model->nOHPByDriver != 0)
    Enable(page, kCoverOhp, BuiltInConstraintState().bOhpInterleaveAllowed != 0);
  const BOOL ohp = CoverIsChecked(page, kCoverOhp);
  if (HasOhpModeCombo(model)) Enable(page, kCoverOhpMode, ohp);
  Enable(page, kCoverOhpTray, ohp);
  UpdateDeviceWebButton(page, context);
  // Must stay last: the calls above enable controls by the boxes alone, without regard to
  // permission.
  DisableWithoutPermission(page, context, kPermissionControls);
}

}  // namespace vx::dproc
