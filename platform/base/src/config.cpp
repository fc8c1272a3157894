// The platform root of the process.
#include <plat/config.h>

#include <cstdlib>
#include <mutex>

namespace plat {
namespace {
std::mutex g_mutex;
std::filesystem::path g_root;

// An empty variable counts as unset. With only HOME=/home/u set, the root is
// /home/u/.local/share/vormex-platform.
std::filesystem::path DefaultRoot() {
  if (const char* env = std::getenv("VX_PLATFORM_ROOT"); env && *env) return env;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return std::filesystem::path(data) / "vormex-platform";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/vormex-platform";
  return std::filesystem::temp_directory_path() / "vormex-platform";
}
}  // namespace

const std::filesystem::path& PlatformRoot() {
  std::lock_guard lock(g_mutex);
  // The environment is read on first use and the choice kept; storing an empty path through
  // SetPlatformRoot makes the next call choose again.
  if (g_root.empty()) g_root = DefaultRoot();
  return g_root;
}

void SetPlatformRoot(const std::filesystem::path& root) {
  std::lock_guard lock(g_mutex);
  g_root = root;
}
}  // namespace plat
