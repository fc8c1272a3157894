// CopyFileW and MoveFileW. A copy is made with the rules of CreateFileW (no
// write through another user's link) and keeps the source's permissions; a
// move never replaces an existing file, and between file systems it is a copy
// followed by the removal of the source.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <plat/error.h>
#include <plat/host_error.h>
#include <plat/kernel.h>

#include "file_open.h"

namespace {

namespace fs = std::filesystem;

BOOL Refuse(DWORD code) {
  SetLastError(code);
  return FALSE;
}

BOOL CopyBytes(int from, int to) {
  char block[64 * 1024];
  for (;;) {
    const ssize_t got = read(from, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return plat::FailWithErrno(errno);
    if (got == 0) return TRUE;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(to, block + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return plat::FailWithErrno(errno);
      done += put;
    }
  }
}

BOOL CopyHostFile(const fs::path& source, const fs::path& target, bool fail_if_exists) {
  bool existed = false;
  plat::OpenRequest read_request;
  read_request.read = true;
  read_request.disposition = OPEN_EXISTING;
  const int from = plat::OpenHostFile(source, read_request, existed);
  if (from < 0) return FALSE;
  struct stat info {};
  fstat(from, &info);
  plat::OpenRequest write_request;
  write_request.write = true;
  write_request.disposition = fail_if_exists ? CREATE_NEW : CREATE_ALWAYS;
  write_request.mode = info.st_mode & 0777;
  const int to = plat::OpenHostFile(target, write_request, existed);
  if (to < 0) {
    close(from);
    return FALSE;
  }
  BOOL copied = CopyBytes(from, to);
  const DWORD error = GetLastError();
  close(from);
  if (close(to) != 0 && copied) copied = plat::FailWithErrno(errno);
  if (!copied) {
    unlink(target.c_str());  // no half copy is left behind
    SetLastError(error);
  }
  return copied;
}

// 0 when renamed, else the errno; EEXIST when `target` exists. File systems
// without the no-replace rename get a check before a plain rename.
int RenameNoReplace(const fs::path& source, const fs::path& target) {
  if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  struct stat info {};
  if (lstat(target.c_str(), &info) == 0) return EEXIST;
  return rename(source.c_str(), target.c_str()) == 0 ? 0 : errno;
}

}  // namespace

extern "C" BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL fail_if_exists) {
  const auto source = plat::HostPath(from);
  const auto target = plat::HostPath(to);
  if (source.empty() || target.empty()) return Refuse(ERROR_PATH_NOT_FOUND);
  return CopyHostFile(source, target, fail_if_exists != FALSE);
}

extern "C" BOOL MoveFileW(LPCWSTR from, LPCWSTR to) {
  const auto source = plat::HostPath(from);
  const auto target = plat::HostPath(to);
  if (source.empty() || target.empty()) return Refuse(ERROR_PATH_NOT_FOUND);
  const int renamed = RenameNoReplace(source, target);
  if (renamed == 0) return TRUE;
  if (renamed == EEXIST) return Refuse(ERROR_ALREADY_EXISTS);
  if (renamed != EXDEV) return Refuse(plat::PathError(source, renamed));
  struct stat info {};
  if (lstat(source.c_str(), &info) != 0) return Refuse(plat::PathError(source, errno));
  if (!S_ISREG(info.st_mode)) return Refuse(ERROR_ACCESS_DENIED);
  if (!CopyHostFile(source, target, true)) {
    return GetLastError() == ERROR_FILE_EXISTS ? Refuse(ERROR_ALREADY_EXISTS) : FALSE;
  }
  if (unlink(source.c_str()) != 0) return plat::FailWithErrno(errno);
  return TRUE;
}
