// Opening, reading and closing a data file: a whole-file memory copy when it
// can be made, else reads through the file.
#include <vx/vpd_file.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "section_index.h"

namespace {

VpdFile* NewRecord() {
  auto* file = new (std::nothrow) VpdFile;
  if (file != nullptr) std::memset(file, 0, sizeof(*file));
  return file;
}

void CopyPath(VpdFile* file, LPCWSTR path) {
  size_t i = 0;
  for (; path[i] != 0 && i + 1 < MAX_PATH; ++i) file->szPath[i] = path[i];
  file->szPath[i] = 0;
}

// Reads the whole file into a buffer of `size` + 1 bytes; false when a read
// fails. What the file does not fill (all after a read of 0 bytes, when the
// file shrank) and the byte after it are zeroed.
bool ReadWhole(HANDLE handle, BYTE* buffer, DWORD size) {
  DWORD done = 0;
  while (done < size) {
    DWORD got = 0;
    if (!ReadFile(handle, buffer + done, size - done, &got, nullptr)) return false;
    if (got == 0) break;
    done += std::min(got, size - done);
  }
  std::memset(buffer + done, 0, size_t(size) - done + 1);
  return true;
}

// The file's size, cut to what a 32-bit offset reaches; 0 when unknown.
DWORD SizeOf(HANDLE handle) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle, &size) || size.QuadPart < 0) return 0;
  return size.QuadPart > LONGLONG(0xFFFFFFFFu) ? 0xFFFFFFFFu : static_cast<DWORD>(size.QuadPart);
}

void MakeCopy(VpdFile* file) {
  if (file->dwSize > kVpdMaxMemoryCopy) return;
  BYTE* buffer = new (std::nothrow) BYTE[size_t(file->dwSize) + 1];  // ReadWhole zeroes what it does not fill
  if (buffer == nullptr) return;
  if (!ReadWhole(file->hFile, buffer, file->dwSize)) {
    delete[] buffer;
    return;
  }
  file->pCopy = buffer;
}

DWORD ReadFromCopy(const VpdFile* file, void* destination, DWORD count, DWORD offset) {
  if (offset >= file->dwSize) return 0;
  DWORD n = std::min(count, file->dwSize - offset);
  std::memcpy(destination, file->pCopy + offset, n);
  return n;
}

DWORD ReadFromFile(const VpdFile* file, void* destination, DWORD count, DWORD offset) {
  if (file->hFile == nullptr) return 0;
  LARGE_INTEGER position{};
  position.QuadPart = offset;
  if (!SetFilePointerEx(file->hFile, position, nullptr, FILE_BEGIN)) return 0;
  DWORD done = 0;
  while (done < count) {
    DWORD got = 0;
    if (!ReadFile(file->hFile, static_cast<BYTE*>(destination) + done, count - done, &got, nullptr))
      return kVpdReadError;
    if (got == 0) break;
    done += std::min(got, count - done);
  }
  return done;
}

}  // namespace

VpdFile* VpdOpen(LPCWSTR path, DWORD mode) {
  if (path == nullptr) return nullptr;
  VpdFile* file = NewRecord();
  if (file == nullptr) return nullptr;
  CopyPath(file, path);
  file->hFile = CreateFileW(file->szPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file->hFile == INVALID_HANDLE_VALUE || file->hFile == nullptr) {
    delete file;
    return nullptr;
  }
  file->dwSize = SizeOf(file->hFile);
  if (mode == VPD_OPEN_WHOLE_FILE) MakeCopy(file);
  return file;
}

VpdFile* VpdOpenMemoryCopyForTest(const BYTE* bytes, DWORD size) {
  VpdFile* file = NewRecord();
  if (file == nullptr) return nullptr;
  file->pCopy = new (std::nothrow) BYTE[size + 1]();
  if (file->pCopy == nullptr) {
    delete file;
    return nullptr;
  }
  if (size > 0) std::memcpy(file->pCopy, bytes, size);
  file->dwSize = size;
  return file;
}

void VpdClose(VpdFile* file) {
  if (file == nullptr) return;
  if (file->hFile != nullptr) CloseHandle(file->hFile);
  delete[] file->pCopy;
  delete file->pSections;
  delete file;
}

DWORD VpdRead(VpdFile* file, void* destination, DWORD count, DWORD offset) {
  if (file == nullptr || destination == nullptr || count == 0) return 0;
  if (file->pCopy != nullptr) return ReadFromCopy(file, destination, count, offset);
  return ReadFromFile(file, destination, count, offset);
}
