// A private root is its creator's alone: the folder 0700, the database and
// its WAL and SHM files 0600. A shared root belongs to one group: the folder
// 2770 (the set-group-ID bit gives every file made in it the folder's
// group), the files 0660. SQLite makes the WAL and SHM files with the
// database file's mode, so making that file right makes them right too.
// Nothing is made wider than it should be and then narrowed.
//
// A root or database file that a user outside the owner (or the group) could
// write is refused: whoever could write it could change the printers, the
// settings and the list of administrators of everyone who uses the root.
#include "root_access.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <plat/config.h>
#include <plat/store.h>

namespace plat::store {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kPrivateFolder = 0700, kSharedFolder = 02770;
constexpr mode_t kPrivateFile = 0600, kSharedFile = 0660;

bool IsShared(const struct stat& folder) { return (folder.st_mode & S_ISGID) && (folder.st_mode & S_IWGRP); }

std::string UserName(uid_t uid) {
  const passwd* entry = getpwuid(uid);
  return entry ? entry->pw_name : "uid " + std::to_string(uid);
}

std::string GroupName(gid_t gid) {
  const group* entry = getgrgid(gid);
  return entry ? entry->gr_name : "gid " + std::to_string(gid);
}

bool IsMember(uid_t uid, gid_t gid) {
  const passwd* user = getpwuid(uid);
  if (user && user->pw_gid == gid) return true;
  const group* entry = getgrgid(gid);
  if (!entry || !user) return false;
  for (char** member = entry->gr_mem; *member; ++member)
    if (std::strcmp(*member, user->pw_name) == 0) return true;
  return false;
}

std::string MakeFolder(const fs::path& root, std::optional<gid_t> group) {
  std::error_code ec;
  if (root.has_parent_path()) fs::create_directories(root.parent_path(), ec);
  if (mkdir(root.c_str(), group ? 0770 : kPrivateFolder) != 0)
    return errno == EEXIST ? "" : root.string() + ": cannot be made: " + std::strerror(errno);
  // The umask may have taken the group's bits, and mkdir leaves the
  // set-group-ID bit to chmod: the folder is no wider than 0770 meanwhile.
  if (group && (chown(root.c_str(), uid_t(-1), *group) != 0 || chmod(root.c_str(), kSharedFolder) != 0))
    return root.string() + ": cannot be given to group " + GroupName(*group) + ": " + std::strerror(errno);
  return "";
}

std::string CheckFolder(const fs::path& root, const struct stat& folder) {
  const std::string name = "the root " + root.string();
  if (!S_ISDIR(folder.st_mode)) return name + " is not a folder";
  if (folder.st_mode & S_IWOTH) return name + " can be written by every user";
  if (IsShared(folder)) {
    if (folder.st_uid != geteuid() && !IsMember(folder.st_uid, folder.st_gid))
      return name + " belongs to " + UserName(folder.st_uid) + ", who is not in its group " +
             GroupName(folder.st_gid);
    return "";
  }
  if (folder.st_uid != geteuid()) return name + " belongs to another user, " + UserName(folder.st_uid);
  if (folder.st_mode & S_IWGRP)
    return name + " can be written by group " + GroupName(folder.st_gid) + " but is not shared with it";
  return "";
}

std::string MakeDatabase(const fs::path& database, const struct stat& folder) {
  const mode_t mode = IsShared(folder) ? kSharedFile : kPrivateFile;
  const int fd = open(database.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return errno == EEXIST ? "" : database.string() + ": cannot be made: " + std::strerror(errno);
  // The umask may have narrowed the mode; the group is the folder's.
  const bool ok = fchmod(fd, mode) == 0 && (!IsShared(folder) || fchown(fd, uid_t(-1), folder.st_gid) == 0);
  const int error = errno;
  close(fd);
  return ok ? "" : database.string() + ": cannot set its mode: " + std::strerror(error);
}

std::string CheckFile(const fs::path& file, const struct stat& folder) {
  struct stat info {};
  if (lstat(file.c_str(), &info) != 0) return errno == ENOENT ? "" : file.string() + ": " + std::strerror(errno);
  const std::string name = "the database file " + file.string();
  if (!S_ISREG(info.st_mode)) return name + " is not a plain file";
  if (info.st_mode & S_IWOTH) return name + " can be written by every user";
  if (IsShared(folder)) {
    if (info.st_gid != folder.st_gid) return name + " is not in the root's group " + GroupName(folder.st_gid);
    return "";
  }
  if (info.st_uid != geteuid()) return name + " belongs to another user, " + UserName(info.st_uid);
  if (info.st_mode & S_IWGRP) return name + " can be written by group " + GroupName(info.st_gid);
  return "";
}

}  // namespace

mode_t RootFolderMode() {
  struct stat top {};
  return stat(PlatformRoot().c_str(), &top) == 0 && IsShared(top) ? kSharedFolder : kPrivateFolder;
}

int MakeFolderWithMode(const fs::path& folder, mode_t mode) {
  // mkdir leaves the set-group-ID and sticky bits to chmod, and the umask
  // may have narrowed the rest; the folder is never wider than `mode`.
  if (mkdir(folder.c_str(), mode & 0777) != 0) return errno;
  return chmod(folder.c_str(), mode) == 0 ? 0 : errno;
}

bool MakeRootFolder(const fs::path& folder) {
  fs::path root = fs::absolute(PlatformRoot()).lexically_normal();
  if (!root.has_filename() && root.has_parent_path()) root = root.parent_path();  // "/a/root/"
  struct stat top {};
  if (stat(root.c_str(), &top) != 0) return false;
  const mode_t mode = IsShared(top) ? kSharedFolder : kPrivateFolder;
  fs::path path = root;
  for (const fs::path& part : fs::absolute(folder).lexically_normal().lexically_relative(root)) {
    if (part.empty() || part == "." || part == "..") return false;
    path /= part;
    if (const int error = MakeFolderWithMode(path, mode); error != 0 && error != EEXIST) return false;
  }
  return true;
}

std::string PrepareRoot(const fs::path& root, const fs::path& database, std::optional<gid_t> group) {
  struct stat folder {};
  if (stat(root.c_str(), &folder) != 0) {
    if (errno != ENOENT) return root.string() + ": " + std::strerror(errno);
    if (std::string problem = MakeFolder(root, group); !problem.empty()) return problem;
    if (stat(root.c_str(), &folder) != 0) return root.string() + ": " + std::strerror(errno);
  }
  if (std::string problem = CheckFolder(root, folder); !problem.empty()) return problem;
  if (group && !(IsShared(folder) && folder.st_gid == *group))
    return "the root " + root.string() + " exists and is not shared by group " + GroupName(*group);
  if (std::string problem = MakeDatabase(database, folder); !problem.empty()) return problem;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    fs::path file = database;
    file += suffix;
    if (std::string problem = CheckFile(file, folder); !problem.empty()) return problem;
  }
  return "";
}

}  // namespace plat::store
