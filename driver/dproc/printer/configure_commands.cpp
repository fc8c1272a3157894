// The Configure page's commands: the option list and its choices, the web
// utility, the passphrase, Refresh, Acquisition Setting, the web page and the
// media-type list.
#include <cstring>

#include <plat/prsht.h>
#include <plat/text.h>
#include <vx/page_services.h>

#include <dproc/common_helpers.h>
#include <dproc/configure_page.h>
#include <dproc/configure_state.h>
#include <dproc/constraint_engine.h>
#include <dproc/dialog_services.h>
#include <dproc/edit_fields.h>
#include <dproc/hints_tooltips.h>
#include <dproc/media_type_list.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/printer_pages.h>
#include <dproc/ui_helpers.h>

namespace vx::dproc {
namespace {

constexpr LONG kConsumablesCommand = 1101;
constexpr LONG kWebPageCommand = 1103;
// Twenty characters plus a terminator exactly fill the CHAR[21] buffers that
// DecryptStoredPassphrase and StoreTypedPassphrase work with.
constexpr int kPassphraseChars = 20;

// Both results count as a refusal. A handler that gets one must put back the stored value and the
// control together, or the page would show something other than what the DevOption holds.
bool Refused(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }

// PSM_CHANGED goes to the property sheet, which is the page's parent, and makes it enable Apply.
void MarkChanged(HWND page) { SendMessageW(GetParent(page), PSM_CHANGED, WPARAM(page), 0); }

void OnOptionSelected(HWND page, const PageContext* context) {
  DoConstraints(0, page, ConfigureState().hTooltip, kOptionList, SelectedDeviceOptionRow(page));
  DispHintControl(page, context, kConfigurePageId);
  FillChoiceCombo(page, GetPageDevOption(context));
  // Read only after FillChoiceCombo has selected the stored choice, so that a refusal in
  // OnChoiceChosen has a valid position to go back to.
  ConfigureState().nSavedChoice = SendDlgItemMessageW(page, kChoiceCombo, CB_GETCURSEL, 0, 0);
  ApplyConfigureEnableRules(page, context);
}

// The combo's item data is the choice's nValue, not its position. StoreDeviceOptionChoice looks
// the value up again and stores the position it finds.
void StoreComboChoice(HWND page, DevOption* options) {
  const LONG row = SelectedDeviceOptionRow(page);
  const LRESULT item = SendDlgItemMessageW(page, kChoiceCombo, CB_GETCURSEL, 0, 0);
  // Without a selected row or a selected item (both -1) nothing is stored.
  if (row < 0 || item < 0) return;
  const LONG value = LONG(SendDlgItemMessageW(page, kChoiceCombo, CB_GETITEMDATA, WPARAM(item), 0));
  StoreDeviceOptionChoice(options, ModuleDeviceOptionList(), DWORD(row), value);
}

// The new choice is written to the DevOption before DoConstraints runs. A refusal therefore has to
// be undone in both places, the combo and the stored option.
void OnChoiceChosen(HWND page, const PageContext* context) {
  DevOption* options = GetPageDevOption(context);
  if (options == nullptr) return;
  StoreComboChoice(page, options);
  const LONG result = DoConstraints(0, page, ConfigureState().hTooltip, kChoiceCombo, SelectedDeviceOptionRow(page));
  if (Refused(result)) {
    SendDlgItemMessageW(page, kChoiceCombo, CB_SETCURSEL, WPARAM(ConfigureState().nSavedChoice), 0);
    // CB_SETCURSEL sends the page no notification, so the restored choice has to be stored
    // explicitly.
    StoreComboChoice(page, options);
  }
  DispHintControl(page, context, kConfigurePageId);
  // The whole list is rebuilt, not just the chosen row, because storing a tray choice can change
  // the choices of other tray rows.
  FillDeviceOptionList(page, options);
  ConfigureState().nSavedChoice = SendDlgItemMessageW(page, kChoiceCombo, CB_GETCURSEL, 0, 0);
  MarkChanged(page);
  InvalidateRect(page, nullptr, TRUE);
}

// Here the item data is a pointer to an OptionEntry, unlike the choice combo, which holds plain
// values. No selection and a null pointer both give -1, which the caller treats as nothing to
// store.
LONG ComboUtilityValue(HWND page) {
  HWND combo = GetDlgItem(page, kWebUtilityCombo);
  const LRESULT item = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (item < 0) return -1;
  const auto* row = reinterpret_cast<const OptionEntry*>(SendMessageW(combo, CB_GETITEMDATA, WPARAM(item), 0));
  return row != nullptr ? row->head.nValue : -1;
}

// Searches by value because the position in the combo need not equal the value. If no entry
// carries it, the selection is cleared.
void SelectUtilityValue(HWND page, LONG value) {
  HWND combo = GetDlgItem(page, kWebUtilityCombo);
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const auto* row = reinterpret_cast<const OptionEntry*>(SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0));
    if (row != nullptr && row->head.nValue == value) {
      SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
      return;
    }
  }
  SendMessageW(combo, CB_SETCURSEL, WPARAM(-1), 0);
}

