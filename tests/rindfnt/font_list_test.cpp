// The four exports of VORMEX_F over a copy of the module beside a data file.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <plat/win.h>
#include <vx/bound_export.h>

namespace {

namespace fs = std::filesystem;

using InitFn = BOOL (*)(int);
using TermFn = void (*)();
using CountFn = WORD (*)();
using DataFn = BOOL (*)(WORD, WORD*, LPVOID, WORD, WORD*);

// Builds small data files byte by byte and checks how the module's exports answer with them beside
// it. SetUp gives a test its own directory with a copy of the module; a test that wants data calls
// WriteData before Load, which fetches the exports as function pointers. Then init_ builds the
// list that count_ and data_ read until term_ empties it. Entry numbers count from 0 over the
// listed families, family numbers from 1 over all of them.
void Put32(std::vector<BYTE>& b, size_t at, DWORD v) {
  if (b.size() < at + 4) b.resize(at + 4);
  std::memcpy(b.data() + at, &v, 4);
}

// A data file with one section of 36-byte {name, enabled} items.
std::vector<BYTE> DataFile(const char* section, const std::vector<std::pair<std::string, LONG>>& items) {
  // 8 bytes of header, a 52-byte directory entry and a 12-byte section head, followed by the index
  // and the items. With two items the index is at 72 and 76 and the items start at 80 and 116,
  // which makes 152 bytes.
  std::vector<BYTE> b(8 + 52 + 12, 0);
  const DWORD directory_end = 8 + 52;
  Put32(b, 0, 0x44505600), Put32(b, 4, directory_end);
  std::memcpy(b.data() + 8, section, std::strlen(section));
  Put32(b, 8 + 48, directory_end);  // no further entry
  const DWORD index = static_cast<DWORD>(b.size());
  Put32(b, 60, static_cast<DWORD>(items.size())), Put32(b, 64, 0), Put32(b, 68, index);
  const DWORD first_item = index + 4 * static_cast<DWORD>(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const DWORD at = first_item + 36 * static_cast<DWORD>(i);
    Put32(b, index + 4 * i, at);
    // The new bytes are zero, so a name under 32 bytes is terminated; a longer one would run into
    // the value at offset 32.
    b.resize(at + 36, 0);
    std::memcpy(b.data() + at, items[i].first.c_str(), items[i].first.size());
    Put32(b, at + 32, static_cast<DWORD>(items[i].second));
  }
  return b;
}

class FontList : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(VX_BINARY_DIR) / "tests" / "rindfnt" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy_file(fs::path(VX_DIST_DIR) / "VORMEX_F.DLL", dir_ / "VORMEX_F.DLL");
  }
  void TearDown() override {
    if (module_) {
      term_();
      FreeLibrary(module_);
    }
    // Comes after FreeLibrary, since Windows will not delete a DLL that is still loaded.
    fs::remove_all(dir_);
  }
  void WriteData(const std::vector<BYTE>& bytes) {
    // The temporary stream closes at the end of the statement, so the data is in the file before
    // Load.
    std::ofstream(dir_ / "VORMEX_D.VPD", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void Load() {
    const std::u16string path = plat::FromUtf8((dir_ / "VORMEX_F.DLL").string());
    module_ = LoadLibraryW(path.c_str());
    ASSERT_NE(module_, nullptr);
    init_ = vx::BoundExport<InitFn>(module_, "InitXLFontData");
    term_ = vx::BoundExport<TermFn>(module_, "TermXLFontData");
    count_ = vx::BoundExport<CountFn>(module_, "GetXLFontCount");
    data_ = vx::BoundExport<DataFn>(module_, "GetXLFontData");
    ASSERT_TRUE(init_ && term_ && count_ && data_);
  }
  std::u16string WideName(WORD entry, WORD* family = nullptr, WORD* kind = nullptr) {
    // The size passed below is in bytes: 64 is 32 characters, and the 33rd stays zero to end the
    // string.
    WCHAR name[33] = {};
    EXPECT_TRUE(data_(entry, family, name, 64, kind));
    return name;
  }

  fs::path dir_;
  HMODULE module_ = nullptr;
  InitFn init_ = nullptr;
  TermFn term_ = nullptr;
  CountFn count_ = nullptr;
  DataFn data_ = nullptr;
};

TEST_F(FontList, WithoutTheDataFileNothingIsListed) {
  Load();
  EXPECT_EQ(count_(), 0);
  EXPECT_FALSE(init_(0));
  EXPECT_EQ(count_(), 0);
}

TEST_F(FontList, WithoutTheSectionAllFamiliesAreListedWithTheirKinds) {
  WriteData(DataFile("OtherSection", {{"Courier", 0}}));
  Load();
  ASSERT_TRUE(init_(0));
  ASSERT_EQ(count_(), 32);
  for (WORD i = 0; i < 32; ++i) {
    WORD family = 0, kind = 0xFFFF;
    WideName(i, &family, &kind);
    EXPECT_EQ(family, i + 1);
    const int number = i + 1;
    const WORD expected = (number == 20 || number == 21 || number == 26 || number == 28) ? 2 : number > 28 ? 128 : 0;
    EXPECT_EQ(kind, expected) << number;
  }
  EXPECT_EQ(WideName(10), u"Courier");
  EXPECT_EQ(WideName(11), u"Courier PS");
  EXPECT_EQ(WideName(19), u"Symbol");  // the symbol font's 0xF000 is masked off
  EXPECT_EQ(WideName(28), u"HGGothic-Bold");
  term_();
  EXPECT_EQ(count_(), 0);
  term_();  // harmless twice
}

TEST_F(FontList, ADisabledFamilyKeepsTheNumbersOfTheOthers) {
  WriteData(DataFile("XLUserDeviceFont", {{"Helvetica", 1}, {"COURIER", 0}, {"Times", 0}, {"Times", 1}}));
  Load();
  ASSERT_TRUE(init_(0));
  // Two of the 32 are off: "COURIER" matches without regard to case, and an item with 1, such as
  // Helvetica, removes nothing.
  ASSERT_EQ(count_(), 30);
  WORD family = 0;
  EXPECT_EQ(WideName(10, &family), u"Courier PS");
  EXPECT_EQ(family, 12);
  EXPECT_EQ(WideName(20, &family), u"Times New Roman");  // the first "Times" item decided
  // Entry 20 is family 23: one for counting from 1 and two for the disabled families before it.
  EXPECT_EQ(family, 23);
  term_();
  // The ANSI list from the description blocks names the regular faces.
  ASSERT_TRUE(init_(1));
  ASSERT_EQ(count_(), 30);  // the faces "Courier" and "Times" are disabled too
  CHAR name[65] = {};
  WORD kind = 0xFFFF;
  ASSERT_TRUE(data_(0, &family, name, 64, &kind));
  EXPECT_STREQ(name, "ITC AvantGarde Book");
  EXPECT_EQ(kind, 0);
}

TEST_F(FontList, ADamagedEnableListFailsTheBuild) {
  std::vector<BYTE> file = DataFile("XLUserDeviceFont", {{"Courier", 0}});
  Put32(file, 60, 0x7FFFFFFF);  // item count far beyond the file
  WriteData(file);
  Load();
  EXPECT_FALSE(init_(0));
  EXPECT_EQ(count_(), 0);
}

TEST_F(FontList, GetXLFontDataBounds) {
  WriteData(DataFile("OtherSection", {}));
  Load();
  ASSERT_TRUE(init_(0));
  const WORD count = count_();
  // Marker values that the refused call must leave alone; count is one past the last valid entry.
  WORD family = 0xABCD, kind = 0xABCD;
  BYTE name[64];
  std::memset(name, 0xCC, sizeof name);
  EXPECT_FALSE(data_(count, &family, name, 64, &kind));
  EXPECT_EQ(family, 0xABCD);
  EXPECT_EQ(kind, 0xABCD);
  EXPECT_EQ(name[0], 0xCC);
  // "New Century Schoolbook" is 44 bytes; 16 asked, 16 given, nothing beyond.
  ASSERT_TRUE(data_(17, nullptr, name, 16, nullptr));
  // Sixteen bytes are eight characters, so the cut name has no terminator.
  EXPECT_EQ(std::memcmp(name, u"New Cent", 16), 0);
  EXPECT_EQ(name[16], 0xCC);
  EXPECT_TRUE(data_(17, nullptr, nullptr, 16, nullptr));
  // A size of 0 is no error either, and family is still set: entry 17 is family 18.
  EXPECT_TRUE(data_(17, &family, name, 0, nullptr));
  EXPECT_EQ(family, 18);
}

}  // namespace
