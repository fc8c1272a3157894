// The template file reader: section lookup, item and variant tables, their
// limits, and files that are missing or damaged.
#include <cstring>

#include "pjl/pjl_encryption_setting.h"
#include "pjl_fixture.h"

using pjltest::Items;
using vpdtest::ReadPath;

namespace {

// The raw string keeps backslashes as they stand, so the template compiler sees the four
// characters \x1B and not an escape byte. "Duplex" appears twice and "Embeded_1" has no variants
// on purpose; there is no "BeginPage" section, which the tests below rely on.
const char kTwoSections[] = R"(vpd command
section "Version" strings
  item "Ver_Command" display="3"
section "PJL_StartCommand" templates
  item "NonUI1"
    variant "StartJob" "\x1B%-12345X@PJL JOB\r\n"
    variant "UserName" "@PJL SET USERNAME=\"%s{API(UserName),80,UTF8,NONE}\"\r\n"/OMIT
  item "Duplex"
    variant "DuplexON" "@PJL SET DUPLEX=ON\r\n"
    variant "DuplexOFF" "@PJL SET DUPLEX=OFF\r\n"
  item "Embeded_1"
  item "Duplex"
    variant "DuplexON" "again"
section "PJL_EndCommand" templates
  item "Trailer"
    variant "EndJob" "\x1B%-12345X"
)";

// Every test of this fixture runs once for each read path, so both must give the same results.
class TemplateFileTest : public testing::TestWithParam<ReadPath> {
 protected:
  vpdtest::TempFolder folder_;
};

TEST_P(TemplateFileTest, SectionsAreFoundByWholeNameWithoutRegardToCase) {
  vpdtest::OpenFile file(folder_, vpdtest::Compile(kTwoSections), GetParam());
  const DWORD start = FindPjlSection(file.get(), "PJL_StartCommand");
  EXPECT_NE(start, 0u);
  EXPECT_EQ(FindPjlSection(file.get(), "pjl_startcommand"), start);
  EXPECT_NE(FindPjlSection(file.get(), "PJL_EndCommand"), 0u);
  // A mere beginning of a section name must not match; 0 means not found.
  EXPECT_EQ(FindPjlSection(file.get(), "PJL_Start"), 0u);
  EXPECT_EQ(FindPjlSection(file.get(), "BeginPage"), 0u);
}

TEST_P(TemplateFileTest, ItemsKeepFileOrderAndVariantsTheirChain) {
  vpdtest::OpenFile file(folder_, vpdtest::Compile(kTwoSections), GetParam());
  Items items(LoadPjlTemplateSection(file.get(), "PJL_StartCommand"));
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(pjltest::ItemNames(items.get()),
            (std::vector<std::string>{"NonUI1", "Duplex", "Embeded_1", "Duplex"}));
  // Entries are reached by position because "Duplex" occurs twice: t[1] and t[3] are separate
  // items with variants of their own.
  const PjlTemplateItem* t = items.get();
  // Texts are stored as written in the source: the quotes, the escapes and a suffix such as /OMIT
  // are still in them after loading.
  EXPECT_STREQ(TemplateVariantText(t[0], "StartJob"), "\"\\x1B%-12345X@PJL JOB\\r\\n\"");
  EXPECT_STREQ(TemplateVariantText(t[0], "UserName"),
               "\"@PJL SET USERNAME=\\\"%s{API(UserName),80,UTF8,NONE}\\\"\\r\\n\"/OMIT");
  EXPECT_EQ(FindTemplateVariant(t[1].pVariants, "DuplexOFF"), 1u);
  // Exact names only; an absent variant is the empty end entry.
  EXPECT_EQ(FindTemplateVariant(t[1].pVariants, "duplexoff"), 2u);
  // A name that is not found leads to the end entry, whose text is empty, so the caller gets an
  // empty string and not a null pointer.
  EXPECT_STREQ(TemplateVariantText(t[1], "Simplex"), "");
  // No variants: only the end entry.
  EXPECT_EQ(pjltest::VariantCount(t[2]), 0u);
  EXPECT_STREQ(TemplateVariantText(t[2], "Anything"), "");
  EXPECT_STREQ(TemplateVariantText(t[3], "DuplexON"), "\"again\"");
}

