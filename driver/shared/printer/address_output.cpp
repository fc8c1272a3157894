// The result convention of the address lookup and the system pieces its
// roads share.
#include "address_output.h"

#include <cstring>
#include <string>

#include <plat/codepage.h>
#include <plat/error.h>

namespace vx::address {
namespace {

// The caller's buffer cannot hold `needed` bytes: TRUE with the size needed.
BOOL TooSmall(DWORD needed, DWORD* size) {
  // TRUE alone does not mean the text was written; the last error tells the two cases apart.
  if (size != nullptr) *size = needed;
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return TRUE;
}

}  // namespace

BOOL PutWideAddress(LPCWSTR text, LPSTR out, DWORD capacity, DWORD* size) {
  if (text == nullptr || text[0] == 0) return FALSE;
  const UINT code_page = GetACP();
  const int needed = WideCharToMultiByte(code_page, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // The count includes the NUL because the length passed is -1, so 1 means an empty result and 0 a
  // failed conversion.
  if (needed <= 1) return FALSE;
  // An exact fit is enough: "abc" needs 4 bytes, so a capacity of 4 is filled and a capacity of 3
  // reports 4.
  if (out == nullptr || capacity < DWORD(needed)) return TooSmall(DWORD(needed), size);
  const int written = WideCharToMultiByte(code_page, 0, text, -1, out, int(capacity), nullptr, nullptr);
  if (written <= 0) return FALSE;
  if (size != nullptr) *size = DWORD(written);
  // Resets the last error, so an old ERROR_INSUFFICIENT_BUFFER is not mistaken for this call's
  // result.
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL PutHostText(LPCWSTR text, int length, LPSTR out, DWORD capacity, DWORD* size) {
  if (text == nullptr || length <= 0) return FALSE;
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return FALSE;
  // With an explicit length the count leaves out the NUL, hence the added byte. Five single-byte
  // characters need a capacity of 6 and then report a size of 5.
  if (out == nullptr || capacity < DWORD(bytes) + 1) return TooSmall(DWORD(bytes) + 1, size);
  // The conversion writes no NUL, so the zero fill is what terminates the text.
  std::memset(out, 0, capacity);
  if (WideCharToMultiByte(CP_ACP, 0, text, length, out, bytes, nullptr, nullptr) != bytes) {
    std::memset(out, 0, capacity);
    return FALSE;
  }
  if (size != nullptr) *size = DWORD(bytes);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

bool IsNtAtLeast(DWORD major) {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= major;
}

SystemLibrary::SystemLibrary(LPCWSTR file) {
  WCHAR folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  // On failure module_ stays null, which handle() passes on.
  if (length == 0 || length >= MAX_PATH) return;
  // The full path keeps the loader from picking up a module of the same name in another folder.
  const std::u16string path = std::u16string(folder, length) + u"\\" + file;
  module_ = LoadLibraryW(path.c_str());
}

SystemLibrary::~SystemLibrary() {
  if (module_ != nullptr) FreeLibrary(module_);
}

}  // namespace vx::address
