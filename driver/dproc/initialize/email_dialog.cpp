// The Email Setting dialog (template 159): the notification address, with
// the stop icon 1881 of its feature.
#include <cstring>

#include <dproc/common_helpers.h>
#include <dproc/initialize_page.h>
#include <dproc/page_helpers.h>

#include "initialize_parts.h"

namespace vx::dproc {
namespace {

// Edits the mail address that notifications go to. OnOk copies the edit into the live settings and
// judges the stored text, so what is checked is exactly what would be kept; the dialog closes only
// if it passes. The address is limited in bytes, and the edit is cut to that limit whenever its
// text is updated. UserDialogProc supplies the steps around these methods.
enum : int { kStopIcon = 1881, kAddressLabel = 1879, kAddress = 1880, kDefault = 1032 };

constexpr int kAddressBytes = 128;
constexpr DWORD kEntryCaption = 1, kEntryMissingValue = 3, kEntryNoAddress = 110, kEntryBadAddress = 221;

const DWORD kHelp[] = {kStopIcon, 1330, kAddressLabel, 1330, kAddress, 1330, kDefault, 9510, 0, 0};
const int kLocked[] = {kAddressLabel, kAddress, kDefault};

void ShowAddress(HWND dialog, const OEMDEV& s) {
  // One byte larger than the field itself, so the address is terminated even if the field has no
  // terminator.
  CHAR address[sizeof s.szEmailAddress + 1] = {};
  std::memcpy(address, s.szEmailAddress, kAddressBytes);
  SetDlgItemTextA(dialog, kAddress, address);
}

void OnInit(HWND dialog, const PageContext* context) {
  // This limit counts characters while the field counts bytes: 128 two-byte characters would need
  // 256 bytes. OnCommand therefore cuts the text by bytes as well.
  SendDlgItemMessageW(dialog, kAddress, EM_LIMITTEXT, kAddressBytes, 0);
  if (const OEMDEV* s = GetPageSettings(context)) ShowAddress(dialog, *s);
  DisableWithoutPermission(dialog, context, kLocked);
}

void OnDefault(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  const OEMDEV* d = GetDefaultSettings(context);
  if (s != nullptr && d != nullptr) {
    CHAR address[kAddressBytes + 1] = {};
    std::memcpy(address, d->szEmailAddress, kAddressBytes);
    // Cut before strlen is taken, so that just the shortened text is copied into the cleared
    // field.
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
  StoreAnsiEditText(dialog, kAddress, s->szEmailAddress, kAddressBytes);
  const LPCSTR text = s->szEmailAddress;
  DWORD text_entry = 0, second = 0;
  // An empty address is refused here only while notification is on: with bEmailNotify 1 and no
  // text, entries 3 and 110 make up the message. With notification off, empty text goes on to
  // IsValidMailAddress like any other.
  if (s->bEmailNotify != 0 && text[0] == 0) text_entry = kEntryMissingValue, second = kEntryNoAddress;
  else if (!IsValidMailAddress(text)) text_entry = kEntryBadAddress;
  // 0 means that no message was chosen, so the address is accepted.
  if (text_entry == 0) {
    EndDialog(dialog, IDOK);
    return;
  }
  MsgBoxFmtInt(dialog, kEntryCaption, text_entry, second, MB_ICONWARNING, 0, 0);
  // The dialog stays open with the focus in the address, ready for a correction.
  FocusDlgItem(dialog, kAddress);
}

BOOL OnCommand(HWND dialog, const PageContext*, int control, int code) {
  if (control != kAddress || code != EN_UPDATE) return FALSE;
  CutLongAnsiEdit(dialog, kAddress, kAddressBytes);
  return TRUE;
}

const UserDialogDescription kDialog{kEmailDialogId, EmailAddressStrings(), kHelp, 13170,
                                    OnInit, OnCommand, OnDefault, OnOk};

}  // namespace

INT_PTR CALLBACK EmailSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return UserDialogProc(kDialog, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
