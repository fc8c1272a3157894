// The user's login name and the computer's name.
#include <plat/error.h>
#include <plat/security.h>
#include <plat/text.h>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace plat {
namespace {

// Copies `text` and its NUL when the capacity (in characters, with the NUL)
// allows, else reports the capacity needed.
BOOL CopyName(const std::u16string& text, LPWSTR buffer, LPDWORD size, DWORD overflow_error, bool count_nul) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD needed = static_cast<DWORD>(text.size() + 1);
  if (!buffer || *size < needed) {
    *size = needed;
    SetLastError(overflow_error);
    return FALSE;
  }
  std::memcpy(buffer, text.c_str(), needed * sizeof(WCHAR));
  *size = count_nul ? needed : needed - 1;
  return TRUE;
}

std::string HostName() {
  utsname names{};
  if (uname(&names) != 0) return "LOCALHOST";
  std::string name = names.nodename;
  name = name.substr(0, name.find('.'));
  return name.empty() ? "LOCALHOST" : name;
}

}  // namespace

std::u16string CurrentUserName() {
  uid_t uid = EffectiveUser();
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> scratch(4096);
  if (getpwuid_r(uid, &entry, scratch.data(), scratch.size(), &found) == 0 && found)
    return FromUtf8(found->pw_name);
  return FromUtf8("uid" + std::to_string(uid));
}

}  // namespace plat

// The size counts the NUL on success, as the real function does.
extern "C" BOOL GetUserNameW(LPWSTR buffer, LPDWORD size) {
  return plat::CopyName(plat::CurrentUserName(), buffer, size, ERROR_INSUFFICIENT_BUFFER, true);
}

// The NetBIOS form of the host name: its first label in upper case, at most
// MAX_COMPUTERNAME_LENGTH characters. The size excludes the NUL on success.
extern "C" BOOL GetComputerNameW(LPWSTR buffer, LPDWORD size) {
  std::string name = plat::HostName().substr(0, MAX_COMPUTERNAME_LENGTH);
  for (auto& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return plat::CopyName(plat::FromUtf8(name), buffer, size, ERROR_BUFFER_OVERFLOW, false);
}
