// The identity of a module file: its path with every link resolved, so that
// two names of one file load it once. Resolving asks the host about each part
// of the path (a readlink apiece); the answer is remembered by the path asked
// for, with the file's device and inode, and used again while that path still
// names the same file: one stat for every load after the first.
#include "module_search.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string>

namespace plat {
namespace {

namespace fs = std::filesystem;

struct Known {
  fs::path identity;
  dev_t device;
  ino_t inode;
};

// More paths than a process loads modules from never arrive; the bound only
// keeps the memo from growing without end.
constexpr size_t kMaxKnown = 256;

std::mutex& MemoLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::map<std::string, Known>& Memo() {
  static auto* memo = new std::map<std::string, Known>;
  return *memo;
}

// canonical asks the host once for the whole path; weakly_canonical would
// check the file's status first and then do the same.
fs::path Resolve(const fs::path& host) {
  std::error_code error;
  fs::path identity = fs::canonical(host, error);
  if (error) identity = fs::weakly_canonical(host, error);
  return identity;
}

}  // namespace

fs::path ModuleIdentity(const fs::path& host) {
  struct stat file {};
  if (stat(host.c_str(), &file) != 0) return Resolve(host);
  {
    std::lock_guard hold(MemoLock());
    const auto known = Memo().find(host.native());
    if (known != Memo().end() && known->second.device == file.st_dev && known->second.inode == file.st_ino)
      return known->second.identity;
  }
  fs::path identity = Resolve(host);
  std::lock_guard hold(MemoLock());
  if (Memo().size() >= kMaxKnown) Memo().clear();
  Memo()[host.native()] = Known{identity, file.st_dev, file.st_ino};
  return identity;
}

}  // namespace plat
