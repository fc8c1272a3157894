// VORMEX_U.DLL loaded through the platform loader from a temporary driver
// directory with stand-in siblings: attach loads them in order and always
// succeeds; detach frees them; the module stays usable without them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <plat/win.h>
#include <vx/bound_export.h>

#include "dproc_test_support.h"

namespace {

using Lines = std::vector<std::string>;
using DllMainFn = BOOL (*)(HINSTANCE, DWORD, LPVOID);
using SetDispStringSingleFn = BOOL (*)(HINSTANCE, LPCSTR, LPCSTR, LPWSTR, DWORD);
using DefaultInPaperKeyFn = DWORD (*)(LPSTR, DWORD);
using CompanyNameFn = void (*)(LPWSTR, DWORD);

// The default paper keyword and the vendor name as the sibling modules read
// them: the size with the NUL first, then the text, cut at the capacity.
void ExpectModuleAnswers(HMODULE module, bool data_files) {
  auto key = vx::BoundExport<DefaultInPaperKeyFn>(module, "Prc_GetDefaultInPaperKey");
  auto company = vx::BoundExport<CompanyNameFn>(module, "GetCompanyName");
  ASSERT_NE(key, nullptr);
  ASSERT_NE(company, nullptr);
  const DWORD size = key(nullptr, 0);
  EXPECT_EQ(size > 1, data_files);
  CHAR keyword[32] = "junk";
  EXPECT_EQ(key(keyword, sizeof(keyword)), size);
  EXPECT_EQ(std::string(keyword).size() + 1, size);
  const std::string whole = keyword;
  CHAR cut[2] = {'x', 'x'};
  EXPECT_EQ(key(cut, 2), size);
  EXPECT_EQ(std::string(cut), whole.substr(0, 1));

  WCHAR vendor[64];
  company(vendor, 64);
  const std::string name = dproctest::Narrow(vendor);
  EXPECT_FALSE(name.empty());
  WCHAR short_vendor[3] = {u'x', u'x', u'x'};
  company(short_vendor, 3);
  EXPECT_EQ(dproctest::Narrow(short_vendor), name.substr(0, 2));
}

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
    for (const char* name : {"VORMEX_D.VPD", "VORMEX__.VPD", "VORMEX_M.VPD", "VORMEX_C.VPD", "VORMEX__.KEY"})
      dir.Add(dproctest::Dist(name));
  }
  HMODULE module = LoadLibraryW(dir.Wide("VORMEX_U.DLL").c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(dir.Log(), setup.attach_log);

  auto single = vx::BoundExport<SetDispStringSingleFn>(module, "SetDispStringSingle");
  ASSERT_NE(single, nullptr);
  ASSERT_NE(GetProcAddress(module, "SetUIAesKeyInfo"), nullptr);
  WCHAR title[48] = u"none";
  EXPECT_EQ(single(module, "Property_1", "Prop_Basic", title, 48), setup.data_files ? TRUE : FALSE);
  EXPECT_EQ(dproctest::Narrow(title), setup.data_files ? "Basic" : "none");
  ExpectModuleAnswers(module, setup.data_files);

  // Thread attach and detach leave everything as it is.
  auto entry = vx::BoundExport<DllMainFn>(module, "DllMain");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry(module, DLL_THREAD_ATTACH, nullptr));
  EXPECT_TRUE(entry(module, DLL_THREAD_DETACH, nullptr));
  EXPECT_EQ(dir.Log(), setup.attach_log);

  ASSERT_TRUE(FreeLibrary(module));
  Lines expected = setup.attach_log;
  expected.insert(expected.end(), setup.detach_log.begin(), setup.detach_log.end());
  EXPECT_EQ(dir.Log(), expected);
}

// A device description cut short (once it hung the attach in an endless
// record walk): the attach ends and the module answers with the sample's
// vendor name or the built-in one.
TEST(LoaderStartupCutDescription, AttachEndsWithTheSampleOrTheBuiltInSettings) {
  std::ifstream in(dproctest::Dist("VORMEX_D.VPD"), std::ios::binary);
  const std::vector<uint8_t> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(whole.size(), 1000u);
  for (size_t cut : {whole.size() / 10, whole.size() / 2, whole.size() * 9 / 10}) {
    SCOPED_TRACE(cut);
    dproctest::DriverDir dir;
    dir.Add(dproctest::Dist("VORMEX_U.DLL"));
    for (const char* name : {"VORMEX__.VPD", "VORMEX_M.VPD", "VORMEX_C.VPD", "VORMEX__.KEY"}) dir.Add(dproctest::Dist(name));
    dir.Write("VORMEX_D.VPD", std::vector<uint8_t>(whole.begin(), whole.begin() + cut));
    HMODULE module = LoadLibraryW(dir.Wide("VORMEX_U.DLL").c_str());
    ASSERT_NE(module, nullptr);
    auto company = vx::BoundExport<CompanyNameFn>(module, "GetCompanyName");
    ASSERT_NE(company, nullptr);
    WCHAR vendor[64] = {};
    company(vendor, 64);
    const std::string name = dproctest::Narrow(vendor);
    EXPECT_EQ(name, "TARVEL QUIMBRA");  // the sample's and the built-in name are one
    EXPECT_TRUE(FreeLibrary(module));
  }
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
