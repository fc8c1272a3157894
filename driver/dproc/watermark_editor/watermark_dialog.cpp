// The Watermark Setting dialog (template 111): the sheet's shared and
// private watermarks in one ordered list, each edited in the live settings
// record while it is the current row; OK writes the rows back into the
// sheet's lists, Cancel restores the record.
#include <string>

#include <plat/commctrl.h>
#include <plat/memory.h>
#include <plat/winuser.h>
#include <vx/colour_lists.h>
#include <vx/page_services.h>
#include <vx/static_choice_lists.h>

#include <dproc/clip_test.h>
#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/easy_set_ui.h>
#include <dproc/edit_fields.h>
#include <dproc/hints_tooltips.h>
#include <dproc/media_type_list.h>
#include <dproc/module_string_sets.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>
#include <dproc/watermark_editor.h>

#include <dproc/choice_row_combo.h>
#include "watermark_dialog.h"

namespace vx::dproc {
namespace {

using namespace wmk_dialog;

// Edits the sheet's watermarks as list box rows, each holding a WatermarkEditRow as item data,
// while the current row's values sit in the settings' WmkInfo that the controls write and the
// preview shows. Commands pass through Dispatch to a handler, which stores the new value and, for
// fonts, styles, frames and check boxes, asks DoConstraints and puts the old value back on
// refusal. wWmkListPos names the row being edited and has to move together with the list's
// selection; a difference seen while drawing posts kRowChangeMessage. Rows still in the list at
// WM_DESTROY are freed there.
constexpr DWORD kHelpContext = 5000;
constexpr int kRowHeight = 16;
// The row icons: a strip of two 16 x 16 pictures, shared on top, private below.
constexpr UINT kRowIcons = 482, kRowIconMasks = 483;
// The pictures beside the position sliders, and their tooltips.
struct SliderPicture {
  int control;
  UINT image, mask;
  LONG tip;
};
// One table serves both the tooltips added in OnInit and the painting in OnDrawItem, so a picture
// added here gets both.
constexpr SliderPicture kSliderPictures[] = {{kPictureX, 405, 406, 180}, {kPictureY, 200, 201, 181}};
// No control has a help topic of its own yet.
const DWORD kHelpIds[] = {0, 0};

// A count of the packed work area taken by value, within 0..cap.
LONG Capped(LONG count, LONG cap) { return count < 0 ? 0 : count > cap ? cap : count; }

// Either result means the change may not stand, and the handlers answer both in the same way: old
// value back in the record, old choice back in the control.
bool Refused(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }

// A host option that is present and not zero allows 60 characters, otherwise 30. The same limit
// holds for the watermark's name and its text.
LONG NameLimit(const PageContext* context) {
  const LONG* option = GetPageHostOption(context);
  return option != nullptr && *option != 0 ? 60 : 30;
}

// A copy of the first record of `list` whose title is `title`.
void FindRecord(const WmkInfo* list, LONG count, const WCHAR (&title)[32], WmkInfo* out) {
  // All 32 units of the title are compared, including what follows the terminator, so two titles
  // that read alike but differ in their padding do not match. The first match wins; without one
  // `out` keeps what it held, which for FillList is a zeroed record.
  for (LONG i = 0; list != nullptr && i < count; ++i)
    if (std::memcmp(reinterpret_cast<const BYTE*>(&list[i]) + offsetof(WmkInfo, szWmkTitle), title, sizeof title) == 0) {
      *out = list[i];
      return;
    }
}

// Walks the display list for the order of the rows, then takes each full record from the shared or
// private list by title. The counts are capped before use, so a count beyond the lists' sizes
// cannot lead the loops past their ends.
void FillList(HWND dialog, const PageContext* context) {
  const PageWork* work = GetPageWork(context);
  if (work == nullptr || work->pWmkDisplayList == nullptr) return;
  const LONG count = Capped(work->nWmkDisplayCount, kMaxWatermarkRows);
  for (LONG i = 0; i < count; ++i) {
    WmkOrderEntry entry;
    std::memcpy(&entry, &work->pWmkDisplayList[i], sizeof entry);
    // A title may fill all 32 units with no terminator; the 33rd unit stays zero and ends the
    // string.
    WCHAR title[33] = {};
    std::memcpy(title, entry.szWmkTitle, sizeof entry.szWmkTitle);
    const LRESULT index = SendDlgItemMessageW(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
    // LB_ERR and LB_ERRSPACE are both negative. The block is allocated only after this, so a
    // failed insertion leaves nothing to free.
    if (index < 0) continue;
    auto* row = static_cast<WatermarkEditRow*>(LocalAlloc(LPTR, sizeof(WatermarkEditRow)));
    if (row == nullptr) continue;
    row->bShared = entry.bShared;
    WCHAR key[32];
    std::memcpy(key, entry.szWmkTitle, sizeof key);
    if (entry.bShared != 0)
      FindRecord(work->pSharedWmkList, Capped(work->nSharedWmkCount, kMaxSharedWatermarks), key, &row->info);
    else
      FindRecord(work->pUserWmkList, Capped(work->nUserWmkCount, kMaxPrivateWatermarks), key, &row->info);
    // From here the list item holds the only pointer to the block, so code that takes an item out
    // must carry its data over or free it.
    SendDlgItemMessageW(dialog, kList, LB_SETITEMDATA, WPARAM(index), reinterpret_cast<LPARAM>(row));
  }
}

void FillFonts(HWND dialog, const PageContext* context) {
  const PageWork* work = GetPageWork(context);
  const auto* list = work != nullptr ? static_cast<const FontList*>(work->pFontList) : nullptr;
  for (const FontNode* node = list != nullptr ? list->pHead : nullptr; node != nullptr; node = node->pNext) {
    WCHAR face[LF_FACESIZE] = {};
    // The combo gets the family name from the LOGFONTW, not the full name that keys the font list,
    // because OnFont copies the chosen text into the record's szFontName.
    std::memcpy(face, node->lf.lfFaceName, sizeof face);
    face[LF_FACESIZE - 1] = 0;
    SendDlgItemMessageW(dialog, kFont, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face));
  }
}

// `chars` counts the minus sign: -180 needs 4, 600 needs 3. The range binds the arrows only; typed
// numbers are checked against the same limits in EditNumber, so the two sets must be changed
// together.
void SetupSpin(HWND dialog, int spin, int edit, LONG low, LONG high, int chars) {
  SendDlgItemMessageW(dialog, edit, EM_LIMITTEXT, WPARAM(chars), 0);
  SendDlgItemMessageW(dialog, spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(dialog, edit)), 0);
  SendDlgItemMessageW(dialog, spin, UDM_SETBASE, 10, 0);
  SendDlgItemMessageW(dialog, spin, UDM_SETRANGE32, WPARAM(low), LPARAM(high));
}

// FALSE holds back the redraw while the ends of the range are still being set.
void SetupSlider(HWND dialog, int slider, LONG low, LONG high, LONG page) {
  SendDlgItemMessageW(dialog, slider, TBM_SETRANGEMIN, FALSE, low);
  SendDlgItemMessageW(dialog, slider, TBM_SETRANGEMAX, FALSE, high);
  SendDlgItemMessageW(dialog, slider, TBM_SETPAGESIZE, 0, page);
  SendDlgItemMessageW(dialog, slider, TBM_SETLINESIZE, 0, 1);
}

// Limits, lists and ranges are set up before LoadRow and ShowRecord, since a selection needs its
// entries and a trackbar clips a position to the range it has at that moment.
void OnInit(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  PageWork* work = GetPageWork(context);
  RecreateToolWnds(dialog);
  SetTooltip(CreateToolTipWnd(dialog));
  for (const SliderPicture& picture : kSliderPictures)
    AddToolTipFromTable(GetDlgItem(dialog, picture.control), CreateToolTipWnd(dialog), picture.tip);
  StoreStopIconRect(dialog, StopIconTable());
  DoConstraints(0, dialog, Tooltip(), 0, -1);
  DispHintControl(dialog, context, kDialogId);
  // Without rows there is nothing to load, so the record takes the values of a new watermark
  // before the first preview is drawn.
  if (s != nullptr && work != nullptr && work->nWmkDisplayCount <= 0) s->WmkInfo = ModuleColourLists().newWatermark;
  RefreshPreview(dialog, context);
  // The colour is set as a grey by the density slider instead. Hiding alone is not enough, as the
  // keyboard mnemonic of a hidden control still works until the control is disabled.
  for (int control : {kColourLabel, kColour}) {
    ShowWindow(GetDlgItem(dialog, control), SW_HIDE);
    EnableWindow(GetDlgItem(dialog, control), FALSE);
  }
  SendDlgItemMessageW(dialog, kName, EM_LIMITTEXT, WPARAM(NameLimit(context)), 0);
  SetEditFieldLimit(dialog, context, kText, NameLimit(context));
  FillList(dialog, context);
  FillFonts(dialog, context);
  SetupSpin(dialog, kSpinSize, kEditSize, 7, 600, 3);
  FillRowCombo(dialog, kStyle, FindStaticChoiceList(u"WM_Style"), kRowHeight);
  SetupSpin(dialog, kSpinAngle, kEditAngle, -180, 180, 4);
  SetupSlider(dialog, kDensity, 0, 255, 32);
  SendDlgItemMessageW(dialog, kDensity, TBM_SETTICFREQ, 32, 0);
  FillRowCombo(dialog, kFrame, FindStaticChoiceList(u"WM_Box"), kRowHeight);
  SetupSpin(dialog, kSpinX, kEditX, -100, 100, 4);
  SetupSpin(dialog, kSpinY, kEditY, -100, 100, 4);
  SetupSlider(dialog, kSliderX, -100, 100, 10);
  SetupSlider(dialog, kSliderY, -100, 100, 10);
  LoadRow(dialog, context);
  ShowRecord(dialog, context);
  UpdateEnables(dialog, context);
  OnRowChange(dialog, context);
  DoConstraints(0, dialog, Tooltip(), kList, -1);
}

// The list row's text follows the name edit; the row keeps its data.
void OnNameTyped(HWND dialog) {
  const LRESULT selected = SendDlgItemMessageW(dialog, kList, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR) return;
  WCHAR name[64] = {};
  GetDlgItemTextW(dialog, kName, name, 64);
  // A list box has no message that changes an item's text, so the item is deleted and inserted
  // again. The data pointer must be read before the deletion, which drops it, and the selection
  // has to be set anew. LB_INSERTSTRING keeps the position even where LB_ADDSTRING would sort.
  const LRESULT data = SendDlgItemMessageW(dialog, kList, LB_GETITEMDATA, WPARAM(selected), 0);
  SendDlgItemMessageW(dialog, kList, LB_DELETESTRING, WPARAM(selected), 0);
  SendDlgItemMessageW(dialog, kList, LB_INSERTSTRING, WPARAM(selected), reinterpret_cast<LPARAM>(name));
  SendDlgItemMessageW(dialog, kList, LB_SETITEMDATA, WPARAM(selected), data);
  SendDlgItemMessageW(dialog, kList, LB_SETCURSEL, WPARAM(selected), 0);
}

// Leaves `value` alone unless the whole text is a number within the range, so the record keeps its
// last good value during typing. Entering 12 as a size first gives 1, which is below 7 and
// ignored, then 12, which is stored.
bool EditNumber(HWND dialog, int control, LONG low, LONG high, LONG* value) {
  BOOL ok = FALSE;
  const LONG number = LONG(GetDlgItemInt(dialog, control, &ok, TRUE));
  if (!ok || number < low || number > high) return false;
  *value = number;
  return true;
}

void OnTextTyped(HWND dialog, const PageContext* context) {
  FilterEditFieldText(dialog, context, kText, 0, 0, 0, NameLimit(context));
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  WCHAR text[129] = {};
  GetDlgItemTextW(dialog, kText, text, 129);
  // All 129 units are copied from a zeroed buffer, so nothing of a longer earlier text remains
  // behind the terminator.
  std::memcpy(reinterpret_cast<BYTE*>(&s->WmkInfo) + offsetof(WmkInfo, szWmkStr), text, sizeof text);
  RefreshPreview(dialog, context);
}

// Handles the four number edits: a value in range goes into the record, then the preview is
// redrawn. For the two positions the slider is set from the record, not from the typed number, so
// after rejected input it stays at the last accepted position.
void OnNumberTyped(HWND dialog, const PageContext* context, int control) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  LONG value = 0;
  WCHAR text[16] = {};
  if (control != kEditSize) {
    GetDlgItemTextW(dialog, control, text, 16);
    FilterNumericEditText(dialog, control, text, TRUE, FALSE);
  }
  switch (control) {
    case kEditSize: if (EditNumber(dialog, control, 7, 600, &value)) s->WmkInfo.wSize = WORD(value); break;
    case kEditAngle: if (EditNumber(dialog, control, -180, 180, &value)) s->WmkInfo.nAngle = SHORT(value); break;
    case kEditX:
      if (EditNumber(dialog, control, -100, 100, &value)) s->WmkInfo.ptWmkPos.x = value;
      SendDlgItemMessageW(dialog, kSliderX, TBM_SETPOS, TRUE, s->WmkInfo.ptWmkPos.x);
      break;
    case kEditY:
      if (EditNumber(dialog, control, -100, 100, &value)) s->WmkInfo.ptWmkPos.y = value;
      // The Y slider runs against the Y value: y = 30 puts it at -30, and OnScroll negates it
      // again on the way back. TBM_SETPOS sends no scroll message, so this does not return through
      // OnScroll.
      SendDlgItemMessageW(dialog, kSliderY, TBM_SETPOS, TRUE, -s->WmkInfo.ptWmkPos.y);
      break;
    default: break;
  }
  RefreshPreview(dialog, context);
}

