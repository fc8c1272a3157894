// Temporary files. Each user has a temporary folder of its own inside the
// platform root, <root>/temp/<uid>, which only that user may enter (0700).
// The folder is checked on every use: a folder that is a link, belongs to
// someone else or lets others in is refused, so no other user can see or
// plant a temporary file. The shared <root>/temp is as private or as shared
// as the root (0700, or 02770 in a group's root) and sticky like /tmp, so
// that users sharing a root cannot remove each other's folders.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include <plat/config.h>
#include <plat/error.h>
#include <plat/host_error.h>
#include <plat/kernel.h>
#include <plat/store.h>
#include <plat/text.h>

#include "file_open.h"

namespace {

namespace fs = std::filesystem;

// Makes `folder` with exactly `mode` (past the umask); an existing one is kept.
bool MakeFolder(const fs::path& folder, mode_t mode) {
  const int error = plat::store::MakeFolderWithMode(folder, mode);
  errno = error;
  return error == 0 || error == EEXIST;
}

bool MakeFolders(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (!error) return true;
  SetLastError(plat::ErrorFromErrno(error.value()));
  return false;
}

// The caller's own folder: a real folder (not a link), owned by the caller,
// closed to everyone else.
bool CheckOwnFolder(const fs::path& folder) {
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) return plat::FailWithErrno(errno);
  if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  if ((info.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) return plat::FailWithErrno(errno);
  return true;
}

// The shared folder must be a real folder whose owner is trusted anyway: the
// caller, the administrator or the owner of the platform root.
bool CheckSharedFolder(const fs::path& shared, const fs::path& root) {
  struct stat info {}, top {};
  if (lstat(shared.c_str(), &info) != 0 || stat(root.c_str(), &top) != 0) return plat::FailWithErrno(errno);
  if (S_ISDIR(info.st_mode) && (info.st_uid == geteuid() || info.st_uid == 0 || info.st_uid == top.st_uid))
    return true;
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

bool TempFolder(fs::path& folder) {
  const fs::path root = fs::absolute(plat::PlatformRoot());
  const fs::path shared = root / "temp";
  // A root made here is private to its maker, as the store makes one.
  if (!MakeFolders(root.parent_path())) return false;
  if (!MakeFolder(root, 0700)) return plat::FailWithErrno(errno);
  if (!MakeFolder(shared, plat::store::RootFolderMode() | S_ISVTX)) return plat::FailWithErrno(errno);
  if (!CheckSharedFolder(shared, root)) return false;
  folder = shared / std::to_string(geteuid());
  if (!MakeFolder(folder, 0700)) return plat::FailWithErrno(errno);
  return CheckOwnFolder(folder);
}

// Copies `text` and its terminator when it fits: the length without the
// terminator; otherwise the size needed with it, and nothing is written.
DWORD CopyOut(const std::u16string& text, LPWSTR buffer, DWORD capacity) {
  if (buffer == nullptr || text.size() + 1 > capacity) return static_cast<DWORD>(text.size() + 1);
  text.copy(buffer, text.size());
  buffer[text.size()] = u'\0';
  return static_cast<DWORD>(text.size());
}

}  // namespace

namespace plat {
// The caller's temporary folder, created and checked; empty with the last
// error set when it cannot be had safely.
fs::path HostTempFolder() {
  fs::path folder;
  return TempFolder(folder) ? folder : fs::path();
}
}  // namespace plat

extern "C" DWORD GetTempPathW(DWORD capacity, LPWSTR buffer) {
  const fs::path folder = plat::HostTempFolder();
  if (folder.empty()) return 0;
  return CopyOut(plat::PlatformPath(folder) + u"\\", buffer, capacity);
}

// The name is <path>\<up to 3 characters of prefix><hex number>.tmp. With a
// number of 0 a free number is searched and the file is created empty (never
// through an existing name); otherwise the name is only formed.
extern "C" UINT GetTempFileNameW(LPCWSTR path, LPCWSTR prefix, UINT unique, LPWSTR buffer) {
  if (path == nullptr || buffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string base(path);
  if (base.empty() || (base.back() != u'\\' && base.back() != u'/')) base += u'\\';
  if (prefix) base += std::u16string(prefix).substr(0, 3);
  auto name_for = [&](UINT number) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X.tmp", number);
    return base + plat::FromUtf8(hex);
  };
  auto emit = [&](UINT number) -> UINT {
    const std::u16string name = name_for(number);
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    name.copy(buffer, name.size());
    buffer[name.size()] = u'\0';
    return number;
  };
  unique &= 0xFFFF;
  if (unique != 0) return emit(unique);
  if (name_for(0xFFFF).size() >= MAX_PATH) return emit(0xFFFF);
  WORD start = 0;
  plat::RandomBytes(&start, sizeof start);
  for (UINT step = 0; step < 0xFFFF; ++step) {
    const UINT number = (start + step) % 0xFFFF + 1;
    plat::OpenRequest request;
    request.write = true;
    request.disposition = CREATE_NEW;
    bool existed = false;
    const int fd = plat::OpenHostFile(plat::HostPath(name_for(number).c_str()), request, existed);
    if (fd >= 0) {
      close(fd);
      return emit(number);
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return 0;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}
