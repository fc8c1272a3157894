// The Paper Setting dialog (template 130): the media expected in each input
// tray (PTInfoEach), beside the device's own tray reports which DevStatus
// Copy takes over; see dproc/paper_dialogs.h. While it is open the document
// tray names the edited row's tray, so that the constraint engine judges
// that tray's media; closing puts the tray and the media type back.
#include <cstring>

#include <plat/commctrl.h>
#include <plat/text.h>
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/constraint_engine.h>
#include <dproc/feature_table.h>
#include <dproc/hints_tooltips.h>
#include <dproc/media_type_list.h>
#include <dproc/module_string_sets.h>
#include <dproc/page_helpers.h>
#include <dproc/paper_dialogs.h>
#include <dproc/sub_dialog.h>

#include "device_trays.h"
#include "media_combos.h"
#include "paper_setting_parts.h"

namespace vx::dproc {
namespace {

constexpr DWORD kHelpContext = 1500;
constexpr WORD kBasicTrayCombo = 1006;
constexpr size_t kKeyBytes = 32;

// Pairs of control id and help topic, closed by two zeros. A label and its combo share a topic:
// 1005 and 1003 both lead to 1530.
const DWORD kHelp[] = {1845, 1510, 1844, 1510, 1846, 1520, 1848, 1520, 1005, 1530, 1003, 1530,
                       1084, 1570, 1086, 1570, 1089, 1535, 1091, 1535, 1097, 1540, 1094, 1540,
                       1899, 1550, 1069, DWORD(-1), 1032, 9510, 0, 0};
const int kLocked[] = {1846, 1005, 1003, 1084, 1086, 1089, 1091, 1097, 1094, 1899, 1845};
// Moved up when the device list is left out; the hint area goes with them.
const int kMovedUp[] = {1846, 1848, 1005, 1003, 1089, 1091, 1084, 1086, 1097, 1094, 1, 2, 9, 1015, 1016};

OEMDEV* Live(HWND dialog) { return GetPageSettings(GetPageContext(dialog)); }

// A list row's index is also its index in PTInfoEach. With no row selected SelectedTrayRow gives
// -1, and the result is null.
PaperTrayInfo* CurrentRecord(HWND dialog) {
  OEMDEV* s = Live(dialog);
  const int row = SelectedTrayRow(dialog);
  return s == nullptr || row < 0 || row >= kPaperSettingRows ? nullptr : &s->PTInfoEach[row];
}

// Two keywords of at most 32 bytes, neither read past its 32nd byte, equal
// with case ignored.
bool SameKey(const CHAR* a, const CHAR* b) {
  // The 33rd byte stays zero, so a key that fills all 32 bytes still ends. Two empty keys do not
  // count as equal.
  CHAR left[kKeyBytes + 1] = {}, right[kKeyBytes + 1] = {};
  std::memcpy(left, a, kKeyBytes);
  std::memcpy(right, b, kKeyBytes);
  return left[0] != 0 && lstrcmpiA(left, right) == 0;
}

// The old procedure is kept in the shared state, where RestoreList finds it when the dialog
// closes. If the control does not exist, *previous is left alone.
void SubclassList(HWND dialog, int control, WNDPROC* previous) {
  HWND list = GetDlgItem(dialog, control);
  if (list == nullptr) return;
  *previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PaperSettingListSubclassProc)));
}

void RestoreList(HWND dialog, int control, WNDPROC* previous) {
  HWND list = GetDlgItem(dialog, control);
  // A null previous means there is nothing to put back. Clearing it afterwards makes a second call
  // do nothing.
  if (list != nullptr && *previous != nullptr)
    SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*previous));
  *previous = nullptr;
}

LONG TopOnScreen(HWND dialog, int control) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, control), &rect);
  return rect.top;
}

