// The patterns every colour adjustment pane follows: initialisation, string
// sets, list and check-box changes, owner drawing, help and the change
// permission.
#include <plat/prsht.h>

#include <dproc/colour_adjust.h>
#include <dproc/constraint_engine.h>
#include <dproc/dialog_strings.h>
#include <dproc/easy_set_ui.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>
#include <dproc/quality_pages.h>

namespace vx::dproc {
namespace {

// Holds the steps the panes share, so that each pane supplies only its ids, tables and members.
// Lists carry a pointer to their option row as item data; filling sets it, and selecting and
// reading a value rely on it. A choice is written to the settings first, then judged by the
// constraint engine, and taken back if refused. Changes are reported to the parent window and the
// easy-set state, and the pane switch is refreshed last.
constexpr int kItemHeight = 16;

// Treats both missing item data and CB_ERR as no row, so neither is ever used as a pointer.
const OptionEntry* RowOf(HWND list, LRESULT index) {
  const LRESULT data = SendMessageW(list, CB_GETITEMDATA, WPARAM(index), 0);
  if (data == 0 || data == CB_ERR) return nullptr;
  return reinterpret_cast<const OptionEntry*>(data);
}

}  // namespace

HWND ColorAdjust_Tooltip() { return QualityTooltip(); }

// Keeps the page context in the window before making the calls that are given only the pane. The
// constraint pass comes last, once the window is registered and the stop icons are set up.
const PageContext* ColorAdjust_InitPane(HWND pane, LPARAM context, HWND PageWork::*field, const int* stop_icons,
                                        int stop_icon_count, bool constraint_pass) {
  SetWindowLongPtrW(pane, DWLP_USER, context);
  const auto* page = reinterpret_cast<const PageContext*>(context);
  // Finds the template whose window field is the one passed in and registers the pane under that
  // id. A null field registers nothing.
  for (const ColorAdjustTab& row : ColorAdjustTabTable)
    if (field != nullptr && field == ColorAdjust_PaneField(row.dwTemplateId))
      ColorAdjust_SetPaneWindow(GetPageWork(page), row.dwTemplateId, pane);
  if (stop_icon_count > 0) {
    StoreStopIconRect(pane, StopIconTable());
    for (int i = 0; i < stop_icon_count; ++i) RecreateToolWndForControl(pane, stop_icons[i]);
  }
  if (constraint_pass) DoConstraints(0, pane, ColorAdjust_Tooltip(), 0, -1);
  return page;
}

// The common property page texts go in first and the template's own set after them. An id without
// a set gets only the common ones.
void ColorAdjust_ApplyStrings(HWND pane, WORD template_id, bool hints) {
  ReplaceDlgDispStringCmnItem(pane, PropertyPageStrings());
  if (const DlgDispString* set = ColorAdjustStrings(template_id)) ReplaceDlgDispString(pane, set);
  if (hints) DispHintControl(pane, GetPageContext(pane), template_id);
}

void ColorAdjust_NotifyChange(HWND pane) {
  SendMessageW(GetParent(pane), PSM_CHANGED, reinterpret_cast<WPARAM>(pane), 0);
  EasySet_MarkUntitled(pane, GetPageSettings(GetPageContext(pane)));
}

// Rows end at the first empty keyword; a null table just leaves the list empty. The list stores
// pointers to the rows, not copies, so the table must outlive its contents.
void ColorAdjust_FillList(HWND pane, int control, const OptionEntry* rows) {
  HWND list = GetDlgItem(pane, control);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  for (const OptionEntry* row = rows; row != nullptr && row->head.szKeyword[0] != 0; ++row) {
    const LRESULT index = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row->szDisplay));
    // Uses the index the list returned, as a sorting list may insert elsewhere; a negative result
    // means the string was not added.
    if (index >= 0) SendMessageW(list, CB_SETITEMDATA, WPARAM(index), reinterpret_cast<LPARAM>(row));
  }
}

// The first row with the value wins. A value no row has clears the selection rather than leaving a
// wrong one.
void ColorAdjust_SelectValue(HWND pane, int control, LONG value) {
  HWND list = GetDlgItem(pane, control);
  const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const OptionEntry* row = RowOf(list, i);
    if (row != nullptr && row->head.nValue == value) {
      SendMessageW(list, CB_SETCURSEL, WPARAM(i), 0);
      return;
    }
  }
  SendMessageW(list, CB_SETCURSEL, WPARAM(-1), 0);
}

