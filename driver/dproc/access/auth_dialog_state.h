// What the two authentication dialogs share: the mode (page or popup), the
// settings they edit, the device's kinds read at WM_INITDIALOG, and their
// common message steps. One authentication dialog is open at a time.
#pragma once

#include <initializer_list>

#include <plat/winuser.h>
#include <vx/devoption.h>
#include <vx/dlg_disp_string.h>
#include <vx/oemdev.h>
#include <vx/page_context.h>

#include <dproc/clip_test.h>

namespace vx::dproc {

struct AuthDialogSource {
  const PageContext* context;  // page mode only
  OEMDEV* settings;
  DevOption* options;
  HANDLE printer;
};

// Set by the popup export for the dialog's life.
BOOL& AuthPopupMode();
// The settings of a dialog's WM_INITDIALOG parameter (a page context in page
// mode, the popup record in popup mode), kept for the dialog's later messages.
const AuthDialogSource& TakeAuthSource(LPARAM lparam);
const AuthDialogSource& AuthSource();

// The device's kinds, from the device when the acquisition flag is set and
// it answered, else from the device options.
struct AuthKinds {
  BOOL reached;
  WORD device_auth;     // the device's authentication type
  WORD device_account;  // the device's account-track type
};
AuthKinds& AuthDeviceKinds();
// Asks the device through a session; unreached leaves both types 0.
void ReadAuthDeviceKinds(HWND dialog, const AuthDialogSource& source);
WORD AuthenticationKind(const AuthDialogSource& source);
WORD AccountTrackKind(const AuthDialogSource& source);
inline bool AuthInForce(WORD kind) { return kind >= 1 && kind <= 3; }

// The common steps of a message (VORMEX_D's hook, help, the stop and hint
// icons): TRUE when it ends there with *result. `help` is the dialog's
// (control, context) table ending at 0.
BOOL AuthDialogPreProc(WORD template_id, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam,
                       const DWORD* help, INT_PTR* result);
// WM_INITDIALOG's display steps: the common texts and `strings`, in popup
// mode 2171's caption "<driver name> <set caption>", the tooltip and stop-icon
// rectangles, and in page mode the constraint pass and hints.
void ShowAuthDialogTexts(WORD template_id, HWND dialog, DlgDispString* strings);
HWND AuthDialogTooltip();
// The Help button: the text-fit check of `items` (control, clip kind) when
// it is enabled for the printer, else help context `help`.
void AuthDialogHelpButton(HWND dialog, LPCWSTR title, DWORD help, std::initializer_list<ClipItem> items);
// Cancel: the settings as the dialog opened (`backup`) put back, then
// IDCANCEL.
void AuthDialogCancel(HWND dialog, const OEMDEV& backup);
// Centres the dialog on the desktop.
void CentreOnDesktop(HWND dialog);

}  // namespace vx::dproc
