// Settings files: UTF-8 with a byte-order mark on disk. Files come from users
// and other tools, so the reader opens only a regular file, takes its size in
// 64 bits, refuses one
// above 16 MiB before reading it and fails when the file shrinks while it is
// read. The writer sizes its UTF-8 buffer by the conversion's own size query
// (a character from U+0800 up takes three bytes for one UTF-16 unit) and
// converts before it creates the file, so a failure leaves the old file.
#include <plat/codepage.h>
#include <plat/error.h>
#include <plat/kernel.h>
#include <plat/memory.h>
#include <vx/disk_file.h>

#include <dproc/setting_file.h>

namespace vx::dproc {
namespace {

constexpr BYTE kUtf8Mark[3] = {0xEF, 0xBB, 0xBF};

// Frees a process-heap block, keeping the last error.
void FreeBlock(LPVOID block) {
  if (block == nullptr) return;
  const DWORD error = GetLastError();
  HeapFree(GetProcessHeap(), 0, block);
  SetLastError(error);
}

void CloseKeepingError(HANDLE file) {
  const DWORD error = GetLastError();
  CloseHandle(file);
  SetLastError(error);
}

LPVOID HeapBlock(SIZE_T bytes) {
  LPVOID block = HeapAlloc(GetProcessHeap(), 0, bytes);
  if (block == nullptr) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return block;
}

// The whole file into a new block; its length in *size.
BYTE* ReadWholeFile(LPCWSTR path, DWORD* size) {
  HANDLE file = OpenDiskFileForReading(path);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  LARGE_INTEGER length{};
  if (!GetFileSizeEx(file, &length)) {
    CloseKeepingError(file);
    return nullptr;
  }
  if (length.QuadPart < 0 || static_cast<ULONGLONG>(length.QuadPart) > kSettingFileMaxBytes) {
    CloseHandle(file);
    SetLastError(ERROR_FILE_TOO_LARGE);
    return nullptr;
  }
  const DWORD total = static_cast<DWORD>(length.QuadPart);
  auto* bytes = static_cast<BYTE*>(HeapBlock(SIZE_T(total) + 1));
  if (bytes == nullptr) {
    CloseKeepingError(file);
    return nullptr;
  }
  DWORD done = 0;
  while (done < total) {
    DWORD got = 0;
    const BOOL read = ReadFile(file, bytes + done, total - done, &got, nullptr);
    if (!read || got == 0) {
      if (read) SetLastError(ERROR_HANDLE_EOF);  // the file shrank since its size was taken
      CloseKeepingError(file);
      FreeBlock(bytes);
      return nullptr;
    }
    done += got;
  }
  CloseHandle(file);
  *size = total;
  return bytes;
}

}  // namespace

BOOL WriteAllBytes(HANDLE file, const void* data, DWORD size) {
  const auto* at = static_cast<const BYTE*>(data);
  while (size != 0) {
    DWORD written = 0;
    if (!WriteFile(file, at, size, &written, nullptr)) return FALSE;
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return FALSE;
    }
    at += written;
    size -= written;
  }
  return TRUE;
}

SettingFile* SettingFile_Load(LPCWSTR path) {
  if (path == nullptr || path[0] == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  DWORD size = 0;
  BYTE* bytes = ReadWholeFile(path, &size);
  if (bytes == nullptr) return nullptr;
  DWORD skip = size > 2 && bytes[0] == kUtf8Mark[0] && bytes[1] == kUtf8Mark[1] && bytes[2] == kUtf8Mark[2] ? 3 : 0;
  // UTF-8 never takes fewer bytes than UTF-16 units, so size + 1 units hold it.
  auto* text = static_cast<LPWSTR>(HeapBlock((SIZE_T(size) + 1) * sizeof(WCHAR)));
  SettingFile* document = nullptr;
  if (text != nullptr) {
    const int units = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<LPCSTR>(bytes + skip),
                                          static_cast<int>(size - skip), text, static_cast<int>(size + 1));
    if (units > 0) {
      DWORD length = 0;
      while (length < DWORD(units) && text[length] != 0) ++length;
      document = SettingFile_Parse(text, length);
    }
  }
  FreeBlock(text);
  FreeBlock(bytes);
  return document;
}

BOOL SettingFile_Save(const SettingFile* document, LPCWSTR path) {
  if (document == nullptr || path == nullptr || path[0] == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD text_bytes = 0;
  LPWSTR text = SettingFile_ToText(document, &text_bytes);
  if (text == nullptr) return FALSE;
  const int units = static_cast<int>(text_bytes / sizeof(WCHAR));
  BOOL ok = FALSE;
  const int needed = WideCharToMultiByte(CP_UTF8, 0, text, units, nullptr, 0, nullptr, nullptr);
  auto* utf8 = needed > 0 ? static_cast<LPSTR>(HeapBlock(SIZE_T(needed))) : nullptr;
  if (utf8 != nullptr && WideCharToMultiByte(CP_UTF8, 0, text, units, utf8, needed, nullptr, nullptr) == needed) {
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      ok = WriteAllBytes(file, kUtf8Mark, sizeof kUtf8Mark) && WriteAllBytes(file, utf8, DWORD(needed));
      CloseKeepingError(file);
    }
  }
  FreeBlock(utf8);
  const DWORD error = GetLastError();
  GlobalFree(text);
  SetLastError(error);
  return ok;
}

}  // namespace vx::dproc
