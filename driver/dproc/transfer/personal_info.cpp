// Personal information: a user's credentials from the section
// [PersonalInfo] of an INI file (UTF-16 or ANSI), each value checked against
// its edit-field definition, laid into a copy of the printer's default
// settings and stored as the user's credential keys, or nothing stored when
// any value is refused. The copy itself is never stored.
#include <cstring>

#include <plat/kernel.h>
#include <plat/memory.h>
#include <vx/colour_lists.h>
#include <vx/devmode_check.h>
#include <vx/page_services.h>
#include <vx/stored_credentials.h>

#include <dproc/settings_transfer.h>

#include "personal_info_values.h"
#include "transfer_common.h"

namespace vx::dproc {
namespace {

using transfer::PersonalKey;

constexpr char16_t kSection[] = u"PersonalInfo";
constexpr DWORD kNamesFirst = 260;
constexpr DWORD kValueChars = 260;  // a longer value still reads longer than any field

// The section's key names (each NUL-ended, a final NUL), in a buffer grown
// while the answer fills it (doubled, so a long list is read a few times
// only); null when memory runs out. GlobalFree frees it.
LPWSTR ReadKeyNames(LPCWSTR file) {
  for (DWORD size = kNamesFirst;; size *= 2) {
    auto* names = static_cast<LPWSTR>(GlobalAlloc(GPTR, size * sizeof(WCHAR)));
    if (names == nullptr) return nullptr;
    if (GetPrivateProfileStringW(kSection, nullptr, u"", names, size, file) < size - 2) return names;
    GlobalFree(names);
  }
}

// The keys the file names, marked present; whether one of them has an
// effect (the ones only recognised do not count).
bool MarkPresent(LPCWSTR names, bool (&present)[transfer::kPersonalKeyCount]) {
  bool effective = false;
  for (LPCWSTR name = names; *name != 0; name += std::char_traits<char16_t>::length(name) + 1) {
    const int key = transfer::FindPersonalKey(name);
    if (key < 0) continue;
    present[key] = true;
    effective = effective || key < PersonalKey::kSecurePrintId;
  }
  return effective;
}

// The present keys in the table's order onto the copy; 0, or 14 at the first
// value refused (the copy is then not stored).
DWORD ApplyValues(HANDLE printer, LPCWSTR file, const bool (&present)[transfer::kPersonalKeyCount], OEMDEV* copy,
                  LPWSTR value) {
  DWORD result = kSprinstOk;
  for (int key = 0; key < transfer::kPersonalKeyCount && result == kSprinstOk; ++key) {
    if (!present[key]) continue;
    GetPrivateProfileStringW(kSection, transfer::PersonalKeyName(key), u"", value, kValueChars, file);
    if (value[0] != 0 && !transfer::ApplyPersonalValue(printer, key, value, copy)) result = kSprinstValueRefused;
    std::memset(value, 0, kValueChars * sizeof(WCHAR));
  }
  return result;
}

// The authentication-set flags of the copy, as the keys given decide them.
void SetAuthenticationFlags(const bool (&present)[transfer::kPersonalKeyCount], OEMDEV* copy) {
  if (present[PersonalKey::kUserName]) {
    if (copy->nUserType == 0)
      copy->bUserAuth = 1;
    else if (present[PersonalKey::kUserKey])
      copy->bUserAuth = copy->szUserName[0] != 0 && copy->nUserPassLen > 0 ? 1 : 0;
  }
  if (present[PersonalKey::kSectionName] && present[PersonalKey::kSectionKey])
    copy->bAccountTrack = copy->szDepartmentName[0] != 0 && copy->nDepartmentPassLen > 0 ? 1 : 0;
}

DWORD Import(transfer::TransferNames& names, const bool (&present)[transfer::kPersonalKeyCount]) {
  transfer::OpenPrinter printer(names.printer, 0);
  if (!printer.ok()) return kSprinstOpenFailed;
  transfer::DefaultDevMode devmode;
  if (const DWORD result = devmode.Load(printer.handle(), names.printer); result != kSprinstOk) return result;
  auto* copy = static_cast<OEMDEV*>(GlobalAlloc(GPTR, sizeof(OEMDEV)));
  auto* value = static_cast<LPWSTR>(GlobalAlloc(GPTR, kValueChars * sizeof(WCHAR)));
  DWORD result = kSprinstNoMemory;
  if (copy != nullptr && value != nullptr) {
    std::memcpy(copy, devmode.settings(), sizeof *copy);
    result = ApplyValues(printer.handle(), names.file, present, copy, value);
    if (result == kSprinstOk) {
      SetAuthenticationFlags(present, copy);
      OemDev_StoreChecksum(copy);
      if (!SaveUserCredentials(printer.handle(), ModuleDeviceSettings().vendorName, copy))
        result = kSprinstSetPrinterFailed;
    }
  }
  if (copy != nullptr) {
    ClearOemDevCredentials(copy);
    GlobalFree(copy);
  }
  if (value != nullptr) GlobalFree(value);
  return result;
}

}  // namespace

// A file that cannot be read (missing, no regular file), has no
// [PersonalInfo] section or names no key with an effect is refused before
// the printer is opened: storing would put the defaults over the user's
// credentials.
DWORD SprinstPersonalInfoImport(LPCSTR printer_name, LPCSTR file_name) {
  transfer::TransferNames names(printer_name, file_name);
  LPWSTR key_names = ReadKeyNames(names.file);
  if (key_names == nullptr) return kSprinstNoMemory;
  bool present[transfer::kPersonalKeyCount] = {};
  const bool effective = MarkPresent(key_names, present);
  GlobalFree(key_names);
  if (!effective) return kSprinstFileRead;
  return Import(names, present);
}

}  // namespace vx::dproc
