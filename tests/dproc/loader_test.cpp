// VORMEX_U.DLL loaded through the platform loader from a temporary driver
// directory with stand-in siblings: attach loads them in order and always
// succeeds; detach frees them; the module stays usable without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/win.h>

#include "dproc_test_support.h"

namespace {

using Lines = std::vector<std::string>;
using DllMainFn = BOOL (*)(HINSTANCE, DWORD, LPVOID);
using SetDispStringSingleFn = BOOL (*)(HINSTANCE, LPCSTR, LPCSTR, LPWSTR, DWORD);

struct DriverSetup {
  const char* name;
  std::vector<std::string> standins;
  bool data_files;
  Lines attach_log;
  Lines detach_log;
};

class LoaderStartup : public ::testing::TestWithParam<DriverSetup> {};

TEST_P(LoaderStartup, AttachSucceedsAndDetachFreesWhatWasLoaded) {
  const DriverSetup& setup = GetParam();
  dproctest::DriverDir dir;
  dir.Add(dproctest::Dist("VORMEX_U.DLL"));
  for (const auto& folder : setup.standins) dir.AddStandins(folder);
  if (setup.data_files) {
    for (const char* name : {"VORMEX_D.VPD", "VORMEX__.VPD", "VORMEX_M.VPD", "VORMEX__.KEY"})
      dir.Add(dproctest::Dist(name));
  }
  HMODULE module = LoadLibraryW(dir.Wide("VORMEX_U.DLL").c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(dir.Log(), setup.attach_log);

  auto single = reinterpret_cast<SetDispStringSingleFn>(reinterpret_cast<void*>(GetProcAddress(module, "SetDispStringSingle")));
  ASSERT_NE(single, nullptr);
  ASSERT_NE(GetProcAddress(module, "SetUIAesKeyInfo"), nullptr);
  WCHAR title[48] = u"none";
  EXPECT_EQ(single(module, "Property_1", "Prop_Basic", title, 48), setup.data_files ? TRUE : FALSE);
  EXPECT_EQ(dproctest::Narrow(title), setup.data_files ? "Basic" : "none");

  // Thread attach and detach leave everything as it is.
  auto entry = reinterpret_cast<DllMainFn>(reinterpret_cast<void*>(GetProcAddress(module, "DllMain")));
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry(module, DLL_THREAD_ATTACH, nullptr));
  EXPECT_TRUE(entry(module, DLL_THREAD_DETACH, nullptr));
  EXPECT_EQ(dir.Log(), setup.attach_log);

  ASSERT_TRUE(FreeLibrary(module));
  Lines expected = setup.attach_log;
  expected.insert(expected.end(), setup.detach_log.begin(), setup.detach_log.end());
  EXPECT_EQ(dir.Log(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Siblings, LoaderStartup,
    ::testing::Values(
        DriverSetup{"All", {"resources", "device_full"}, true,
              {"VORMEX_R attach", "VORMEX_S attach", "VORMEX_D attach"},
              {"VORMEX_R detach", "VORMEX_D detach", "VORMEX_S detach"}},
        DriverSetup{"NoDeviceModule", {"resources"}, true, {"VORMEX_R attach", "VORMEX_S attach"},
              {"VORMEX_R detach", "VORMEX_S detach"}},
        DriverSetup{"DeviceModuleLackingExports", {"resources", "device_some"}, true,
              {"VORMEX_R attach", "VORMEX_S attach", "VORMEX_D attach"},
              {"VORMEX_R detach", "VORMEX_D detach", "VORMEX_S detach"}},
        DriverSetup{"NoDataFiles", {"resources", "device_full"}, false,
              {"VORMEX_R attach", "VORMEX_S attach", "VORMEX_D attach"},
              {"VORMEX_R detach", "VORMEX_D detach", "VORMEX_S detach"}},
        DriverSetup{"Nothing", {}, false, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
