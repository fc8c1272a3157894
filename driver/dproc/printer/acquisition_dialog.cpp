// The Acquisition Setting dialog (template 154) of the Configure page:
// whether the device is asked automatically, and where it is (the device of
// the printer's port, or a typed host name or address). It changes the
// sheet's working DevOption directly and puts the three values back on Cancel.
#include <cstring>

#include <plat/prsht.h>
#include <plat/text.h>
#include <plat/winspool.h>
#include <vx/default_settings.h>
#include <vx/page_services.h>

#include <dproc/common_helpers.h>
#include <dproc/configure_page.h>
#include <dproc/configure_state.h>
#include <dproc/constraint_engine.h>
#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/doc_page.h>
#include <dproc/edit_fields.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {


// Runs a modal dialog that edits three fields of the sheet's working options in place.
// OnInitDialog saves the fields in g_saved before the controls are filled; the click handlers then
// change the options at once, and OnCancel copies the saved values back. OnOk reads the controls
// again and closes the dialog once the address passes its checks. Handlers that change a choice
// consult DoConstraints, and the address field is enabled according to the option, not the radio
// button.
enum AcquisitionControl : LONG {
  kAutoBox = 1851,
  kPortRadio = 1852,
  kAddressRadio = 1855,
  kAddressEdit = 1857,
  kDefaultButton = 1032,
  kHelpButton = 9,
};
constexpr LONG kAddressChars = 63;
constexpr int kStoredAddressChars = 62;
constexpr DWORD kHelpContext = 14000;
constexpr BYTE kFromPort = 0, kTyped = 2;

const PageHelpEntry kHelp[] = {
    {kAutoBox, 14010}, {1853, 14020}, {kPortRadio, 14030}, {kAddressRadio, 14060}, {kAddressEdit, 14070},
    {kDefaultButton, 9510}, {0, 0},
};

// The address must be as large as the IPAddress field of DevOption: saving copies by this array's
// size and restoring by the size of the other.
struct Saved {
  SHORT autoAcquisition = 0;
  BYTE customAcquisition = 0;
  WCHAR address[63] = {};
};
// One copy for the module, overwritten each time the dialog opens, so it serves a single open
// dialog.
Saved g_saved;

bool Refused(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }

DevOption* Options(HWND dialog) { return GetPageDevOption(GetPageContext(dialog)); }

void ShowValues(HWND dialog, const DevOption& options) {
  CheckDlgButton(dialog, kAutoBox, options.AutoAcquisition != 0 ? BST_CHECKED : BST_UNCHECKED);
  // Any other stored value leaves both radio buttons as they are.
  if (options.CustomAcquisition == kFromPort || options.CustomAcquisition == kTyped) {
    CheckDlgButton(dialog, kPortRadio, options.CustomAcquisition == kFromPort ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kAddressRadio, options.CustomAcquisition == kTyped ? BST_CHECKED : BST_UNCHECKED);
  }
  // The zeroed buffer is one unit longer than the 63 that are saved, so even a completely filled
  // field is shown with a terminator.
  WCHAR address[64] = {};
  std::memcpy(address, options.IPAddress, sizeof options.IPAddress);
  SetDlgItemTextW(dialog, kAddressEdit, address);
}

// Must be called after each change of CustomAcquisition, as the field's state doesn't follow the
// radio buttons by itself.
void EnableAddress(HWND dialog) {
  const DevOption* options = Options(dialog);
  EnableWindow(GetDlgItem(dialog, kAddressEdit), options != nullptr && options->CustomAcquisition == kTyped);
}

HWND PageTooltip() { return ConfigureState().hTooltip; }

