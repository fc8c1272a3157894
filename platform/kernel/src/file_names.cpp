// Functions on file names: DeleteFileW, GetFileAttributesW, CreateDirectoryW.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <plat/config.h>
#include <plat/error.h>
#include <plat/kernel.h>
#include <plat/store.h>

#include "file_open.h"

namespace {

bool InsideRoot(const std::filesystem::path& host) {
  std::filesystem::path root = std::filesystem::absolute(plat::PlatformRoot()).lexically_normal();
  if (!root.has_filename() && root.has_parent_path()) root = root.parent_path();
  const std::filesystem::path relative = std::filesystem::absolute(host).lexically_normal().lexically_relative(root);
  return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

BOOL Refuse(DWORD code) {
  SetLastError(code);
  return FALSE;
}

}  // namespace

// Removes a file or a symbolic link (never what the link points to); a folder
// is refused with ERROR_ACCESS_DENIED, as on the platform.
extern "C" BOOL DeleteFileW(LPCWSTR name) {
  const auto host = plat::HostPath(name);
  if (host.empty()) return Refuse(ERROR_PATH_NOT_FOUND);
  struct stat info {};
  if (lstat(host.c_str(), &info) != 0) return Refuse(plat::PathError(host, errno));
  if (S_ISDIR(info.st_mode)) return Refuse(ERROR_ACCESS_DENIED);
  if (unlink(host.c_str()) != 0) return Refuse(plat::PathError(host, errno));
  return TRUE;
}

// A folder is FILE_ATTRIBUTE_DIRECTORY, a file its owner may not write
// FILE_ATTRIBUTE_READONLY, any other file FILE_ATTRIBUTE_NORMAL.
extern "C" DWORD GetFileAttributesW(LPCWSTR name) {
  const auto host = plat::HostPath(name);
  struct stat info {};
  if (host.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  if (stat(host.c_str(), &info) != 0) {
    SetLastError(plat::PathError(host, errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = 0;
  if (S_ISDIR(info.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if ((info.st_mode & S_IWUSR) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

extern "C" BOOL CreateDirectoryW(LPCWSTR name, LPSECURITY_ATTRIBUTES security) {
  const auto host = plat::HostPath(name);
  if (host.empty()) return Refuse(ERROR_PATH_NOT_FOUND);
  // Inside the platform root a folder is as private or as shared as the root,
  // whatever the umask; elsewhere the host's rules apply.
  const int error = InsideRoot(host) ? plat::store::MakeFolderWithMode(host, plat::store::RootFolderMode())
                                     : (mkdir(host.c_str(), 0777) == 0 ? 0 : errno);
  if (error == 0) return TRUE;
  if (error == EEXIST) return Refuse(ERROR_ALREADY_EXISTS);
  return Refuse(plat::PathError(host, error));
}
