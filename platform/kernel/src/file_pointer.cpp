// The file pointer, the size and the times of open files: SetFilePointer(Ex),
// GetFileSize(Ex), GetFileTime and SetEndOfFile.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <plat/error.h>
#include <plat/host_error.h>
#include <plat/kernel.h>

#include "file_object.h"

namespace {

BOOL Refuse(DWORD code) {
  SetLastError(code);
  return FALSE;
}

BOOL MovePointer(plat::FileObject& file, LONGLONG distance, DWORD method, LONGLONG& position) {
  LONGLONG base = 0;
  if (method == FILE_CURRENT) {
    base = lseek(file.fd, 0, SEEK_CUR);
  } else if (method == FILE_END) {
    struct stat info {};
    if (fstat(file.fd, &info) != 0) return plat::FailWithErrno(errno);
    base = info.st_size;
  } else if (method != FILE_BEGIN) {
    return Refuse(ERROR_INVALID_PARAMETER);
  }
  if (base < 0) return plat::FailWithErrno(errno);
  if (__builtin_add_overflow(base, distance, &position)) return Refuse(ERROR_INVALID_PARAMETER);
  if (position < 0) return Refuse(ERROR_NEGATIVE_SEEK);
  if (lseek(file.fd, position, SEEK_SET) < 0) return plat::FailWithErrno(errno);
  return TRUE;
}

BOOL FileSize(HANDLE handle, LONGLONG& size) {
  return plat::WithFile(handle, [&](plat::FileObject& file) -> BOOL {
    struct stat info {};
    if (fstat(file.fd, &info) != 0) return plat::FailWithErrno(errno);
    size = info.st_size;
    return TRUE;
  });
}

}  // namespace

extern "C" BOOL SetFilePointerEx(HANDLE handle, LARGE_INTEGER distance, PLARGE_INTEGER new_position,
                                 DWORD method) {
  return plat::WithFile(handle, [&](plat::FileObject& file) -> BOOL {
    LONGLONG position = 0;
    if (!MovePointer(file, distance.QuadPart, method, position)) return FALSE;
    if (new_position) new_position->QuadPart = position;
    return TRUE;
  });
}

// Without `distance_high` the distance is a signed 32-bit value and the new
// position must fit in 32 bits; with it, the two halves form a 64-bit distance
// and the high half of the result is returned through it. A result of
// INVALID_SET_FILE_POINTER is an error only when the last error is not 0.
extern "C" DWORD SetFilePointer(HANDLE handle, LONG distance, PLONG distance_high, DWORD method) {
  LONGLONG position = 0;
  const BOOL moved = plat::WithFile(handle, [&](plat::FileObject& file) -> BOOL {
    if (distance_high == nullptr) {
      const LONGLONG before = lseek(file.fd, 0, SEEK_CUR);
      if (!MovePointer(file, distance, method, position)) return FALSE;
      if (position > 0xFFFFFFFFll) {
        lseek(file.fd, before, SEEK_SET);
        return Refuse(ERROR_INVALID_PARAMETER);
      }
      return TRUE;
    }
    const LONGLONG wide = static_cast<LONGLONG>((static_cast<ULONGLONG>(static_cast<DWORD>(*distance_high)) << 32) |
                                                static_cast<DWORD>(distance));
    return MovePointer(file, wide, method, position);
  });
  if (!moved) return INVALID_SET_FILE_POINTER;
  if (distance_high) *distance_high = static_cast<LONG>(static_cast<ULONGLONG>(position) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(position);
}

extern "C" BOOL GetFileSizeEx(HANDLE handle, PLARGE_INTEGER size) {
  if (size == nullptr) return Refuse(ERROR_INVALID_PARAMETER);
  LONGLONG bytes = 0;
  if (!FileSize(handle, bytes)) return FALSE;
  size->QuadPart = bytes;
  return TRUE;
}

// The creation time is the host's change time, as FindFirstFileW reports it.
extern "C" BOOL GetFileTime(HANDLE handle, LPFILETIME creation, LPFILETIME access, LPFILETIME write) {
  return plat::WithFile(handle, [&](plat::FileObject& file) -> BOOL {
    struct stat info {};
    if (fstat(file.fd, &info) != 0) return plat::FailWithErrno(errno);
    if (creation) *creation = plat::FileTimeOf(info.st_ctim);
    if (access) *access = plat::FileTimeOf(info.st_atim);
    if (write) *write = plat::FileTimeOf(info.st_mtim);
    return TRUE;
  });
}

// INVALID_FILE_SIZE is an error only when the last error is not 0.
extern "C" DWORD GetFileSize(HANDLE handle, LPDWORD size_high) {
  LONGLONG bytes = 0;
  if (!FileSize(handle, bytes)) return INVALID_FILE_SIZE;
  if (size_high) *size_high = static_cast<DWORD>(static_cast<ULONGLONG>(bytes) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(bytes);
}

extern "C" BOOL SetEndOfFile(HANDLE handle) {
  return plat::WithFile(handle, [](plat::FileObject& file) -> BOOL {
    if (!file.writable) return Refuse(ERROR_ACCESS_DENIED);
    const off_t position = lseek(file.fd, 0, SEEK_CUR);
    if (position < 0 || ftruncate(file.fd, position) != 0) return plat::FailWithErrno(errno);
    return TRUE;
  });
}
