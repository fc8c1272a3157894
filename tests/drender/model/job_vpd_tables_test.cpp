// The per-PDEV tables of the data file: colour-setting commands and the
// separator-page texts, read from hand-made containers (the data-file
// compiler has no form for these two sections) and from the sample.
#include <cstring>
#include <string>
#include <vector>

#include "model/job_vpd_tables.h"
#include "model/renderer_model.h"
#include "sample_model.h"
#include "vpd_compile.h"

namespace {

// A container with a directory of named sections; each section's descriptor
// is set once its data is appended.
class Container {
 public:
  // The directory is built whole up front: 8 header bytes, then 64 zeroed bytes per section. The
  // header's second word takes the size before any data is appended, so it stays the directory's
  // end, 72 for one section.
  explicit Container(const std::vector<std::string>& sections) : bytes_(8 + 64 * sections.size(), 0) {
    Put32(4, static_cast<DWORD>(bytes_.size()));
    for (size_t i = 0; i < sections.size(); ++i) {
      const size_t entry = 8 + 64 * i;
      // The name is copied without its terminator. The zero fill ends it, so a name must stay
      // shorter than the 48 bytes before the next-entry offset.
      std::memcpy(&bytes_[entry], sections[i].c_str(), sections[i].size());
      // Offset of the following entry; for the last section this equals the directory's end.
      Put32(entry + 48, static_cast<DWORD>(entry + 64));
    }
  }
  // Fills the last three words of a 64-byte entry. For section 0 these lie at 60, 64 and 68. The
  // offsets passed in come from earlier Append calls, so the data goes in first.
  void SetDescriptor(size_t section, LONG count, DWORD second, DWORD index) {
    const size_t at = 8 + 64 * section + 52;
    Put32(at, static_cast<DWORD>(count)), Put32(at + 4, second), Put32(at + 8, index);
  }
  // Returns where the data starts, counted from the start of the container, so the offset stays
  // valid as more is appended. No padding is added: data after an odd-length text begins at an odd
  // offset.
  DWORD Append(const void* data, size_t size) {
    const DWORD at = static_cast<DWORD>(bytes_.size());
    bytes_.insert(bytes_.end(), static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
    return at;
  }
  DWORD Text(const std::string& text) { return Append(text.c_str(), text.size() + 1); }
  DWORD Wide(const std::u16string& text) { return Append(text.c_str(), (text.size() + 1) * 2); }
  // A fixed 32-byte field, zero-padded. A text of 32 characters or more fills it completely and
  // leaves no terminator.
  DWORD Field32(const std::string& text) {
    char field[32] = {};
    std::memcpy(field, text.data(), std::min<size_t>(text.size(), 32));
    return Append(field, 32);
  }
  DWORD U32(DWORD value) { return Append(&value, 4); }
  void Put32(size_t at, DWORD value) { std::memcpy(&bytes_[at], &value, 4); }
  VpdFile* Open() const { return VpdOpenMemoryCopyForTest(bytes_.data(), static_cast<DWORD>(bytes_.size())); }

 private:
  std::vector<BYTE> bytes_;
};

// The separator texts are reached without a PDEV and so are shared by all tests; they are reset on
// both sides of each one. The colour commands hang on the PDEV and are freed while the base
// fixture still has it.
class JobVpdTablesTest : public SampleModelTest {
 protected:
  void SetUp() override {
    SampleModelTest::SetUp();
    ResetSeparatorPageTexts();
  }
  void TearDown() override {
    FreeColorSettingCommands(pdev_.get());
    ResetSeparatorPageTexts();
    SampleModelTest::TearDown();
  }
};

// Two items: "Color_Auto" with two pairs and a 32-character name cut to 31,
// whose pair count claims far more than the file holds.
Container ColourCommands() {
  // Offsets with one section: the first item's pairs at 72 and 136 (a 32-byte key and a 32-byte
  // value each), the second's at 200, the 40-byte items at 264 and 304, the index at 344, the end
  // at 352.
  Container c({"ColorSettingCommand"});
  const DWORD pairs_auto = c.Field32("ColorMode"), v1 = c.Field32("AUTO");
  c.Field32("RenderIntent"), c.Field32("PHOTO");
  (void)v1;
  const DWORD pairs_long = c.Field32("K"), v2 = c.Field32("V");
  (void)v2;
  const DWORD item_auto = c.Field32("Color_Auto");
  c.U32(2), c.U32(pairs_auto);
  const DWORD item_long = c.Field32(std::string(32, 'L'));
  // From offset 200 only 152 bytes remain, room for two 64-byte pairs, against a claim of over two
  // thousand million.
  c.U32(0x7FFFFFFF), c.U32(pairs_long);
  // The index lists the file offset of each item, in table order.
  const DWORD index = c.U32(item_auto);
  c.U32(item_long);
  c.SetDescriptor(0, 2, item_auto, index);
  return c;
}

TEST_F(JobVpdTablesTest, ColourCommandItemsWithTheirPairs) {
  // The container is a temporary that is gone after this statement, and the file is closed before
  // the checks, so the loaded table must stand without either.
  VpdFile* file = ColourCommands().Open();
  LoadJobVpdTablesFrom(pdev_.get(), file);
  VpdClose(file);
  const ColorSettingCommandItem* item = FindColorSettingCommand(pdev_.get(), "Color_Auto");
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->pPairs, nullptr);
  EXPECT_STREQ(item->pPairs[0].szKey, "ColorMode");
  EXPECT_STREQ(item->pPairs[0].szValue, "AUTO");
  EXPECT_STREQ(item->pPairs[1].szKey, "RenderIntent");
  EXPECT_STREQ(item->pPairs[1].szValue, "PHOTO");
  // An empty key ends an item's pairs, as an empty name ends the table of items below.
  EXPECT_STREQ(item->pPairs[2].szKey, "");
  // Names are matched with their case.
  EXPECT_EQ(FindColorSettingCommand(pdev_.get(), "color_auto"), nullptr);
  const ColorSettingCommandItem* cut = FindColorSettingCommand(pdev_.get(), std::string(31, 'L').c_str());
  ASSERT_NE(cut, nullptr);
  EXPECT_STREQ(cut->pPairs[0].szKey, "K");  // the claimed count is cut to the file
  EXPECT_STREQ(ColorSettingCommands(pdev_.get())[2].szName, "");