// Without the device list: its group, list, the type label (back when its
// column shows) and the copy button hidden, the rest moved up and the
// dialog made shorter by the distance between the two groups.
void LeaveOutDeviceList(HWND dialog) {
  for (int control : {int(kDeviceGroup), int(kMediaTypeListControl), 1005, int(kDevStatusCopy)})
    ShowDlgItem(dialog, control, FALSE);
  // Hidden windows keep their rectangles, so measuring after the hiding is fine. With the device
  // group at 100 and the setting group at 260, everything moves up by 160 and the dialog loses 160
  // in height.
  const LONG distance = TopOnScreen(dialog, kSettingGroup) - TopOnScreen(dialog, kDeviceGroup);
  for (int control : kMovedUp) {
    HWND item = GetDlgItem(dialog, control);
    if (item == nullptr) continue;
    RECT rect{};
    GetWindowRect(item, &rect);
    POINT corner{rect.left, rect.top};
    // GetWindowRect answers in screen coordinates while MoveWindow places a child in its parent's
    // client coordinates, hence the conversion.
    ScreenToClient(dialog, &corner);
    MoveWindow(item, corner.x, corner.y - distance, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  }
  RECT frame{};
  GetWindowRect(dialog, &frame);
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top - distance,
               SWP_NOMOVE | SWP_NOZORDER);
}

// WM_DESTROY reaches the dialog before its children are destroyed, so both lists still exist here
// and get their own procedures back for the rest of their teardown.
void OnDestroy(HWND dialog) {
  PaperSettingState& state = PaperSetting();
  RestoreList(dialog, kTrayList, &state.trayListPrevious);
  RestoreList(dialog, kMediaTypeListControl, &state.deviceListPrevious);
  AutoTrayMediaBinding() = 0;
  if (OEMDEV* s = Live(dialog)) {
    // Runs however the dialog is closed, since source and media type were only borrowed for the
    // constraint engine. The edits in PTInfoEach are not touched here.
    s->nMediaType = state.savedMedia;
    s->nDefaultSource = state.savedSource;
  }
}

void SelectCombos(HWND dialog) {
  // With no row selected the record is null, and every media combo loses its selection.
  for (const MediaCombo& combo : MediaCombos()) SelectMediaCombo(dialog, combo.combo, CurrentRecord(dialog));
}

// A new tray row chosen in list 1848; FALSE when the choice was undone
// before the engine was asked (the second choice without a key).
bool OnTrayChosen(HWND dialog, int item) {
  PaperSettingState& state = PaperSetting();
  OEMDEV* s = Live(dialog);
  // WM_NOTIFY sets upKey when Up is pressed in the tray list. Other choices are counted: the first
  // makes counter 1, and any outcome but a declined one sets it back to 0. After a declined choice
  // it stays 1, so the next choice without a key in between makes it 2 and is undone.
  if (state.upKey != 0) {
    state.upKey = 0;
    state.counter = 0;
  } else if (++state.counter == 2) {
    SelectTrayRow(dialog, state.currentRow);
    state.counter = 0;
    return false;
  }
  // A refusal belongs to the row left behind, so the new row starts without it and must earn its
  // own from the engine below.
  state.prohibited = 0;
  const int remembered = state.currentRow;
  const SHORT remembered_source = s != nullptr ? s->nDefaultSource : 0;
  state.currentRow = item;
  PaperSettingDlg_FillRow(dialog, item, FALSE);
  WCHAR name[64] = {};
  LVITEMW cell{};
  cell.pszText = name;
  cell.cchTextMax = 64;
  // The zeroed cell asks for sub-item 0, the tray's display name, by which InputTrayNamed finds
  // the model's entry.
  SendDlgItemMessageW(dialog, kTrayList, LVM_GETITEMTEXTW, WPARAM(item), LPARAM(&cell));
  const InTrayEntry* tray = InputTrayNamed(name);
  // Must precede DoConstraints, which is to judge the media of this tray and not of the one left.
  if (s != nullptr && tray != nullptr) s->nDefaultSource = SHORT(tray->head.nValue);
  const LONG result = DoConstraints(0, dialog, nullptr, kBasicTrayCombo, -1);
  // Declined returns to the former tray and row. Refused stays on the new row but sets prohibited,
  // which disables the media combos. Other results leave the row editable.
  if (result == kConstraintDeclined) {
    if (s != nullptr) s->nDefaultSource = remembered_source;
    // Put back before SelectTrayRow, whose notification comes while it runs: with currentRow
    // already equal to that row, PaperSettingDlg_OnItemChanged does not enter this function again.
    state.currentRow = remembered;
    if (remembered >= 0) SelectTrayRow(dialog, remembered);
  } else {
    state.counter = 0;
    if (result == kConstraintRefused) state.prohibited = 1;
  }
  PaperSettingDlg_UpdateControls(dialog);
  return true;
}

