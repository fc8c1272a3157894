// The Email Setting dialog (template 159): the notification address, with
// the stop icon 1881 of its feature.
#include <cstring>

#include <dproc/common_helpers.h>
#include <dproc/initialize_page.h>
#include <dproc/page_helpers.h>

#include "initialize_parts.h"

namespace vx::dproc {
namespace {

enum : int { kStopIcon = 1881, kAddressLabel = 1879, kAddress = 1880, kDefault = 1032 };

constexpr int kAddressBytes = 128, kAddressReadBytes = 260;
constexpr DWORD kEntryCaption = 1, kEntryMissingValue = 3, kEntryNoAddress = 110, kEntryBadAddress = 221;

const DWORD kHelp[] = {kStopIcon, 1330, kAddressLabel, 1330, kAddress, 1330, kDefault, 9510, 0, 0};
const int kLocked[] = {kAddressLabel, kAddress, kDefault};
const UserDialogDescription kDialog{kEmailDialogId, EmailAddressStrings(), kHelp, 13170, kLocked,
                                    std::size(kLocked)};

void ShowAddress(HWND dialog, const OEMDEV& s) {
  CHAR address[sizeof s.szEmailAddress + 1] = {};
  std::memcpy(address, s.szEmailAddress, kAddressBytes);
  SetDlgItemTextA(dialog, kAddress, address);
}

void OnInit(HWND dialog, const PageContext* context) {
  SendDlgItemMessageW(dialog, kAddress, EM_LIMITTEXT, kAddressBytes, 0);
  if (const OEMDEV* s = GetPageSettings(context)) ShowAddress(dialog, *s);
  UserDialogLock(kDialog, dialog, context);
}

// Typing counts characters, pasting double-byte text can pass 128 bytes:
// the text is cut back without splitting a character.
void OnAddressTyped(HWND dialog) {
  CHAR text[kAddressReadBytes] = {};
  if (int(GetDlgItemTextA(dialog, kAddress, text, kAddressReadBytes)) <= kAddressBytes) return;
  DWORD start = 0, end = 0;
  SendDlgItemMessageW(dialog, kAddress, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  CutAnsiText(text, kAddressBytes);
  SetDlgItemTextA(dialog, kAddress, text);
  SendDlgItemMessageW(dialog, kAddress, EM_SETSEL, start, end);
}

void OnDefault(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  const OEMDEV* d = GetDefaultSettings(context);
  if (s != nullptr && d != nullptr) {
    CHAR address[kAddressBytes + 1] = {};
    std::memcpy(address, d->szEmailAddress, kAddressBytes);
    CutAnsiText(address, kAddressBytes);
    std::memset(s->szEmailAddress, 0, sizeof s->szEmailAddress);
    std::memcpy(s->szEmailAddress, address, std::strlen(address));
    ShowAddress(dialog, *s);
  }
  FocusDlgItem(dialog, kDefault);
}

void OnOk(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  CHAR text[kAddressReadBytes] = {};
  GetDlgItemTextA(dialog, kAddress, text, kAddressReadBytes);
  CutAnsiText(text, kAddressBytes);
  std::memset(s->szEmailAddress, 0, sizeof s->szEmailAddress);
  std::memcpy(s->szEmailAddress, text, std::strlen(text));
  DWORD text_entry = 0, second = 0;
  if (s->bEmailNotify != 0 && text[0] == 0) text_entry = kEntryMissingValue, second = kEntryNoAddress;
  else if (!IsValidMailAddress(text)) text_entry = kEntryBadAddress;
  if (text_entry == 0) {
    EndDialog(dialog, IDOK);
    return;
  }
  MsgBoxFmtInt(dialog, kEntryCaption, text_entry, second, MB_ICONWARNING, 0, 0);
  FocusDlgItem(dialog, kAddress);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  switch (control) {
    case kAddress:
      if (code != EN_UPDATE) return FALSE;
      OnAddressTyped(dialog);
      return TRUE;
    case kDefault: OnDefault(dialog, context); return TRUE;
    case IDOK: OnOk(dialog, context); return TRUE;
    default: return UserDialogButton(kDialog, dialog, control);
  }
}

}  // namespace

INT_PTR CALLBACK EmailSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  if (UserDialogPreProc(kDialog, dialog, message, wparam, lparam, &result)) return result;
  switch (message) {
    case WM_INITDIALOG: OnInit(dialog, reinterpret_cast<const PageContext*>(lparam)); return TRUE;
    case WM_COMMAND: return OnCommand(dialog, wparam);
    default: return FALSE;
  }
}

}  // namespace vx::dproc
