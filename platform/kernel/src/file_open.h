// Opening host files with the platform's dispositions and safety rules; used
// by CreateFileW and by the copy functions.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>

#include <plat/types.h>

namespace plat {

struct OpenRequest {
  bool read = false;
  bool write = false;
  DWORD disposition = 0;  // CREATE_NEW ... TRUNCATE_EXISTING
  mode_t mode = 0666;     // for a new file, before the umask
};

// The descriptor of the opened file, or -1 with the last error set. `existed`
// tells whether a file of that name was there before. A file the call may
// create, truncate or write is never reached through a symbolic link that
// another user owns, and a directory is refused as on the platform. `info`,
// when given, receives the status of the opened file.
int OpenHostFile(const std::filesystem::path& host, const OpenRequest& request, bool& existed,
                 struct stat* info = nullptr);

// The error of a failed host call on `host`: a missing file whose folder is
// missing too is ERROR_PATH_NOT_FOUND, as on the platform.
DWORD PathError(const std::filesystem::path& host, int host_errno);

}  // namespace plat