// The first record must not be taken for either number, and the blank in " 12" must not keep it
// from being read as 12.
const char kEncryption[] = R"(section "PJL_Encryption" records 32 32
  record "Other" "9"
  record "enckeyid" "4"
  record "ModelID" " 12"
)";

TEST_P(TemplateFileTest, PdevGetsTheThreeTablesAndEncryptionNumbers) {
  // The encryption numbers belong to the process and not to a PDEV, so values left by an earlier
  // test would otherwise be seen here.
  ResetPjlEncryptionIdsForTesting();
  // Adds the "BeginPage" section that kTwoSections lacks; without it the load would be refused.
  const auto bytes = vpdtest::Compile(std::string(kTwoSections) + R"(section "BeginPage" templates
  item "BP_DoubleSides"
    variant "On" "1"
)" + kEncryption);
  const auto path = folder_.Write("VORMEX_M.VPD", bytes);
  pjltest::PdevWithTemplates pdev;
  EXPECT_EQ(LoadPjlCommandTemplatesFrom(pdev.get(), vpdtest::WidePath(path).c_str()), kPjlTemplatesLoaded);
  ASSERT_NE(pdev->pBeginPageItems, nullptr);
  ASSERT_NE(pdev->pPjlStartItems, nullptr);
  ASSERT_NE(pdev->pPjlEndItems, nullptr);
  EXPECT_STREQ(pdev->pPjlEndItems[0].szName, "Trailer");
  EXPECT_EQ(GetPjlEncryptionIds().nKeyId, 4);
  EXPECT_EQ(GetPjlEncryptionIds().nModelId, 12);
  // Puts the defaults, key 1 and model 0, back for tests that run later in the same process.
  ResetPjlEncryptionIdsForTesting();
}

// A job needs its header, trailer and page attributes: a file without one
// of the three sections is refused whole.
TEST_P(TemplateFileTest, AFileWithoutOneOfTheThreeSectionsIsRefusedWhole) {
  ResetPjlEncryptionIdsForTesting();
  const auto path = folder_.Write("VORMEX_M.VPD", vpdtest::Compile(std::string(kTwoSections) + kEncryption));
  pjltest::PdevWithTemplates pdev;
  EXPECT_EQ(LoadPjlCommandTemplatesFrom(pdev.get(), vpdtest::WidePath(path).c_str()), kPjlTemplatesDamaged);
  EXPECT_EQ(pdev->pBeginPageItems, nullptr);
  EXPECT_EQ(pdev->pPjlStartItems, nullptr);
  EXPECT_EQ(pdev->pPjlEndItems, nullptr);
  // The file does hold a key number, 4, but a refused file must not change the default of 1.
  EXPECT_EQ(GetPjlEncryptionIds().nKeyId, 1);
}

INSTANTIATE_TEST_SUITE_P(BothReadPaths, TemplateFileTest,
                         testing::Values(ReadPath::kMemoryCopy, ReadPath::kFile), vpdtest::PathName);

TEST(TemplateFile, MissingFileLoadsNothingAndKeepsTheEncryptionNumbers) {
  ResetPjlEncryptionIdsForTesting();
  pjltest::PdevWithTemplates pdev;
  // A missing file has a result of its own, distinct from a damaged one.
  EXPECT_EQ(LoadPjlCommandTemplatesFrom(pdev.get(), u"/nonexistent/folder/VORMEX_M.VPD"), kPjlTemplatesMissing);
  EXPECT_EQ(pdev->pBeginPageItems, nullptr);
  EXPECT_EQ(pdev->pPjlStartItems, nullptr);
  EXPECT_EQ(pdev->pPjlEndItems, nullptr);
  EXPECT_EQ(GetPjlEncryptionIds().nKeyId, 1);
  EXPECT_EQ(GetPjlEncryptionIds().nModelId, 0);
}

