// Writing the stored credentials of a printer into the user's hive.
#include <algorithm>
#include <cstring>

#include <plat/codepage.h>
#include <vx/stored_credentials.h>

namespace vx {
namespace {

// Copies the credential fields of an OEMDEV into a UserAuthInfo and stores them under the same
// three subkeys and value names that the reader uses. User authentication can be saved alone, or
// together with the department and secure-print values. A failed write does not stop the later
// ones; the result is TRUE only if every step succeeded. Password bytes are stored as given, and
// the local copies are zeroed after use.
constexpr int kUserNameChars = 81;
constexpr int kDepartmentNameBytes = 8;

bool SetValue(HKEY key, LPCWSTR name, DWORD type, const void* data, DWORD size) {
  return RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

bool SetDword(HKEY key, LPCWSTR name, DWORD value) { return SetValue(key, name, REG_DWORD, &value, sizeof value); }

// The stored bytes of an enciphered password: its length, within the field.
template <size_t N>
bool SetPassword(HKEY key, LPCWSTR name, const BYTE (&bytes)[N], WORD length) {
  // The length is read as signed and clamped to the field. For an 81-byte field, 0xFFFF is -1 and
  // stores 0 bytes, 200 stores 81, and 16 stores 16.
  const DWORD size = std::min<DWORD>(SHORT(length) < 0 ? 0 : length, N);
  return SetValue(key, name, REG_BINARY, bytes, size);
}

}  // namespace

// Copy sizes come from the destination fields, so each source array must be at least as large. The
// lengths are narrowed to WORD here and clamped later by SetPassword.
void BuildUserAuthInfo(UserAuthInfo* info, const OEMDEV* oemdev) {
  if (info == nullptr || oemdev == nullptr) return;
  info->byUserType = oemdev->nUserType;
  std::memcpy(info->szUserName, oemdev->szUserName, sizeof info->szUserName);
  std::memcpy(info->abyUserPass, oemdev->UserPass, sizeof info->abyUserPass);
  info->wUserPassLen = WORD(oemdev->nUserPassLen);
  std::memcpy(info->szDepartmentName, oemdev->szDepartmentName, sizeof info->szDepartmentName);
  std::memcpy(info->abyDepartmentPass, oemdev->DepartmentPass, sizeof info->abyDepartmentPass);
  info->wDepartmentPassLen = WORD(oemdev->nDepartmentPassLen);
  info->wAuthServer = WORD(oemdev->nServerSetting);
  std::memcpy(info->abySecurePass, oemdev->SecurePrintPass, sizeof info->abySecurePass);
  info->wSecurePassLen = WORD(oemdev->nSecurePrintPassLen);
}

BOOL WriteUserName(HKEY key, LPCWSTR name) {
  if (name == nullptr) return FALSE;
  WCHAR text[kUserNameChars] = {};
  // Stops at 80 characters; the zeroed last element then ends the text, and a longer name is cut.
  for (int i = 0; i < kUserNameChars - 1 && name[i] != 0; ++i) text[i] = name[i];
  int length = 0;
  while (text[length] != 0) ++length;
  // The size is in bytes and counts the NUL: "ab" is stored as 6 bytes.
  return SetValue(key, u"UserName", REG_SZ, text, DWORD((length + 1) * sizeof(WCHAR)));
}

BOOL WriteDepartmentName(HKEY key, LPCSTR name) {
  if (name == nullptr) return FALSE;
  const int bytes = int(std::strlen(name));
  WCHAR text[kDepartmentNameBytes * 2 + 1] = {};
  // With an explicit length the conversion adds no NUL, so the zeroed 17th element provides it. An
  // empty name skips the call, which would reject a zero length, and is stored as a lone NUL.
  const int units = bytes == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, name, bytes, text, kDepartmentNameBytes * 2);
  if (bytes != 0 && units <= 0) return FALSE;
  return SetValue(key, u"DepartmentName", REG_SZ, text, DWORD((units + 1) * sizeof(WCHAR)));
}

BOOL SaveUserAuthentication(HANDLE printer, LPCWSTR vendor, const UserAuthInfo* info) {
  HKEY key = nullptr;
  if (info == nullptr || !OpenAuthenticationKey(printer, vendor, &key)) return FALSE;
  // The record is packed: its fields are read through aligned copies.
  WCHAR name[kUserNameChars];
  BYTE pass[sizeof info->abyUserPass];
  std::memcpy(name, info->szUserName, sizeof name);
  std::memcpy(pass, info->abyUserPass, sizeof pass);
  bool ok = SetDword(key, u"UserType", info->byUserType);
  // The write stands before "&& ok" so that it runs even after an earlier failure; swapping the
  // operands would skip it.
  ok = WriteUserName(key, name) && ok;
  ok = SetPassword(key, u"UserPass", pass, info->wUserPassLen) && ok;
  // Sign-extends the WORD: 0xFFFF is stored as 0xFFFFFFFF, and ReadUserServerSetting gets 0xFFFF
  // back from the low half.
  ok = SetDword(key, u"UserServerSetting", DWORD(LONG(SHORT(info->wAuthServer)))) && ok;
  std::memset(pass, 0, sizeof pass);
  RegCloseKey(key);
  return ok;
}

// The three subkeys are handled independently, so FALSE can mean that part of the credentials was
// saved.
BOOL SaveUserCredentials(HANDLE printer, LPCWSTR vendor, const OEMDEV* oemdev) {
  if (oemdev == nullptr) return FALSE;
  UserAuthInfo info{};
  BuildUserAuthInfo(&info, oemdev);
  bool ok = SaveUserAuthentication(printer, vendor, &info);
  HKEY key = nullptr;
  if (OpenAccountTrackKey(printer, vendor, &key)) {
    CHAR department[kDepartmentNameBytes + 1] = {};
    // Copies 8 bytes into a zeroed 9-byte buffer, so the name is terminated even when the field is
    // full.
    std::memcpy(department, info.szDepartmentName, kDepartmentNameBytes);
    BYTE pass[sizeof info.abyDepartmentPass];
    std::memcpy(pass, info.abyDepartmentPass, sizeof pass);
    ok = WriteDepartmentName(key, department) && ok;
    ok = SetPassword(key, u"DepartmentPass", pass, info.wDepartmentPassLen) && ok;
    std::memset(pass, 0, sizeof pass);
    RegCloseKey(key);
  } else {
    ok = false;
  }
  if (OpenSecurePrintKey(printer, vendor, &key)) {
    BYTE pass[sizeof info.abySecurePass];
    std::memcpy(pass, info.abySecurePass, sizeof pass);
    ok = SetPassword(key, u"Pass", pass, info.wSecurePassLen) && ok;
    std::memset(pass, 0, sizeof pass);
    RegCloseKey(key);
  } else {
    ok = false;
  }
  std::memset(&info, 0, sizeof info);
  return ok;
}

}  // namespace vx