// Tries the chosen face in the record and takes it back if refused. DoConstraints is told the
// control but not the value, so the new face has to be in place before the call.
void OnFont(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  const LRESULT selected = SendDlgItemMessageW(dialog, kFont, CB_GETCURSEL, 0, 0);
  if (s == nullptr || selected == CB_ERR) return;
  WCHAR old[32], face[260] = {};
  std::memcpy(old, reinterpret_cast<BYTE*>(&s->WmkInfo) + offsetof(WmkInfo, szFontName), sizeof old);
  // CB_GETLBTEXT takes no buffer size, so the length is checked first; 259 characters and the
  // terminator just fit.
  if (SendDlgItemMessageW(dialog, kFont, CB_GETLBTEXTLEN, WPARAM(selected), 0) >= 260) return;
  SendDlgItemMessageW(dialog, kFont, CB_GETLBTEXT, WPARAM(selected), reinterpret_cast<LPARAM>(face));
  // Cuts the name to 31 units and a terminator, the most that the 32 copied units can hold as a
  // string.
  face[31] = 0;
  std::memcpy(reinterpret_cast<BYTE*>(&s->WmkInfo) + offsetof(WmkInfo, szFontName), face, sizeof old);
  RefreshPreview(dialog, context);
  if (!Refused(DoConstraints(0, dialog, Tooltip(), kFont, -1))) return;
  std::memcpy(reinterpret_cast<BYTE*>(&s->WmkInfo) + offsetof(WmkInfo, szFontName), old, sizeof old);
  WCHAR shown[33] = {};
  std::memcpy(shown, old, sizeof old);
  // If the old face is not in the combo, the search gives -1, and CB_SETCURSEL with -1 clears the
  // selection.
  SendDlgItemMessageW(dialog, kFont, CB_SETCURSEL,
                      WPARAM(SendDlgItemMessageW(dialog, kFont, CB_FINDSTRINGEXACT, WPARAM(-1),
                                                 reinterpret_cast<LPARAM>(shown))), 0);
  RefreshPreview(dialog, context);
}

