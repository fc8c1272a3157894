// What the Edit Easy Set dialog shows for its current row: the fields, the
// enable states, the count of presets that can still be saved, the summary
// picture and the setting-list panel shown or hidden.
#include <cstring>

#include <plat/text.h>
#include <vx/page_services.h>

#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/data_format.h>
#include <dproc/device_vpd.h>
#include <dproc/hints_tooltips.h>
#include <dproc/message_tables.h>
#include <dproc/page_helpers.h>
#include <dproc/setting_list.h>
#include <dproc/setting_views.h>
#include <dproc/user_registry.h>

#include "edit_easy_set.h"

namespace vx::dproc::edit_easy_set {
namespace {

// Brings the controls into line with the current row, once the dialog's code has changed an item
// or the index. LoadFields comes before UpdateEnableStates, which reads the name field and the
// icon box instead of the header. The admin flag below is taken once at the start and then decides
// what may be edited, shared and counted. UpdateSummary reads the row's preset into the page's
// live settings, and DrawSummary paints from the page afterwards. The flag and the tooltip are
// single variables, so they serve one open dialog at a time.
bool g_admin = false;
HWND g_tooltip = nullptr;

// Pixels. The shown gap is measured from the tabs, so its 17 covers the 5 above the buttons and
// leaves 12 below them.
constexpr int kPanelGap = 5, kHiddenBottomGap = 12, kShownBottomGap = 17;

void Check(HWND dialog, int control, bool checked) {
  CheckDlgButton(dialog, control, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool NameEmpty(HWND dialog) { return GetWindowTextLengthW(GetDlgItem(dialog, kEditEasyName)) == 0; }

// A push button disabled while it has the focus gives the focus to the list
// and loses its default look.
void EnableButton(HWND dialog, int control, bool enable) {
  HWND button = GetDlgItem(dialog, control);
  // The focus is moved before the button is disabled, as a disabled window that keeps it would
  // swallow the keyboard.
  if (!enable && GetFocus() == button) {
    SendMessageW(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SetFocus(GetDlgItem(dialog, kEditEasyList));
  }
  EnableVisibleWindow(button, enable ? TRUE : FALSE);
}

// A built-in preset is never editable, a private one is, and a shared one only for an
// administrator.
bool Editable(const EasySetNode* node) {
  return node != nullptr && node->Header.wBuiltIn == 0 && (node->bPrivate != 0 || g_admin);
}

bool SharingAllowed(const EasySetNode* node, const Counts& counts) {
  if (node == nullptr || node->Header.wBuiltIn != 0 || !g_admin) return false;
  // The limit that counts is that of the kind the row would move to, so a private row needs room
  // among the shared ones.
  return node->bPrivate != 0 ? counts.shared < kEasySetMaxShared : counts.own < kEasySetMaxPrivate;
}

RECT RectOf(HWND dialog, int control) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, control), &r);
  return r;
}

RECT ClientRectOf(HWND dialog, int control) {
  RECT r = RectOf(dialog, control);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// OK, Cancel and Help moved to the client row `top`, their columns kept.
void MoveCloseButtons(HWND dialog, LONG top) {
  for (int control : {IDOK, IDCANCEL, 9}) {
    const RECT r = ClientRectOf(dialog, control);
    SetWindowPos(GetDlgItem(dialog, control), nullptr, r.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
}

// The dialog's bottom edge at screen row `bottom`.
void SetBottom(HWND dialog, LONG bottom) {
  RECT r{};
  GetWindowRect(dialog, &r);
  SetWindowPos(dialog, nullptr, 0, 0, r.right - r.left, bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
}

}  // namespace

void RedrawList(HWND dialog) { InvalidateRect(GetDlgItem(dialog, kEditEasyList), nullptr, TRUE); }

void RunConstraints(HWND dialog, WORD control) { DoConstraints(0, dialog, Tooltip(), control, -1); }

void ShowHint(HWND dialog) { DispHintControl(dialog, GetPageContext(dialog), kDialogId); }

void FillSettingList(HWND dialog) {
  const EasySetEditItem* item = CurrentItem(dialog);
  SettingList_Fill(dialog, GetPageContext(dialog), item != nullptr ? item->pBundle : nullptr);
}

void TakeAdminAccess(const PageContext* page) {
  WCHAR printer_name[kPrinterNameUnits] = {}, driver_name[kPrinterNameUnits] = {};
  PropSheet_PrinterNames(page, printer_name, driver_name);
  g_admin = IsPrinterAdminAccess(printer_name) != FALSE;
}

bool IsAdmin() { return g_admin; }
HWND& Tooltip() { return g_tooltip; }

// Leaves an empty string when the key is not found, which callers take as a sign to keep the
// control's present text. A text too long for the buffer is cut.
void EntryText(LPCSTR key, LPWSTR out, DWORD capacity) {
  out[0] = 0;
  if (const DlgDispString* entry = FindDispString(EditEasySetStrings(), key)) lstrcpynW(out, entry->szText, int(capacity));
}

void LoadFields(HWND dialog) {
  const EasySetEditItem* item = CurrentItem(dialog);
  if (item == nullptr) return;
  const EasySetHeader& header = item->pNode->Header;
  // Setting the name can raise EN_CHANGE, and OnNameChange then writes the field to the current
  // item, so the index must already name the row being loaded.
  SetDlgItemTextW(dialog, kEditEasyName, header.szName);
  SetDlgItemTextW(dialog, kEditEasyComment, header.szComment);
  Check(dialog, kEditEasyIcon, header.wShowIcon != 0);
  SendDlgItemMessageW(dialog, kEditEasyIconList, CB_SETCURSEL, WPARAM(header.wIconIndex), 0);
  Check(dialog, kEditEasySharing, item->pNode->bPrivate == 0);
}

void UpdateUpDown(HWND dialog) {
  const LRESULT selected = SendDlgItemMessageW(dialog, kEditEasyList, LB_GETCURSEL, 0, 0);
  EnableButton(dialog, kEditEasyUp, selected > 0);
  // Without a selection LB_GETCURSEL gives -1 and both buttons go off; with three rows, selection
  // 2 turns Down off because 3 is not below 3.
  EnableButton(dialog, kEditEasyDown, selected >= 0 && selected + 1 < RowCount(dialog));
}

void UpdateEnableStates(HWND dialog) {
  const EasySetEditItem* item = CurrentItem(dialog);
  const EasySetNode* node = item != nullptr ? item->pNode : nullptr;
  const bool editable = Editable(node);
  const Counts counts = CountRows(dialog);
  for (int control : {kEditEasyName, kEditEasyComment, kEditEasyIcon})
    EnableVisibleWindow(GetDlgItem(dialog, control), editable);
  EnableButton(dialog, kEditEasyDelete, editable);
  EnableButton(dialog, kEditEasyOption, editable);
  const bool icon = editable && IsDlgButtonChecked(dialog, kEditEasyIcon) == BST_CHECKED;
  EnableVisibleWindow(GetDlgItem(dialog, kEditEasyIconList), icon);
  EnableVisibleWindow(GetDlgItem(dialog, kEditEasySharing), SharingAllowed(node, counts));
  const bool named = !NameEmpty(dialog);
  // An imported preset becomes a private row, so it needs room among those; ImportPreset also
  // commits the current row first, which needs a name.
  EnableButton(dialog, kEditEasyImport, named && counts.own < kEasySetMaxPrivate);
  EnableButton(dialog, kEditEasyExport, named && node != nullptr);
}

void UpdateCountText(HWND dialog) {
  WCHAR format[kDlgTextCapacity] = {};
  EntryText("EditEasy_Num", format, kDlgTextCapacity);
  if (format[0] == 0) return;
  const Counts counts = CountRows(dialog);
  LONG left = kEasySetMaxPrivate - counts.own;
  // Shared places count only for an administrator: with 3 private and 2 shared rows, others see
  // the private limit less 3, an administrator also the shared limit less 2.
  if (g_admin) left += kEasySetMaxShared - counts.shared;
  WCHAR text[kMessageEntryUnits] = {};
  FillDataFormat(text, kMessageEntryUnits, format, {left});
  SetDlgItemTextW(dialog, kEditEasyCount, text);
}

void UpdateSummary(HWND dialog) {
  const PageContext* page = GetPageContext(dialog);
  OEMDEV* live = GetPageSettings(page);
  const OEMDEV* sheet = GetPageSettingsBackup(page);
  if (live == nullptr || sheet == nullptr) return;
  // Each row is read over the sheet's settings, not over the last row's.
  *live = *sheet;
  if (const EasySetEditItem* item = CurrentItem(dialog)) EasySet_ReadOemDev(page, item->pNode, live);
  InvalidateRect(GetDlgItem(dialog, kEditEasySummary), nullptr, FALSE);
}

void DrawSummary(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (Current() < 0) return;
  DrawPaperView(item->hDC, &item->rcItem, GetPageContext(dialog), 0);
}

bool PanelShown(HWND dialog) {
  RECT box{};
  GetWindowRect(dialog, &box);
  // No flag is kept: the hidden tabs keep their place, so the panel counts as shown when the
  // dialog's bottom edge lies below theirs.
  return box.bottom > RectOf(dialog, kSettingListTabs).bottom;
}

void SetPanelShown(HWND dialog, bool shown) {
  for (int control : {kSettingListTabs, kSettingListView}) ShowDlgItem(dialog, control, shown ? TRUE : FALSE);
  WCHAR caption[kDlgTextCapacity] = {};
  EntryText(shown ? "EditEasy_HideSetting" : "EditEasy_ShowSetting", caption, kDlgTextCapacity);
  if (caption[0] != 0) SetDlgItemTextW(dialog, kEditEasyPanelToggle, caption);
  if (shown) {
    const RECT tab = ClientRectOf(dialog, kSettingListTabs);
    const RECT ok = RectOf(dialog, IDOK);
    MoveCloseButtons(dialog, tab.bottom + kPanelGap);
    // With the tabs' bottom at 400 and buttons 23 high, the buttons span 405 to 428 and the dialog
    // ends at 440.
    SetBottom(dialog, RectOf(dialog, kSettingListTabs).bottom + (ok.bottom - ok.top) + kShownBottomGap);
  } else {
    MoveCloseButtons(dialog, ClientRectOf(dialog, kEditEasyPanelToggle).top);
    SetBottom(dialog, RectOf(dialog, kEditEasyPanelToggle).bottom + kHiddenBottomGap);
  }
}

}  // namespace vx::dproc::edit_easy_set
