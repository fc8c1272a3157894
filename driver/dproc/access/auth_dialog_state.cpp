// See auth_dialog_state.h.
#include "auth_dialog_state.h"

#include <cstring>

#include <plat/text.h>
#include <plat/wingdi.h>
#include <vx/auth_popup_record.h>
#include <vx/device_lists.h>
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/clip_test.h>
#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/device_access.h>
#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {


// Every TakeAuthSource call overwrites g_source in place, so a reference obtained earlier shows
// the new contents.
AuthDialogSource g_source{};
AuthKinds g_kinds{};
HWND g_tooltip = nullptr;

bool OptionIs(const AuthDialogSource& s, LPCSTR option, LPCSTR choice) {
  return IsDeviceOptionValueSelected(s.options, ModuleDeviceOptionList(), option, choice) != FALSE;
}

// Depends on the last ReadAuthDeviceKinds: until that has reached the device, both kind functions
// below answer from the device options, even with the acquisition flag set.
bool FromDevice(const AuthDialogSource& s) { return s.options != nullptr && s.options->AutoAcquisition != 0 && g_kinds.reached; }

}  // namespace

// Must be set before the dialog gets WM_INITDIALOG, because TakeAuthSource casts the message
// parameter to one of two unrelated types according to it.
BOOL& AuthPopupMode() {
  static BOOL popup = FALSE;
  return popup;
}

const AuthDialogSource& TakeAuthSource(LPARAM lparam) {
  // Clearing first means that a null popup record leaves all four members null, and that context
  // is null throughout popup mode.
  g_source = {};
  if (AuthPopupMode()) {
    if (const auto* record = reinterpret_cast<const AuthPopupRecord*>(lparam)) {
      g_source.settings = record->pOemDev;
      g_source.options = record->pDevOption;
      // The record holds a pointer to the printer handle, not the handle itself, hence the extra
      // dereference.
      g_source.printer = record->phPrinter != nullptr ? *record->phPrinter : nullptr;
    }
  } else {
    g_source.context = reinterpret_cast<const PageContext*>(lparam);
    g_source.settings = GetPageSettings(g_source.context);
    g_source.options = GetPageDevOption(g_source.context);
    g_source.printer = GetPageHPrinter(g_source.context);
  }
  return g_source;
}

const AuthDialogSource& AuthSource() { return g_source; }

AuthKinds& AuthDeviceKinds() { return g_kinds; }

void ReadAuthDeviceKinds(HWND dialog, const AuthDialogSource& source) {
  // Reset before asking, so a failed session cannot leave an earlier device's answer in force.
  g_kinds = {};
  CHAR address[kDeviceAddressCapacity + 1] = {};
  GetDeviceAddress(dialog, source.printer, source.options, address);
  DeviceAccessSession* session = StartupAndGetAuth(source.printer, address);
  if (session == nullptr) return;
  g_kinds = {TRUE, GetAuthType(session), GetAccountTrackType(session)};
  Cleanup(session);
}

WORD AuthenticationKind(const AuthDialogSource& s) {
  // The device numbers its types differently from the result: 3 becomes 1, the kind of
  // DevUserAuthentic_Engin, 2 stays 2 as for DevUserAuthentic_GeneralSV, and anything else is 0.
  // Kind 3 can therefore come only from the options.
  if (FromDevice(s)) return g_kinds.device_auth == 2 ? 2 : g_kinds.device_auth == 3 ? 1 : 0;
  if (OptionIs(s, "DevUserAuthentication", "DevUserAuthentic_Engin")) return 1;
  if (OptionIs(s, "DevUserAuthentication", "DevUserAuthentic_GeneralSV")) return 2;
  // The InterSV choice counts only on a model whose nInterimAuthenticSetting is non-zero;
  // otherwise it reads as no authentication.
  const DeviceModel* model = ModuleDeviceModel();
  if (OptionIs(s, "DevUserAuthentication", "DevUserAuthentic_InterSV"))
    return model != nullptr && model->nInterimAuthenticSetting != 0 ? 3 : 0;
  return 0;
}

