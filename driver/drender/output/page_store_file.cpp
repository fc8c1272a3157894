// File stores: the bytes of a store in a temporary file "qz%06x.tmp" in the
// user's own temporary folder (per user, owner only), the number being the
// spool job identifier's low 24 bits. The file is always created new: an
// existing file of that name is never opened (it may belong to another job or
// have been placed there); the next number is tried instead. The file exists
// exactly while its store lives.
#include <algorithm>
#include <cstdio>

#include <plat/error.h>
#include <plat/kernel.h>

#include "output/page_store_internal.h"

namespace {

constexpr DWORD kNumberMask = 0xFFFFFF;
// How many names are tried when the first ones exist already.
constexpr DWORD kNameAttempts = 64;

bool SeekStore(PageDataStore* store, DWORD offset) {
  LARGE_INTEGER distance{};
  distance.QuadPart = offset;
  return SetFilePointerEx(store->hFile, distance, nullptr, FILE_BEGIN) != FALSE;
}

}  // namespace

int BuildTempPageFileName(DWORD number, WCHAR path[MAX_PATH]) {
  WCHAR folder[MAX_PATH] = {};
  const DWORD length = GetTempPathW(MAX_PATH, folder);
  if (length == 0 || length > PAGE_STORE_MAX_DIR) return 0;
  char name[16];
  std::snprintf(name, sizeof name, "qz%06x.tmp", unsigned(number & kNumberMask));
  DWORD at = 0;
  for (; at < length; ++at) path[at] = folder[at];
  for (const char* c = name; *c; ++c) path[at++] = WCHAR(*c);
  path[at] = 0;
  return 1;
}

int OpenTempPageFile(PageDataStore* store, DWORD number) {
  for (DWORD attempt = 0; attempt < kNameAttempts; ++attempt) {
    if (!BuildTempPageFileName(number + attempt, store->szPath)) return 0;
    HANDLE file = CreateFileW(store->szPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      store->hFile = file;
      return 1;
    }
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  store->szPath[0] = 0;
  return 0;
}

// A file that ends before `offset` has lost bytes the store still counts:
// writing there would fill the gap with zeros that read back as data.
static bool FileReaches(PageDataStore* store, DWORD offset) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(store->hFile, &size)) return false;
  if (size.QuadPart >= LONGLONG(offset)) return true;
  SetLastError(ERROR_HANDLE_EOF);
  return false;
}

int WriteFileStore(PageDataStore* store, DWORD offset, const BYTE* bytes, DWORD length) {
  if (store->hFile == nullptr || !FileReaches(store, offset) || !SeekStore(store, offset)) return 0;
  while (length > 0) {
    DWORD written = 0;
    if (!WriteFile(store->hFile, bytes, length, &written, nullptr) || written == 0) return 0;
    bytes += written;
    length -= written;
  }
  return 1;
}

int ReadFileStore(PageDataStore* store, DWORD offset, BYTE* buffer, DWORD wanted, DWORD* count) {
  if (store->hFile == nullptr || !SeekStore(store, offset)) return 0;
  wanted = std::min(wanted, store->dwLength - offset);
  DWORD total = 0;
  while (total < wanted) {
    DWORD got = 0;
    if (!ReadFile(store->hFile, buffer + total, wanted - total, &got, nullptr)) return 0;
    if (got == 0) break;
    total += got;
  }
  *count = total;
  // The file ends before bytes the store holds: they are lost.
  if (total < wanted) {
    SetLastError(ERROR_HANDLE_EOF);
    return 0;
  }
  return 1;
}

void TruncateFileStore(PageDataStore* store) {
  if (store->hFile != nullptr && SeekStore(store, 0)) SetEndOfFile(store->hFile);
}

void CloseFileStore(PageDataStore* store) {
  if (store->hFile != nullptr) CloseHandle(store->hFile);
  store->hFile = nullptr;
  if (store->szPath[0] != 0) DeleteFileW(store->szPath);
  store->szPath[0] = 0;
}