  // A file without the section leaves the table; one with it replaces it.
  std::vector<uint8_t> none = {'V', 'X', 'D', 'C', 8, 0, 0, 0};
  file = VpdOpenMemoryCopyForTest(none.data(), static_cast<DWORD>(none.size()));
  LoadJobVpdTablesFrom(pdev_.get(), file);
  VpdClose(file);
  EXPECT_NE(FindColorSettingCommand(pdev_.get(), "Color_Auto"), nullptr);
}

TEST_F(JobVpdTablesTest, SeparatorTextsFromTheBlockElseTheDefaults) {
  // This pointer is taken before the load and read again after it, so the load has to fill the
  // same array in place.
  SeparatorPageText* texts = SeparatorPageTexts();
  EXPECT_EQ(std::u16string(texts[0].szLabel), u"SeparatorPage(Start)");
  EXPECT_STREQ(texts[0].szKey, "SeparatorPage(Start)");
  EXPECT_STREQ(texts[3].szFaceName, "Times New Roman");
  EXPECT_EQ(texts[0].dwPointSize, 48u);
  EXPECT_EQ(texts[5].dwPointSize, 10u);
  // The row after the sixth has an empty key and ends the table.
  EXPECT_EQ(texts[6].szKey[0], 0);

  Container c({"SeparatorPage"});
  // Two leading words, then six rows of five. Row i starts at word 2 + 5i: its first word stays
  // zero, then come the offsets of key, label and face, and the point size itself. Row 5 starts at
  // word 27 and its size, 25, is word 31, the last.
  std::vector<DWORD> block(2 + 6 * 5, 0);
  const DWORD face = c.Text("Arial");
  for (int i = 0; i < 6; ++i) {
    block[2 + i * 5 + 1] = c.Text("Key" + std::to_string(i));
    block[2 + i * 5 + 2] = c.Wide(i == 2 ? std::u16string(40, u'W') : u"Label " + std::u16string(1, u'0' + i));
    block[2 + i * 5 + 3] = face;
    block[2 + i * 5 + 4] = 20 + i;
  }
  const DWORD at = c.Append(block.data(), block.size() * 4);
  // Here the descriptor's second word leads straight to the block and the index stays 0, unlike
  // the colour commands, which are listed through an index.
  c.SetDescriptor(0, 1, at, 0);
  VpdFile* file = c.Open();
  LoadJobVpdTablesFrom(pdev_.get(), file);
  VpdClose(file);
  EXPECT_EQ(std::u16string(texts[1].szLabel), u"Label 1");
  EXPECT_STREQ(texts[1].szKey, "Key1");
  EXPECT_STREQ(texts[1].szFaceName, "Arial");
  EXPECT_EQ(texts[5].dwPointSize, 25u);
  // The 40-character label is cut to 31.
  EXPECT_EQ(std::u16string(texts[2].szLabel), std::u16string(31, u'W'));
  EXPECT_EQ(ColorSettingCommands(pdev_.get()), nullptr);  // no colour section: no table
}

TEST_F(JobVpdTablesTest, TheSampleHasColourCommandsAndNoSeparatorTexts) {
  SetRendererModule(nullptr);
  LoadJobVpdTables(pdev_.get());  // no data file beside the test program: nothing happens
  const std::u16string path = plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_D.VPD");
  VpdFile* file = VpdOpen(path.c_str());
  ASSERT_NE(file, nullptr);
  LoadJobVpdTablesFrom(pdev_.get(), file);
  VpdClose(file);
  const ColorSettingCommandItem* photo = FindColorSettingCommand(pdev_.get(), "Color_Photo");
  ASSERT_NE(photo, nullptr);
  EXPECT_STREQ(photo->pPairs[9].szKey, "Img_Edge");
  EXPECT_STREQ(photo->pPairs[9].szValue, "Img_EdgeOFF");
  // Ten pairs, then the empty key that ends them.
  EXPECT_EQ(photo->pPairs[10].szKey[0], 0);
  EXPECT_EQ(FindColorSettingCommand(pdev_.get(), "Color_Custom"), nullptr);
  // The label is still the default set by the reset in SetUp, since the sample brings none of its
  // own.
  EXPECT_EQ(std::u16string(SeparatorPageTexts()[4].szLabel), u"Access Number");
}

}  // namespace

