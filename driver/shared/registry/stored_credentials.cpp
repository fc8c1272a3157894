// Reading the stored credentials of a printer from the user's hive.
#include <cstring>
#include <string>

#include <plat/codepage.h>
#include <plat/winspool.h>
#include <vx/printer_names.h>
#include <vx/stored_credentials.h>
#include <vx/user_hive.h>

namespace vx {
namespace {

// Builds the per-printer registry path in the user's hive, opens its authentication, account and
// secure-print subkeys, and reads their values into fixed-size fields. Each reader checks the type
// of the value and leaves its output alone on failure. The loader uses this to gather one record
// from three keys, where whatever is missing keeps its default. Passwords pass through as the
// stored bytes with a length and are not deciphered here.
constexpr DWORD kNameChars = 260;

// Passes TRUE for create, so opening a missing key makes it, even on the reading path. The caller
// closes the key.
BOOL OpenSubkey(HANDLE printer, LPCWSTR vendor, LPCWSTR subkey, HKEY* key) {
  WCHAR path[kUserRegKeyPathChars] = {};
  if (key == nullptr || !BuildUserRegKeyPath(printer, vendor, path)) return FALSE;
  const std::u16string full = std::u16string(path) + subkey;
  // The base path may fit while the path with its subkey does not, so the length is checked again
  // with room for the NUL.
  if (full.size() >= kUserRegKeyPathChars) return FALSE;
  return OpenUserRegKey(nullptr, TRUE, full.c_str(), key) == ERROR_SUCCESS;
}

// A value of `type` of at most `limit` bytes into `data`; its size through
// `size`. A longer value is not read.
bool Query(HKEY key, LPCWSTR name, DWORD type, void* data, DWORD limit, DWORD* size) {
  DWORD got_type = 0;
  // In and out: the room on entry, the stored size on return.
  DWORD got = limit;
  if (RegQueryValueExW(key, name, nullptr, &got_type, static_cast<LPBYTE>(data), &got) != ERROR_SUCCESS) return false;
  // The data is already in the buffer when the type is checked, so callers read into locals and
  // copy out on success.
  if (got_type != type) return false;
  if (size != nullptr) *size = got;
  return true;
}

BOOL ReadDword(HKEY key, LPCWSTR name, DWORD* value) {
  DWORD data = 0, size = 0;
  // A REG_DWORD value whose data is not exactly four bytes is refused.
  if (!Query(key, name, REG_DWORD, &data, sizeof data, &size) || size != sizeof data) return FALSE;
  *value = data;
  return TRUE;
}

// Replaces the whole field: a 10-byte value in an 81-byte field is followed by 71 zeros, so no
// bytes of an earlier password remain. The length is the stored size, at most N.
template <size_t N>
BOOL ReadBinary(HKEY key, LPCWSTR name, BYTE (&out)[N], WORD* length) {
  BYTE data[N] = {};
  DWORD size = 0;
  if (!Query(key, name, REG_BINARY, data, N, &size)) return FALSE;
  std::memcpy(out, data, N);
  if (length != nullptr) *length = WORD(size);
  std::memset(data, 0, sizeof data);
  return TRUE;
}

}  // namespace

// For vendor V, driver D and printer P the path is Software\V\D\P; a null vendor leaves its part
// empty. The path buffer must hold kUserRegKeyPathChars characters and is written only on success.
BOOL BuildUserRegKeyPath(HANDLE printer, LPCWSTR vendor, LPWSTR path) {
  if (printer == nullptr || path == nullptr) return FALSE;
  WCHAR driver[kDriverNameCapacity] = {};
  if (!GetDriverNameByHandle(printer, driver)) return FALSE;
  WCHAR name[kNameChars] = {};
  GetPrinterNameByHandle(printer, name, kNameChars);
  const std::u16string full =
      u"Software\\" + std::u16string(vendor != nullptr ? vendor : u"") + u"\\" + driver + u"\\" + name;
  if (full.size() >= kUserRegKeyPathChars) return FALSE;
  std::memcpy(path, full.c_str(), (full.size() + 1) * sizeof(WCHAR));
  return TRUE;
}

BOOL OpenAuthenticationKey(HANDLE printer, LPCWSTR vendor, HKEY* key) {
  return OpenSubkey(printer, vendor, u"\\Authentication", key);
}
BOOL OpenAccountTrackKey(HANDLE printer, LPCWSTR vendor, HKEY* key) {
  return OpenSubkey(printer, vendor, u"\\AccountTrack", key);
}
BOOL OpenSecurePrintKey(HANDLE printer, LPCWSTR vendor, HKEY* key) {
  return OpenSubkey(printer, vendor, u"\\SecurePrint", key);
}

BOOL ReadUserType(HKEY key, BYTE* type) {
  DWORD value = 0;
  if (!ReadDword(key, u"UserType", &value)) return FALSE;
  *type = BYTE(value & 0xFF);
  return TRUE;
}

BOOL ReadUserName(HKEY key, WCHAR (&name)[81]) {
  WCHAR text[81] = {};
  if (!Query(key, u"UserName", REG_SZ, text, sizeof text, nullptr)) return FALSE;
  // Stored strings need not end in a NUL. A value that fills all 81 characters loses its last one
  // here, so the name has at most 80.
  text[80] = 0;
  std::memcpy(name, text, sizeof text);
  return TRUE;
}

BOOL ReadUserPass(HKEY key, BYTE (&pass)[81], WORD* length) { return ReadBinary(key, u"UserPass", pass, length); }

BOOL ReadUserServerSetting(HKEY key, WORD* server) {
  DWORD value = 0;
  if (!ReadDword(key, u"UserServerSetting", &value)) return FALSE;
  *server = WORD(value & 0xFFFF);
  return TRUE;
}

BOOL ReadDepartmentName(HKEY key, CHAR (&name)[9]) {
  // The 8-bit form in the ANSI code page, terminator included, must fit 9 bytes.
  WCHAR text[9] = {};
  DWORD size = 0;
  if (!Query(key, u"DepartmentName", REG_SZ, text, sizeof text, &size)) return FALSE;
  // Counts the characters without trailing NULs, so values stored with and without a terminator
  // convert alike.
  int units = int(size / sizeof(WCHAR));
  while (units > 0 && text[units - 1] == 0) --units;
  CHAR ansi[9] = {};
  // An empty name skips the conversion, which treats a zero length as an error. The limit of 8
  // keeps ansi[8] zero as the terminator; five double-byte characters need 10 bytes, so that
  // conversion fails and the read returns FALSE.
  const int bytes = units == 0 ? 0 : WideCharToMultiByte(CP_ACP, 0, text, units, ansi, 8, nullptr, nullptr);
  if (units != 0 && bytes <= 0) return FALSE;
  std::memcpy(name, ansi, sizeof ansi);
  return TRUE;
}

BOOL ReadDepartmentPass(HKEY key, BYTE (&pass)[73], WORD* length) {
  return ReadBinary(key, u"DepartmentPass", pass, length);
}

BOOL ReadSecurePrintPass(HKEY key, BYTE (&pass)[73], WORD* length) { return ReadBinary(key, u"Pass", pass, length); }

// Overwrites the whole record, even when no key can be opened; it reports no failure to the
// caller.
void LoadUserAuthInfo(HANDLE printer, LPCWSTR vendor, UserAuthInfo* info) {
  if (info == nullptr) return;
  // The record is packed: the readers fill aligned copies of its fields.
  BYTE type = 0;
  WCHAR user[81] = {};
  BYTE user_pass[81] = {};
  CHAR department[9] = {};
  BYTE department_pass[73] = {};
  BYTE secure_pass[73] = {};
  // A server setting of 1 stands when none is stored; the lengths default to 0.
  WORD user_pass_length = 0, department_pass_length = 0, secure_pass_length = 0, server = 1;
  HKEY key = nullptr;
  if (OpenAuthenticationKey(printer, vendor, &key)) {
    // Results are ignored on purpose of the defaults: a failed reader leaves its variable as
    // initialised, and the next ones still run.
    ReadUserType(key, &type);
    ReadUserName(key, user);
    ReadUserPass(key, user_pass, &user_pass_length);
    ReadUserServerSetting(key, &server);
    RegCloseKey(key);
  }
  if (OpenAccountTrackKey(printer, vendor, &key)) {
    ReadDepartmentName(key, department);
    ReadDepartmentPass(key, department_pass, &department_pass_length);
    RegCloseKey(key);
  }
  if (OpenSecurePrintKey(printer, vendor, &key)) {
    ReadSecurePrintPass(key, secure_pass, &secure_pass_length);
    RegCloseKey(key);
  }
  UserAuthInfo out{};
  out.byUserType = type;
  std::memcpy(out.szUserName, user, sizeof user);
  std::memcpy(out.abyUserPass, user_pass, sizeof user_pass);
  out.wUserPassLen = user_pass_length;
  std::memcpy(out.szDepartmentName, department, sizeof department);
  std::memcpy(out.abyDepartmentPass, department_pass, sizeof department_pass);
  out.wDepartmentPassLen = department_pass_length;
  out.wAuthServer = server;
  std::memcpy(out.abySecurePass, secure_pass, sizeof secure_pass);
  out.wSecurePassLen = secure_pass_length;
  std::memcpy(info, &out, sizeof out);
  std::memset(user_pass, 0, sizeof user_pass);
  std::memset(department_pass, 0, sizeof department_pass);
  std::memset(secure_pass, 0, sizeof secure_pass);
}

}  // namespace vx