// Shared by the style and frame combos. `field` refers into the live record, so the preview shows
// the new value before the constraints are asked, and a refusal needs a second refresh after the
// old value returns. With no row selected nothing changes.
template <typename T>
void OnRowCombo(HWND dialog, const PageContext* context, int control, T& field) {
  LONG value = 0;
  if (!SelectedRowValue(dialog, control, &value)) return;
  const T old = field;
  field = T(value);
  RefreshPreview(dialog, context);
  if (!Refused(DoConstraints(0, dialog, Tooltip(), WORD(control), -1))) return;
  field = old;
  SelectRowByValue(dialog, control, old);
  RefreshPreview(dialog, context);
}

void OnSharing(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  const bool old = SharingShared(context);
  const bool now = IsDlgButtonChecked(dialog, kSharing) == BST_CHECKED;
  // Sharing is kept in two places, the page context and the current row. Both are set through this
  // one step, so a refusal undoes both and they cannot drift apart.
  auto apply = [&](bool shared) {
    SetSharingShared(context, shared);
    if (WatermarkEditRow* row = s != nullptr ? RowAt(dialog, s->wWmkListPos) : nullptr) row->bShared = shared ? 1 : 0;
  };
  apply(now);
  if (Refused(DoConstraints(0, dialog, Tooltip(), kSharing, -1))) {
    apply(old);
    CheckDlgButton(dialog, kSharing, old ? BST_CHECKED : BST_UNCHECKED);
  }
  // The row's icon depends on bShared, and changing that flag does not repaint the list by itself.
  InvalidateRect(GetDlgItem(dialog, kList), nullptr, FALSE);
}

