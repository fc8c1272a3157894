// OpenUserRegKey and OpenJobUserRegKey: the per-user key of the renderer,
// under HKEY_USERS\<SID of the thread's or else the process's token user>,
// or HKEY_CURRENT_USER when no token or SID can be had.
#include <string>

#include <vx/user_hive.h>

namespace {

const HANDLE kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
const HANDLE kCurrentThread = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));

// The token the calling thread acts with, or null.
HANDLE OpenCallerToken() {
  HANDLE token = nullptr;
  if (OpenThreadToken(kCurrentThread, TOKEN_QUERY, FALSE, &token)) return token;
  if (GetLastError() == ERROR_NO_TOKEN && OpenProcessToken(kCurrentProcess, TOKEN_QUERY, &token)) return token;
  return nullptr;
}

// The SID text of the caller's token user; empty when there is none.
std::u16string CallerSidText() {
  HANDLE token = OpenCallerToken();
  if (!token) return {};
  DWORD chars = 0;
  std::u16string text;
  if (GetTokenSidString(token, nullptr, &chars) == ERROR_INSUFFICIENT_BUFFER) {
    text.resize(chars);
    if (GetTokenSidString(token, text.data(), &chars) == ERROR_SUCCESS)
      text.resize(chars - 1);
    else
      text.clear();
  }
  CloseHandle(token);
  return text;
}

}  // namespace

LONG OpenUserRegKey(LPCWSTR reserved, BOOL create, LPCWSTR path, PHKEY key) {
  if (!key) return ERROR_INVALID_PARAMETER;
  const std::u16string sub = path ? path : u"";
  HKEY root = HKEY_CURRENT_USER;
  std::u16string full = sub;
  std::u16string sid = CallerSidText();
  if (!sid.empty()) {
    root = HKEY_USERS;
    full = sub.empty() ? sid : sid + u"\\" + sub;
  }
  if (create)
    return RegCreateKeyExW(root, full.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, key,
                           nullptr);
  return RegOpenKeyExW(root, full.c_str(), 0, KEY_ALL_ACCESS, key);
}

LONG OpenJobUserRegKey(HANDLE printer, DWORD job_id, BOOL create, LPCWSTR path, PHKEY key) {
  return OpenUserRegKey(nullptr, create, path, key);
}
