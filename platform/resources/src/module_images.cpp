// The cache of parsed resource images, one per module file. Images are kept for
// the life of the process, so resource pointers stay valid after FreeLibrary.
#include <map>
#include <mutex>
#include <system_error>

#include "module_path.h"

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
  std::filesystem::path file = ModuleFile(module);
  if (file.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  const Image* image = ImageOfFile(file);
  if (!image) SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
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
