// Finding and starting the profile download manager from its App Paths
// registration in the test root's HKLM.
#include <filesystem>
#include <fstream>
#include <string>

#include <plat/registry.h>
#include <plat/security.h>
#include <plat/store.h>
#include <plat/text.h>
#include <plat/ui_driver.h>
#include <vx/colour_lists.h>

#include <dproc/download_manager.h>

#include "../../platform/store/temp_root.h"

using namespace vx::dproc;

namespace {

// The registry's view for 32-bit programs on 64-bit Windows. The look-up reads the registration
// there.
constexpr char16_t kAppPaths[] = u"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

// Each test gets a fresh root with its own registry and C: drive. A usable installation takes
// three things: a program name in the module settings, a "Path" value under that name, and the
// file in that folder.
class DownloadManager : public TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    // Writing under HKEY_LOCAL_MACHINE takes administrator rights, so this precedes any Register.
    ASSERT_TRUE(plat::store::AddAdministrator(plat::CurrentUserSidText()));
    SetProgram("VXDLMGR.EXE");
  }
  static void SetProgram(const char* name) {
    auto& program = vx::ModuleDeviceSettings().downloadManager;
    std::memset(program, 0, sizeof program);
    // Copies at most one byte less than the field; the memset before it supplies the NUL.
    std::strncpy(program, name, sizeof program - 1);
  }
  // Registers "Path" = `folder` under the program's key.
  static void Register(const std::u16string& program, const std::u16string& folder) {
    HKEY key = nullptr;
    // Opens the key if it exists, so a second Register for the same program replaces its "Path".
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, (kAppPaths + program).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size is in bytes and includes the NUL: "C:\Tools" is (8 + 1) * 2 = 18.
    ASSERT_EQ(RegSetValueExW(key, u"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                             DWORD((folder.size() + 1) * 2)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  // Creates C:\<folder>\<file> in the root.
  void CreateFile(const std::string& folder, const std::string& file) {
    const auto dir = root_ / "drive_c" / folder;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / file) << "program";
  }
  static size_t ProcessCalls() {
    size_t n = 0;
    // Counts process starts alone, so other recorded calls do not disturb the comparison.
    for (const auto& call : plat::ui::RecordedCalls()) n += call.function == "CreateProcessW";
    return n;
  }
};

// A folder with a trailing backslash gets no second one, and a registration without the file does
// not count as installed.
TEST_F(DownloadManager, ARegisteredProgramStartsAtItsExactPath) {
  const struct {
    const char16_t* path;
    const char* folder;
    const char16_t* program;
  } cases[] = {
      {u"C:\\Tools", "Tools", u"C:\\Tools\\VXDLMGR.EXE"},
      {u"C:\\Other\\", "Other", u"C:\\Other\\VXDLMGR.EXE"},
      {u"C:\\Program Files\\Profile Loader", "Program Files/Profile Loader",
       u"C:\\Program Files\\Profile Loader\\VXDLMGR.EXE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.path));
    Register(u"VXDLMGR.EXE", c.path);
    WCHAR path[kDLManagerPathUnits];
    GetDLManagerPath(path);
    EXPECT_EQ(std::u16string(path), c.program);
    EXPECT_FALSE(IsInstalledDLManager()) << "no file yet";
    CreateFile(c.folder, "VXDLMGR.EXE");
    EXPECT_TRUE(IsInstalledDLManager());
    const size_t before = plat::ui::RecordedCalls().size();
    EXPECT_TRUE(LaunchDLManager());
    ASSERT_EQ(plat::ui::RecordedCalls().size(), before + 1);
    const auto& call = plat::ui::RecordedCalls().back();
    EXPECT_EQ(call.function, "CreateProcessW");
    // The path goes in as the program name with no command line, so the blanks in "Program Files"
    // need no quoting.
    EXPECT_EQ(call.target, c.program) << "the path is the program";
    EXPECT_EQ(call.arguments, u"") << "no command line";
  }
}

TEST_F(DownloadManager, NoUsableRegistrationIsNoInstallationAndStartsNothing) {
  // The program exists in C:\Tools throughout, so each failure below comes from the registration.
  CreateFile("Tools", "VXDLMGR.EXE");
  CreateFile("Tools", "VXDLMGR.EXE2");
  const size_t calls = ProcessCalls();
  auto expect_none = [&](const char* what) {
    EXPECT_FALSE(IsInstalledDLManager()) << what;
    EXPECT_FALSE(LaunchDLManager()) << what;
    EXPECT_EQ(ProcessCalls(), calls) << what;
  };
  expect_none("no key");
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, (std::u16string(kAppPaths) + u"VXDLMGR.EXE").c_str(), 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  expect_none("no Path");
  Register(u"VXDLMGR.EXE", u"");
  expect_none("an empty Path");
  Register(u"VXDLMGR.EXE", u"C:\\Missing");
  expect_none("no file");
  Register(u"VXDLMGR.EXE", u"C:\\T*");
  // "C:\T*" would match C:\Tools if the path were used as a search pattern; it has to be taken
  // literally.
  expect_none("a pattern in Path");
  // "C:\Tools\" has 9 units, so 600 - 9 more make a folder of 600.
  Register(u"VXDLMGR.EXE", u"C:\\Tools\\" + std::u16string(600 - 9, u'x'));
  WCHAR path[kDLManagerPathUnits];
  GetDLManagerPath(path);
  EXPECT_EQ(path[0], 0) << "a 600-unit Path does not fit";
  expect_none("a 600-unit Path");
  // With the backslash and the 11-unit name: 519 units fit, 520 do not.
  Register(u"VXDLMGR.EXE", u"C:\\Tools\\" + std::u16string(507 - 9, u'x'));
  GetDLManagerPath(path);
  // 507 + 1 + 11 = 519 units, which with the NUL make 520.
  EXPECT_EQ(std::u16string(path).size(), 519u);
  Register(u"VXDLMGR.EXE", u"C:\\Tools\\" + std::u16string(508 - 9, u'x'));
  GetDLManagerPath(path);
  // One unit more gives an empty path and not a cut one, which could name another file.
  EXPECT_EQ(path[0], 0);
}

// With no name in the settings, VXPROFDL.EXE serves both as the registry key and as the file name.
TEST_F(DownloadManager, AnEmptyFileNameLooksForTheDefaultProgram) {
  SetProgram("");
  Register(u"VXPROFDL.EXE", u"C:\\Loader");
  CreateFile("Loader", "VXPROFDL.EXE");
  WCHAR path[kDLManagerPathUnits];
  GetDLManagerPath(path);
  EXPECT_EQ(std::u16string(path), u"C:\\Loader\\VXPROFDL.EXE");
  EXPECT_TRUE(IsInstalledDLManager());
}

}  // namespace