// Runs without the fixture because reading the texts needs no PDEV, so it resets the shared table
// itself.
TEST(SeparatorPageSource, TheCompiledSectionGivesTheSixRowsAndOtherCountsAreRefused) {
  std::string source = "vpd container\nsection \"SeparatorPage\" separator\n";
  const char* keys[] = {"Start", "End", "User", "Host", "Access", "Sheet"};
  for (int i = 0; i < 6; ++i)
    source += std::string("  item \"") + keys[i] + "\" label=\"Zeile " + keys[i] + "\" face=\"Face" + keys[i] +
              "\" points=" + std::to_string(30 + i) + "\n";
  const std::vector<uint8_t> bytes = vx_test::CompileVpdSource(source);
  VpdFile* file = VpdOpenMemoryCopyForTest(bytes.data(), static_cast<DWORD>(bytes.size()));
  ASSERT_TRUE(ReadSeparatorPageTexts(file));
  VpdClose(file);
  const SeparatorPageText* texts = SeparatorPageTexts();
  for (int i = 0; i < 6; ++i) {
    EXPECT_STREQ(texts[i].szKey, keys[i]);
    EXPECT_EQ(std::u16string(texts[i].szLabel), u"Zeile " + std::u16string(keys[i], keys[i] + std::strlen(keys[i])));
    EXPECT_EQ(std::string(texts[i].szFaceName), std::string("Face") + keys[i]);
    EXPECT_EQ(texts[i].dwPointSize, DWORD(30 + i));
  }
  ResetSeparatorPageTexts();
  // Cutting the source at its last item line leaves five rows, which the compiler must refuse.
  vx_test::ExpectWriteRefused(source.substr(0, source.rfind("  item")));
}