void OnWebUtilityChosen(HWND page, const PageContext* context) {
  DevOption* options = GetPageDevOption(context);
  const LONG value = ComboUtilityValue(page);
  if (options == nullptr || value < 0) return;
  const BYTE old = options->Orvanta;
  options->Orvanta = BYTE(value);
  // The -1 stands in the place of the device option row, since this control does not belong to
  // one.
  if (Refused(DoConstraints(0, page, ConfigureState().hTooltip, kWebUtilityCombo, -1))) {
    options->Orvanta = old;
    SelectUtilityValue(page, old);
  }
  DispHintControl(page, context, kConfigurePageId);
  // After a refusal the old value is back, so this comparison also keeps a refused choice from
  // marking the sheet as changed.
  if (options->Orvanta != old) MarkChanged(page);
  ApplyConfigureEnableRules(page, context);
}

// Follows the same pattern as the web utility: remember, store, check, and on refusal restore both
// field and box. Models without the encryption switch leave the option untouched.
void OnEncryptionBox(HWND page, const PageContext* context) {
  DevOption* options = GetPageDevOption(context);
  if (options == nullptr || !ModelSwitchOn(&DeviceModel::nEncryptionKey)) return;
  const SHORT old = options->nEncryptionKey;
  options->nEncryptionKey = IsDlgButtonChecked(page, kEncryptionKeyBox) == BST_CHECKED ? 1 : 0;
  if (Refused(DoConstraints(0, page, nullptr, kEncryptionKeyBox, -1))) {
    options->nEncryptionKey = old;
    CheckDlgButton(page, kEncryptionKeyBox, old != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
  DispHintControl(page, context, kConfigurePageId);
  if (options->nEncryptionKey != old) MarkChanged(page);
  // Has to follow the possible restore of the box, because the rules read its check state to
  // decide whether the passphrase edit is enabled.
  ApplyConfigureEnableRules(page, context);
}

void OnPassphraseEdited(HWND page, const PageContext* context) {
  DevOption* options = GetPageDevOption(context);
  PageWork* work = GetPageWork(context);
  if (options == nullptr || work == nullptr) return;
  // With automatic acquisition off, typing makes the passphrase the user's own. Clearing the flag
  // lets the enable rules and ShowEncryptionControls stop treating it as the device's.
  if (options->AutoAcquisition == 0) work->bEncFromDevice = 0;
  if (FilterEditFieldText(page, context, kEncryptionKeyEdit, 0, 0, 0, kPassphraseChars) != 1) return;
  CHAR text[260] = {};
  GetDlgItemTextA(page, kEncryptionKeyEdit, text, 260);
  // szTypedPassphrase is the copy StoreTypedPassphrase last kept, so an update that leaves the
  // same text does not mark the sheet.
  if (lstrcmpA(text, work->szTypedPassphrase) != 0) MarkChanged(page);
  std::memset(text, 0, sizeof text);
}

void OpenDeviceWebPage(HWND page, const PageContext* context) {
  const PageWork* work = GetPageWork(context);
  // The longest address BuildDeviceWebAddress accepts is 64 characters, which needs 64 + 9 = 73
  // places, so 80 is enough.
  WCHAR address[80] = {};
  if (work != nullptr && BuildDeviceWebAddress(work->szDeviceAddress, address, 80)) OpenUrl(page, address);
}

// Asks first, then queries in steps that depend on each other: readiness, installed options,
// authentication and encryption, and last the trays. A failed or cancelled step skips the later
// queries, but the page is still redrawn and the media list filled.
void OnRefresh(HWND page, const PageContext* context) {
  if (MsgBoxFmtInt(page, 8, 155, 0, MB_ICONQUESTION | MB_YESNO, 0, 0) != IDYES) return;
  PageWork* work = GetPageWork(context);
  if (work == nullptr) return;
  work->bDeviceReady = 0;
  if (CheckDeviceReady(page, context, TRUE, TRUE)) {
    BOOL cancelled = FALSE;
    // Interactive, so with automatic acquisition off a different machine is put to the user.
    // Answering anything but Yes sets `cancelled`.
    AcquireDeviceOptionChoices(page, context, work->szDeviceAddress, TRUE, &cancelled);
    if (!cancelled) {
      // Cleared here because AcquireAuthAndEncryption clears it only for models with the
      // encryption switch. Afterwards a nonzero flag means that this refresh read the setting.
      work->bEncFromDevice = 0;
      AcquireAuthAndEncryption(page, context);
      if (work->bEncFromDevice != 0) ShowEncryptionControls(page, context);
      if (SelectedDeviceOptionRow(page) >= 0)
        DoConstraints(0, page, ConfigureState().hTooltip, kOptionList, SelectedDeviceOptionRow(page));
      ApplyConfigureEnableRules(page, context);
      AcquireTrayMedia(page, context, work->szDeviceAddress);
    }
  }
  InvalidateRect(page, nullptr, TRUE);
  MediaTypeList_Fill(page, context);
}

void OnAcquisitionSetting(HWND page, const PageContext* context) {
  if (MyDialogBox(Module().hDialogResources, page, kAcquisitionDialogId, AcquisitionDlgProc,
                  reinterpret_cast<LPARAM>(context)) != IDOK)
    return;
  MarkChanged(page);
  // The dialog may have changed where the device is found, so the address is set up again before
  // anything is queried.
  InitDeviceAddress(page, context);
  const DevOption* options = GetPageDevOption(context);
  PageWork* work = GetPageWork(context);
  if (options == nullptr || work == nullptr) return;
  // Automatic acquisition queries the device at once, under the wait cursor because the calls can
  // take a while. Otherwise the values on the page belong to the user again.
  if (options->AutoAcquisition != 0) {
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    AcquireAll(page, context);
    if (work->bEncFromDevice != 0) ShowEncryptionControls(page, context);
    SetCursor(previous);
  } else {
    work->bEncFromDevice = 0;
    // Without `query` this checks the connection and updates the address, but leaves bDeviceReady
    // at 0, so the choice combo and media button are not locked as answered by the device.
    CheckDeviceReady(page, context, FALSE, FALSE);
  }
  DoConstraints(0, page, ConfigureState().hTooltip, kRefreshButton, -1);
  ApplyConfigureEnableRules(page, context);
  InvalidateRect(page, nullptr, TRUE);
}

}  // namespace

// The first switch takes the controls that have notification codes of their own and returns TRUE
// for their other codes too. What remains is handled only on a click.
INT_PTR ConfigureCommand(HWND page, WPARAM wparam) {
  const LONG id = LOWORD(wparam);
  const WORD code = HIWORD(wparam);
  const PageContext* context = GetPageContext(page);
  const DevOption* options = GetPageDevOption(context);
  switch (id) {
    case kOptionList:
      if (code == LBN_SELCHANGE) OnOptionSelected(page, context);
      return TRUE;
    case kChoiceCombo:
      if (code == CBN_SELENDOK) OnChoiceChosen(page, context);
      return TRUE;
    case kWebUtilityCombo:
      if (code == CBN_SELENDOK) OnWebUtilityChosen(page, context);
      return TRUE;
    case kEncryptionKeyBox:
      if (code == BN_CLICKED) OnEncryptionBox(page, context);
      return TRUE;
    case kEncryptionKeyEdit:
      if (code == EN_UPDATE) OnPassphraseEdited(page, context);
      return TRUE;
    default: break;
  }
  // BN_CLICKED is 0, the same high word a menu command carries, so both kinds of command get past
  // this test.
  if (code != BN_CLICKED) return FALSE;
  switch (id) {
    case kRefreshButton: OnRefresh(page, context); return TRUE;
    case kAcquisitionButton: OnAcquisitionSetting(page, context); return TRUE;
    case kStartUpButton:
      if (options != nullptr && options->Orvanta == 0) OpenDeviceWebPage(page, context);
      return TRUE;
    case kWebPageCommand: OpenDeviceWebPage(page, context); return TRUE;
    case kConsumablesCommand:
      MyDialogBox(Module().hDialogResources, page, kConsumablesDialogId, ConsumablesDlgProc,
                  reinterpret_cast<LPARAM>(context));
      return TRUE;
    case kMediaTypeButton: MediaTypeList_Fill(page, context); return TRUE;
    default: return FALSE;
  }
}

}  // namespace vx::dproc
