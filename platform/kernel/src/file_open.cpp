// Opening host files: the dispositions, the symbolic-link rule and the errors.
#include "file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <plat/error.h>
#include <plat/host_error.h>
#include <plat/kernel.h>

namespace plat {
namespace {

namespace fs = std::filesystem;

int Fail(DWORD code) {
  SetLastError(code);
  return -1;
}

// A symbolic link may be followed for writing only when the caller (or the
// administrator) made it; one planted by another user is refused.
bool TrustedLink(const fs::path& host) {
  struct stat link {};
  if (lstat(host.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return false;
  return link.st_uid == geteuid() || link.st_uid == 0;
}

int OpenExisting(const fs::path& host, int flags, bool guarded) {
  int fd = open(host.c_str(), flags | (guarded ? O_NOFOLLOW : 0));
  if (fd < 0 && guarded && errno == ELOOP) {
    if (!TrustedLink(host)) return Fail(ERROR_ACCESS_DENIED);
    fd = open(host.c_str(), flags);
  }
  return fd >= 0 ? fd : Fail(PathError(host, errno));
}

int OpenOrCreate(const fs::path& host, int flags, mode_t mode, bool truncate, bool& existed) {
  // Exclusive creation first, so that a file made here never follows a link;
  // when the name exists, open it instead. Retry if it vanishes in between.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = open(host.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return Fail(PathError(host, errno));
    const int existing = OpenExisting(host, flags | (truncate ? O_TRUNC : 0), true);
    if (existing >= 0) {
      existed = true;
      return existing;
    }
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return -1;
  }
  return Fail(ERROR_ACCESS_DENIED);
}

int OpenByDisposition(const fs::path& host, const OpenRequest& request, bool& existed) {
  const int access = request.read && request.write ? O_RDWR : request.write ? O_WRONLY : O_RDONLY;
  // O_NONBLOCK only for the open itself: a named pipe planted where a file is
  // expected must not hang the caller (it is cleared again afterwards).
  const int flags = access | O_CLOEXEC | O_NONBLOCK;
  const bool guarded = request.write;
  switch (request.disposition) {
    case OPEN_EXISTING:
      existed = true;
      return OpenExisting(host, flags, guarded);
    case TRUNCATE_EXISTING:
      if (!request.write) return Fail(ERROR_INVALID_PARAMETER);
      existed = true;
      return OpenExisting(host, flags | O_TRUNC, true);
    case CREATE_NEW: {
      const int fd = open(host.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW, request.mode);
      return fd >= 0 ? fd : Fail(PathError(host, errno));
    }
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
      return OpenOrCreate(host, flags, request.mode, request.disposition == CREATE_ALWAYS, existed);
    default:
      return Fail(ERROR_INVALID_PARAMETER);
  }
}

}  // namespace

DWORD PathError(const fs::path& host, int host_errno) {
  if (host_errno == ENOENT) {
    struct stat folder {};
    const fs::path parent = host.parent_path().empty() ? fs::path(".") : host.parent_path();
    if (stat(parent.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return ERROR_PATH_NOT_FOUND;
  }
  return ErrorFromErrno(host_errno);
}

int OpenHostFile(const fs::path& host, const OpenRequest& request, bool& existed, struct stat* info_out) {
  existed = false;
  if (host.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  const int fd = OpenByDisposition(host, request, existed);
  if (fd < 0) return -1;
  struct stat own {};
  struct stat& info = info_out != nullptr ? *info_out : own;
  const int status = fcntl(fd, F_GETFL);
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || status < 0 ||
      fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    close(fd);
    return Fail(ERROR_ACCESS_DENIED);
  }
  return fd;
}

}  // namespace plat