TEST(TemplateFile, SampleModelHasTheJobHeaderTrailerAndPageAttributes) {
  pjltest::PdevWithTemplates pdev;
  EXPECT_EQ(LoadPjlCommandTemplatesFrom(pdev.get(), vpdtest::WidePath(std::string(VX_DIST_DIR) + "/VORMEX_M.VPD").c_str()),
            kPjlTemplatesLoaded);
  ASSERT_NE(pdev->pPjlStartItems, nullptr);
  const auto names = pjltest::ItemNames(pdev->pPjlStartItems);
  // Makes sure that the first and last names below belong to two different items.
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names.front(), "NonUI1");
  EXPECT_EQ(names.back(), "NonUI2");
  // The language switch has to be in the last start item, since the printer stops reading PJL once
  // it has been carried out.
  EXPECT_STREQ(TemplateVariantText(pdev->pPjlStartItems[names.size() - 1], "EnterLang"),
               "\"@PJL ENTER LANGUAGE=PCLXL\\r\\n\"");
  EXPECT_EQ(pjltest::ItemNames(pdev->pPjlEndItems), (std::vector<std::string>{"Trailer", "Trailer", "Trailer"}));
  EXPECT_EQ(pjltest::ItemNames(pdev->pBeginPageItems),
            (std::vector<std::string>{"BP_InTray", "BP_OutPaperSize", "BP_MediaType", "BP_DoubleSides"}));
}

// ---- Hand-written files: limits and damage ----------------------------------

class VpdMemory {
 public:
  explicit VpdMemory(const std::vector<uint8_t>& bytes)
      : file_(VpdOpenMemoryCopyForTest(bytes.data(), DWORD(bytes.size()))) {}
  // Closes the file at the end of the scope, also when a failed ASSERT leaves the test early.
  ~VpdMemory() { VpdClose(file_); }
  VpdFile* get() const { return file_; }

 private:
  VpdFile* file_;
};

// One item "I" at 100 with one variant at 200 whose text (at 300) has the
// given length field.
std::vector<uint8_t> OneVariant(uint32_t length, const std::string& text, uint32_t file_size = 1000) {
  // The index at 60 holds the item's offset, 100. An item is a 32-byte name, a variant count at
  // 132 and the first variant's offset at 136. A variant is a 32-byte name, the text length at
  // 232, the text offset at 236 and the next variant's offset at 240, where 0 ends the chain. A
  // smaller file_size cuts the file off inside these records.
  auto b = pjltest::CommandFile("S", 1, 60);
  b.U32(60, 100).Text(100, "I").U32(132, 1).U32(136, 200);
  b.Text(200, "V").U32(232, length).U32(236, 300).U32(240, 0).Text(300, text).Size(file_size);
  return b.get();
}

// The length field counts the NUL, so 2 gives one character and 511 gives 510. From 512 on the
// result stays at 511 characters, even for 0xFFFFFFFF. Length 0 gives an empty text, like length
// 1.
TEST(TemplateFileLimits, TextLengthsGiveTheirBytes) {
  // Longer than the limit, so that the cut comes from the limit and not from the end of the text.
  const std::string long_text(700, 'x');
  struct Case {
    uint32_t length;
    size_t expected;
  } cases[] = {{1, 0}, {0, 0}, {2, 1}, {600, 511}, {512, 511}, {511, 510}, {0xFFFFFFFFu, 511}};
  for (const Case& c : cases) {
    VpdMemory file(OneVariant(c.length, long_text));
    Items items(LoadPjlTemplateSection(file.get(), "S"));
    ASSERT_NE(items, nullptr) << c.length;
    EXPECT_EQ(std::strlen(TemplateVariantText(items.get()[0], "V")), c.expected) << "length " << c.length;
  }
}

