// The colour adjustment panes and their Color Adjust dialog (template 146):
// five modeless child dialogs on the dialog's tab area edit ColorAdjustMFP of
// the live settings (matching 147, balance 148, others 149, per-object 162)
// and the per-object colour profiles (189). What the panes share lives here:
// the pane table, the two pane messages, the current group of
// ColorAdjustMFP, the choice of the pane to show and the helpers of the
// patterns every pane follows (initialisation, string sets, list and edit
// changes, Default, owner drawing, help, change permission).
#pragma once

#include <cstddef>

#include <plat/commctrl.h>
#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>
#include <vx/page_context.h>
#include <vx/sheet_state.h>
#include <vx/static_choice_lists.h>

namespace vx::dproc {

// ---- Templates, messages and the pane table ---------------------------------------
inline constexpr WORD kColorAdjustDialogId = 146;
inline constexpr WORD kMatchPaneId = 147, kBalancePaneId = 148, kOthersPaneId = 149, kEtcPaneId = 162,
                      kProfilePaneId = 189;

// Sent by the Color Adjust dialog to a pane, wParam and lParam 0. STORE: the
// pane checks and stores its controls (DWLP_MSGRESULT 1 and TRUE when
// stored, 0 and FALSE when a value was refused after a warning). REFRESH:
// string sets, hints, lists and the stored values shown again.
inline constexpr UINT WM_COLORADJUST_STORE = 33770;    // WM_APP + 1002
inline constexpr UINT WM_COLORADJUST_REFRESH = 33771;  // WM_APP + 1003

INT_PTR CALLBACK ColorAdjust_MatchPaneProc(HWND pane, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK ColorAdjust_BalancePaneProc(HWND pane, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK ColorAdjust_OthersPaneProc(HWND pane, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK ColorAdjust_EtcPaneProc(HWND pane, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK ColorAdjust_ProfilePaneProc(HWND pane, UINT message, WPARAM wparam, LPARAM lparam);

// A row of the pane table; there is no end row.
struct ColorAdjustTab {
  DWORD dwTemplateId;
  DLGPROC pfnDlgProc;
  LONG_PTR reserved;  // always 0
};
inline constexpr int kColorAdjustTabs = 5;
extern const ColorAdjustTab ColorAdjustTabTable[kColorAdjustTabs];

// The PageWork field that keeps the window of pane `template_id`, or null
// for another id. PageWork is packed: the fields are read and written
// through the two functions below, never through the member pointer.
HWND PageWork::*ColorAdjust_PaneField(DWORD template_id);
// The window of pane `template_id` in the page work area, or null; setting
// it (a null work area or another id does nothing).
HWND ColorAdjust_PaneWindow(const PageWork* work, DWORD template_id);
void ColorAdjust_SetPaneWindow(PageWork* work, DWORD template_id, HWND pane);

// The Color Adjust dialog (146), run through MyDialogBox with the page
// context as parameter; VORMEX_U opens it from no page.
INT_PTR CALLBACK ColorAdjustDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// The string sets "Dlg_ColorAdjust#146" ... "#189" (section
// "Dlg_ColorAdjust"), by dialog id; null for another id.
DlgDispString* ColorAdjustStrings(WORD dialog_id);
DlgDispString* ColorAdjustHostStrings();
DlgDispString* ColorAdjustMatchStrings();
DlgDispString* ColorAdjustBalanceStrings();
DlgDispString* ColorAdjustOthersStrings();
DlgDispString* ColorAdjustEtcStrings();
DlgDispString* ColorAdjustProfileStrings();

// ---- Choosing the pane ----------------------------------------------------------------
// Shows and enables the pane of the selected tab and sets the Color Adjust
// dialog's controls (object list, profile buttons, tab control, frame 1890).
void SwitchColorPane(const PageContext* page);
// FALSE only when the model's "ColorAdjustIccProf" is off and figures are
// chosen in per-object mode.
BOOL ColorAdjust_IsTabMode(const PageContext* page);
// 1740/1741 of the Color Adjust dialog from nMatchSettings (0 or 1; other
// values leave both).
void ColorAdjust_SetMatchSettings(HWND host, const PageContext* page);
// The first item of list 1739 whose row value equals nMatchType, else the
// selection stays.
void ColorAdjust_SelectMatchType(HWND host, const PageContext* page);
// The template tab `tab` shows: by the host form, the model's switch and
// the object chosen; ColorAdjust_ChosenPane for the tab in nColAdjTab.
DWORD ColorAdjust_PaneForTab(const PageContext* page, LONG tab);
DWORD ColorAdjust_ChosenPane(const PageContext* page);

// The update functions SwitchColorPane calls for the chosen pane, `show`
// SW_SHOW or 0: stop icons shown or hidden, the change permission applied.
void ColorAdjust_UpdateMatchPane(const PageContext* page, int show);
void ColorAdjust_UpdateBalancePane(const PageContext* page, int show);
void ColorAdjust_UpdateOthersPane(const PageContext* page, int show);
void ColorAdjust_UpdateEtcPane(const PageContext* page, int show);
void ColorAdjust_UpdateProfilePane(const PageContext* page, int show);

// ---- The current group of ColorAdjustMFP ------------------------------------------
// The members the matching, balance and others panes show and store: all
// objects (nMatchSettings 0), text or photo (1 with nMatchType 0 or 1), or
// none (every pointer null).
struct ColourGroup {
  OemColorMatch* match = nullptr;
  OemColorBalance* balance = nullptr;
  OemColorOthers* others = nullptr;
  explicit operator bool() const { return match != nullptr; }
};
ColourGroup ColorAdjust_GroupOf(ColorAdjustMFP& adjust, LONG match_settings, LONG match_type);
// The live settings' group; none without settings.
ColourGroup ColorAdjust_CurrentGroup(const PageContext* page);
// The group Default copies: all objects when the live nMatchSettings is not
// 1, else text or photo by the value of the row selected in list 1739 of the
// Color Adjust dialog; none otherwise. In the default settings (`defaults`)
// or in the live settings.
ColourGroup ColorAdjust_DefaultGroup(const PageContext* page, bool defaults);
inline ColourGroup ColorAdjust_DefaultGroup(const PageContext* page) { return ColorAdjust_DefaultGroup(page, true); }
// The value of the row selected in list 1739 of the Color Adjust dialog (in
// hwndColAdjHost), or -1 when no row is selected.
LONG ColorAdjust_SelectedObject(const PageContext* page);

// ---- Conventions the panes share ------------------------------------------------------
// Convention 2: the Quality pages' module-wide tooltip window.
HWND ColorAdjust_Tooltip();
// Convention 1 at WM_INITDIALOG: the context in DWLP_USER, the pane's
// window in `field`, the stop-icon rectangles and their tooltips, then the
// full constraint pass when `constraint_pass`. The context.
const PageContext* ColorAdjust_InitPane(HWND pane, LPARAM context, HWND PageWork::*field, const int* stop_icons,
                                        int stop_icon_count, bool constraint_pass);
// Convention 3: "Property_0", the pane's set and, with `hints`, the hints.
void ColorAdjust_ApplyStrings(HWND pane, WORD template_id, bool hints);
// Convention 12: the whole wParam against (control, code).
inline bool IsCommand(WPARAM wparam, int control, WORD code) {
  return wparam == MAKEWPARAM(WORD(control), code);
}
// Convention 4 for a drop-down list (`check_box` false: the selected row's
// value) or a check box (1 when checked) that stores into `member` (null:
// no member, only SwitchColorPane). TRUE.
BOOL ColorAdjust_OnChoice(HWND pane, WORD template_id, int control, signed char* member, bool check_box = false);
// Convention 8 and 9: item height 16; a row with its icon when marked; a
// stop icon.
BOOL ColorAdjust_MeasureItem(MEASUREITEMSTRUCT* item);
BOOL ColorAdjust_DrawListItem(HWND pane, const DRAWITEMSTRUCT* item);
BOOL ColorAdjust_DrawStopIcon(HWND pane, const DRAWITEMSTRUCT* item);
// Convention 10 with the pane's help map. FALSE.
BOOL ColorAdjust_AnswerHelp(UINT message, WPARAM wparam, LPARAM lparam, const DWORD* map);
// Convention 11, the controls disabled without change permission, is
// DisableWithoutPermission (dproc/page_helpers.h).
// Stop icons of a pane shown (SW_SHOW) or hidden (any other value).
void ColorAdjust_ShowStopIcons(HWND pane, const int* icons, int count, int show);

// Lists: emptied and filled with `rows` (display name, item data the row);
// the first item whose row value is `value` selected, else none; the
// selected row's value.
void ColorAdjust_FillList(HWND pane, int control, const OptionEntry* rows);
void ColorAdjust_SelectValue(HWND pane, int control, LONG value);
bool ColorAdjust_SelectedValue(HWND pane, int control, LONG* value);

// ---- Panes of drop-down lists (others, per-object) ------------------------------------
// A drop-down of a pane: its static choice list by name and the member of
// `Part` its choice stores.
template <typename Part>
struct ColourListRow {
  int control;
  LPCWSTR rows;
  signed char Part::*member;
};
// The row of `control`; null when no row has it.
template <typename Part, std::size_t N>
const ColourListRow<Part>* ColorAdjust_ListRowOf(const ColourListRow<Part> (&rows)[N], int control) {
  for (const ColourListRow<Part>& row : rows)
    if (row.control == control) return &row;
  return nullptr;
}
// Each drop-down emptied and filled with its choice list.
template <typename Part, std::size_t N>
void ColorAdjust_FillListRows(HWND pane, const ColourListRow<Part> (&rows)[N]) {
  for (const ColourListRow<Part>& row : rows) ColorAdjust_FillList(pane, row.control, FindStaticChoiceList(row.rows));
}
// WM_MEASUREITEM: convention 8 for the drop-downs of `rows`, FALSE for
// anything else.
template <typename Part, std::size_t N>
BOOL ColorAdjust_MeasureListRow(MEASUREITEMSTRUCT* item, const ColourListRow<Part> (&rows)[N]) {
  return item != nullptr && ColorAdjust_ListRowOf(rows, int(item->CtlID)) != nullptr ? ColorAdjust_MeasureItem(item)
                                                                                      : FALSE;
}
// Convention 4 for the drop-downs of `rows`: CBN_SELENDOK of one stores
// into `part`'s member (none without `part`). FALSE for any other command.
template <typename Part, std::size_t N>
BOOL ColorAdjust_OnListRowChoice(HWND pane, WORD template_id, const ColourListRow<Part> (&rows)[N], WPARAM wparam,
                                 Part* part) {
  const ColourListRow<Part>* row = ColorAdjust_ListRowOf(rows, LOWORD(wparam));
  if (row == nullptr || !IsCommand(wparam, row->control, CBN_SELENDOK)) return FALSE;
  return ColorAdjust_OnChoice(pane, template_id, row->control, part != nullptr ? &(part->*row->member) : nullptr);
}
// The pane's STORE: each drop-down with a selected row stores its value into
// `part`'s member (nothing without `part`); never refused. TRUE.
template <typename Part, std::size_t N>
BOOL ColorAdjust_StoreListRows(HWND pane, const ColourListRow<Part> (&rows)[N], Part* part) {
  if (part != nullptr) {
    for (const ColourListRow<Part>& row : rows) {
      LONG value = 0;
      if (ColorAdjust_SelectedValue(pane, row.control, &value)) part->*row.member = static_cast<signed char>(value);
    }
  }
  SetWindowLongPtrW(pane, DWLP_MSGRESULT, 1);
  return TRUE;
}

// ---- Value rows of -9..+9 (conventions 5 and 6) ---------------------------------------
inline constexpr LONG kAdjustMin = -9, kAdjustMax = 9;
struct ColourValueRow {
  int edit, spin, slider, low_label, high_label;
  int sample;  // owner-drawn sample repainted on a stored change, 0 none
};
// Edit limit, spin and slider ranges, bound labels, spin acceleration.
void ColorAdjust_PrepareValueRow(HWND pane, const ColourValueRow& row);
// Spin position and edit text from `value`.
void ColorAdjust_ShowValue(HWND pane, const ColourValueRow& row, LONG value);
// The edit read as a signed integer; FALSE when it is not a number in
// -9..+9.
BOOL ColorAdjust_ReadValue(HWND pane, int edit, LONG* value);
// Convention 5 (EN_CHANGE): the text cut to digits and minus, stored into
// `member` (null: no group) when in range, the slider moved and the sample
// repainted. TRUE.
BOOL ColorAdjust_OnValueEdit(HWND pane, const ColourValueRow& row, signed char* member);
// Convention 6 (WM_HSCROLL of row.slider): the position through the spin
// into the edit, then stored as above without moving the slider. FALSE.
BOOL ColorAdjust_OnValueSlider(HWND pane, const ColourValueRow& row, signed char* member);
// The range warning of a refused value (caption 1, text 2 and `message` of
// "MessageStr" formatted with -9 and 9) and the focus on the edit.
void ColorAdjust_RangeWarning(HWND pane, int edit, DWORD message);

// Convention 7, the copy: each row's `member` of `from` copied over
// `to`'s where it differs. true when one differed.
template <typename Part, typename Rows>
bool ColorAdjust_CopyMembers(Part& to, const Part& from, const Rows& rows) {
  bool copied = false;
  for (const auto& row : rows) {
    if (to.*row.member == from.*row.member) continue;
    to.*row.member = from.*row.member;
    copied = true;
  }
  return copied;
}
// Convention 7, steps 3 to 5, after the pane copied the defaults (`copied`:
// something differed): the dialog's radio buttons and list, `show` on the
// pane, the constraint pass, hints and change notice when copied, then
// SwitchColorPane and the pane invalidated.
void ColorAdjust_FinishDefault(HWND pane, WORD template_id, bool copied, void (*show)(HWND pane));
// The change notice of a pane: PSM_CHANGED to its parent and the settings
// marked as matching no preset.
void ColorAdjust_NotifyChange(HWND pane);

}  // namespace vx::dproc