// On failure the output is left untouched, so callers must look at the result before using it.
bool ColorAdjust_SelectedValue(HWND pane, int control, LONG* value) {
  HWND list = GetDlgItem(pane, control);
  const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (index < 0) return false;
  const OptionEntry* row = RowOf(list, index);
  if (row == nullptr) return false;
  *value = row->head.nValue;
  return true;
}

// Stores the choice, then lets the constraints judge it. If the member was 2, the user picks 5 and
// the result is 100, both member and control return to 2 and no change is reported. A null member
// skips all this and only switches the pane.
BOOL ColorAdjust_OnChoice(HWND pane, WORD template_id, int control, signed char* member, bool check_box) {
  const PageContext* page = GetPageContext(pane);
  if (member != nullptr) {
    const signed char before = *member;
    LONG value = 0;
    if (check_box) *member = IsDlgButtonChecked(pane, control) == BST_CHECKED ? 1 : 0;
    else if (ColorAdjust_SelectedValue(pane, control, &value)) *member = static_cast<signed char>(value);
    const LONG r = DoConstraints(0, pane, ColorAdjust_Tooltip(), WORD(control), -1);
    if (r == 100 || r == 101) {
      *member = before;
      if (check_box) CheckDlgButton(pane, control, before != 0 ? BST_CHECKED : BST_UNCHECKED);
      else ColorAdjust_SelectValue(pane, control, before);
    }
    DispHintControl(pane, page, template_id);
    // Compared after the constraint pass, so a refused choice or picking the same row again does
    // not mark the page as changed.
    if (*member != before) ColorAdjust_NotifyChange(pane);
  }
  SwitchColorPane(page);
  return TRUE;
}

BOOL ColorAdjust_MeasureItem(MEASUREITEMSTRUCT* item) {
  if (item != nullptr) item->itemHeight = kItemHeight;
  return TRUE;
}

BOOL ColorAdjust_DrawListItem(HWND, const DRAWITEMSTRUCT* item) {
  Quality_DrawOptionItem(item);
  return TRUE;
}

BOOL ColorAdjust_DrawStopIcon(HWND pane, const DRAWITEMSTRUCT* item) {
  if (item != nullptr) DrawStopInfoIcon(pane, LONG(item->CtlID), item, StopIconTable());
  return TRUE;
}

// Returns FALSE even though the help request has been passed on.
BOOL ColorAdjust_AnswerHelp(UINT message, WPARAM wparam, LPARAM lparam, const DWORD* map) {
  AnswerHelpMessage(message, wparam, lparam, map);
  return FALSE;
}

// Only SW_SHOW shows the icons; other show values hide them.
void ColorAdjust_ShowStopIcons(HWND pane, const int* icons, int count, int show) {
  for (int i = 0; i < count; ++i) ShowDlgItem(pane, icons[i], show == SW_SHOW);
}

// Brings the host's controls and the pane in line with the settings even if nothing was copied.
// Constraints, hints and change reports follow only a real copy, so pressing Default on default
// settings does not mark the page as changed.
void ColorAdjust_FinishDefault(HWND pane, WORD template_id, bool copied, void (*show)(HWND pane)) {
  const PageContext* page = GetPageContext(pane);
  HWND host = GetParent(pane);
  ColorAdjust_SetMatchSettings(host, page);
  ColorAdjust_SelectMatchType(host, page);
  if (show != nullptr) show(pane);
  if (copied) {
    DoConstraints(0, pane, ColorAdjust_Tooltip(), 0, -1);
    DispHintControl(pane, page, template_id);
    SendMessageW(GetParent(pane), PSM_CHANGED, reinterpret_cast<WPARAM>(pane), 0);
    EasySet_MarkUntitled(pane, GetPageSettings(page));
  }
  SwitchColorPane(page);
  // Repaints owner-drawn parts, such as sample pictures, whose values may have changed without
  // their controls being touched.
  InvalidateRect(pane, nullptr, FALSE);
}

}  // namespace vx::dproc