void OnComboChange(HWND dialog, int combo) {
  OEMDEV* s = Live(dialog);
  PaperTrayInfo* record = CurrentRecord(dialog);
  if (s == nullptr || record == nullptr) return;
  // The new value is written first and judged afterwards, so the old ones are kept here for
  // putting back.
  const LONG kept = MediaField(*record, combo);
  const SHORT kept_media = s->nMediaType;
  // Only the type combo has a counterpart in the document, nMediaType, and the two must change
  // together. Without a choice in the combo neither is changed.
  if (ReadMediaCombo(dialog, combo, record) && combo == kMediaTypeCombo) s->nMediaType = record->nPaperType2;
  const LONG result = DoConstraints(0, dialog, nullptr, WORD(combo), -1);
  // Here a refusal undoes the change just as a declined one does, whereas in OnTrayChosen a
  // refused row stays selected.
  if (result == kConstraintDeclined || result == kConstraintRefused) {
    SetMediaField(record, combo, kept);
    if (combo == kMediaTypeCombo) s->nMediaType = kept_media;
    SelectMediaCombo(dialog, combo, record);
  }
  DispHintControl(dialog, GetPageContext(dialog), kPaperSettingDialogId);
  // Done after either outcome, so that the list row shows what the record now holds.
  PaperSettingDlg_FillRow(dialog, SelectedTrayRow(dialog), FALSE);
}

// A reported value: not -1 (255 for the byte).
void CopyReported(PaperTrayInfo* record, const TrayMediaEntry& device) {
  // The hole state is an unsigned byte, so its mark for "not reported" is 255 where the others use
  // -1. A column that is not shown is left alone as well: with type 5, weight -1 and a colour
  // whose column is hidden, only the type is written.
  const struct {
    int combo;
    LONG value;
    bool reported;
  } values[] = {
      {kMediaTypeCombo, device.PaperType, device.PaperType != -1},
      {kMediaWeightCombo, device.PaperWeight, device.PaperWeight != -1},
      {kMediaColorCombo, device.PaperColor, device.PaperColor != -1},
      {kMediaHoleCombo, device.PaperPrePunched, device.PaperPrePunched != 255},
  };
  for (const auto& v : values)
    if (v.reported && IsMediaColumnShown(*MediaComboOf(v.combo))) SetMediaField(record, v.combo, v.value);
}

}  // namespace

void PaperSettingDlg_UpdateControls(HWND dialog) {
  const PaperSettingState& state = PaperSetting();
  // A combo is enabled only while its column is shown and the engine has not refused the current
  // tray; a refusal greys the label along with it.
  for (const MediaCombo& combo : MediaCombos()) {
    const BOOL shown = IsMediaColumnShown(combo);
    for (int control : {combo.label, combo.combo}) {
      HWND item = GetDlgItem(dialog, control);
      ShowWindow(item, shown ? SW_SHOW : SW_HIDE);
      EnableWindow(item, shown && state.prohibited == 0);
    }
  }
  // Has to come after the loop, which would otherwise enable again what the missing permission
  // locks.
  DisableWithoutPermission(dialog, GetPageContext(dialog), kLocked);
}

