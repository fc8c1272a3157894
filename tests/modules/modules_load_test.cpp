// Every module of the driver directory loads through the platform loader the
// way the spooler and the graphics host load it, runs its attach, and unloads
// cleanly (the sanitizer build checks that nothing leaks or is touched after
// it is freed).
#include <gtest/gtest.h>
#include <plat/win.h>

#include <string>

namespace {

std::u16string DistModule(const char* name) {
  return plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / name);
}

class ModuleLoad : public testing::TestWithParam<const char*> {};

TEST_P(ModuleLoad, AttachesAndDetaches) {
  const std::u16string path = DistModule(GetParam());
  HMODULE module = LoadLibraryW(path.c_str());
  ASSERT_NE(module, nullptr) << GetParam() << " error " << GetLastError();
  EXPECT_NE(GetProcAddress(module, "DllMain"), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
}

INSTANTIATE_TEST_SUITE_P(Dist, ModuleLoad,
                         testing::Values("VORMEX_U.DLL", "VORMEX_X.DLL", "VORMEX_D.DLL", "VORMEX_C.DLL",
                                         "VORMEX_J.DLL", "VORMEX_F.DLL", "VORMEX_S.DLL", "VORMEX_R.DLL"),
                         [](const auto& info) { return std::string(info.param).substr(0, 8); });

}  // namespace
