// The checks and effects of the personal-information keys.
#include "personal_info_values.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <plat/codepage.h>
#include <plat/text.h>
#include <vx/credential_text.h>
#include <vx/device_model.h>

#include <dproc/edit_fields.h>

namespace vx::dproc::transfer {
namespace {

// Maps the key names of a personal-information file to indexes and carries a value into the
// settings copy. FindPersonalKey and PersonalKeyName go from name to index and back through this
// table, and ApplyPersonalValue switches on the index, checks the value and hands it to a helper
// that writes it as UTF-16, as ANSI text or enciphered. The checks come before the writes, so a
// refused value leaves the copy as it was. The names stand in the order of PersonalKey, and the
// two must change together.
constexpr LPCWSTR kNames[kPersonalKeyCount] = {
    u"ZQUserName",  u"ZQUserKey",           u"ZQSectionName", u"ZQSectionKey",
    u"ServerSetting", u"TreeDomainName",    u"ExpenseCode",   u"ExpenseCodePassword",
    u"SecurePrintId", u"SecPassword",       u"BoxFileName",   u"BoxNum",
};

constexpr LONG kUserNameChars = 80, kUserKeyChars = 64, kDepartmentChars = 8, kTreeDomainChars = 80,
               kExpenseChars = 8;
constexpr LONG kServerFirst = 1, kServerLast = 20;

size_t Length(LPCWSTR text) { return std::char_traits<char16_t>::length(text); }

// At most `chars` characters of `text` in the ANSI code page, ended by NUL in
// `capacity` bytes; a double-byte character that does not fit is left out.
void ToAnsi(LPCWSTR text, LONG chars, LPSTR out, int capacity) {
  std::memset(out, 0, size_t(capacity));
  // WideCharToMultiByte returns 0 when the result does not fit, so one character fewer is tried
  // each time. With room for 8 bytes, eight double-byte characters fail at n = 8 to 5 and go in at
  // n = 4. An empty text skips the loop and leaves the zeroed buffer.
  for (int n = int(std::min<size_t>(Length(text), size_t(chars))); n > 0; --n) {
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, n, out, capacity - 1, nullptr, nullptr);
    if (bytes > 0) return;
  }
}

// The secret in the ANSI code page, enciphered into `stored` (`capacity`
// bytes); its stored length, or 0, nothing changed, when it does not convert
// whole or cannot be enciphered.
SHORT StoreSecret(HANDLE printer, LPCWSTR value, BYTE* stored, int capacity) {
  char text[96] = {};
  const int bytes = WideCharToMultiByte(CP_ACP, 0, value, int(Length(value)), text, int(sizeof text) - 1, nullptr,
                                        nullptr);
  // The buffer holds the plain text first and the enciphered bytes afterwards; the field is
  // touched only once n shows that enciphering worked.
  const int n = bytes > 0 ? EncryptUserString(printer, text, capacity) : 0;
  if (n > 0) {
    std::memset(stored, 0, size_t(capacity));
    std::memcpy(stored, text, size_t(n));
  }
  std::memset(text, 0, sizeof text);
  return SHORT(std::max(n, 0));
}

// A decimal number of 1 to 20, digits only; 0 for any other text.
SHORT ServerNumber(LPCWSTR value) {
  LONG n = 0;
  for (LPCWSTR c = value; *c != 0; ++c) {
    // Testing n before the next digit is added keeps a long number from overflowing: "999" makes
    // 9, then 99, and is refused at the third digit. Leading zeros pass, so "007" gives 7.
    if (*c < u'0' || *c > u'9' || n > kServerLast) return 0;
    n = n * 10 + (*c - u'0');
  }
  return n >= kServerFirst && n <= kServerLast ? SHORT(n) : 0;
}

// A secret onto its field and length; FALSE when refused.
template <size_t N>
bool SetSecret(HANDLE printer, LPCWSTR value, OEMDEV* s, BYTE (OEMDEV::*stored)[N], SHORT OEMDEV::*length) {
  const SHORT n = StoreSecret(printer, value, s->*stored, int(N));
  // The length changes only together with the bytes, so a refused secret leaves the old pair
  // matching.
  if (n > 0) s->*length = n;
  return n > 0;
}

void SetUserName(LPCWSTR value, OEMDEV* copy) {
  // The match is exact, case included: "public" is taken as an ordinary user name. For "Public"
  // only the type changes, and the name already in the copy stays.
  if (std::u16string_view(value) == u"Public") {
    copy->nUserType = 0;
    return;
  }
  copy->nUserType = 1;
  // Clearing the whole field first keeps the tail of a longer old name from showing behind a
  // shorter new one.
  std::memset(copy->szUserName, 0, sizeof copy->szUserName);
  std::copy_n(value, std::min<size_t>(Length(value), kUserNameChars), copy->szUserName);
}

bool Supported(LONG DeviceModel::*feature) {
  const DeviceModel* model = ModuleDeviceModel();
  // Without a device model a feature counts as unsupported.
  return model != nullptr && model->*feature != 0;
}

}  // namespace

