// Printer A's settings carried to printer B of the same driver through an
// export and an import, as a settings tool does: by an administrator every
// store of B ends equal to A's; without administer access only the user's
// own share changes. Printer data is read back by a second process.
#include <unistd.h>

#include <plat/security.h>
#include <plat/spool_setup.h>
#include <vx/form_file.h>

#include "sprinst_fixture.h"

namespace {

using namespace sprinst_test;

constexpr char kPrinterB[] = "VORMEX Sample B";
constexpr char16_t kPrinterBWide[] = u"VORMEX Sample B";
constexpr char kPrinterC[] = "VORMEX Sample C";
constexpr char16_t kPrinterCWide[] = u"VORMEX Sample C";

// A settings record without the printer-handle slot (bytes 56-63), which
// names the printer it was read from, and the checksum over it.
std::vector<BYTE> WithoutPrinterSlot(std::vector<BYTE> settings) {
  if (settings.size() != sizeof(OEMDEV)) return settings;
  std::fill_n(settings.begin() + 56, 8, BYTE(0));
  std::fill_n(settings.begin() + offsetof(OEMDEV, dwChecksum), 4, BYTE(0));
  return settings;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RoundTripTest : public SprinstTest {
 protected:
  void SetUp() override {
    SprinstTest::SetUp();
    for (const char16_t* name : {kPrinterBWide, kPrinterCWide}) {
      plat::spool::PrinterSetup setup;
      setup.name = name;
      setup.driver = u"VORMEX Color MFP PCL XL";
      setup.driver_dir = plat::PlatformPath(fs::path(VX_DIST_DIR));
      setup.port = u"IP_127.0.0.1";
      ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
    }
  }

  // Printer A given changed settings, per-page lists, watermarks, order,
  // device options and three custom papers by an import of its own export
  // with those sections changed; A's export afterwards.
  std::string ChangedPrinterA() {
    const std::string corpus =
        ReadFile(fs::path(VX_SOURCE_DIR) / "tests" / "dproc" / "settings_text" / "corpus" / "full-form-every-list");
    const fs::path exported = Exported("a0.txt");
    std::string text = FileBytes(exported);
    for (const char* name : {"InterSheet2", "InterSheet3", "Watermark_Private", "Watermark_Public", "Watermark_Order",
                             "CustomPaper", "Orvanta"})
      text = WithSection(text, corpus, name);
    text = WithSection(text, "[Overlay]\r\nFormListNum=2\r\nForm1.szPath=\"" + FormFile("first.vfo") +
                                 "\"\r\nForm2.szPath=\"" + FormFile("second.vfo") + "\"\r\n\r\n",
                       "Overlay");
    const size_t copies = text.find("\nnCopies=");
    text.replace(copies + 1, text.find_first_of("\r\n", copies + 1) - copies - 1, "nCopies=7");
    const size_t option = text.find("\nOption4=");
    text.replace(option + 1, text.find_first_of("\r\n", option + 1) - option - 1, "Option4=1");
    EXPECT_EQ(Transfer(esc::kSprinstImport, Written("a-changes.txt", text)), 0);
    return FileBytes(Exported("a.txt"));
  }

  // A form file of the folder (a header and some data), by its platform path.
  std::string FormFile(const std::string& name) {
    std::vector<BYTE> bytes(400, 0);
    std::memcpy(bytes.data(), kFormFileMagic, 4);
    bytes[4] = BYTE(kFormFileVersion);
    bytes[6] = 224;
    std::memcpy(bytes.data() + 16, name.data(), name.size());
    std::string path;  // as the settings text quotes it: backslashes doubled
    for (char c : AnsiPath(Written(name, std::string(bytes.begin(), bytes.end()))))
      path += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return path;
  }
  // The 968 bytes of `DevOption` in a printer's "Private DevMode" chunks.
  static std::vector<BYTE> StoredDevOption(const char16_t* printer) {
    std::vector<BYTE> area = PrinterData(u"Private DevMode01", printer);
    const std::vector<BYTE> second = PrinterData(u"Private DevMode02", printer);
    area.insert(area.end(), second.begin(), second.end());
    if (area.size() != 1244) return {};
    return std::vector<BYTE>(area.begin() + 132, area.begin() + 1100);
  }
};

TEST_F(RoundTripTest, AnAdministratorsImportMakesPrinterBEqualToA) {
  const std::string a = ChangedPrinterA();
  // A's changes took: the lists and papers are A's own now.
  EXPECT_NE(Section(a, "InterSheet2").find("InterSheetListName=\"List B\""), std::string::npos);
  EXPECT_NE(Section(a, "Watermark_Private").find("WMInfoCnt=3"), std::string::npos);
  EXPECT_NE(Section(a, "Watermark_Public").find("WMInfoCnt=2"), std::string::npos);
  EXPECT_NE(Section(a, "CustomPaper").find("PaperCount=3"), std::string::npos);
  EXPECT_NE(Section(a, "Overlay").find("FormListNum=2"), std::string::npos) << Section(a, "Overlay");
  EXPECT_NE(Section(a, "DeviceOption").find("Option4=1"), std::string::npos);

  ASSERT_EQ(Transfer(esc::kSprinstImport, folder_ / "a.txt", kPrinterB), 0);
  const fs::path b_file = folder_ / "b.txt";
  ASSERT_EQ(Transfer(esc::kSprinstExport, b_file, kPrinterB), 0);
  EXPECT_EQ(FileBytes(b_file), a) << "every key of the full form, lists included";
  for (DWORD level : {8u, 9u}) {
    SCOPED_TRACE(level);
    const std::vector<BYTE> settings_a = LevelSettings(level), settings_b = LevelSettings(level, kPrinterBWide);
    ASSERT_EQ(settings_b.size(), sizeof(OEMDEV));
    EXPECT_EQ(reinterpret_cast<const OEMDEV*>(settings_b.data())->nCopies, 7);
    EXPECT_TRUE(WithoutPrinterSlot(settings_a) == WithoutPrinterSlot(settings_b));
  }
  EXPECT_EQ(StoredDevOption(kPrinterBWide), StoredDevOption(kPrinter));
  EXPECT_EQ(PrinterData(u"CustomPaperData", kPrinterBWide), PrinterData(u"CustomPaperData"));
  // A second process sees the same printer data of both.
  for (const char* value : {"'Private DevMode01'", "'Private DevMode02'", "CustomPaperData", "WMInfoCnt"}) {
    const auto of_a = DataGet(value), of_b = DataGet(value, kPrinterB);
    ASSERT_TRUE(of_a.has_value() && of_b.has_value()) << value;
    EXPECT_EQ(of_a->substr(of_a->find('=')), of_b->substr(of_b->find('='))) << value;
  }
}

TEST_F(RoundTripTest, WithoutAdministerAccessOnlyTheUsersShareChanges) {
  const std::string a = ChangedPrinterA();
  const std::vector<BYTE> global = LevelSettings(8, kPrinterCWide);
  const std::vector<BYTE> devoption = StoredDevOption(kPrinterCWide);
  const std::vector<BYTE> papers = PrinterData(u"CustomPaperData", kPrinterCWide);
  const std::optional<std::string> shared = DataGet("WMInfoCnt", kPrinterC);
  plat::ImpersonateUser(geteuid() + 1);
  const long long imported = Transfer(esc::kSprinstImport, folder_ / "a.txt", kPrinterC);
  const long long exported = Transfer(esc::kSprinstExport, folder_ / "c.txt", kPrinterC);
  const std::vector<BYTE> own = LevelSettings(9, kPrinterCWide);
  RevertToSelf();
  EXPECT_EQ(imported, 0);
  ASSERT_EQ(exported, 0);
  const std::string c = FileBytes(folder_ / "c.txt");
  for (const char* name : {"InterSheet2", "InterSheet3", "Overlay", "Watermark_Private"})
    EXPECT_EQ(Section(c, name), Section(a, name)) << name;
  // The order names the file's private watermark among C's own shared ones.
  EXPECT_NE(Section(c, "Watermark_Order").find("\xE7\xA4\xBE\xE5\xA4\x96\xE7\xA7\x98"), std::string::npos);
  EXPECT_NE(Section(c, "Watermark_Public"), Section(a, "Watermark_Public"));
  EXPECT_NE(Section(c, "CustomPaper"), Section(a, "CustomPaper"));
  EXPECT_NE(Section(c, "DeviceOption"), Section(a, "DeviceOption"));
  ASSERT_EQ(own.size(), sizeof(OEMDEV));
  EXPECT_EQ(reinterpret_cast<const OEMDEV*>(own.data())->nCopies, 7);
  EXPECT_EQ(LevelSettings(8, kPrinterCWide), global);
  EXPECT_EQ(StoredDevOption(kPrinterCWide), devoption);
  EXPECT_EQ(PrinterData(u"CustomPaperData", kPrinterCWide), papers);
  EXPECT_EQ(DataGet("WMInfoCnt", kPrinterC), shared);
  // The administrator's own share of C is untouched.
  EXPECT_TRUE(LevelSettings(9, kPrinterCWide).empty());
}

}  // namespace