// Stores a check box as 0 or 1 in `field`, a reference into the live record, and restores both
// field and box when the constraints refuse.
void OnSwitch(HWND dialog, const PageContext* context, int control, BYTE& field) {
  const BYTE old = field;
  field = IsDlgButtonChecked(dialog, control) == BST_CHECKED ? 1 : 0;
  if (Refused(DoConstraints(0, dialog, Tooltip(), WORD(control), -1))) {
    field = old;
    CheckDlgButton(dialog, control, old != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
  // Covers a refused change as well as one that made no difference: neither marks the sheet as
  // changed nor its easy setting as untitled.
  if (field == old) return;
  SendMessageW(GetParent(dialog), PSM_CHANGED, reinterpret_cast<WPARAM>(dialog), 0);
  EasySet_MarkUntitled(GetParent(dialog), GetPageSettings(context));
  if (control != kFirstPage) RefreshPreview(dialog, context);
}

// Moves the current row by `step` places.
void OnMove(HWND dialog, const PageContext* context, int step) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const LONG from = s->wWmkListPos, to = from + step;
  if (to < 0 || to >= RowCount(dialog)) return;
  WCHAR name[260] = {};
  SendDlgItemMessageW(dialog, kList, LB_GETTEXT, WPARAM(from), reinterpret_cast<LPARAM>(name));
  const LRESULT data = SendDlgItemMessageW(dialog, kList, LB_GETITEMDATA, WPARAM(from), 0);
  SendDlgItemMessageW(dialog, kList, LB_DELETESTRING, WPARAM(from), 0);
  // `to` is the final index in both directions because the row is already out. Moving row 1 down:
  // the old row 2 slides to 1, and inserting at 2 puts the moved row after it.
  SendDlgItemMessageW(dialog, kList, LB_INSERTSTRING, WPARAM(to), reinterpret_cast<LPARAM>(name));
  SendDlgItemMessageW(dialog, kList, LB_SETITEMDATA, WPARAM(to), data);
  // Set before the selection, so that when the moved row is drawn selected OnDrawItem finds the
  // same index and posts no row change.
  s->wWmkListPos = WORD(to);
  SendDlgItemMessageW(dialog, kList, LB_SETCURSEL, WPARAM(to), 0);
}

// The text-fit diagnostic over the dialog's labelled controls.
void ClipTest(HWND dialog, DWORD mode) {
  const LONG unit = LONG(LOWORD(GetDialogBaseUnits()));
  ClipTestBanner(u"Edit Watermark Tab", TRUE);
  ClipTestListItems(dialog, kList, u"Watermark List", kRowHeight + 2 * (unit / 2), mode);
  for (int control : {1450, 1682, 1683, 1685, 1686, 1687, 1688, 1690, 1691, 1383, 1694, 1441, 1445})
    ClipTestDlgItem(dialog, control, kClipStatic, nullptr, mode);
  ClipTestComboItems(dialog, kFont, u"WM_Font Combo", 0, mode);
  ClipTestComboItems(dialog, kStyle, u"WM_Style Combo", 20, mode);
  ClipTestComboItems(dialog, kColour, u"WM_Color Combo", 0, mode);
  ClipTestComboItems(dialog, kFrame, u"WM_Box Combo", 20, mode);
  static constexpr int kButtons[] = {kUp, kDown, kAdd, kDelete, kCenter, kDefault, IDOK, IDCANCEL, kHelp};
  for (int control : kButtons) ClipTestDlgItem(dialog, control, kClipPushButton, nullptr, mode);
  for (int control : {kSharing, kTransparent, kFirstPage, kRepeat})
    ClipTestDlgItem(dialog, control, kClipCheckBox, nullptr, mode);
  ClipTestBanner(u"Edit Watermark Tab", FALSE);
}

void OnHelpButton(HWND dialog, const PageContext* context) {
  // A non-zero clip test mode for this printer turns the Help button into the text-fit diagnostic;
  // otherwise help opens.
  if (const DWORD mode = IsClipTestEnabled(nullptr, GetPageHPrinter(context)); mode != 0) ClipTest(dialog, mode);
  else ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext);
}

