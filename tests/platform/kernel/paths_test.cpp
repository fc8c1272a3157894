/*
 * Checks the translation between platform paths, with drive letters and backslashes, and host
 * paths below a root folder. HostPath turns drive C into the folder drive_c of that root,
 * PlatformPath does the reverse, and the current directory is reported through the same mapping. A
 * path outside the drive folders keeps its names and only changes its separators.
 */
#include <algorithm>

#include "kernel_fixture.h"

using PathTest = KernelTest;

TEST_F(PathTest, PlatformPathsBecomeHostPaths) {
  // An empty host means that the path has no translation. Going up stops at a drive: in
  // C:\a\..\..\..\etc\passwd the first .. removes a and the other two do nothing. A relative path
  // has no such top, so rel\..\..\x keeps one .. and becomes ../x.
  struct Case {
    const char16_t* platform;
    std::string host;  // "<root>" stands for the platform root
  } cases[] = {
      {u"C:\\dir\\file.txt", "<root>/drive_c/dir/file.txt"},
      {u"c:/dir/file.txt", "<root>/drive_c/dir/file.txt"},
      {u"D:\\x", "<root>/drive_d/x"},
      {u"C:\\", "<root>/drive_c"},
      {u"C:\\a\\..\\..\\..\\etc\\passwd", "<root>/drive_c/etc/passwd"},  // never above the drive
      {u"C:\\a\\.\\b\\", "<root>/drive_c/a/b"},
      {u"\\usr\\lib\\X.DLL", "/usr/lib/X.DLL"},
      {u"/usr/lib/X.DLL", "/usr/lib/X.DLL"},
      {u"\\\\?\\C:\\long", "<root>/drive_c/long"},
      {u"rel\\..\\..\\x", "../x"},
      {u"\\\\server\\share\\x", ""},
      {u"\\\\.\\pipe\\x", ""},
      {u"\\\\?\\UNC\\server\\share", ""},
      {u"", ""},
  };
  for (const auto& c : cases) {
    std::string expected = c.host;
    if (expected.rfind("<root>", 0) == 0) expected = root_.string() + expected.substr(6);
    EXPECT_EQ(plat::HostPath(c.platform).string(), expected) << plat::ToUtf8(c.platform);
  }
}

TEST_F(PathTest, HostPathsBecomePlatformPaths) {
  EXPECT_EQ(plat::PlatformPath(root_ / "drive_c" / "dir" / "X.DLL"), u"C:\\dir\\X.DLL");
  EXPECT_EQ(plat::PlatformPath(root_ / "drive_c"), u"C:\\");
  EXPECT_EQ(plat::PlatformPath("/a/b/X.DLL"), u"\\a\\b\\X.DLL");
  std::u16string outside = plat::FromUtf8(root_.string() + "/drive_cx/y");
  std::replace(outside.begin(), outside.end(), u'/', u'\\');
  EXPECT_EQ(plat::PlatformPath(root_ / "drive_cx" / "y"), outside);  // not a drive folder
  std::u16string beside = plat::FromUtf8(root_.string() + "x/drive_c/y");
  std::replace(beside.begin(), beside.end(), u'/', u'\\');
  EXPECT_EQ(plat::PlatformPath(root_.string() + "x/drive_c/y"), beside);  // a folder whose name starts as the root's
  for (const char16_t* path : {u"C:\\dir\\X.DLL", u"\\a\\b\\X.DLL"})
    EXPECT_EQ(plat::PlatformPath(plat::HostPath(path)), path);
}

TEST_F(PathTest, CurrentDirectoryIsGivenInPlatformForm) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::create_directories(HostC("work dir"));
  std::filesystem::current_path(HostC("work dir"));
  const std::u16string expected = u"C:\\work dir";
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  // The x shows whether the short call wrote anything. The path has 11 characters, so the size
  // needed is 12.
  WCHAR small[4] = {u'x', 0, 0, 0};
  const DWORD short_answer = GetCurrentDirectoryW(4, small);
  WCHAR exact[12];
  const DWORD length = GetCurrentDirectoryW(12, exact);
  // Put back before the checks, as the current directory belongs to the whole process.
  std::filesystem::current_path(before);
  EXPECT_EQ(needed, expected.size() + 1);
  EXPECT_EQ(short_answer, expected.size() + 1);
  EXPECT_EQ(small[0], u'x');  // untouched
  EXPECT_EQ(length, expected.size());
  EXPECT_EQ(std::u16string(exact), expected);
  EXPECT_EQ(plat::HostPath(exact), HostC("work dir"));
}