void ReadAddress(HWND dialog, DevOption* options) {
  WCHAR text[kStoredAddressChars + 1] = {};
  GetDlgItemTextW(dialog, kAddressEdit, text, kStoredAddressChars + 1);
  // The whole field is cleared first, so that a shorter address leaves no rest of a longer one
  // behind its terminator.
  std::memset(options->IPAddress, 0, sizeof options->IPAddress);
  lstrcpynW(options->IPAddress, text, kStoredAddressChars + 1);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM lparam) {
  SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  const auto* context = reinterpret_cast<const PageContext*>(lparam);
  DevOption* options = GetPageDevOption(context);
  if (options != nullptr) {
    // Saved before any control is filled or changed, because OnCancel has no other source for the
    // old values.
    g_saved.autoAcquisition = options->AutoAcquisition;
    g_saved.customAcquisition = options->CustomAcquisition;
    std::memcpy(g_saved.address, options->IPAddress, sizeof g_saved.address);
  }
  ReplaceDlgDispStringCmnItem(dialog, PropertyPageStrings());
  ReplaceDlgDispString(dialog, AcquisitionStrings());
  if (options != nullptr) ShowValues(dialog, *options);
  SetEditFieldLimit(dialog, context, kAddressEdit, kAddressChars);
  EnableAddress(dialog);
  return TRUE;
}