// TRUE when the command returned early (no refresh after it).
bool Dispatch(HWND dialog, const PageContext* context, int control, int code) {
  // Notifications other than the one a control acts on, such as focus changes, return true, so
  // hints and enable states are worked out again only after a possible change.
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return true;
  switch (control) {
    case kName: if (code == EN_CHANGE) OnNameTyped(dialog); return code != EN_CHANGE;
    case kText: if (code == EN_CHANGE) OnTextTyped(dialog, context); return code != EN_CHANGE;
    case kEditSize:
    case kEditAngle:
    case kEditX:
    case kEditY:
      if (code != EN_CHANGE) return true;
      OnNumberTyped(dialog, context, control);
      return false;
    case kFont: if (code == CBN_SELCHANGE) OnFont(dialog, context); return code != CBN_SELCHANGE;
    case kStyle:
      if (code != CBN_SELCHANGE) return true;
      OnRowCombo(dialog, context, kStyle, s->WmkInfo.nStyle);
      // Follows OnRowCombo, so that weight and slant match the style that stands, which is the old
      // one after a refusal.
      if (auto* record = DrawRecordOf(context))
        SetWatermarkFontStyle(record, s->WmkInfo.nStyle);
      return false;
    case kFrame: if (code == CBN_SELCHANGE) OnRowCombo(dialog, context, kFrame, s->WmkInfo.wFrame); return code != CBN_SELCHANGE;
    case kCenter:
      // Only the edits are written; their EN_CHANGE leads to OnNumberTyped, which stores the
      // zeros, moves the sliders and redraws the preview.
      SetDlgItemTextW(dialog, kEditX, u"0");
      SetDlgItemTextW(dialog, kEditY, u"0");
      return false;
    case kSharing: OnSharing(dialog, context); return false;
    case kTransparent: OnSwitch(dialog, context, control, s->WmkInfo.bBkGrnd); return false;
    case kFirstPage: OnSwitch(dialog, context, control, s->WmkInfo.bFstPg); return false;
    case kRepeat: OnSwitch(dialog, context, control, s->WmkInfo.bMultiStamp); return false;
    case kUp: OnMove(dialog, context, -1); return false;
    case kDown: OnMove(dialog, context, 1); return false;
    case kAdd: OnNewAdd(dialog, context); return false;
    case kDelete: OnDelete(dialog, context); return false;
    case kDefault: OnDefault(dialog, context); return false;
    case IDOK: OnOk(dialog, context); return true;
    case IDCANCEL: SubDialogCancel(dialog); return true;
    case kHelp: OnHelpButton(dialog, context); return true;
    default: return true;
  }
}

