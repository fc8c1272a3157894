// The settings-transfer escapes 10000 to 10004: build/dist's VORMEX_U serves
// them (sprinst_transfer_test.cpp checks what they do); from a driver folder
// whose VORMEX_U has stand-ins they reach it with terminated names.
#include <atomic>
#include <filesystem>

#include <vx/bound_export.h>

#include "escape_fixture.h"

namespace {

namespace esc = vx::escape;

// The same name appears in narrow form in the tests' calls to Names and in the text expected back
// from last_, so a change here has to be made there too.
constexpr char16_t kStandInPrinter[] = u"Escape Test Printer";

// Fills the names by raw byte copy into a zeroed struct. A name shorter than its field is ended by
// the zeros behind it, while one as long as the field or longer fills it to the last byte with no
// terminator, which is the input the last check of the first transfer test needs.
SprinstEscIn Names(const std::string& file, const std::string& printer) {
  SprinstEscIn in{};
  std::memcpy(in.szFileName, file.data(), std::min(file.size(), sizeof in.szFileName));
  std::memcpy(in.szPrinterName, printer.data(), std::min(printer.size(), sizeof in.szPrinterName));
  return in;
}

TEST_F(EscapeTest, BuildDistsModuleServesEveryTransferCode) {
  // The loop relies on the codes being consecutive, 10000 to 10004 with both ends included.
  for (int code = esc::kSprinstExport; code <= esc::kSprinstErrorMsg; ++code)
    EXPECT_EQ(Escape(esc::kQueryEscSupport, Le32(DWORD(code))).result, 1) << code;
}

// The sample printer's files with the test VORMEX_U, in a folder of its own.
class SettingsTransferTest : public EscapeTest {
 protected:
  void SetUp() override {
    PrinterJobTest::SetUp();
    // The process id keeps parallel test processes apart, the counter the tests within one
    // process.
    static std::atomic<int> counter{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("vx-escape-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder_);
    for (const auto& entry : std::filesystem::directory_iterator(VX_DIST_DIR))
      if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), folder_ / entry.path().filename());
    // The loop above may already have copied a module of this name, and without overwrite_existing
    // copy_file would throw on it.
    std::filesystem::copy_file(VX_ESCAPE_TEST_U, folder_ / "VORMEX_U.DLL",
                               std::filesystem::copy_options::overwrite_existing);
    plat::spool::PrinterSetup setup;
    setup.name = kStandInPrinter;
    setup.driver = u"VORMEX Color MFP PCL XL";
    setup.driver_dir = plat::PlatformPath(folder_);
    setup.port = u"IP_127.0.0.1";
    ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
    Open(kStandInPrinter);
    // Held while the test runs, so what the stand-ins record outlives the
    // renderer's load of the module for each call.
    module_ = LoadLibraryW(plat::PlatformPath(folder_ / "VORMEX_U.DLL").c_str());
    ASSERT_NE(module_, nullptr);
    last_ = vx::BoundExport<const char* (*)()>(module_, "StandIn_LastTransfer");
    ASSERT_NE(last_, nullptr);
  }
  // Runs even when an ASSERT in SetUp stopped it halfway, hence the null checks. The DC goes
  // before the module, and the folder last, after both have let go of its files.
  void TearDown() override {
    if (dc_ != nullptr) plat::DeletePrinterDC(dc_);
    dc_ = nullptr;
    if (module_ != nullptr) FreeLibrary(module_);
    PrinterJobTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path folder_;
  HMODULE module_ = nullptr;
  // Points into module_, so it must not be called after FreeLibrary.
  const char* (*last_)() = nullptr;
};

TEST_F(SettingsTransferTest, EachCodeReachesItsExportWithTerminatedNames) {
  const struct {
    int code;
    const char* name;
  } codes[] = {{esc::kSprinstExport, "export"},
               {esc::kSprinstImport, "import"},
               {esc::kSprinstPersonalInfo, "personal"},
               {esc::kSprinstDefault, "default"}};
  for (const auto& c : codes) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Escape(esc::kQueryEscSupport, Le32(DWORD(c.code))).result, 1);
    const SprinstEscIn in = Names("C:\\set.txt", "Escape Test Printer");
    Answer a = Escape(c.code, &in, sizeof in, 4);
    EXPECT_EQ(a.result, 1);
    EXPECT_EQ(a.out, Le32(19 * 10000 + 10));
    EXPECT_EQ(std::string(last_()), std::string(c.name) + "|Escape Test Printer|C:\\set.txt");
    EXPECT_EQ(Escape(c.code, &in, sizeof in, 3).result, 0);  // no room for the result
    // An input one byte short of the struct is refused, although the output has room.
    EXPECT_EQ(Escape(c.code, &in, sizeof in - 1, 4).result, 0);
  }
  // Names that fill their fields end one byte before each field's end.
  const SprinstEscIn full = Names(std::string(5000, 'f'), std::string(5000, 'p'));
  Answer a = Escape(esc::kSprinstExport, &full, sizeof full, 4);
  EXPECT_EQ(a.result, 1);
  // The 5000 characters are cut to the field size by Names, and the module's terminator takes the
  // last byte: 4095 characters arrive for each name, giving 40954095.
  EXPECT_EQ(a.out, Le32(4095 * 10000 + 4095));
}

TEST_F(SettingsTransferTest, ErrorTextsAreCutToTheOutputAndTerminated) {
  EXPECT_EQ(Escape(esc::kQueryEscSupport, Le32(esc::kSprinstErrorMsg)).result, 1);
  Answer a = Escape(esc::kSprinstErrorMsg, Le32(42), 16);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.out.data())), "result 42");
  EXPECT_EQ(a.out[15], 0);
  // Five bytes hold four characters and the zero. The expected string is given its length, as its
  // terminator would otherwise be dropped from the comparison.
  a = Escape(esc::kSprinstErrorMsg, Le32(42), 5);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.out.data()), 5), std::string("resu\0", 5));
  a = Escape(esc::kSprinstErrorMsg, Le32(42), 1);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.out, std::vector<BYTE>{0});
  // With no byte even for the terminator the escape fails, whereas one byte is enough for an empty
  // text.
  EXPECT_EQ(Escape(esc::kSprinstErrorMsg, Le32(42), 0).result, 0);
}

}  // namespace
