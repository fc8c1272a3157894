// The settings transfer of build/dist's VORMEX_U through ExtEscape 10000 to
// 10004 on a printer DC of the sample printer, as a settings tool calls it:
// exported files checked with iconv, stored values read by a second process.
#include <sstream>

#include "../../support/fnv_colliding_keys.h"
#include "../../support/list_counts_at_limit.h"
#include "sprinst_fixture.h"

namespace {

using namespace sprinst_test;

// The section names of a settings text in file order.
std::vector<std::string> Sections(const std::string& text) {
  std::vector<std::string> names;
  // The byte order mark is cut off only when it stands at position 0. Left in place it would stick
  // to the first line, which then would not start with a bracket, and the first section would be
  // missing from the list.
  std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
  for (std::string line; std::getline(in, line);) {
    // std::getline splits at the line feed and leaves the carriage return of a CRLF ending, which
    // would hide the closing bracket from the next check.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') names.push_back(line.substr(1, line.size() - 2));
  }
  return names;
}

// `text` with the line of `key` replaced by `line`.
std::string WithLine(std::string text, const std::string& key, const std::string& line) {
  // The line feed in front and the equals sign behind keep the key from matching inside a longer
  // one. The first such line of the whole text is taken, whatever its section, and a key on the
  // very first line is not found.
  const size_t at = text.find("\n" + key + "=");
  EXPECT_NE(at, std::string::npos) << key;
  // Without this return npos + 1 would wrap to 0 and the replacement would overwrite the first
  // line of the text.
  if (at == std::string::npos) return text;
  // The cut runs from the start of the line up to its carriage return, so the line ending stays;
  // the new line has to bring its key along, as in "nCopies=7".
  return text.replace(at + 1, text.find('\r', at + 1) - at - 1, line);
}

// The key lines of a section.
size_t CountKeys(const std::string& text, const std::string& section) {
  // The closing bracket belongs to the search, so InterSheet1 does not find the header of
  // InterSheet10.
  const size_t begin = text.find("[" + section + "]");
  if (begin == std::string::npos) return 0;
  // The last section has no header after it; end is then npos and the count runs to the end of the
  // text.
  const size_t end = text.find("\n[", begin + 1);
  size_t count = 0;
  std::istringstream in(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
  for (std::string line; std::getline(in, line);) count += line.find('=') != std::string::npos ? 1 : 0;
  return count;
}

TEST_F(SprinstTest, ExportWritesEverySectionOfTheFullFormAsUtf8) {
  const fs::path file = Exported();
  const std::string bytes = FileBytes(file);
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  const fs::path body = Written("body.txt", bytes.substr(3));
  // iconv ends with a non-zero status on an invalid sequence, so 0 shows that the whole body
  // decodes as UTF-8.
  EXPECT_EQ(vx_test::RunTool("iconv -f UTF-8 -t UTF-16LE '" + body.string() + "' >/dev/null").status, 0);
  std::vector<std::string> expected = {"DriverInfo", "EasySetName", "OEMDEV"};
  for (int i = 1; i <= 10; ++i) expected.push_back("InterSheet" + std::to_string(i));
  for (const char* s : {"Overlay", "Watermark_Private", "Watermark_Public", "Watermark_Order", "DeviceOption",
                        "SourceTraySetting", "AcquistionSetting", "InitialSetting", "Orvanta", "CustomPaper"})
    expected.push_back(s);
  // Comparing the vectors checks order and number too: 3 names, 10 InterSheet sections and 10 more
  // make 23, and a missing, additional or moved section fails.
  EXPECT_EQ(Sections(bytes), expected);
  EXPECT_EQ(CountKeys(bytes, "SourceTraySetting"), 60u);
  EXPECT_NE(bytes.find("\nPaperCount=0"), std::string::npos);
  EXPECT_NE(bytes.find("name=\"DD-SETTING\""), std::string::npos);
  EXPECT_NE(bytes.find("model=\"VORMEX Color MFP PCL XL\""), std::string::npos);
}

TEST_F(SprinstTest, TransfersOfAMissingPrinterOrFileAnswerTheirCodes) {
  EXPECT_EQ(Transfer(esc::kSprinstExport, folder_ / "x.txt", "No Such Printer"), 1);
  // This call and the next name a missing printer together with a file the test has not provided;
  // the answer is the printer's 1, not the file's 7.
  EXPECT_EQ(Transfer(esc::kSprinstImport, folder_ / "x.txt", "No Such Printer"), 1);
  EXPECT_EQ(Transfer(esc::kSprinstDefault, folder_ / "x.txt", "No Such Printer"), 1);
  EXPECT_EQ(Transfer(esc::kSprinstExport, folder_ / "missing-folder" / "x.txt"), 8);
  EXPECT_EQ(Transfer(esc::kSprinstDefault, folder_ / "missing.txt"), 7);
  EXPECT_EQ(Transfer(esc::kSprinstImport, folder_ / "missing.txt"), 7);
}

TEST_F(SprinstTest, DefaultSettingStoresTheFilesSettingsForEveryUser) {
  const fs::path file = Exported();
  ASSERT_EQ(Transfer(esc::kSprinstDefault, file), 0);
  const auto oemdev = DataGet("DefaultOEMDEV");
  ASSERT_TRUE(oemdev.has_value());
  // Type 3 is REG_BINARY. The size is that of the whole record, which the comparison with
  // sizeof(OEMDEV) below ties to the structure.
  EXPECT_NE(oemdev->find("type 3, 10584 bytes"), std::string::npos) << *oemdev;
  const auto devoption = DataGet("DefaultDevOption");
  ASSERT_TRUE(devoption.has_value());
  EXPECT_NE(devoption->find("type 3, 968 bytes"), std::string::npos) << *devoption;
  // The Default preset's text is the file's text as UTF-16.
  const std::vector<BYTE> text = PrinterData(u"DefaultEasySet");
  // The stored value is counted in bytes and a UTF-16 unit takes two, hence the halved size. Only
  // the section names and their order are compared with the file, not the values.
  const std::string utf8 = plat::ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size() / 2));
  EXPECT_EQ(Sections(utf8), Sections(FileBytes(file)));
  const auto easy_set = DataGet("DefaultEasySet");
  ASSERT_TRUE(easy_set.has_value());
  EXPECT_NE(easy_set->find("type 3, " + std::to_string(text.size()) + " bytes"), std::string::npos);
  const std::vector<BYTE> stored = PrinterData(u"DefaultOEMDEV");
  ASSERT_EQ(stored.size(), sizeof(OEMDEV));
  const auto& record = *reinterpret_cast<const OEMDEV*>(stored.data());
  EXPECT_EQ(record.EasySetState, 0);
  EXPECT_EQ(record.nUserPassLen, 0);
  EXPECT_EQ(record.nDepartmentPassLen, 0);
  // The checksum is computed again over the record as stored, so a field changed after the
  // checksum was taken, such as the three above, would show here.
  EXPECT_EQ(record.dwChecksum, OemDev_Checksum(&record));
}

