// GetTokenSidString: the string form of a token's user SID, from the
// system's conversion, or built by FormatSidText when that fails.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/memory.h>
#include <plat/text.h>

#include <vx/user_hive.h>

namespace {

// Gets the user SID from a token and returns it as text in the caller's buffer. The system
// conversion is tried first, and its result is copied and freed; if it fails, the text is put
// together from the SID's revision, authority and subauthorities. The caller asks for the size,
// allocates, and calls again.
std::u16string Ascii(const char* text) { return std::u16string(text, text + std::strlen(text)); }

}  // namespace

std::u16string FormatSidText(PSID sid) {
  const SID_IDENTIFIER_AUTHORITY* authority = GetSidIdentifierAuthority(sid);
  const BYTE* v = authority->Value;
  char part[64];
  std::snprintf(part, sizeof part, "S-%u-", SID_REVISION);
  std::u16string text = Ascii(part);
  // An authority that needs more than 32 bits is written as 12 hex digits, a smaller one in
  // decimal: bytes 0,0,0,0,0,5 give "5", so the text begins "S-1-5".
  if (v[0] || v[1]) {
    std::snprintf(part, sizeof part, "0x%02hx%02hx%02hx%02hx%02hx%02hx", (unsigned short)v[0],
                  (unsigned short)v[1], (unsigned short)v[2], (unsigned short)v[3], (unsigned short)v[4],
                  (unsigned short)v[5]);
  } else {
    unsigned long low = (unsigned long)v[2] << 24 | (unsigned long)v[3] << 16 | (unsigned long)v[4] << 8 | v[5];
    std::snprintf(part, sizeof part, "%lu", low);
  }
  text += Ascii(part);
  const BYTE count = *GetSidSubAuthorityCount(sid);
  for (DWORD i = 0; i < count; ++i) {
    std::snprintf(part, sizeof part, "-%lu", (unsigned long)*GetSidSubAuthority(sid, i));
    text += Ascii(part);
  }
  return text;
}

BOOL ConvertSidToStringWithSystemLibrary(PSID sid, LPWSTR* text) {
  if (!ConvertSidToStringSidW(sid, text)) return FALSE;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

namespace {

std::u16string SidText(PSID sid) {
  LPWSTR converted = nullptr;
  if (ConvertSidToStringWithSystemLibrary(sid, &converted) && converted) {
    std::u16string text = converted;
    // The system allocates the converted text with LocalAlloc, so it is copied and then released
    // here.
    LocalFree(converted);
    return text;
  }
  return FormatSidText(sid);
}

}  // namespace

DWORD GetTokenSidString(HANDLE token, LPWSTR buffer, LPDWORD chars) {
  if (!chars) return ERROR_INVALID_PARAMETER;
  DWORD needed = 0;
  // The sizing call normally fails with ERROR_INSUFFICIENT_BUFFER; another error ends the lookup.
  if (!GetTokenInformation(token, TokenUser, nullptr, 0, &needed) && GetLastError() != ERROR_INSUFFICIENT_BUFFER)
    return GetLastError();
  std::vector<BYTE> info(needed);
  if (!GetTokenInformation(token, TokenUser, info.data(), needed, &needed)) return GetLastError();
  // The SID lies inside info, which must outlive its use.
  PSID sid = reinterpret_cast<TOKEN_USER*>(info.data())->User.Sid;
  if (!IsValidSid(sid)) return ERROR_INVALID_SID;
  std::u16string text = SidText(sid);
  const DWORD size = static_cast<DWORD>(text.size() + 1);
  // A null or short buffer reports the needed characters, NUL included, and nothing is copied.
  if (!buffer || *chars < size) {
    *chars = size;
    return ERROR_INSUFFICIENT_BUFFER;
  }
  std::copy(text.c_str(), text.c_str() + size, buffer);
  *chars = size;
  return ERROR_SUCCESS;
}
