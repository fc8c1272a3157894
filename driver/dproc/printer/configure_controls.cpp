// The Configure page's enable rules and its passphrase controls.
#include <cstring>

#include <plat/text.h>
#include <vx/credential_text.h>
#include <vx/device_lists.h>
#include <vx/text_field.h>

#include <dproc/configure_page.h>
#include <dproc/configure_state.h>
#include <dproc/constraint_engine.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {

constexpr int kDecryptCapacity = 260;
// The typed text is encrypted in place, so the buffer is larger than the 20 characters a
// passphrase may have.
constexpr int kTypedCapacity = 73;

void Enable(HWND page, LONG control, BOOL enable) { EnableVisibleWindow(GetDlgItem(page, control), enable); }

void CopyPassphrase(CHAR (&out)[21], LPCSTR text) {
  CopyTextField(out, sizeof out, text);
}

}  // namespace

// The caller names the switch by a pointer to member, so one null check on the model serves every
// feature. Without a model each switch counts as off.
BOOL ModelSwitchOn(LONG DeviceModel::*feature) {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->*feature != 0;
}

BOOL IsInterSvSelected(const PageContext* context) {
  return IsDeviceOptionValueSelected(GetPageDevOption(context), ModuleDeviceOptionList(), "DevUserAuthentication",
                                     "DevUserAuthentic_InterSV");
}

// Later rules override earlier ones: first what the device's answer locks, then the encryption
// controls, and last the permission rule, which only disables. Keep that order, or a control
// switched off for lack of permission could come back on.
void ApplyConfigureEnableRules(HWND page, const PageContext* context) {
  const DevOption* options = GetPageDevOption(context);
  const PageWork* work = GetPageWork(context);
  if (options == nullptr || work == nullptr) return;
  // Only when automatic acquisition is on and the device has answered do its values replace the
  // user's, and then the choice combo and media button are locked.
  const BOOL answered = options->AutoAcquisition != 0 && work->bDeviceReady != 0;
  Enable(page, kMediaTypeButton, !answered);
  Enable(page, kChoiceCombo, !answered);
  // An extra lock that can only disable the combo. All of the conditions must hold, and it has to
  // come after the general rule, which might just have enabled it.
  if (!IsNtVersion6OrLater() && IsSheetStateHost(context) && ModelSwitchOn(&DeviceModel::nEMFSpool) &&
      options->EMFSpool != 0 && IsPrinterConnection(GetPageHPrinter(context)) && IsAuthOptionSelected(page))
    EnableWindow(GetDlgItem(page, kChoiceCombo), FALSE);
  if (work->bEncFromDevice != 0 && options->AutoAcquisition != 0) {
    EnableWindow(GetDlgItem(page, kEncryptionKeyBox), FALSE);
    EnableWindow(GetDlgItem(page, kEncryptionKeyEdit), FALSE);
  } else {
    Enable(page, kEncryptionKeyBox, TRUE);
    // The edit follows the box on the page, not the stored option, so callers must set the box
    // before they apply the rules.
    Enable(page, kEncryptionKeyEdit, IsDlgButtonChecked(page, kEncryptionKeyBox) == BST_CHECKED);
  }
  ShowWarningIcons(page, context);
  // Utility value 0 opens the device's own web page and therefore needs an address. Other values
  // enable the button without one.
  Enable(page, kStartUpButton, options->Orvanta != 0 || work->szDeviceAddress[0] != 0);
  // The option list is not among the controls below, so a user without permission can still look
  // through the options.
  if (HasDevicePermission(context)) return;
  for (LONG control : {LONG(kChoiceCombo), LONG(kRefreshButton), LONG(kMediaTypeButton), LONG(kAcquisitionButton),
                       LONG(kWebUtilityCombo), LONG(kStartUpButton), LONG(kEncryptionKeyBox),
                       LONG(kEncryptionKeyEdit)})
    EnableWindow(GetDlgItem(page, control), FALSE);
}

// Leaves `out` as empty text on every failure, so callers need no result code. The stored length
// is checked before it is used as a copy size.
void DecryptStoredPassphrase(const PageContext* context, CHAR (&out)[21]) {
  std::memset(out, 0, sizeof out);
  const DevOption* options = GetPageDevOption(context);
  if (options == nullptr) return;
  const int length = options->nEncryptionPassLen;
  if (length <= 0 || length > DEVOPTION_ENCRYPTION_PASS_MAX) return;
  std::uint8_t buffer[kDecryptCapacity] = {};
  std::memcpy(buffer, options->EncryptionPass, size_t(length));
  if (DecryptUserString(GetPageHPrinter(context), buffer, length, kDecryptCapacity) > 0)
    CopyPassphrase(out, reinterpret_cast<LPCSTR>(buffer));
  std::memset(buffer, 0, sizeof buffer);
}

void ShowEncryptionControls(HWND page, const PageContext* context) {
  if (!ModelSwitchOn(&DeviceModel::nEncryptionKey)) return;
  const DevOption* options = GetPageDevOption(context);
  const PageWork* work = GetPageWork(context);
  if (options == nullptr || work == nullptr) return;
  CheckDlgButton(page, kEncryptionKeyBox, options->nEncryptionKey != 0 ? BST_CHECKED : BST_UNCHECKED);
  // A passphrase read from the device wins over the stored one. For kinds other than 1 and 2 the
  // edit keeps its text.
  if (work->bEncFromDevice != 0) {
    if (work->nEncKind == 1 || work->nEncKind == 2) SetDlgItemTextA(page, kEncryptionKeyEdit, work->szDevicePassphrase);
    return;
  }
  CHAR stored[21];
  DecryptStoredPassphrase(context, stored);
  SetDlgItemTextA(page, kEncryptionKeyEdit, stored);
  std::memset(stored, 0, sizeof stored);
}

void StoreTypedPassphrase(HWND page, const PageContext* context) {
  DevOption* options = GetPageDevOption(context);
  PageWork* work = GetPageWork(context);
  // A template without the edit (102) has nothing typed: the stored
  // passphrase (the device's, as the sheet took it) stays as it is.
  if (options == nullptr || work == nullptr || GetDlgItem(page, kEncryptionKeyEdit) == nullptr) return;
  CHAR text[kTypedCapacity] = {};
  GetDlgItemTextA(page, kEncryptionKeyEdit, text, kTypedCapacity);
  // The copy must be taken before encryption, which overwrites `text` with its result.
  CopyPassphrase(work->szTypedPassphrase, text);
  const int length = EncryptUserString(GetPageHPrinter(context), text, kTypedCapacity);
  // If encryption fails or the result does not fit, the previously stored passphrase and its
  // length stay as they were.
  if (length > 0 && length <= DEVOPTION_ENCRYPTION_PASS_MAX) {
    // Clearing the whole field first keeps the tail of a longer old value from remaining behind a
    // shorter new one.
    std::memset(options->EncryptionPass, 0, sizeof options->EncryptionPass);
    std::memcpy(options->EncryptionPass, text, size_t(length));
    options->nEncryptionPassLen = SHORT(length);
  }
  std::memset(text, 0, sizeof text);
}

// The list is filled before the combo because FillChoiceCombo reads the list's selected row. The
// encryption box and edit are not touched here.
void RefreshOptionControls(HWND page, const PageContext* context, WORD control) {
  const DevOption* options = GetPageDevOption(context);
  FillDeviceOptionList(page, options);
  FillChoiceCombo(page, options);
  DoConstraints(0, page, ConfigureState().hTooltip, control, SelectedDeviceOptionRow(page));
  DispHintControl(page, context, kConfigurePageId);
}

}  // namespace vx::dproc