// Each refused file leaves the printer's data and DEVMODEs as they were. The
// header is checked before the values: a file of another driver, language or
// format that also holds a value this model does not offer answers the
// header's code.
TEST_F(SprinstTest, RefusedFilesAnswerTheirCodeBeforeAnythingIsStored) {
  const fs::path good = Exported();
  const std::string text = FileBytes(good);
  // The value 9 alone is answered with 7, as the fourth case shows, so a 10, 11 or 13 for a file
  // that also holds it can only come from the header check.
  const std::string outside = WithLine(text, "nOutputMethod", "nOutputMethod=9");
  // The state to compare with is read before the first refused transfer and never refreshed, so
  // whatever one case stored would also fail the cases after it.
  const std::vector<BYTE> global = LevelSettings(8);
  const std::string chunk = DataGet("'Private DevMode01'").value_or("");
  struct Case {
    const char* name;
    fs::path file;
    long long code;
  };
  const std::vector<Case> cases = {
      {"other driver", Edited(good, "model=\"VORMEX Color MFP PCL XL\"", "model=\"Other Driver\"", "d.txt"), 10},
      {"other language", Edited(good, "language=\"EN\"", "language=\"FR\"", "l.txt"), 11},
      {"version 2", Edited(good, "versionnum=1", "versionnum=2", "v.txt"), 13},
      {"a value outside the model", Written("o.txt", outside), 7},
      {"other driver, a value outside", Written("od.txt", WithLine(outside, "model", "model=\"Other Driver\"")), 10},
      {"other language, a value outside", Written("ol.txt", WithLine(outside, "language", "language=\"FR\"")), 11},
      {"version 2, a value outside", Written("ov.txt", WithLine(outside, "versionnum", "versionnum=2")), 13},
      {"list counts at the reader's limit", Written("counts.txt", vx_test::WithListCountsAtReadersLimit(text)), 7},
      {"cut", Written("cut.txt", text.substr(0, text.size() / 2)), 7},
      {"no settings text", Written("junk.txt", std::string(4000, '\x01')), 7},
      {"too large", Written("huge.txt", text + std::string(17u << 20, ';')), 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Transfer(esc::kSprinstDefault, c.file), c.code);
    EXPECT_EQ(Transfer(esc::kSprinstImport, c.file), c.code);
    // An accepted default setting would leave DefaultOEMDEV, and an accepted import the user's
    // settings at level 9 and, for an administrator, the printer's at level 8; each place is
    // looked at after both calls.
    EXPECT_FALSE(DataGet("DefaultOEMDEV").has_value());
    EXPECT_TRUE(LevelSettings(9).empty());
    EXPECT_EQ(LevelSettings(8), global);
    EXPECT_EQ(DataGet("'Private DevMode01'").value_or(""), chunk);
  }
}

