// Version texts: built-in values, the sample model's values from build/dist,
// damaged files, and the path beside a module.
#include <vx/vpd_reader.h>
#include <vx/vpd_version.h>

#include <filesystem>

#include "vpd_test_support.h"

namespace {

using vpdtest::Bytes;
using vpdtest::OpenFile;
using vpdtest::ReadPath;

const std::filesystem::path kDist = VX_DIST_DIR;

std::u16string DataFileVersionText() {
  WCHAR text[64];
  DataFileVersion(text, 64);
  return text;
}

class Versions : public testing::Test {
 protected:
  void SetUp() override { ResetVersionTexts(); }
  void TearDown() override { ResetVersionTexts(); }
  vpdtest::TempFolder folder_;
};

TEST_F(Versions, BuiltInValuesWithoutFiles) {
  ReadDriverVersionStringAt(vpdtest::WidePath(folder_.path() / "VORMEX__.VPD").c_str());
  ReadCommandFileVersionAt(vpdtest::WidePath(folder_.path() / "VORMEX_M.VPD").c_str());
  EXPECT_EQ(DataFileVersionText(), u"6.6.6.6.5");
  EXPECT_EQ(std::u16string(DriverVersionString()), u"1.2.6");
}

TEST_F(Versions, SampleModelValuesFromTheDriverDirectory) {
  for (ReadPath path : {ReadPath::kMemoryCopy, ReadPath::kFile}) {
    ResetVersionTexts();
    OpenFile description(kDist / "VORMEX_D.VPD", path);
    ReadDataFileVersions(description.get());
    ReadCommandFileVersionAt(vpdtest::WidePath(kDist / "VORMEX_M.VPD").c_str());
    ReadDriverVersionStringAt(vpdtest::WidePath(kDist / "VORMEX__.VPD").c_str());
    EXPECT_EQ(DataFileVersionText(), u"2.4.1.3.5");
    EXPECT_EQ(std::u16string(DriverVersionString()), u"2.1.7");
  }
}

TEST_F(Versions, ModuleFindsItsDataFilesBesideIt) {
  HMODULE module = LoadLibraryW(vpdtest::WidePath(kDist / "VORMEX_J.DLL").c_str());
  ASSERT_NE(module, nullptr);
  WCHAR path[MAX_PATH];
  ASSERT_TRUE(VpdDataFilePath(module, u"VORMEX__.VPD", path, MAX_PATH));
  EXPECT_EQ(std::u16string(path).substr(std::u16string(path).size() - 13), u"\\VORMEX__.VPD");
  ReadDriverVersionString(module);
  ReadCommandFileVersion(module);
  EXPECT_EQ(std::u16string(DriverVersionString()), u"2.1.7");
  EXPECT_EQ(std::u16string(ModuleVersionTexts().szCommand), u"3");
  WCHAR small[8];
  EXPECT_FALSE(VpdDataFilePath(module, u"VORMEX__.VPD", small, 8));
  FreeLibrary(module);
}

// A hand-made description: "Version" with two chained items; keys match
// without case, and a repeated key takes its last value.
Bytes HandVersionFile(uint32_t count) {
  return Bytes()
      .U32(4, 72).Text(8, "Version").U32(8 + 32, 100).U32(8 + 48, 72)
      .U32(60, count).U32(64, 100)
      .U32(100, 200).U32(108, 300).U32(112, 116)
      .U32(116, 220).U32(124, 320).U32(128, 132)
      .U32(132, 200).U32(140, 340).U32(144, 0)
      .Text(200, "VER_BASIC").Text(220, "ver_localize")
      .Wide(300, u"7").Wide(320, u"9").Wide(340, u"8");
}

TEST_F(Versions, HandMadeVersionSection) {
  for (ReadPath path : {ReadPath::kMemoryCopy, ReadPath::kFile}) {
    ResetVersionTexts();
    OpenFile f(folder_, HandVersionFile(3).get(), path);
    ReadDataFileVersions(f.get());
    EXPECT_EQ(DataFileVersionText(), u"8.6.9.6.5");
  }
}

TEST_F(Versions, LoopingItemChainEnds) {
  Bytes b = HandVersionFile(1000000);
  b.U32(144, 100);  // the third item leads back to the first
  OpenFile f(folder_, b.get(), ReadPath::kMemoryCopy);
  ReadDataFileVersions(f.get());
  EXPECT_EQ(DataFileVersionText(), u"8.6.9.6.5");
}

TEST_F(Versions, ItemWithoutDisplayTextKeepsTheValue) {
  Bytes b = HandVersionFile(3);
  b.U32(140, 0);  // the last "Ver_Basic" has no display text
  OpenFile f(folder_, b.get(), ReadPath::kMemoryCopy);
  ReadDataFileVersions(f.get());
  EXPECT_EQ(DataFileVersionText(), u"7.6.9.6.5");
}

// Every prefix of the sample files: each part is either the model's value or
// the built-in one, never anything else, and nothing crashes.
TEST_F(Versions, TruncatedFilesGiveModelOrBuiltInValues) {
  auto description = vpdtest::ReadBytes(kDist / "VORMEX_D.VPD");
  auto command = vpdtest::ReadBytes(kDist / "VORMEX_M.VPD");
  auto driver = vpdtest::ReadBytes(kDist / "VORMEX__.VPD");
  for (size_t size = 0; size <= description.size(); ++size) {
    ResetVersionTexts();
    VpdFile* f = VpdOpenMemoryCopyForTest(description.data(), DWORD(size));  // an exact-size copy
    ReadDataFileVersions(f);
    VpdClose(f);
    const VpdVersionTexts& v = ModuleVersionTexts();
    for (auto [text, model] : {std::pair{v.szBasic, u"2"}, {v.szUISetup, u"4"}, {v.szLocalize, u"1"}}) {
      std::u16string got = text;
      EXPECT_TRUE(got == u"6" || got == model || got.empty()) << size;
    }
  }
  // Written once and cut shorter step by step: every prefix without writing
  // each one anew.
  auto command_path = folder_.Write("VORMEX_M.VPD", command);
  auto driver_path = folder_.Write("VORMEX__.VPD", driver);
  for (size_t size = std::max(command.size(), driver.size()) + 1; size-- > 0;) {
    ResetVersionTexts();
    std::filesystem::resize_file(command_path, std::min(size, command.size()));
    std::filesystem::resize_file(driver_path, std::min(size, driver.size()));
    OpenFile fm(command_path, ReadPath::kMemoryCopy);
    OpenFile fu(driver_path, ReadPath::kFile);
    ReadCommandFileVersionFrom(fm.get());
    ReadDriverVersionStringFrom(fu.get());
    std::u16string cmd = ModuleVersionTexts().szCommand, drv = DriverVersionString();
    EXPECT_TRUE(cmd == u"6" || cmd == u"3" || cmd.empty()) << size;
    EXPECT_TRUE(drv == u"1.2.6" || drv == u"2.1.7" || drv.substr(0, 1) == u"2" || drv.empty()) << size;
  }
}

// A file too large for the memory copy is read through the file.
TEST_F(Versions, OversizedFileIsServedFromTheFile) {
  auto path = folder_.Write("VORMEX_D.VPD", vpdtest::ReadBytes(kDist / "VORMEX_D.VPD"));
  std::filesystem::resize_file(path, std::uintmax_t(kVpdMaxMemoryCopy) + 1);  // sparse
  VpdFile* f = VpdOpen(vpdtest::WidePath(path).c_str());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->pCopy, nullptr);
  ReadDataFileVersions(f);
  VpdClose(f);
  EXPECT_EQ(DataFileVersionText(), u"2.4.1.6.5");
}

TEST_F(Versions, DataFileVersionIsBoundedByItsCapacity) {
  WCHAR text[6];
  std::fill(std::begin(text), std::end(text), u'Z');
  DataFileVersion(text, 4);
  EXPECT_EQ(std::u16string(text), u"6.6");
  EXPECT_EQ(text[4], u'Z');
}

}  // namespace
