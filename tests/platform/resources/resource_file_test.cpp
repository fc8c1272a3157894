// Resources read from a module file by path: the embedded section, the
// renderer's resource images and the version block.
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <plat/win.h>

namespace {

std::u16string FixturePath() { return plat::FromUtf8(VX_RES_FIXTURE); }

TEST(ModuleFileResources, SectionIsFoundOnlyInModulesThatCarryOne) {
  std::vector<BYTE> res;
  ASSERT_TRUE(plat::ReadModuleResources(VX_RES_FIXTURE, res));
  EXPECT_GT(res.size(), 1000u);
  // Entries in the resource format are padded to four bytes, so the whole section is a multiple of
  // four.
  EXPECT_EQ(res.size() % 4, 0u);
  std::vector<BYTE> none;
  // The running test program is a valid ELF file, which separates "no section" from "not a
  // module".
  EXPECT_FALSE(plat::ReadModuleResources("/proc/self/exe", none));             // no section
  EXPECT_FALSE(plat::ReadModuleResources(VX_SOURCE_DIR "/CMakeLists.txt", none));  // not ELF
  EXPECT_FALSE(plat::ReadModuleResources("/nonexistent/file.DLL", none));
}

TEST(EngModule, FindsResourcesByTypeAndNameUntilFreed) {
  // The string is kept in a variable because EngLoadModule takes a pointer to non-const text.
  std::u16string path = FixturePath();
  HANDLE module = EngLoadModule(path.data());
  ASSERT_NE(module, nullptr);
  ULONG size = 0;
  // The name comes before the type, so this is name 7 of type 258. The two misses below change one
  // number each.
  auto* data = static_cast<const char*>(EngFindResource(module, 7, 258, &size));
  ASSERT_NE(data, nullptr);
  // Two languages carry 7/258; the Japanese one is preferred to the English.
  EXPECT_EQ(std::string(data, size), "PAYLOAD1");
  EXPECT_EQ(EngFindResource(module, 8, 258, &size), nullptr);
  EXPECT_EQ(EngFindResource(module, 7, 259, &size), nullptr);
  EngFreeModule(module);
  // The old handle is used on purpose: after the free it must find nothing.
  EXPECT_EQ(EngFindResource(module, 7, 258, &size), nullptr);

  std::u16string missing = u"/nonexistent/VORMEX_F.DLL";
  EXPECT_EQ(EngLoadModule(missing.data()), nullptr);
  EXPECT_EQ(EngFindResource(nullptr, 7, 258, &size), nullptr);
}

TEST(VersionInfo, ReadsFixedInfoTranslationAndStrings) {
  std::u16string path = FixturePath();
  // Starts at 7 so that the zero written by the size call can be seen.
  DWORD handle = 7;
  DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  EXPECT_EQ(handle, 0u);
  ASSERT_GT(size, sizeof(VS_FIXEDFILEINFO));
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The query returns pointers into the block and copies nothing, so the block must outlive fixed,
  // translation and text.
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\", reinterpret_cast<LPVOID*>(&fixed), &length));
  EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010002u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00030004u);

  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", reinterpret_cast<LPVOID*>(&translation), &length));
  ASSERT_EQ(length, 4u);
  // Language 0x0411 is Japanese and code page 1200 is 0x04B0. Written together in hexadecimal they
  // form the 041104b0 of the string path that follows.
  EXPECT_EQ(translation[0], 0x0411);
  EXPECT_EQ(translation[1], 1200);

  LPWSTR text = nullptr;
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\StringFileInfo\\041104b0\\FileVersion", reinterpret_cast<LPVOID*>(&text), &length));
  EXPECT_EQ(std::u16string(text), u"1.2.3.4");
  EXPECT_EQ(length, 8u);  // with the terminator

  EXPECT_FALSE(VerQueryValueW(block.data(), u"\\StringFileInfo\\041104B0\\Missing", reinterpret_cast<LPVOID*>(&text), &length));
  EXPECT_FALSE(VerQueryValueW(block.data(), u"\\NoSuchBlock", reinterpret_cast<LPVOID*>(&text), &length));

  std::u16string missing = u"/nonexistent/file.DLL";
  EXPECT_EQ(GetFileVersionInfoSizeW(missing.c_str(), &handle), 0u);
  EXPECT_NE(GetLastError(), 0u);
}

}  // namespace