void OnScroll(HWND dialog, const PageContext* context, HWND slider) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr || slider == nullptr) return;
  const LONG position = LONG(SendMessageW(slider, TBM_GETPOS, 0, 0));
  switch (GetDlgCtrlID(slider)) {
    case kDensity: {
      // Density runs against brightness: position 0 gives 255, white, position 32 gives 223, and
      // position 255 gives 0, black.
      const LONG grey = 255 - position;
      s->WmkInfo.crColor = RGB(grey, grey, grey);
      RefreshPreview(dialog, context);
      InvalidateRect(GetDlgItem(dialog, kSwatch), nullptr, FALSE);
      break;
    }
    // The sliders move only the spin; the position gets into the record through OnNumberTyped when
    // the edit's number changes.
    case kSliderX: SendDlgItemMessageW(dialog, kSpinX, UDM_SETPOS32, 0, position); break;
    case kSliderY: SendDlgItemMessageW(dialog, kSpinY, UDM_SETPOS32, 0, -position); break;
    default: break;
  }
}

void DrawListRow(HWND dialog, const DRAWITEMSTRUCT* item) {
  // An empty list that has the focus is drawn with item -1, which has no text or data to read.
  if (item->itemID == UINT(-1)) return;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  WCHAR name[260] = {};
  SendMessageW(item->hwndItem, LB_GETTEXT, item->itemID, reinterpret_cast<LPARAM>(name));
  const bool enabled = IsWindowEnabled(item->hwndItem) != FALSE;
  const auto* row = reinterpret_cast<const WatermarkEditRow*>(item->itemData);
  // Picture 0 of the strip is the shared icon, 1 the private one. A row without data, left by a
  // failed allocation, shows as private.
  DrawItemMaskedBitmapText(item, kRowIcons, kRowIconMasks, row != nullptr && row->bShared != 0 ? 0 : 1, nullptr,
                           kRowHeight, kRowHeight);
  // Grey wins over the highlight colour, so the selected row of a disabled list also reads as
  // disabled.
  SetTextColor(item->hDC, GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SetBkMode(item->hDC, TRANSPARENT);
  RECT text = item->rcItem;
  text.left = RowTextLeft(item->rcItem, kRowHeight);
  DrawTextW(item->hDC, name, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  (void)dialog;
}

void DrawSwatch(HWND dialog, const PageContext* context, const DRAWITEMSTRUCT* item) {
  const OEMDEV* s = GetPageSettings(context);
  // Taken from the slider, not the record, by the same 255 - position as in OnScroll, so the
  // swatch follows the slider once it is invalidated.
  const LONG grey = 255 - LONG(SendDlgItemMessageW(dialog, kDensity, TBM_GETPOS, 0, 0));
  HBRUSH fill = CreateSolidBrush(RGB(grey, grey, grey));
  FillRect(item->hDC, &item->rcItem, fill);
  DeleteObject(fill);
  FrameRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  (void)s;
}

void OnDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return;
  const PageContext* context = GetPageContext(dialog);
  const OEMDEV* s = GetPageSettings(context);
  switch (item->CtlID) {
    case kList:
      DrawListRow(dialog, item);
      // A row drawn as selected that is not the one being edited means the selection has moved.
      // The message is posted, not sent, so that the row change runs after this drawing is done
      // and not in the middle of it.
      if ((item->itemAction & ODA_SELECT) != 0 && (item->itemState & ODS_SELECTED) != 0 && s != nullptr &&
          LONG(item->itemID) != LONG(s->wWmkListPos))
        PostMessageW(dialog, kRowChangeMessage, 0, 0);
      break;
    case kStyle:
    case kFrame: DrawRowItem(item, false); break;
    case kSwatch: DrawSwatch(dialog, context, item); break;
    case kPictureX:
    case kPictureY:
      for (const SliderPicture& picture : kSliderPictures)
        if (int(item->CtlID) == picture.control) DrawMaskedBitmap(item, picture.image, picture.mask);
      break;
    case kPreview:
      DrawWatermarkPreview(DrawRecordOf(context), dialog,
                           kPreview, s, context);
      break;
    case 2217:
    case 2218:
    case 2219: DrawStopInfoIcon(dialog, LONG(item->CtlID), item, StopIconTable()); break;
    default: break;
  }
}

// Runs on WM_DESTROY, which reaches the dialog while its child windows still exist, so the list
// can still be read however the dialog was closed. Clearing the data after LocalFree keeps a late
// redraw from following a freed pointer; rows without data pass, as LocalFree accepts null.
void FreeRows(HWND dialog) {
  for (LONG i = 0; i < RowCount(dialog); ++i) {
    LocalFree(RowAt(dialog, i));
    SendDlgItemMessageW(dialog, kList, LB_SETITEMDATA, WPARAM(i), 0);
  }
}

}  // namespace

