// An open file of the platform: the host descriptor behind a file HANDLE, and
// the one way the file functions reach it.
#pragma once

#include <sys/types.h>

#include <ctime>

#include <filesystem>
#include <mutex>

#include <plat/error.h>
#include <plat/handles.h>

namespace plat {

struct FileObject {
  std::mutex mutex;  // one call at a time on a handle, none after its close
  int fd = -1;       // -1 once closed
  bool readable = false;
  bool writable = false;
  bool delete_on_close = false;
  std::filesystem::path host;  // the name it was opened by
  dev_t device = 0;            // identity, so that delete-on-close removes
  ino_t inode = 0;             // this file and not one put in its place
};

extern const HandleKind kFileHandleKind;

// Runs `action(FileObject&)` on the open file of `handle` under its lock and
// returns its result; FALSE with ERROR_INVALID_HANDLE for anything that is not
// an open file handle.
template <class Action>
BOOL WithFile(HANDLE handle, Action&& action) {
  auto file = FindHandleAs<FileObject>(handle, kFileHandleKind);
  if (!file) return FALSE;
  std::lock_guard lock(file->mutex);
  if (file->fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return action(*file);
}

// A host time as a FILETIME: 100-nanosecond steps since 1601-01-01.
inline FILETIME FileTimeOf(const timespec& t) {
  const ULONGLONG steps = (static_cast<ULONGLONG>(t.tv_sec) + 11644473600ull) * 10000000ull + t.tv_nsec / 100;
  return FILETIME{static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32)};
}

}  // namespace plat
