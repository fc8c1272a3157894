// The cache of parsed resource images, one per module file. Images are kept for
// the life of the process, so resource pointers stay valid after FreeLibrary.
// A module handle remembers its image for as long as it is loaded, so that
// the resource calls of a module ask for neither its path nor its file's
// time and size again.
#include <map>
#include <mutex>
#include <unordered_map>
#include <system_error>

#include <plat/kernel.h>
#include <plat/modules.h>

#include "res_image.h"

namespace plat::res {
namespace {

struct FileKey {
  std::filesystem::path path;
  std::filesystem::file_time_type time;
  uintmax_t size;
  bool operator<(const FileKey& o) const {
    if (path != o.path) return path < o.path;
    if (time != o.time) return time < o.time;
    return size < o.size;
  }
};

std::mutex& CacheLock() {
  static std::mutex lock;
  return lock;
}
std::map<FileKey, std::unique_ptr<Image>>& Cache() {
  static std::map<FileKey, std::unique_ptr<Image>> cache;
  return cache;
}

// The image of each module handle asked for; handles of modules freed since
// are forgotten when the memo grows past its bound.
constexpr size_t kMaxRemembered = 256;
std::unordered_map<HMODULE, const Image*>& ImageOfHandle() {
  static std::unordered_map<HMODULE, const Image*> memo;
  return memo;
}

const Image* RememberedImage(HMODULE module) {
  std::lock_guard<std::mutex> hold(CacheLock());
  const auto found = ImageOfHandle().find(module);
  return found == ImageOfHandle().end() ? nullptr : found->second;
}

void Remember(HMODULE module, const Image* image) {
  std::lock_guard<std::mutex> hold(CacheLock());
  auto& memo = ImageOfHandle();
  if (memo.size() >= kMaxRemembered) memo.clear();
  memo[module] = image;
}

}  // namespace

const Image* ImageOfFile(const std::filesystem::path& file) {
  std::error_code error;
  FileKey key{std::filesystem::absolute(file, error), std::filesystem::last_write_time(file, error),
              std::filesystem::file_size(file, error)};
  if (error) return nullptr;
  std::lock_guard<std::mutex> hold(CacheLock());
  auto found = Cache().find(key);
  if (found != Cache().end()) return found->second.get();
  auto image = std::make_unique<Image>();
  if (!ReadModuleResources(file, image->bytes) || !ParseRes(*image)) return nullptr;
  return Cache().emplace(key, std::move(image)).first->second.get();
}

const Image* ImageOfModule(HMODULE module) {
  if (const Image* known = RememberedImage(module); known && plat::IsLoadedModule(module)) return known;
  std::filesystem::path file = plat::ModuleHostPath(module);
  if (file.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  const Image* image = ImageOfFile(file);
  if (!image) SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
  else Remember(module, image);
  return image;
}

bool IsEntry(const void* entry) {
  std::lock_guard<std::mutex> hold(CacheLock());
  for (const auto& [key, image] : Cache()) {
    const auto& entries = image->entries;
    if (!entries.empty() && entry >= static_cast<const void*>(entries.data()) &&
        entry < static_cast<const void*>(entries.data() + entries.size())) {
      return true;
    }
  }
  return false;
}

}  // namespace plat::res