INT_PTR CALLBACK WatermarkEditDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  // The common sub-dialog handling sees each message first; when it claims one, its result is
  // returned and nothing below runs.
  if (SubDialogPreProc(kDialogId, WatermarkEditStrings(), dialog, message, wparam, lparam, &result)) return result;
  const auto help = reinterpret_cast<DWORD_PTR>(kHelpIds);
  const PageContext* context = GetPageContext(dialog);
  switch (message) {
    // The context comes with the message in `lparam`. Returning FALSE tells the system not to set
    // the default keyboard focus.
    case WM_INITDIALOG: OnInit(dialog, reinterpret_cast<const PageContext*>(lparam)); return FALSE;
    case WM_COMMAND:
      if (!Dispatch(dialog, context, LOWORD(wparam), HIWORD(wparam))) {
        DispHintControl(dialog, context, kDialogId);
        UpdateEnables(dialog, context);
      }
      return TRUE;
    case kRowChangeMessage: OnRowChange(dialog, context); return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL: OnScroll(dialog, context, reinterpret_cast<HWND>(lparam)); return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      // UDN_DELTAPOS comes before the spin moves, so the coming value is iPos + iDelta: 10 and 1
      // put the X slider at 11 or the Y slider at -11. One step past an end is clipped by the
      // trackbar's own range. Returning FALSE lets the spin go ahead.
      if (header == nullptr || header->code != UINT(UDN_DELTAPOS)) return FALSE;
      const auto* change = reinterpret_cast<const NMUPDOWN*>(lparam);
      const LONG next = change->iPos + change->iDelta;
      if (header->idFrom == UINT_PTR(kSpinX)) SendDlgItemMessageW(dialog, kSliderX, TBM_SETPOS, TRUE, next);
      if (header->idFrom == UINT_PTR(kSpinY)) SendDlgItemMessageW(dialog, kSliderY, TBM_SETPOS, TRUE, -next);
      return FALSE;
    }
    case WM_MEASUREITEM: {
      // Can arrive before WM_INITDIALOG for fixed-height owner-drawn controls, so the answer
      // relies on a constant and not on anything OnInit sets up.
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (item != nullptr) item->itemHeight = kRowHeight;
      return TRUE;
    }
    case WM_DRAWITEM: OnDrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)); return TRUE;
    case WM_DESTROY: FreeRows(dialog); return FALSE;
    case WM_HELP:
    case WM_CONTEXTMENU: return AnswerHelpMessage(message, wparam, lparam, help);
    default: return FALSE;
  }
}

}  // namespace vx::dproc
