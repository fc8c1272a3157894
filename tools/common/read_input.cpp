/*
 * Opens the named file, or takes descriptor 0 for "-", turns a directory away by its mode and
 * appends 64 KiB chunks until read returns 0.
 */
#include "read_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vxtool {
namespace {

bool ReadAll(int fd, std::string* bytes) {
  char chunk[65536];
  while (true) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n == 0) return true;
    if (n < 0) {
      // A signal before any data arrived is not a failure, so the read is repeated.
      if (errno == EINTR) continue;
      return false;
    }
    bytes->append(chunk, size_t(n));
  }
}

}  // namespace

bool ReadInput(const std::string& path, std::string* bytes, std::string* error) {
  bytes->clear();
  const bool standard_input = path == "-";
  const std::string name = standard_input ? "standard input" : path;
  const int fd = standard_input ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  bool ok = fd >= 0 && fstat(fd, &info) == 0;
  if (ok && S_ISDIR(info.st_mode)) {
    *error = name + ": is a directory";
    if (!standard_input) close(fd);
    return false;
  }
  ok = ok && ReadAll(fd, bytes);
  // Must come before close, which may overwrite errno.
  if (!ok) *error = name + ": " + std::strerror(errno);
  if (fd >= 0 && !standard_input) close(fd);
  return ok;
}

}  // namespace vxtool
