// LockFile and UnlockFile: advisory byte-range locks held by the open file
// behind a handle (the host's open file description locks), so that two
// handles conflict even within one process, and the host drops a handle's
// locks when it is closed or its process ends, killed or not.
#include <fcntl.h>

#include <cerrno>
#include <cstdint>
#include <limits>

#include <plat/error.h>
#include <plat/host_error.h>
#include <plat/kernel.h>

#include "file_object.h"

namespace {

BOOL Refuse(DWORD code) {
  SetLastError(code);
  return FALSE;
}

BOOL SetRange(HANDLE handle, short type, DWORD offset_low, DWORD offset_high, DWORD length_low, DWORD length_high) {
  constexpr std::uint64_t kLargest = std::numeric_limits<off_t>::max();
  const std::uint64_t offset = std::uint64_t(offset_high) << 32 | offset_low;
  const std::uint64_t length = std::uint64_t(length_high) << 32 | length_low;
  if (length == 0 || offset > kLargest || length > kLargest - offset) return Refuse(ERROR_INVALID_PARAMETER);
  return plat::WithFile(handle, [&](plat::FileObject& file) -> BOOL {
    if (type == F_WRLCK && !file.writable) return Refuse(ERROR_ACCESS_DENIED);
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = off_t(offset);
    range.l_len = off_t(length);
    if (fcntl(file.fd, F_OFD_SETLK, &range) == 0) return TRUE;
    if (errno == EAGAIN || errno == EACCES) return Refuse(ERROR_LOCK_VIOLATION);
    return plat::FailWithErrno(errno);
  });
}

}  // namespace

extern "C" BOOL LockFile(HANDLE file, DWORD offset_low, DWORD offset_high, DWORD length_low, DWORD length_high) {
  return SetRange(file, F_WRLCK, offset_low, offset_high, length_low, length_high);
}

extern "C" BOOL UnlockFile(HANDLE file, DWORD offset_low, DWORD offset_high, DWORD length_low, DWORD length_high) {
  return SetRange(file, F_UNLCK, offset_low, offset_high, length_low, length_high);
}
