// The 8-bit forms of the file and temp-file functions: names go through the
// ANSI code page onto the wide forms, answers come back the same way.
#include <string>

#include <plat/codepage.h>
#include <plat/error.h>
#include <plat/kernel_ansi.h>

namespace {

// The wide form of an 8-bit name; false (ERROR_INVALID_PARAMETER) for null or
// a name the code page cannot convert.
bool Widen(LPCSTR text, std::u16string* out) {
  if (text == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // A length of -1 makes the count include the terminator: "abc" gives 4, and pop_back below
  // leaves the 3 characters. An empty name gives 1, so it passes as an empty string and is not
  // refused here.
  const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (length <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  out->resize(size_t(length));
  MultiByteToWideChar(CP_ACP, 0, text, -1, out->data(), length);
  out->pop_back();
  return true;
}

// Answers an empty string both for a failed conversion and for empty text; the callers take either
// as failure.
std::string Narrow(LPCWSTR text) {
  const int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string out(size_t(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), length, nullptr, nullptr);
  out.pop_back();
  return out;
}

}  // namespace

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                   DWORD flags, HANDLE template_file) {
  std::u16string wide;
  if (!Widen(name, &wide)) return INVALID_HANDLE_VALUE;
  return CreateFileW(wide.c_str(), access, share, security, disposition, flags, template_file);
}

BOOL DeleteFileA(LPCSTR name) {
  std::u16string wide;
  return Widen(name, &wide) ? DeleteFileW(wide.c_str()) : FALSE;
}

DWORD GetTempPathA(DWORD capacity, LPSTR buffer) {
  WCHAR wide[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, wide);
  // A length above MAX_PATH is the size needed, with the buffer untouched, so `wide` must not be
  // read then.
  if (length == 0 || length > MAX_PATH) return 0;
  const std::string path = Narrow(wide);
  if (path.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Sizes are counted in bytes after the conversion. The size needed includes the terminator, the
  // length on success does not: a path of 7 bytes answers 8 for a capacity of 7, and 7 for a
  // capacity of 8.
  if (buffer == nullptr || capacity < path.size() + 1) return DWORD(path.size() + 1);
  path.copy(buffer, path.size());
  buffer[path.size()] = '\0';
  return DWORD(path.size());
}

UINT GetTempFileNameA(LPCSTR path, LPCSTR prefix, UINT unique, LPSTR buffer) {
  std::u16string wide_path, wide_prefix;
  if (!Widen(path, &wide_path) || !Widen(prefix, &wide_prefix) || buffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WCHAR name[MAX_PATH];
  const UINT result = GetTempFileNameW(wide_path.c_str(), wide_prefix.c_str(), unique, name);
  if (result == 0) return 0;
  const std::string narrow = Narrow(name);
  // The function takes no capacity, so the name must fit MAX_PATH bytes with its terminator: 259
  // bytes pass, 260 do not. A wide name that fitted can still grow past that in a multi-byte code
  // page.
  if (narrow.empty() || narrow.size() >= MAX_PATH) {
    // With `unique` 0 the wide form has already created the file; it is removed because the caller
    // never learns its name.
    if (unique == 0) DeleteFileW(name);
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  narrow.copy(buffer, narrow.size());
  buffer[narrow.size()] = '\0';
  return result;
}