// The option takes the new value before the constraints are asked; on refusal both the option and
// the box go back. The sheet hears of a change only if the value is really different afterwards.
void OnAutoBox(HWND dialog) {
  DevOption* options = Options(dialog);
  if (options == nullptr) return;
  const SHORT old = options->AutoAcquisition;
  options->AutoAcquisition = IsDlgButtonChecked(dialog, kAutoBox) == BST_CHECKED ? 1 : 0;
  if (Refused(DoConstraints(0, dialog, nullptr, kAutoBox, -1))) {
    options->AutoAcquisition = old;
    CheckDlgButton(dialog, kAutoBox, old != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
  DispHintControl(dialog, GetPageContext(dialog), kAcquisitionDialogId);
  // The dialog's parent is the page and the page's parent is the sheet, which is the window that
  // handles PSM_CHANGED.
  if (options->AutoAcquisition != old) SendMessageW(GetParent(GetParent(dialog)), PSM_CHANGED, 0, 0);
  EnableAddress(dialog);
}

void OnDestination(HWND dialog, LONG id) {
  DevOption* options = Options(dialog);
  if (options == nullptr) return;
  const BYTE old = options->CustomAcquisition;
  // The port button alone decides: if it isn't checked, the choice counts as a typed address. The
  // id serves just for the constraint call.
  options->CustomAcquisition = IsDlgButtonChecked(dialog, kPortRadio) == BST_CHECKED ? kFromPort : kTyped;
  if (Refused(DoConstraints(0, dialog, PageTooltip(), WORD(id), -1))) {
    options->CustomAcquisition = old;
    CheckDlgButton(dialog, kPortRadio, old == kFromPort ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kAddressRadio, old == kTyped ? BST_CHECKED : BST_UNCHECKED);
  }
  if (options->CustomAcquisition != old) SendMessageW(GetParent(GetParent(dialog)), PSM_CHANGED, 0, 0);
  EnableAddress(dialog);
}

// Prefers the defaults stored with the printer and falls back on the module's. Just the three
// fields of this dialog are taken from them; the other working options are not assigned here.
void OnDefault(HWND dialog) {
  const PageContext* context = GetPageContext(dialog);
  DevOption* options = GetPageDevOption(context);
  SheetState* state = GetSheetState(context);
  if (options == nullptr) return;
  SetFocus(GetDlgItem(dialog, kDefaultButton));
  DevOption defaults = ModuleDefaults().devoption;
  if (state != nullptr) {
    DWORD type = 0, needed = 0;
    const DWORD read = GetPrinterDataW(GetPageHPrinter(context), u"DefaultDevOption", &type, state->DefaultDevOption,
                                       sizeof state->DefaultDevOption, &needed);
    // A record of any other size is rejected as a whole, and the sheet's copy is then refilled
    // from the module defaults, since the failed read may have left it partly written.
    if (read != ERROR_SUCCESS || needed != DEVOPTION_SIZE)
      std::memcpy(state->DefaultDevOption, &defaults, DEVOPTION_SIZE);
    std::memcpy(&defaults, state->DefaultDevOption, DEVOPTION_SIZE);
  }
  options->AutoAcquisition = defaults.AutoAcquisition;
  options->CustomAcquisition = defaults.CustomAcquisition;
  std::memcpy(options->IPAddress, defaults.IPAddress, sizeof options->IPAddress);
  ShowValues(dialog, *options);
  DoConstraints(0, dialog, PageTooltip(), 0, -1);
  DispHintControl(dialog, context, kAcquisitionDialogId);
  EnableAddress(dialog);
}

// Each early return leaves the dialog open with the options as they were, so the user can correct
// the address or cancel.
void OnOk(HWND dialog) {
  const PageContext* context = GetPageContext(dialog);
  DevOption* options = GetPageDevOption(context);
  if (options == nullptr) return;
  if (!ValidateEditField(dialog, context, kAddressEdit, FALSE, 0, 0, kAddressChars)) return;
  const bool typed = IsDlgButtonChecked(dialog, kPortRadio) != BST_CHECKED;
  // An empty address is refused for the typed choice alone; with the port chosen the field may be
  // empty.
  if (typed && GetWindowTextLengthW(GetDlgItem(dialog, kAddressEdit)) == 0) {
    MsgBoxFmtInt(dialog, 1, 3, 150, MB_ICONWARNING, 0, 0);
    SetFocus(GetDlgItem(dialog, kAddressEdit));
    return;
  }
  options->AutoAcquisition = IsDlgButtonChecked(dialog, kAutoBox) == BST_CHECKED ? 1 : 0;
  options->CustomAcquisition = typed ? kTyped : kFromPort;
  // The text is stored for either choice, so an address typed earlier survives a switch to the
  // port.
  ReadAddress(dialog, options);
  EndDialog(dialog, IDOK);
}

void OnCancel(HWND dialog) {
  if (DevOption* options = Options(dialog)) {
    options->AutoAcquisition = g_saved.autoAcquisition;
    options->CustomAcquisition = g_saved.customAcquisition;
    std::memcpy(options->IPAddress, g_saved.address, sizeof options->IPAddress);
  }
  EndDialog(dialog, IDCANCEL);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const LONG id = LOWORD(wparam);
  if (id == kAddressEdit) {
    // EN_UPDATE arrives before the changed text is drawn, so characters that the filter removes
    // never appear. The field's other notifications are reported as handled without action.
    if (HIWORD(wparam) == EN_UPDATE)
      FilterEditFieldText(dialog, GetPageContext(dialog), kAddressEdit, 0, 0, 0, kAddressChars);
    return TRUE;
  }
  // BN_CLICKED is 0, so Esc, which the dialog manager sends as a plain IDCANCEL command, passes
  // this test as well and reaches OnCancel.
  if (HIWORD(wparam) != BN_CLICKED) return FALSE;
  switch (id) {
    case kAutoBox: OnAutoBox(dialog); return TRUE;
    case kPortRadio:
    case kAddressRadio: OnDestination(dialog, id); return TRUE;
    case kDefaultButton: OnDefault(dialog); return TRUE;
    case IDOK: OnOk(dialog); return TRUE;
    case IDCANCEL: OnCancel(dialog); return TRUE;
    case kHelpButton: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    default: return FALSE;
  }
}

const DialogSteps kSteps{.wTemplate = kAcquisitionDialogId,
                         .pHelp = kHelp,
                         .pInit = OnInitDialog,
                         .pCommand = OnCommand};

}  // namespace

// Adds no handling of its own: HookedDialogProc receives every message along with the steps table
// that names the handlers above.
INT_PTR CALLBACK AcquisitionDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return HookedDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