int FindPersonalKey(LPCWSTR name) {
  for (int key = 0; key < kPersonalKeyCount; ++key)
    if (lstrcmpiW(name, kNames[key]) == 0) return key;
  return -1;
}

LPCWSTR PersonalKeyName(int key) { return key >= 0 && key < kPersonalKeyCount ? kNames[key] : u""; }

BOOL ApplyPersonalValue(HANDLE printer, int key, LPCWSTR value, OEMDEV* s) {
  switch (key) {
    case kUserName:
      if (!FitTextToEditFieldDef("RecipientUserName", value, kUserNameChars)) return FALSE;
      SetUserName(value, s);
      return TRUE;
    case kUserKey:
      // The check runs first, so a value it refuses is never enciphered.
      return FitTextToEditFieldDef("RecipientPassword", value, kUserKeyChars) &&
             SetSecret(printer, value, s, &OEMDEV::UserPass, &OEMDEV::nUserPassLen);
    case kSectionName:
      if (!FitTextToEditFieldDef("DepartmentName", value, kDepartmentChars)) return FALSE;
      ToAnsi(value, kDepartmentChars, s->szDepartmentName, int(sizeof s->szDepartmentName));
      return TRUE;
    case kSectionKey:
      return FitTextToEditFieldDef("DepartmentPassword", value, kDepartmentChars) &&
             SetSecret(printer, value, s, &OEMDEV::DepartmentPass, &OEMDEV::nDepartmentPassLen);
    case kServerSetting: {
      const SHORT number = ServerNumber(value);
      // Valid numbers start at 1, which leaves 0 free to mean refused.
      if (number != 0) s->nServerSetting = number;
      return number != 0;
    }
    case kTreeDomainName:
      // The model is asked before the value is checked, so on a model without the feature even an
      // overlong value is accepted and ignored, and the import goes on. The two expense keys work
      // the same way.
      if (!Supported(&DeviceModel::nTreeDomainName)) return TRUE;
      if (!FitTextToEditFieldDef("TreeDomainName", value, kTreeDomainChars)) return FALSE;
      ToAnsi(value, kTreeDomainChars, s->szTreeDomainName, int(sizeof s->szTreeDomainName));
      return TRUE;
    case kExpenseCode:
      if (!Supported(&DeviceModel::nExpenseCode)) return TRUE;
      if (!FitTextToEditFieldDef("ExpenseCode", value, kExpenseChars)) return FALSE;
      ToAnsi(value, kExpenseChars, s->szExpenseCode, int(sizeof s->szExpenseCode));
      return TRUE;
    case kExpenseCodePassword:
      if (!Supported(&DeviceModel::nExpenseCodePassword)) return TRUE;
      return FitTextToEditFieldDef("ExpenseCodePassword", value, kExpenseChars) &&
             SetSecret(printer, value, s, &OEMDEV::ExpenseCodePass, &OEMDEV::nExpenseCodePassLen);
    // The keys from kSecurePrintId on end here: accepted, with no effect on the copy.
    default:
      return TRUE;
  }
}

}  // namespace vx::dproc::transfer
