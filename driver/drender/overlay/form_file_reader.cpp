// Reading overlay form files: the header checks and the body copy.
#include <algorithm>
#include <cstring>
#include <memory>

#include <plat/error.h>
#include <plat/kernel.h>
#include <vx/disk_file.h>

#include "overlay/form_file.h"

namespace {

// Reads a form file in two steps, each opening it by path: OpenFormFile validates and returns the
// header, and LoadFormBody uses the size stated there to find the body and copy it into a store.
// FileCloser closes the handle on every return path. ReadFully gathers partial reads, so both
// steps can treat a short count as a truncated file.
struct FileCloser {
  HANDLE file;
  ~FileCloser() {
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
};

// Low byte first, whatever the host's byte order: 0x60 0x00 gives 96.
WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }


}  // namespace

int ReadFully(HANDLE file, void* buffer, DWORD wanted, DWORD* count) {
  BYTE* out = static_cast<BYTE*>(buffer);
  DWORD total = 0;
  while (total < wanted) {
    DWORD got = 0;
    if (!ReadFile(file, out + total, wanted - total, &got, nullptr)) return 0;
    // End of file is not a failure here: the result is still 1 with a smaller total, so callers
    // must compare the count themselves.
    if (got == 0) break;
    total += got;
  }
  *count = total;
  return 1;
}

HANDLE OpenFormFileForReading(LPCWSTR path) {
  if (path == nullptr || path[0] == 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // A regular file on disk only: no named pipe, device or folder.
  return vx::OpenDiskFileForReading(path);
}

bool IsKnownFormHeader(const BYTE* first8) {
  if (std::memcmp(first8, kFormFileMagic, sizeof kFormFileMagic) != 0) return false;
  const WORD version = Word(first8 + 4), size = Word(first8 + 6);
  // Version and size are accepted only as pairs, so the size OpenFormFile takes from the file is
  // 96 or 224 and fits the caller's array.
  return (version == 1 && size == kFormFileHeaderSizeV1) || (version == kFormFileVersion && size == kFormFileHeaderSize);
}

int OpenFormFile(LPCWSTR path, BYTE header[kFormFileHeaderSize]) {
  FileCloser file{OpenFormFileForReading(path)};
  if (file.file == INVALID_HANDLE_VALUE) return 0;
  BYTE first[8] = {};
  DWORD got = 0;
  if (!ReadFully(file.file, first, sizeof first, &got) || got != sizeof first || !IsKnownFormHeader(first)) return 0;
  // 88 bytes for a version 1 header, 216 for version 2.
  const DWORD rest = Word(first + 6) - sizeof first;
  std::memcpy(header, first, sizeof first);
  return ReadFully(file.file, header + sizeof first, rest, &got) && got == rest;
}

int LoadFormBody(LPCWSTR path, WORD header_size, PageDataStore* store) {
  if (store == nullptr) return 0;
  FileCloser file{OpenFormFileForReading(path)};
  if (file.file == INVALID_HANDLE_VALUE) return 0;
  LARGE_INTEGER size{};
  // A file that is all header is refused too, so the body computed below is at least one byte.
  if (!GetFileSizeEx(file.file, &size) || size.QuadPart <= header_size) return 0;
  const ULONGLONG body = static_cast<ULONGLONG>(size.QuadPart) - header_size;
  if (body > kFormBodyLimit) return 0;
  if (SetFilePointer(file.file, header_size, nullptr, FILE_BEGIN) != header_size) return 0;
  std::unique_ptr<BYTE[]> piece(new BYTE[kFormPiece]);
  DWORD stored = 0;
  while (stored < body) {
    const DWORD wanted = static_cast<DWORD>(std::min<ULONGLONG>(kFormPiece, body - stored));
    DWORD got = 0;
    // A short read means the file shrank after its size was taken; pieces stored before that
    // remain in the store.
    if (!ReadFully(file.file, piece.get(), wanted, &got) || got != wanted) return 0;
    if (!WriteDataStore(store, stored, piece.get(), got)) return 0;
    stored += got;
  }
  return 1;
}

void ReleaseFormFile(PDEV* pdev) {
  if (pdev->hFormFile != nullptr && pdev->hFormFile != INVALID_HANDLE_VALUE) CloseHandle(pdev->hFormFile);
  // Marks the handle as gone, so a second call closes nothing.
  pdev->hFormFile = INVALID_HANDLE_VALUE;
}