// Joins three lists by keyword: the tray of row b, the device record with the same key, and the
// settings record with that key. The values go in directly, without asking the constraint engine.
void PaperSettingDlg_OnDevStatusCopy(HWND dialog) {
  OEMDEV* s = Live(dialog);
  const DevOption* options = GetPageDevOption(GetPageContext(dialog));
  if (s == nullptr || options == nullptr) return;
  for (int b = 0; b < kPaperSettingRows; ++b) {
    const InTrayEntry* tray = NthInputTray(b);
    // The model may have fewer input trays than the list has rows.
    if (tray == nullptr) break;
    for (const TrayMediaEntry& device : options->TrayMedia) {
      // The first record without a key ends the device's records; the same holds for the settings
      // records below.
      if (device.szTrayKey[0] == 0) break;
      if (!SameKey(device.szTrayKey, tray->head.szKeyword)) continue;
      for (PaperTrayInfo& record : s->PTInfoEach) {
        if (record.szKey[0] == 0) break;
        if (!SameKey(record.szKey, device.szTrayKey)) continue;
        CopyReported(&record, device);
        PaperSettingDlg_FillRow(dialog, b, FALSE);
        // Leaves only the search for the settings record. The device records are still read to
        // their end, so a later one with the same key would copy over this one.
        break;
      }
    }
  }
  // The selected row may be among those just changed, so its combos are set from the record again.
  SelectCombos(dialog);
  PaperSettingDlg_UpdateControls(dialog);
}

void PaperSettingDlg_OnInitDialog(HWND dialog, const PageContext* context) {
  PaperSettingState& state = PaperSetting();
  SubclassList(dialog, kTrayList, &state.trayListPrevious);
  SubclassList(dialog, kMediaTypeListControl, &state.deviceListPrevious);
  // OnDestroy sets this back to 0; the two assignments belong together.
  AutoTrayMediaBinding() = 2;
  // The combos need their rows before SelectTrayRow below, whose notification looks up the
  // record's values among them.
  FillMediaCombos(dialog);
  PaperSettingDlg_InitTrayList(dialog);
  OEMDEV* s = GetPageSettings(context);
  const int row = s != nullptr ? FirstPaperSettingRow(s->nDefaultSource) : -1;
  if (s != nullptr) {
    // Both values are saved before nDefaultSource is redirected to the row's tray; saved later,
    // OnDestroy would restore the borrowed tray.
    state.savedMedia = s->nMediaType;
    state.savedSource = s->nDefaultSource;
    RememberedPaperSetting() = PaperSettingMemory{s->nDefaultSource, s->nMediaType};
    // For row -1 NthInputTray returns null, and the source stays as it was.
    if (const InTrayEntry* tray = NthInputTray(row)) s->nDefaultSource = SHORT(tray->head.nValue);
  }
  // Set before the row is selected, so that the notification finds no change of tray: it then only
  // fills the combos, without counting a choice or asking the engine.
  state.currentRow = row;
  DoConstraints(0, dialog, nullptr, 0, -1);
  DispHintControl(dialog, context, kPaperSettingDialogId);
  if (row >= 0) SelectTrayRow(dialog, row);
  // PaperSettingDlg_OnDevStatusCopy reads these records from the page's block, so they are brought
  // up to date while the dialog opens.
  RefreshDeviceTrays(context);
  MediaTypeList_InitColumns(dialog);
  state.deviceColumns = MediaTypeList_Fill(dialog, context);
  const DeviceModel* model = ModuleDeviceModel();
  // Without a model the device list is left out too, as when the model's flag is 0.
  if (model == nullptr || model->nDlgMediaTypeDevStatus == 0) LeaveOutDeviceList(dialog);
  // Comes after LeaveOutDeviceList, which hides the type label 1005; this call shows it again if
  // its column is shown.
  PaperSettingDlg_UpdateControls(dialog);
  // The state outlives the dialog, so an Up key remembered from an earlier opening must not count
  // for the first choice.
  state.upKey = 0;
}