WORD AccountTrackKind(const AuthDialogSource& s) {
  // Device types 2 to 4 pass through unchanged and others become 0. The options can tell only off
  // from on, so they give 0 or 1.
  if (FromDevice(s)) return g_kinds.device_account >= 2 && g_kinds.device_account <= 4 ? g_kinds.device_account : 0;
  return OptionIs(s, "DevAccountTrack", "DevAccountTrack_Dis") ? 0 : 1;
}

BOOL AuthDialogPreProc(WORD template_id, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam,
                       const DWORD* help, INT_PTR* result) {
  // The hook goes first and may end the message with its own result. Whatever it lets through
  // reaches CommonDlgPreProc before the dialog's own handling.
  if (DeviceDialogHook(template_id, dialog, message, wparam, lparam, result)) return TRUE;
  CommonDlgPreProc(dialog, message, wparam, lparam);
  *result = TRUE;
  // A FALSE from this switch hands the message on to the dialog procedure, which then ignores the
  // result set above.
  switch (message) {
    case WM_HELP:
    case WM_CONTEXTMENU: return AnswerHelpMessage(message, wparam, lparam, help);
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item == nullptr) return FALSE;
      // Control 2180 is the server list of the server dialog. It is left undrawn here so that
      // AuthServerDlgProc can draw its marked rows.
      if (LONG(item->CtlID) == kHintIconControl) DrawStopIconItem(dialog, item);
      else if (LONG(item->CtlID) != 2180) DrawStopInfoIcon(dialog, LONG(item->CtlID), item, StopIconTable());
      else return FALSE;
      return TRUE;
    }
    default: return FALSE;
  }
}

void ShowAuthDialogTexts(WORD template_id, HWND dialog, DlgDispString* strings) {
  ReplaceDlgDispStringCmnItem(dialog, PropertyPageStrings());
  ReplaceDlgDispString(dialog, strings);
  if (AuthPopupMode() && template_id == 2171 && strings[0].szText[0] != 0) {
    // Room for up to 259 characters of driver name, which lstrcpynW cuts and terminates, then the
    // space and the dialog text.
    WCHAR caption[kDlgTextCapacity + 262] = {};
    lstrcpynW(caption, GetDriverNameW(g_source.printer), 260);
    lstrcatW(caption, u" ");
    lstrcatW(caption, strings[0].szText);
    SetWindowTextW(dialog, caption);
  }
  RecreateToolWnds(dialog);
  g_tooltip = CreateToolTipWnd(dialog);
  StoreStopIconRect(dialog, StopIconTable());
  // The constraint pass and the hints belong to page mode; in popup mode the context that
  // DispHintControl takes is null.
  if (AuthPopupMode()) return;
  DoConstraints(0, dialog, g_tooltip, 0, -1);
  DispHintControl(dialog, g_source.context, template_id);
}

HWND AuthDialogTooltip() { return g_tooltip; }

void AuthDialogCancel(HWND dialog, const OEMDEV& backup) {
  // The whole structure is copied back, undoing every change made to the live settings since the
  // backup was taken. Without settings there is nothing to restore and the dialog just closes.
  if (OEMDEV* live = g_source.settings) std::memcpy(live, &backup, sizeof backup);
  EndDialog(dialog, IDCANCEL);
}

void AuthDialogHelpButton(HWND dialog, LPCWSTR title, DWORD help, std::initializer_list<ClipItem> items) {
  HelpOrClipTest(dialog, g_source.printer, help, title, items);
}

void CentreOnDesktop(HWND dialog) {
  RECT desk{}, own{};
  // The desktop is the screen: its window has no rectangle of its own here.
  if (!GetWindowRect(GetDesktopWindow(), &desk) || desk.right <= desk.left)
    desk = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  GetWindowRect(dialog, &own);
  // On a desktop 1920 wide starting at 0, a dialog 400 wide lands at (1920 - 400) / 2 = 760.
  // Adding desk.left and desk.top keeps this right when the origin is not 0. The zero size passed
  // below is ignored because of SWP_NOSIZE.
  const int w = own.right - own.left, h = own.bottom - own.top;
  SetWindowPos(dialog, nullptr, desk.left + (desk.right - desk.left - w) / 2, desk.top + (desk.bottom - desk.top - h) / 2,
               0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace vx::dproc
