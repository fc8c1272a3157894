// The message handling of the media-type setting dialogs, one engine for
// the three templates (see ddproc/media_dialog.h).
#include <plat/commctrl.h>
#include <vx/device_model.h>

#include <ddproc/media_dialog.h>
#include <ddproc/string_sets.h>
#include <ddproc/ui_module.h>
#include <vx/page_services.h>

#include "media_dialog_internal.h"

namespace vx::ddproc {
namespace {

using GetImgResInstFn = HMODULE (*)();

// Runs the media-type dialogs, in which a list shows the trays and a set of combos edits the
// selected tray's record. The three exported procedures differ only in the MediaVariant they pass
// to RunMediaDialog, which names the template and its combos. InitDialog loads the UI module,
// backs up the records and fills the controls. ComboChanged then writes each choice straight into
// the record, so OK merely closes while Cancel copies the backup back. The tooltip window, the
// backups and the shared DialogBinding outlive single messages, and Destroy must undo what
// InitDialog set up.
constexpr int kPortraitIcon = 473, kLandscapeIcon = 474;

struct MediaVariant {
  WORD templateId;
  const int* combos;  // in fill order; ends at 0
};

constexpr int kCombos155[] = {IDC_MEDIA_SIZE,   IDC_MEDIA_DIRECTION, IDC_MEDIA_TYPE, IDC_MEDIA_WEIGHT,
                              IDC_MEDIA_COLOUR, IDC_MEDIA_OPENING,   0};
constexpr int kCombos165[] = {IDC_MEDIA_SIZE, IDC_MEDIA_DIRECTION, IDC_MEDIA_TYPE, IDC_MEDIA_COLOUR, IDC_MEDIA_OPENING,
                              0};
constexpr int kCombos166[] = {IDC_MEDIA_SIZE, IDC_MEDIA_DIRECTION, IDC_MEDIA_TYPE, 0};

constexpr MediaVariant k155{155, kCombos155};
constexpr MediaVariant k165{165, kCombos165};
constexpr MediaVariant k166{166, kCombos166};

// Pairs of control id and help topic, ended by a zero pair, the form HELP_WM_HELP and
// HELP_CONTEXTMENU take. Controls may share a topic: 1859 and 1860 both lead to 7330.
constexpr DWORD kHelpIds[] = {1845, 7310, 1844, 7320, 1859, 7330, 1860, 7330, 1861, 7340, 1862, 7340,
                              1005, 7350, 1003, 7350, 1084, 7360, 1086, 7360, 1089, 7370, 1091, 7370,
                              1097, 7380, 1094, 7380, 0,    0};

constexpr int kMediaOwnerDrawn[] = {IDC_MEDIA_TYPE,  IDC_MEDIA_WEIGHT, IDC_MEDIA_COLOUR, IDC_MEDIA_OPENING,
                                    IDC_MEDIA_LIST, IDC_MEDIA_SIZE,   IDC_MEDIA_DIRECTION};

// What the open dialog keeps beside the binding shared with the colour
// dialogs: its own tooltip window and, per template, the fields of the ten
// records as the dialog found them.
struct MediaBackup {
  bool taken = false;
  // The second index is the position in the variant's combos array, not a control id. Six columns
  // fit the longest array, that of template 155; a variant with more combos needs a wider row.
  LONG fields[DEVOPTION_TRAYS][6] = {};
};
HWND g_tooltip = nullptr;
MediaBackup g_backups[3];

MediaBackup& BackupOf(const MediaVariant& v) {
  return g_backups[v.templateId == 155 ? 0 : v.templateId == 165 ? 1 : 2];
}

bool IsVariantCombo(const MediaVariant& v, int id) {
  for (const int* c = v.combos; *c != 0; ++c) {
    if (*c == id) return true;
  }
  return false;
}

bool IsOwnerDrawn(UINT id) {
  for (int c : kMediaOwnerDrawn) {
    if (UINT(c) == id) return true;
  }
  return false;
}

void SelectAll(const MediaVariant& v, HWND dialog) {
  for (const int* c = v.combos; *c != 0; ++c) MediaDlg_SelectCombo(dialog, *c);
}

// Without change permission the list and the variant's combos are disabled.
void ApplyPermission(const MediaVariant& v, HWND dialog) {
  if (vx::HasChangePermission(vx::GetPageContext(dialog))) return;
  EnableWindow(GetDlgItem(dialog, IDC_MEDIA_LIST), FALSE);
  for (const int* c = v.combos; *c != 0; ++c) {
    // This only disables and does not enable anything again, so it can be repeated after each
    // refresh of the controls.
    if (HWND combo = GetDlgItem(dialog, *c)) EnableWindow(combo, FALSE);
  }
}

void BackUp(const MediaVariant& v, const DevOption* devoption) {
  MediaBackup& backup = BackupOf(v);
  // Without a devoption the flag is cleared, so that Restore cannot write back values left from an
  // earlier opening of the same template.
  backup.taken = devoption != nullptr;
  if (!backup.taken) return;
  for (int t = 0; t < DEVOPTION_TRAYS; ++t) {
    for (int f = 0; v.combos[f] != 0; ++f)
      backup.fields[t][f] = MediaDlg_ReadField(devoption->TrayMedia[t], v.combos[f]);
  }
}

void Restore(const MediaVariant& v, DevOption* devoption) {
  const MediaBackup& backup = BackupOf(v);
  if (!backup.taken || devoption == nullptr) return;
  for (int t = 0; t < DEVOPTION_TRAYS; ++t) {
    // Walks the combos in the same order as BackUp, which is what pairs each saved column with its
    // field.
    for (int f = 0; v.combos[f] != 0; ++f)
      MediaDlg_WriteField(&devoption->TrayMedia[t], v.combos[f], backup.fields[t][f]);
  }
}

// Gives 0 when the module or its export is absent. ComboChanged does not treat 0 as a refusal, so
// choices then stand unchecked. InitDialog and Activate pass control 0, as no single combo was
// changed.
LONG CheckConstraints(HWND dialog, WORD control) {
  const ColorDialogBinding& binding = DialogBinding();
  if (binding.hUiModule == nullptr || binding.doConstraints == nullptr) return 0;
  return binding.doConstraints(0, dialog, g_tooltip, control, -1);
}

void ShowHints(HWND dialog, WORD dialog_id) {
  const ColorDialogBinding& binding = DialogBinding();
  if (binding.hUiModule == nullptr || binding.dispHintControl == nullptr) return;
  binding.dispHintControl(dialog, GetWindowLongPtrW(dialog, DWLP_USER), dialog_id);
}

// The portrait and landscape sheets of the image module, as the list's small
// images.
void AttachDirectionImages(HWND dialog, GetImgResInstFn image_module) {
  HWND list = GetDlgItem(dialog, IDC_MEDIA_LIST);
  HIMAGELIST images = ImageList_Create(16, 16, ILC_MASK, 2, 0);
  if (images == nullptr) return;
  HMODULE resources = image_module();
  // The order fixes the image indexes: portrait is added first and becomes 0, landscape 1.
  for (int id : {kPortraitIcon, kLandscapeIcon})
    ImageList_AddIcon(images, LoadIconW(HINSTANCE(resources), MAKEINTRESOURCEW(id)));
  HIMAGELIST old = HIMAGELIST(SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(images)));
  // LVM_SETIMAGELIST hands back the previous list without destroying it, so it is freed here.
  if (old != nullptr && old != images) ImageList_Destroy(old);
  // InitDialog fills the rows after this step, so emptying the list loses nothing that is not
  // added again.
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
}

// Loads VORMEX_U into the binding and runs the string, tooltip, stop-icon,
// constraint, hint and image steps of the exports it finds.
void BindUiModule(HWND dialog, LPARAM page_context) {
  ColorDialogBinding& binding = DialogBinding();
  if (LoadUiModule() == nullptr) return;
  if (auto common = BoundExport<ReplaceDlgDispStringFn>(binding.hUiModule, "ReplaceDlgDispStringCmnItem"))
    common(dialog, vx::PropertyPageStrings());
  if (auto replace = BoundExport<ReplaceDlgDispStringFn>(binding.hUiModule, "ReplaceDlgDispString"))
    replace(dialog, PaperSourceTrayStrings());
  // Has to precede the constraint call below, because CheckConstraints passes g_tooltip on.
  if (auto create = BoundExport<CreateToolWndFn>(binding.hUiModule, "CreateToolWnd")) g_tooltip = create(dialog);
  if (auto store = BoundExport<StoreStopIconRectExpFn>(binding.hUiModule, "StoreStopIconRectExp")) store(dialog);
  // CheckConstraints and ShowHints read their functions from the binding, so each pointer is
  // stored before the call that uses it.
  binding.doConstraints = BoundExport<DoConstraintsFn>(binding.hUiModule, "DoConstraints");
  CheckConstraints(dialog, 0);
  binding.dispHintControl = BoundExport<DispHintControlFn>(binding.hUiModule, "DispHintControl");
  ShowHints(dialog, kMediaDialogId);
  if (auto images = BoundExport<GetImgResInstFn>(binding.hUiModule, "GetImgResInst"))
    AttachDirectionImages(dialog, images);
}

void Hide(HWND dialog, std::initializer_list<int> ids) {
  for (int id : ids) {
    HWND control = GetDlgItem(dialog, id);
    ShowWindow(control, SW_HIDE);
    // A control that is hidden but still enabled can be reached through its keyboard mnemonic,
    // hence both calls.
    EnableWindow(control, FALSE);
  }
}

// The labels and combos of the attributes the model does not have.
void HideBySwitches(const MediaVariant& v, HWND dialog) {
  const DeviceModel* model = ModuleDeviceModel();
  // A missing model counts as having none of the three attributes. With template 165, nMediaColor
  // 0 and nMediaPrePunched 1, only the colour label and combo are hidden.
  const bool weight = model != nullptr && model->nMediaWeight != 0;
  const bool colour = model != nullptr && model->nMediaColor != 0;
  const bool opening = model != nullptr && model->nMediaPrePunched != 0;
  if (v.templateId == 155 && !weight) Hide(dialog, {IDC_MEDIA_WEIGHT_LABEL, IDC_MEDIA_WEIGHT});
  // Template 166 has no weight, colour or opening combo, so there is nothing to hide.
  if (v.templateId == 166) return;
  if (!colour) Hide(dialog, {IDC_MEDIA_COLOUR_LABEL, IDC_MEDIA_COLOUR});
  if (!opening) Hide(dialog, {IDC_MEDIA_OPENING_LABEL, IDC_MEDIA_OPENING});
}

void SelectRow(HWND dialog, int row, bool scroll) {
  HWND list = GetDlgItem(dialog, IDC_MEDIA_LIST);
  LVITEMW state{};
  state.state = LVIS_SELECTED;
  // The mask limits the change to the selection bit and leaves the row's other states, such as
  // focus, alone.
  state.stateMask = LVIS_SELECTED;
  SendMessageW(list, LVM_SETITEMSTATE, WPARAM(row), LPARAM(&state));
  if (scroll) SendMessageW(list, LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
}

INT_PTR InitDialog(const MediaVariant& v, HWND dialog, LPARAM page_context) {
  // Stored first because later steps find the page through the dialog: ShowHints reads this value,
  // and Activate does nothing while it is 0.
  SetWindowLongPtrW(dialog, DWLP_USER, page_context);
  HWND list = GetDlgItem(dialog, IDC_MEDIA_LIST);
  // The list's former window procedure is kept in the variant's slot, from which Destroy puts it
  // back.
  if (WNDPROC* slot = MediaListPreviousSlot(v.templateId); slot != nullptr && list != nullptr)
    *slot = WNDPROC(SetWindowLongPtrW(list, GWLP_WNDPROC, LONG_PTR(MediaListPaintProcOf(v.templateId))));
  DialogBinding().wDialogId = kMediaDialogId;
  g_tooltip = nullptr;
  BindUiModule(dialog, page_context);
  const vx::PageContext* page = vx::GetPageContext(dialog);
  // Taken after the constraint pass in BindUiModule and before the user can choose anything;
  // Cancel returns the fields to this point.
  BackUp(v, vx::GetPageDevOption(page));
  MediaDlg_InitColumns(dialog);
  MediaDlg_FillRows(dialog, page);
  SelectRow(dialog, 0, false);
  // The combos need their items before SelectAll can choose among them, and row 0 is already
  // selected by then.
  for (const int* c = v.combos; *c != 0; ++c) MediaDlg_FillCombo(dialog, *c);
  SelectAll(v, dialog);
  HideBySwitches(v, dialog);
  ApplyPermission(v, dialog);
  // FALSE keeps the dialog manager from setting the default focus.
  return FALSE;
}

// A choice of combo `id`: stored into the selected row's record, checked by
// the constraint engine and undone when it refuses; the row then shows it.
INT_PTR ComboChanged(const MediaVariant& v, HWND dialog, int id) {
  const int row = int(SendMessageW(GetDlgItem(dialog, IDC_MEDIA_LIST), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
  if (row < 0) return TRUE;
  TrayMediaEntry* record = MediaDlg_RecordOf(dialog, row);
  // Read before MediaDlg_StoreCombo overwrites it, since this is the value to return to on
  // refusal.
  const LONG before = record == nullptr ? 0 : MediaDlg_ReadField(*record, id);
  MediaDlg_StoreCombo(dialog, id);
  const LONG answer = CheckConstraints(dialog, WORD(id));
  // Both answers count as a refusal. If the field held 2 and the choice stored 5, an answer of 100
  // writes 2 back and sets the combo again from the record.
  if (answer == 100 || answer == 101) {
    MediaDlg_WriteField(record, id, before);
    MediaDlg_SelectCombo(dialog, id);
  }
  // After a change the hints are those of the Configure page.
  ShowHints(dialog, 156);
  ApplyPermission(v, dialog);
  MediaDlg_FillRows(dialog, vx::GetPageContext(dialog));
  // Refilling the rows is followed by selecting the same row again, so the next combo choice still
  // finds a record to change.
  SelectRow(dialog, row, true);
  return TRUE;
}

INT_PTR Command(const MediaVariant& v, HWND dialog, WPARAM wparam) {
  // The full DWORD is matched, so the buttons count only with notification code 0. A combo choice
  // carries CBN_SELENDOK in the high word and falls through to the test below the switch.
  const DWORD key = DWORD(wparam);
  switch (key) {
    case IDOK: EndDialog(dialog, IDOK); return 0;
    case IDCANCEL:
      // Runs before EndDialog, while the page context can still be reached through the window.
      Restore(v, vx::GetPageDevOption(vx::GetPageContext(dialog)));
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case IDHELP: vx::ShowDriverHelp(dialog, HELP_CONTEXT, kMediaDialogHelp); return 0;
    default: break;
  }
  const int id = LOWORD(key);
  if (HIWORD(key) != CBN_SELENDOK || !IsVariantCombo(v, id)) return 0;
  return ComboChanged(v, dialog, id);
}

void Activate(const MediaVariant& v, HWND dialog, WPARAM wparam) {
  // Skips deactivation, and any activation that comes before InitDialog has stored the page
  // context.
  if (LOWORD(wparam) == WA_INACTIVE || GetWindowLongPtrW(dialog, DWLP_USER) == 0) return;
  CheckConstraints(dialog, 0);
  ShowHints(dialog, kMediaDialogId);
  SelectAll(v, dialog);
  ApplyPermission(v, dialog);
}

// The image list and the subclassing go, and the reference to VORMEX_U that
// WM_INITDIALOG took is given back.
void Destroy(const MediaVariant& v, HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_MEDIA_LIST);
  if (auto images = HIMAGELIST(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0))) {
    // Detached before it is destroyed, so the list view is not left with a dead handle that it
    // might free again itself. The children still exist during the parent's WM_DESTROY, so the
    // list can be reached here.
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    ImageList_Destroy(images);
  }
  if (WNDPROC* slot = MediaListPreviousSlot(v.templateId); slot != nullptr && *slot != nullptr) {
    SetWindowLongPtrW(list, GWLP_WNDPROC, LONG_PTR(*slot));
    *slot = nullptr;
  }
  FreeUiModule();
  g_tooltip = nullptr;
}

// Messages that get 0 here go on to the dialog manager's default handling; TRUE marks them as
// handled.
INT_PTR RunMediaDialog(const MediaVariant& v, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: return InitDialog(v, dialog, lparam);
    case WM_COMMAND: return Command(v, dialog, wparam);
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      // Moving the selection to another row changes item states, and the combos are then set again
      // for the selected record.
      if (header != nullptr && header->code == LVN_ITEMCHANGED) SelectAll(v, dialog);
      return 0;
    }
    case WM_ACTIVATE: Activate(v, dialog, wparam); return 0;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item == nullptr || !IsOwnerDrawn(item->CtlID)) return 0;
      if (item->CtlID == UINT(IDC_MEDIA_LIST)) MediaDlg_DrawListItem(dialog, item);
      else vx::Quality_DrawOptionItem(item);
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (measure == nullptr || !IsOwnerDrawn(measure->CtlID)) return 0;
      // For combos with fixed-height owner drawing this message comes before WM_INITDIALOG, so the
      // answer must not depend on anything InitDialog sets up.
      measure->itemHeight = kMediaItemHeight;
      return TRUE;
    }
    case WM_HELP: {
      const auto* info = reinterpret_cast<const HELPINFO*>(lparam);
      vx::ShowDriverHelp(info == nullptr ? nullptr : HWND(info->hItemHandle), HELP_WM_HELP, DWORD_PTR(kHelpIds));
      return 0;
    }
    case WM_CONTEXTMENU: vx::ShowDriverHelp(HWND(wparam), HELP_CONTEXTMENU, DWORD_PTR(kHelpIds)); return 0;
    case WM_DESTROY: Destroy(v, dialog); return 0;
    default: return 0;
  }
}

}  // namespace

INT_PTR CALLBACK MediaTypeSetting155Proc(HWND d, UINT m, WPARAM w, LPARAM l) {
  return RunMediaDialog(k155, d, m, w, l);
}
INT_PTR CALLBACK MediaTypeSetting165Proc(HWND d, UINT m, WPARAM w, LPARAM l) {
  return RunMediaDialog(k165, d, m, w, l);
}
INT_PTR CALLBACK MediaTypeSetting166Proc(HWND d, UINT m, WPARAM w, LPARAM l) {
  return RunMediaDialog(k166, d, m, w, l);
}

}  // namespace vx::ddproc
