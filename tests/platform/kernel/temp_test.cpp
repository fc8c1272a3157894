/*
 * Checks where temporary files go and who may enter that folder. GetTempPathW gives each user a
 * folder of their own, named by the effective user id under temp in the root, and leaves it with
 * mode 0700. Wrong permissions are repaired, but a folder that is a link or belongs to another
 * user is refused. GetTempFileNameW then forms names in a given folder and, for number 0, creates
 * the file.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "kernel_fixture.h"

namespace {

class TempTest : public KernelTest {
 protected:
  std::filesystem::path Own() const { return root_ / "temp" / std::to_string(geteuid()); }
  static std::u16string TempPath() {
    WCHAR buffer[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, buffer);
    // A result of MAX_PATH or more would be the size needed, not a length, so it gives an empty
    // string just as a failure does.
    return std::u16string(buffer, length < MAX_PATH ? length : 0);
  }
};

mode_t Mode(const std::filesystem::path& path) {
  struct stat info {};
  // lstat reads a link itself, not its target. The mask below keeps the sticky bit, so that 01700
  // can be told from 0700.
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

}  // namespace

TEST_F(TempTest, FolderIsTheCallersAlone) {
  const std::u16string path = TempPath();
  ASSERT_FALSE(path.empty()) << GetLastError();
  EXPECT_EQ(path.back(), u'\\');
  EXPECT_EQ(plat::HostPath(path.c_str()), Own());
  EXPECT_EQ(Mode(Own()), 0700u);
  EXPECT_EQ(Mode(root_ / "temp"), 01700u);  // as private as the root, entries kept by their owners

  // Too small a buffer: the size needed, with the terminator, and no write.
  WCHAR small[4] = {u'x', 0, 0, 0};
  EXPECT_EQ(GetTempPathW(4, small), path.size() + 1);
  EXPECT_EQ(small[0], u'x');
}

TEST_F(TempTest, FolderOpenedToOthersIsClosedAgain) {
  std::filesystem::create_directories(Own());
  chmod(Own().c_str(), 0777);
  EXPECT_FALSE(TempPath().empty());
  EXPECT_EQ(Mode(Own()), 0700u);
}

TEST_F(TempTest, FolderThatIsALinkOrSomeoneElsesIsRefused) {
  std::filesystem::create_directories(root_ / "temp");
  std::filesystem::create_directories(root_ / "elsewhere");
  std::filesystem::create_directory_symlink(root_ / "elsewhere", Own());
  WCHAR buffer[MAX_PATH];
  EXPECT_EQ(GetTempPathW(MAX_PATH, buffer), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

  if (geteuid() != 0) GTEST_SKIP() << "a folder of another user needs the administrator";
  // This deletes the link, not the folder it points to, and frees the name for a real folder.
  std::filesystem::remove(Own());
  std::filesystem::create_directory(Own());
  ASSERT_EQ(chown(Own().c_str(), 65534, 65534), 0);
  EXPECT_EQ(GetTempPathW(MAX_PATH, buffer), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(TempTest, TempFileNames) {
  const std::u16string folder = TempPath();
  WCHAR name[MAX_PATH];
  const UINT first = GetTempFileNameW(folder.c_str(), u"qzx123", 0, name);
  ASSERT_NE(first, 0u) << GetLastError();
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", first);
  // The prefix is cut to three characters and the number is in hex without padding: 0x1A2B would
  // give qzx1A2B.tmp.
  EXPECT_EQ(std::u16string(name), folder + u"qzx" + plat::FromUtf8(hex) + u".tmp");
  EXPECT_TRUE(std::filesystem::is_regular_file(plat::HostPath(name)));  // made, empty
  EXPECT_EQ(std::filesystem::file_size(plat::HostPath(name)), 0u);

  WCHAR second[MAX_PATH];
  ASSERT_NE(GetTempFileNameW(folder.c_str(), u"qzx", 0, second), 0u);
  EXPECT_NE(std::u16string(second), std::u16string(name));

  // A given number only forms the name (its low 16 bits); nothing is made.
  EXPECT_EQ(GetTempFileNameW(u"C:\\some\\dir", u"ab", 0x1ABCD, name), 0xABCDu);
  EXPECT_EQ(std::u16string(name), u"C:\\some\\dir\\abABCD.tmp");
  EXPECT_FALSE(std::filesystem::exists(plat::HostPath(name)));

  // Number 0 has to create a file, so here a missing folder is an error.
  EXPECT_EQ(GetTempFileNameW(u"C:\\missing", u"ab", 0, name), 0u);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}
