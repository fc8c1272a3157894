/*
 * Copies the modules into a directory of their own on construction and removes it on destruction,
 * so a test can leave out or swap files without touching VX_DIST_DIR. A failed copy throws, so a
 * constructed object has every file asked for.
 */
#include "driver_folder.h"

#include <atomic>

namespace duicoretest {

std::filesystem::path Dist(const std::string& name) { return std::filesystem::path(VX_DIST_DIR) / name; }

DriverFolder::DriverFolder(bool with_data, UiModule ui) {
  // The process id separates parallel test programs and the counter separates objects within one:
  // process 4711 gets duicore-4711-0, then duicore-4711-1.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("duicore-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
  const auto copy = [&](const std::filesystem::path& from, const std::string& name) {
    std::filesystem::copy_file(from, path_ / name, std::filesystem::copy_options::overwrite_existing);
  };
  copy(Dist("VORMEX_C.DLL"), "VORMEX_C.DLL");
  copy(Dist("VORMEX_S.DLL"), "VORMEX_S.DLL");
  for (const auto& entry : std::filesystem::directory_iterator(VX_DIST_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name.find("KEY") != std::string::npos || name.find("key") != std::string::npos) copy(entry.path(), name);
  }
  if (with_data) copy(Dist("VORMEX_D.VPD"), "VORMEX_D.VPD");
  if (ui == UiModule::Dist) copy(Dist("VORMEX_U.DLL"), "VORMEX_U.DLL");
  // Stored under the name of the module it replaces.
  if (ui == UiModule::Test) copy(VX_DUICORE_TEST_U, "VORMEX_U.DLL");
}

DriverFolder::~DriverFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::u16string DriverFolder::Wide(const std::string& name) const { return plat::PlatformPath(path_ / name); }

// The caller owns the returned handle; the destructor doesn't free it.
HMODULE DriverFolder::Load() const { return LoadLibraryW(Wide("VORMEX_C.DLL").c_str()); }

}  // namespace duicoretest
