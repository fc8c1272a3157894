// A driver folder in a temporary directory, assembled from build/dist: always
// VORMEX_C.DLL, its page templates VORMEX_S.DLL and the credential key file, the sample data file and a
// VORMEX_U (the one of build/dist or the test one) as asked.
#pragma once

#include <filesystem>
#include <string>

#include <plat/win.h>

namespace duicoretest {

enum class UiModule { None, Dist, Test };

class DriverFolder {
 public:
  DriverFolder(bool with_data, UiModule ui);
  ~DriverFolder();
  DriverFolder(const DriverFolder&) = delete;
  DriverFolder& operator=(const DriverFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::u16string Wide(const std::string& name) const;
  // VORMEX_C of the folder through the platform loader, or null.
  HMODULE Load() const;

 private:
  std::filesystem::path path_;
};

std::filesystem::path Dist(const std::string& name);

}  // namespace duicoretest
