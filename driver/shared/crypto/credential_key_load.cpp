// Reading the credential key file: from a path, or from beside the module
// (found as the data files are).
#include <vx/credential_key_file.h>

#include <string>

#include <plat/error.h>
#include <plat/kernel.h>
#include <vx/vpd_version.h>

namespace vx {
namespace {

// A key file is a few kilobytes; anything far larger is not one.
constexpr LONGLONG kLargestKeyFile = 64 * 1024;

bool ReadWholeFile(LPCWSTR path, std::string& text) {
  const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart <= kLargestKeyFile;
  if (ok) {
    text.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    ok = text.empty() || (ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr) &&
                          read == text.size());
  }
  const DWORD error = ok ? ERROR_SUCCESS : (GetLastError() ? GetLastError() : ERROR_INVALID_DATA);
  CloseHandle(file);
  if (!ok) SetLastError(error);
  return ok;
}

}  // namespace

BOOL LoadCredentialKeys(LPCWSTR path) {
  std::string text;
  if (!path || !ReadWholeFile(path, text)) return FALSE;
  auto keys = ParseCredentialKeyFile(text);
  if (!keys) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  InstallCredentialKeys(std::move(*keys));
  return TRUE;
}

BOOL InitCredentialKeys(HMODULE module) {
  if (CredentialKeys()) return TRUE;
  WCHAR path[MAX_PATH];
  if (!VpdDataFilePath(module, kCredentialKeyFileName, path, MAX_PATH)) return FALSE;
  return LoadCredentialKeys(path);
}

}  // namespace vx
