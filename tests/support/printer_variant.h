// A printer of the sample model, or of a variant of it, installed in the
// current platform root: the variant's driver folder holds build/dist's
// modules and a VORMEX_D.VPD compiled from the sample's source
// (data/VORMEX_D.vpds) after the test's edit. Each test keeps its folder in
// its own root, since test processes run side by side and one must not
// rewrite modules another has loaded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <plat/config.h>
#include <plat/spool_setup.h>
#include <plat/win.h>

#include "vpd_compile.h"

namespace vxtest {

inline constexpr const char16_t* kSampleDriverName = u"VORMEX Color MFP PCL XL";

// The sample's device description source.
inline std::string SampleDeviceSource() {
  std::ifstream in(std::filesystem::path(VX_SOURCE_DIR) / "data" / "VORMEX_D.vpds");
  std::stringstream source;
  source << in.rdbuf();
  return source.str();
}

// The FeatureSetting records that switch on the authentication server,
// verify, tree domain name and expense code features.
inline constexpr char kAuthenticationFeatureRecords[] =
    "  record \"AuthenticationServerSetting\" \"Enable\"\n"
    "  record \"AuthenticationVerify\" \"Enable\"\n"
    "  record \"TreeDomainName\" \"Enable\"\n"
    "  record \"ExpenseCode\" \"Enable\"\n"
    "  record \"ExpenseCodePassword\" \"Enable\"\n";

// Inserts `records` (lines of "  record ..." text) at the top of the
// FeatureSetting section of a device description source.
inline void AddFeatureSettings(std::string& source, const std::string& records) {
  const std::string section = "section \"FeatureSetting\" records 32 32\n";
  const size_t at = source.find(section);
  ASSERT_NE(at, std::string::npos);
  source.insert(at + section.size(), records);
}

// Installs `printer` on build/dist itself (the sample printer as `vxspool
// install` installs it).
inline void InstallSamplePrinter(const std::u16string& printer, const std::u16string& port = u"IP_127.0.0.1") {
  plat::spool::PrinterSetup setup;
  setup.name = printer;
  setup.driver = kSampleDriverName;
  setup.driver_dir = plat::PlatformPath(std::filesystem::path(VX_DIST_DIR));
  setup.port = port;
  ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
}

// Fills `folder` with build/dist's files and a VORMEX_D.VPD compiled from the
// sample's source after `edit_source`.
inline void WriteVariantFolder(const std::filesystem::path& folder,
                               const std::function<void(std::string&)>& edit_source) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(VX_DIST_DIR))
    fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
  std::string text = SampleDeviceSource();
  ASSERT_FALSE(text.empty());
  if (edit_source) edit_source(text);
  const std::vector<std::uint8_t> bytes = vx_test::CompileVpdSource(text);
  ASSERT_FALSE(bytes.empty());
  std::ofstream(folder / "VORMEX_D.VPD", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The folder filled as above, and `printer` installed on it.
inline void InstallPrinterVariant(const std::filesystem::path& folder, const std::u16string& printer,
                                  const std::function<void(std::string&)>& edit_source,
                                  const std::u16string& port = u"IP_127.0.0.1") {
  WriteVariantFolder(folder, edit_source);
  if (::testing::Test::HasFatalFailure()) return;
  plat::spool::PrinterSetup setup;
  setup.name = printer;
  setup.driver = kSampleDriverName;
  setup.driver_dir = plat::PlatformPath(folder);
  setup.port = port;
  ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
}

}  // namespace vxtest
