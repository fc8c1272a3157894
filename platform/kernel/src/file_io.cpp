// ReadFile, WriteFile and FlushFileBuffers: synchronous transfers only; an
// OVERLAPPED request is refused.
#include <unistd.h>

#include <cerrno>

#include <plat/error.h>
#include <plat/host_error.h>
#include <plat/kernel.h>

#include "file_object.h"

namespace {

// Moves bytes between a caller's buffer and the host descriptor behind a handle. The work runs
// inside WithFile, which holds the file's lock for the whole transfer, so two calls on one handle
// never interleave. The access recorded at opening is checked before the descriptor is touched.
// Failures set the last error and return FALSE.
BOOL Refuse(DWORD code) {
  SetLastError(code);
  return FALSE;
}

}  // namespace

extern "C" BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD to_read, LPDWORD read_count,
                         LPOVERLAPPED overlapped) {
  // Cleared before any check, so a refused call reports 0 bytes and not a stale count.
  if (read_count) *read_count = 0;
  if (overlapped != nullptr || (buffer == nullptr && to_read != 0)) return Refuse(ERROR_INVALID_PARAMETER);
  return plat::WithFile(handle, [&](plat::FileObject& file) -> BOOL {
    if (!file.readable) return Refuse(ERROR_ACCESS_DENIED);
    auto* out = static_cast<unsigned char*>(buffer);
    DWORD done = 0;
    while (done < to_read) {  // a short read means the end of the file
      const ssize_t got = read(file.fd, out + done, to_read - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return plat::FailWithErrno(errno);
      // End of file is a success: asking for 100 bytes with 10 left reads 10, then 0, and returns
      // TRUE with a count of 10.
      if (got == 0) break;
      done += static_cast<DWORD>(got);
    }
    if (read_count) *read_count = done;
    return TRUE;
  });
}

extern "C" BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD to_write, LPDWORD written,
                          LPOVERLAPPED overlapped) {
  if (written) *written = 0;
  if (overlapped != nullptr || (buffer == nullptr && to_write != 0)) return Refuse(ERROR_INVALID_PARAMETER);
  return plat::WithFile(handle, [&](plat::FileObject& file) -> BOOL {
    if (!file.writable) return Refuse(ERROR_ACCESS_DENIED);
    const auto* in = static_cast<const unsigned char*>(buffer);
    DWORD done = 0;
    while (done < to_write) {
      const ssize_t put = write(file.fd, in + done, to_write - done);
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) {
        // Earlier rounds have already reached the file, so the count reports them although the
        // call fails.
        if (written) *written = done;
        return plat::FailWithErrno(errno);
      }
      done += static_cast<DWORD>(put);
    }
    if (written) *written = done;
    return TRUE;
  });
}

extern "C" BOOL FlushFileBuffers(HANDLE handle) {
  return plat::WithFile(handle, [](plat::FileObject& file) -> BOOL {
    if (!file.writable) return Refuse(ERROR_ACCESS_DENIED);
    return fsync(file.fd) == 0 ? TRUE : plat::FailWithErrno(errno);
  });
}