TEST_F(SprinstTest, ImportByAnAdministratorSetsTheUsersAndThePrintersDefaults) {
  // The user must start without settings of their own, so that what level 9 holds later can only
  // come from the import.
  ASSERT_TRUE(LevelSettings(9).empty());
  const fs::path exported = Exported();
  // The lambda runs at once and returns the whole nCopies line without its ending, so the edit
  // works whatever number the export holds.
  const auto copies_line = [&] {
    const std::string text = FileBytes(exported);
    const size_t at = text.find("\nnCopies=");
    return text.substr(at + 1, text.find_first_of("\r\n", at + 1) - at - 1);
  }();
  const fs::path file = Edited(exported, copies_line, "nCopies=7", "copies.txt");
  ASSERT_EQ(Transfer(esc::kSprinstImport, file), 0);
  for (DWORD level : {8u, 9u}) {
    SCOPED_TRACE(level);
    std::vector<BYTE> settings = LevelSettings(level);
    // The size has to be right before the bytes are read as an OEMDEV; the assertion ends the test
    // otherwise.
    ASSERT_EQ(settings.size(), sizeof(OEMDEV));
    const auto& record = *reinterpret_cast<const OEMDEV*>(settings.data());
    EXPECT_EQ(record.nCopies, 7);
    EXPECT_EQ(record.dwChecksum, OemDev_Checksum(&record));
  }
  // Exported again, the settings carry the file's value.
  const std::string again = FileBytes(Exported("again.txt"));
  EXPECT_NE(again.find("\nnCopies=7"), std::string::npos);
}

// A file with a section of 4,096 keys made to share one FNV-1a hash imports
// as the same file without them does: answered 0, its value stored, and the
// export afterwards the same as after the plain file's import.
TEST_F(SprinstTest, KeysMadeToCollideImportAsTheFileWithoutThem) {
  const std::string before = FileBytes(Exported());
  // The export must not hold the value yet, or finding it after the import would prove nothing.
  ASSERT_EQ(before.find("\nnCopies=7"), std::string::npos);
  const std::string text = WithLine(before, "nCopies", "nCopies=7");
  // The argument is an exponent: 2 to the power of 12 gives the 4,096 keys.
  const fs::path colliding = Written("colliding.txt", vx_test::WithKeySection(text, vx_test::FnvCollidingKeys(12)));
  ASSERT_EQ(Transfer(esc::kSprinstImport, colliding), 0);
  const std::string after_colliding = FileBytes(Exported("after-colliding.txt"));
  EXPECT_NE(after_colliding.find("\nnCopies=7"), std::string::npos);
  ASSERT_EQ(Transfer(esc::kSprinstImport, Written("plain.txt", text)), 0);
  // Whole exports are compared, so a colliding key that changed or displaced any exported setting
  // would show, not just one that touched nCopies.
  EXPECT_EQ(FileBytes(Exported("after-plain.txt")), after_colliding);
}

TEST_F(SprinstTest, ErrorTextsComeFromTheDataFile) {
  // The position in the array is the result code: entry 7 is the text for the unreadable or cut
  // files of the tests above, entry 10 the one for another driver.
  const char* texts[] = {"The operation completed successfully.",
                         "The printer cannot be opened.",
                         "The printer settings cannot be read.",
                         "The printer settings cannot be stored.",
                         "The device options cannot be read.",
                         "The device options cannot be updated.",
                         "There is not enough memory.",
                         "The settings file cannot be read or is incomplete.",
                         "The settings file cannot be written.",
                         "The default settings cannot be stored.",
                         "The settings file was made for another printer driver.",
                         "The settings file was made for another language.",
                         "The operation failed.",
                         "The settings file has an unsupported format version.",
                         "A personal information value is not valid."};
  for (DWORD code = 0; code < 15; ++code) EXPECT_EQ(ErrorText(code), texts[code]) << code;
  // 15 is the first code past the table, and 0xFFFFFFFF would be -1 if it were taken as a signed
  // index.
  EXPECT_EQ(ErrorText(15), "An unknown error occurred.");
  EXPECT_EQ(ErrorText(0xFFFFFFFF), "An unknown error occurred.");
  // The buffer size counts the terminating null: 8 leaves room for the seven characters "The pri",
  // and 1 for the null alone.
  EXPECT_EQ(ErrorText(1, 8), "The pri");
  EXPECT_EQ(ErrorText(1, 1), "");
}

}  // namespace
