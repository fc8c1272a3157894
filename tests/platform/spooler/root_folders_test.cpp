// Every folder the platform makes inside a root, from vxspool init on, has the
// root's mode whatever the umask: 0700 in a private root, 02770 in a group's
// root; the temporary folders keep their own rules (the shared one sticky,
// each user's 0700).
#include <grp.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include <plat/spool_setup.h>
#include <plat/win.h>

#include "../store/temp_root.h"
#include "run_tool.h"

namespace {

namespace fs = std::filesystem;

class RootFoldersTest : public TempRootTest {
 protected:
  void TearDown() override {
    umask(saved_umask_);
    TempRootTest::TearDown();
  }

  // The calls of the platform that make folders in the current root.
  static void MakeFoldersThroughThePlatform() {
    plat::spool::PrinterSetup setup;
    setup.name = u"Folder Printer";
    setup.driver = u"VORMEX Test Driver";
    setup.driver_dir = u"\\opt\\vormex\\dist";
    setup.port = u"IP_192.0.2.10";
    ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(setup.name.data(), &printer, nullptr));
    std::u16string document = u"Folders";
    DOC_INFO_1W doc{document.data(), nullptr, nullptr};
    ASSERT_NE(StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc)), 0u);
    EXPECT_TRUE(EndDocPrinter(printer));
    ClosePrinter(printer);
    BYTE buffer[600];
    DWORD needed = 0;
    EXPECT_TRUE(GetPrinterDriverDirectoryW(nullptr, nullptr, 1, buffer, sizeof buffer, &needed));
    WCHAR temp[MAX_PATH];
    EXPECT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    EXPECT_TRUE(CreateDirectoryW(u"C:\\Users", nullptr));
    EXPECT_TRUE(CreateDirectoryW(u"C:\\Users\\Public", nullptr));
  }

  // Every folder below `root`, by its path inside the root, with its mode.
  static std::map<std::string, mode_t> Folders(const fs::path& root) {
    std::map<std::string, mode_t> out;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
      struct stat info {};
      if (lstat(entry.path().c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        out[entry.path().lexically_relative(root).string()] = info.st_mode & 07777;
    }
    return out;
  }

  mode_t saved_umask_ = umask(0);
};

TEST_F(RootFoldersTest, EveryFolderHasTheRootsModeUnderAnOpenUmask) {
  const ::group* own = getgrgid(getegid());
  ASSERT_NE(own, nullptr);
  const struct {
    const char* name;
    std::string init;
    mode_t mode;
  } roots[] = {{"private", "init", 0700}, {"group", std::string("init --group '") + own->gr_name + "'", 02770}};
  for (const auto& kind : roots) {
    SCOPED_TRACE(kind.name);
    const fs::path root = root_ / kind.name;
    const vx_test::ToolRun run =
        vx_test::RunTool(std::string(VX_BINARY_DIR) + "/bin/vxspool --root '" + root.string() + "' " + kind.init);
    ASSERT_EQ(run.status, 0) << run.err;
    plat::SetPlatformRoot(root);
    MakeFoldersThroughThePlatform();

    const std::map<std::string, mode_t> folders = Folders(root);
    for (const char* made : {"drive_c", "drive_c/Windows", "drive_c/Windows/System32", "drive_c/Users/Public",
                             "spool/PRINTERS", "spool/drivers/x64", "temp"})
      EXPECT_EQ(folders.count(made), 1u) << made;
    struct stat info {};
    ASSERT_EQ(stat(root.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, kind.mode);
    const std::string own_temp = "temp/" + std::to_string(geteuid());
    for (const auto& [folder, mode] : folders) {
      const mode_t expected = folder == "temp" ? (kind.mode | S_ISVTX) : folder == own_temp ? 0700 : kind.mode;
      EXPECT_EQ(mode, expected) << folder << " is " << std::oct << mode;
    }
  }
}

}  // namespace