TEST(TemplateFileLimits, LongNamesAreCutTo31Characters) {
  auto b = pjltest::CommandFile("S", 1, 60);
  const std::string name(32, 'n');
  b.U32(60, 100).U32(132, 1).U32(136, 200).U32(232, 2).U32(236, 300).Text(300, "t");
  // Each U32 writes four equal letters and the writes overlap, so the 32 name bytes hold no NUL.
  // The last one, at 131 or 231, runs three bytes into the field after the name.
  for (uint32_t i = 0; i < 32; ++i) b.U32(100 + i, 'n' * 0x01010101u), b.U32(200 + i, 'm' * 0x01010101u);
  // Restores the count at 132 and the length at 232, which the loop has overwritten; it must stay
  // after the loop.
  b.U32(132, 1).U32(136, 200).U32(232, 2).U32(236, 300).U32(240, 0);
  VpdMemory file(b.get());
  Items items(LoadPjlTemplateSection(file.get(), "S"));
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(std::string(items.get()[0].szName), std::string(31, 'n'));
  EXPECT_EQ(std::string(items.get()[0].pVariants[0].szName), std::string(31, 'm'));
}

TEST(TemplateFileLimits, AtMost512ItemsAreRead) {
  auto b = pjltest::CommandFile("S", 600, 60);
  // The index takes up bytes 60 to 2459, clear of the item at 4000. Repeated offsets are not
  // merged: each entry counts as an item towards the limit.
  for (uint32_t i = 0; i < 600; ++i) b.U32(60 + 4 * i, 4000);  // every entry names one item
  b.Text(4000, "Same").U32(4032, 0).U32(4036, 0);
  VpdMemory file(b.get());
  Items items(LoadPjlTemplateSection(file.get(), "S"));
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(pjltest::ItemNames(items.get()).size(), 512u);
}

TEST(TemplateFileLimits, AnEmptyItemNameEndsTheList) {
  auto b = pjltest::CommandFile("S", 3, 60);
  // Item records are 40 bytes long, a 32-byte name and two numbers, so these three lie directly
  // one after another.
  b.U32(60, 100).U32(64, 140).U32(68, 180);
  b.Text(100, "First").Text(140, "").Text(180, "Third").U32(212, 1).U32(216, 300);
  b.Text(300, "V").U32(332, 2).U32(336, 400).Text(400, "x").Size(500);
  VpdMemory file(b.get());
  Items items(LoadPjlTemplateSection(file.get(), "S"));  // freed whole, Third's variants too
  EXPECT_EQ(pjltest::ItemNames(items.get()), (std::vector<std::string>{"First"}));
}

TEST(TemplateFileLimits, HeaderAtOrBeyondTheDirectoryEndIsNotFound) {
  auto b = pjltest::CommandFile("S", 0, 0);
  // CommandFile sets this field to 9, just past the start of the header at 8. With 8 the header no
  // longer counts as part of the directory.
  b.U32(4, 8);  // the directory ends where the header begins
  // The file is made long enough for the whole header, so only the directory end can be the reason
  // for the failure.
  VpdMemory file(b.Size(100).get());
  EXPECT_EQ(FindPjlSection(file.get(), "S"), 0u);
  EXPECT_EQ(LoadPjlTemplateSection(file.get(), "S"), nullptr);
}

struct Damage {
  const char* what;
  std::vector<uint8_t> bytes;
};