void PaperSettingDlg_OnItemChanged(HWND dialog, const NMLISTVIEW* change) {
  if (change->hdr.idFrom == UINT_PTR(kMediaTypeListControl)) {
    PaperSettingDlg_UpdateControls(dialog);
    return;
  }
  // The list also notifies when a row loses its selection or only the focus moves. Just the row
  // that gains the selection matters.
  if (change->hdr.idFrom != UINT_PTR(kTrayList) || (change->uNewState & LVIS_SELECTED) == 0) return;
  // When the choice was undone, currentRow never changed, and the notification sent by the
  // reselection has already come through here and set the combos.
  if (change->iItem != PaperSetting().currentRow && !OnTrayChosen(dialog, change->iItem)) return;
  SelectCombos(dialog);
}

// Whatever is none of the three named controls goes to DrawMediaCombo, which ignores ids other
// than its four combos.
void PaperSettingDlg_OnDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return;
  if (item->CtlID == UINT(kHintIconControl)) DrawStopIconItem(dialog, item);
  else if (item->CtlID == UINT(kMediaTypeListControl))
    MediaTypeList_DrawItem(dialog, item, PaperSetting().deviceColumns);
  else if (item->CtlID == UINT(kTrayList)) PaperSettingDlg_DrawTrayRow(dialog, item);
  else DrawMediaCombo(item);
}

INT_PTR PaperSettingDlg_OnCommand(HWND dialog, WPARAM wparam) {
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  if (MediaComboOf(control) != nullptr) {
    // Sent when the user accepts an entry, so paging through the open list does not ask the engine
    // for each row passed.
    if (code != CBN_SELENDOK) return FALSE;
    OnComboChange(dialog, control);
    return TRUE;
  }
  switch (control) {
    case IDOK:
      // The message leaves the dialog open; OK closes it only while a tray row is selected.
      if (SelectedTrayRow(dialog) < 0) MessageBoxW(nullptr, u"Please select one tray.", u"JOV2", MB_OK);
      else EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case 9: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    case kDevStatusCopy: PaperSettingDlg_OnDevStatusCopy(dialog); return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK PaperSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  // The shared handling goes first; a message it answers does not reach the switch, and its result
  // is returned unchanged.
  if (SubDialogPreProc(kPaperSettingDialogId, PaperSettingStrings(), dialog, message, wparam, lparam, &result))
    return result;
  const auto help = reinterpret_cast<DWORD_PTR>(kHelp);
  switch (message) {
    case WM_INITDIALOG: PaperSettingDlg_OnInitDialog(dialog, reinterpret_cast<const PageContext*>(lparam)); return FALSE;
    case WM_DESTROY: OnDestroy(dialog); return FALSE;
    case WM_MEASUREITEM: return MeasureMediaCombo(reinterpret_cast<MEASUREITEMSTRUCT*>(lparam));
    case WM_DRAWITEM: PaperSettingDlg_OnDrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)); return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header == nullptr) return FALSE;
      // The key's notification arrives before the selection change it causes, so OnTrayChosen
      // already finds these values. Every key resets the counter, but only Up with the focus in
      // the tray list sets upKey.
      if (header->code == UINT(LVN_KEYDOWN)) {
        PaperSettingState& state = PaperSetting();
        state.counter = 0;
        state.upKey = 0;
        const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(lparam);
        if (GetFocus() == GetDlgItem(dialog, kTrayList) && key->wVKey == VK_UP) state.upKey = 1;
        return FALSE;
      }
      if (header->code == UINT(LVN_ITEMCHANGED))
        PaperSettingDlg_OnItemChanged(dialog, reinterpret_cast<const NMLISTVIEW*>(lparam));
      return FALSE;
    }
    case WM_HELP:
    case WM_CONTEXTMENU: return AnswerHelpMessage(message, wparam, lparam, help);
    case WM_COMMAND: return PaperSettingDlg_OnCommand(dialog, wparam);
    default: return FALSE;
  }
}

}  // namespace vx::dproc
