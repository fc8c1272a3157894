// SIDs: the SID of a Linux user, the accessors and the text form.
#include <plat/error.h>
#include <plat/memory.h>
#include <plat/security.h>

#include <cstring>
#include <string>

#include "sid_build.h"

namespace plat {
namespace {

// The fixed machine part of every user SID of this platform.
constexpr DWORD kMachinePart[3] = {1762405123u, 2974033145u, 918273645u};

const SID* AsSid(PSID sid) { return static_cast<const SID*>(sid); }

// Decimal digits are ASCII, so widening them one by one gives valid UTF-16.
std::u16string Number(unsigned long long value) {
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string Hex2(BYTE b) {
  const char16_t* digits = u"0123456789abcdef";
  return {digits[b >> 4], digits[b & 15]};
}

}  // namespace

// Eight header bytes and five 4-byte sub-authorities make 28 bytes. For uid 1000 the text form is
// S-1-5-21-1762405123-2974033145-918273645-2000. Changing the machine part or the offset of 1000
// would orphan the SIDs already stored as text.
std::vector<BYTE> BuildUserSid(uid_t uid) {
  std::vector<BYTE> bytes(8 + 5 * 4);
  SID* sid = reinterpret_cast<SID*>(bytes.data());
  sid->Revision = SID_REVISION;
  sid->SubAuthorityCount = 5;
  sid->IdentifierAuthority = SECURITY_NT_AUTHORITY;
  DWORD subs[5] = {21, kMachinePart[0], kMachinePart[1], kMachinePart[2], static_cast<DWORD>(uid) + 1000u};
  std::memcpy(bytes.data() + 8, subs, sizeof(subs));
  return bytes;
}

// Reads the SID without checking it, so callers must pass a valid one; ConvertSidToStringSidW
// tests it first.
std::u16string SidText(PSID sid) {
  const SID* s = AsSid(sid);
  const BYTE* a = s->IdentifierAuthority.Value;
  std::u16string text = u"S-";
  text += Number(s->Revision);
  text += u'-';
  // The authority is a 48-bit big-endian number. With the two high bytes zero the rest fits a
  // DWORD and is written in decimal, so 0,0,0,0,0,5 gives "5"; otherwise all six bytes become
  // twelve hex digits.
  if (a[0] || a[1]) {
    text += u"0x";
    for (int i = 0; i < 6; ++i) text += Hex2(a[i]);
  } else {
    text += Number((DWORD(a[2]) << 24) | (DWORD(a[3]) << 16) | (DWORD(a[4]) << 8) | a[5]);
  }
  const BYTE* subs = reinterpret_cast<const BYTE*>(s) + 8;
  for (int i = 0; i < s->SubAuthorityCount; ++i) {
    DWORD sub;
    // Copying avoids asking for an aligned address inside the caller's bytes.
    std::memcpy(&sub, subs + 4 * i, 4);
    text += u'-';
    text += Number(sub);
  }
  return text;
}

std::u16string SidTextOfUser(uid_t uid) {
  std::vector<BYTE> sid = BuildUserSid(uid);
  return SidText(sid.data());
}

std::u16string CurrentUserSidText() { return SidTextOfUser(EffectiveUser()); }

}  // namespace plat

// Only the header is looked at; the caller vouches that the sub-authorities it counts are there.
extern "C" BOOL IsValidSid(PSID sid) {
  const SID* s = static_cast<const SID*>(sid);
  return s && s->Revision == SID_REVISION && s->SubAuthorityCount <= SID_MAX_SUB_AUTHORITIES;
}

extern "C" DWORD GetLengthSid(PSID sid) {
  if (!IsValidSid(sid)) return 0;
  return 8 + 4 * static_cast<const SID*>(sid)->SubAuthorityCount;
}

// FALSE has two meanings: for an invalid SID the last error is set, for two valid but different
// ones it is left as it was.
extern "C" BOOL EqualSid(PSID a, PSID b) {
  if (!IsValidSid(a) || !IsValidSid(b)) {
    SetLastError(ERROR_INVALID_SID);
    return FALSE;
  }
  DWORD size = GetLengthSid(a);
  return size == GetLengthSid(b) && std::memcmp(a, b, size) == 0;
}

extern "C" PSID_IDENTIFIER_AUTHORITY GetSidIdentifierAuthority(PSID sid) {
  return &static_cast<SID*>(sid)->IdentifierAuthority;
}

extern "C" UCHAR* GetSidSubAuthorityCount(PSID sid) { return &static_cast<SID*>(sid)->SubAuthorityCount; }

// Points into the SID itself, so writes change it; index must be below the sub-authority count.
extern "C" PDWORD GetSidSubAuthority(PSID sid, DWORD index) {
  return reinterpret_cast<PDWORD>(static_cast<BYTE*>(sid) + 8 + 4 * index);
}

extern "C" BOOL ConvertSidToStringSidW(PSID sid, LPWSTR* text) {
  if (!text) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!IsValidSid(sid)) {
    SetLastError(ERROR_INVALID_SID);
    return FALSE;
  }
  std::u16string s = plat::SidText(sid);
  // The caller owns the text and releases it with LocalFree; the extra unit is the terminating
  // zero.
  auto* out = static_cast<LPWSTR>(LocalAlloc(LPTR, (s.size() + 1) * sizeof(WCHAR)));
  if (!out) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  std::memcpy(out, s.c_str(), (s.size() + 1) * sizeof(WCHAR));
  *text = out;
  return TRUE;
}