// Every file is damaged in one way that the loader must notice before it reads or follows an
// offset.
std::vector<Damage> DamagedFiles() {
  std::vector<Damage> out;
  // The text would run from 300 to 350 in a file that ends at 310.
  out.push_back({"text beyond the end of the file", OneVariant(50, "abc", 310)});
  // The variant record at 200 needs 44 bytes, up to 244, but the file ends at 230.
  out.push_back({"variant record cut by the end of the file", OneVariant(4, "abc", 230)});
  auto loop = pjltest::CommandFile("S", 1, 60);
  loop.U32(60, 100).Text(100, "I").U32(132, 0xFFFFFFFFu).U32(136, 200);
  // The next offset at 240 is 200, the variant itself, and the count of 0xFFFFFFFF would not stop
  // the walk in practice.
  loop.Text(200, "V").U32(232, 2).U32(236, 300).U32(240, 200).Text(300, "x");
  out.push_back({"a chain that loops with a huge count", loop.get()});
  auto index = pjltest::CommandFile("S", 0xFFFFFFFFu, 0xFFFFFFF0u);
  out.push_back({"an index far beyond the end", index.Size(64).get()});
  auto items = pjltest::CommandFile("S", 2, 60);
  // The first offset plus the record's 40 bytes wraps to 24 in 32-bit arithmetic and would seem to
  // lie inside the file. The second record would end at 130, beyond the 100 bytes.
  items.U32(60, 0xFFFFFFF0u).U32(64, 90).Size(100);
  out.push_back({"item records outside the file", items.get()});
  std::vector<uint8_t> short_file = pjltest::CommandFile("S", 1, 60).get();
  // The section header starts at 8 and is 40 bytes long, so it is cut off as well.
  short_file.resize(20);
  out.push_back({"a file of 20 bytes", short_file});
  return out;
}

TEST(TemplateFileDamage, DamagedFilesGiveEmptyTextsOrTablesNeverMoreAndAreSaidToBe) {
  for (const Damage& d : DamagedFiles()) {
    VpdMemory file(d.bytes);
    // Starts as true, so the loader itself has to report the damage.
    bool sound = true;
    Items items(LoadPjlTemplateSection(file.get(), "S", &sound));
    EXPECT_FALSE(sound) << d.what;
    // A null table is allowed here: some damage leaves nothing to load.
    for (const PjlTemplateItem* item = items.get(); item != nullptr && item->szName[0] != 0; ++item) {
      // None of the files holds more than one real variant, so a second one would mean that the
      // loop was followed. The limit of 3 below is the length of "abc", the longest text planted.
      EXPECT_LE(pjltest::VariantCount(*item), 1u) << d.what;
      for (size_t v = 0; v < pjltest::VariantCount(*item); ++v)
        EXPECT_LE(std::strlen(item->pVariants[v].szText), 3u) << d.what;
    }
  }
}

// What a text may hold: its bytes go into the job as they are.
TEST(TemplateFileDamage, ATextIsSoundOnlyWholeEndedByItsNulAndWithoutControlBytes) {
  // The length includes the NUL, so "abc" needs 4. CR and LF are allowed, other control bytes and
  // 0x7F are not. The text with a NUL inside is built with an explicit size, because the plain
  // constructor would stop at that NUL.
  const struct {
    uint32_t length;
    std::string text;
    bool sound;
  } cases[] = {
      {4, "abc", true},           {4, "a\r\n", true},     {1, "", true},
      {4, "a\x01" "c", false},    {4, "a\x1B" "c", false}, {4, "a\x7F" "c", false},
      {4, std::string("a\0c", 3), false},  // a NUL before the text's end
      {3, "abc", false},          // its last byte is no NUL
      {0, "abc", false},          // no length at all
  };
  for (const auto& c : cases) {
    VpdMemory file(OneVariant(c.length, c.text));
    // Starts as the opposite of the expected value, so the loader must set it in both the sound
    // and the damaged case.
    bool sound = !c.sound;
    Items items(LoadPjlTemplateSection(file.get(), "S", &sound));
    EXPECT_EQ(sound, c.sound) << "length " << c.length << " text " << testing::PrintToString(c.text);
  }
}

// The damage costs only the text: the item stays in the table. The load is also made without the
// optional soundness result.
TEST(TemplateFileDamage, TextOutsideTheFileIsEmpty) {
  VpdMemory file(OneVariant(50, "abc", 310));
  Items items(LoadPjlTemplateSection(file.get(), "S"));
  ASSERT_NE(items, nullptr);
  EXPECT_STREQ(TemplateVariantText(items.get()[0], "V"), "");
}

}  // namespace
