// A printer's first-time set-up: at install (the spooler's
// PRINTER_EVENT_INITIALIZE, here through vxspool in a fresh root and read
// back by this process), on the oldest system version, and at the first
// opening of the printer sheet of a printer that missed it; the answers of
// DrvPrinterEvent and DrvUpgradePrinter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include <plat/sheet_driver.h>
#include <plat/ui_driver.h>
#include <vx/bound_export.h>
#include <vx/private_devmode.h>

#include "printer_root.h"
#include "run_tool.h"
#include "vpd_compile.h"

using namespace duicoretest;

namespace {

// Runs the driver's first-time set-up through install, printer sheet and printer event, and judges
// it by the printer data left behind. DataOf and FlagOf do the reading; a flag of 1 means set up.
// The platform root, the system version and the ui driver's script are set through free functions
// before the install or opening that depends on them. PrinterSheetSetup supplies a printer whose
// model asks for its own key, so that InitDataBackup exists and can be compared between openings.
constexpr char16_t kSample[] = u"VORMEX Sample Color MFP";

// A printer data value's bytes; none when it is missing.
std::optional<std::vector<BYTE>> DataOf(HANDLE printer, const char16_t* name, DWORD* type = nullptr) {
  DWORD kind = 0, size = 0;
  // Asks for the size only. ERROR_MORE_DATA is the usual answer for a value that has bytes,
  // ERROR_SUCCESS is accepted for an empty one, and anything else counts as missing.
  DWORD status = GetPrinterDataW(printer, const_cast<LPWSTR>(name), &kind, nullptr, 0, &size);
  if (status != ERROR_MORE_DATA && status != ERROR_SUCCESS) return std::nullopt;
  std::vector<BYTE> value(size);
  if (GetPrinterDataW(printer, const_cast<LPWSTR>(name), &kind, value.data(), size, &size) != ERROR_SUCCESS)
    return std::nullopt;
  // Written only after both reads succeed, so the caller's variable keeps its old value when the
  // result is none.
  if (type != nullptr) *type = kind;
  return value;
}

// The set-up flag; none when it is missing and also when it is not exactly four bytes long, so a
// malformed flag never compares equal to 1.
std::optional<DWORD> FlagOf(HANDLE printer) {
  const auto value = DataOf(printer, u"InitializeData");
  if (!value || value->size() != 4) return std::nullopt;
  DWORD flag;
  std::memcpy(&flag, value->data(), 4);
  return flag;
}

// A fresh temporary folder, removed with the object.
class TempRoot {
 public:
  TempRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-setup-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so the path is taken only after it
    // succeeds. On failure path_ stays empty, which the tests check before using it.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempRoot() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(PrinterSetup, VxspoolInstallSetsTheSamplePrinterUpForAnyLaterProcess) {
  TempRoot root;
  ASSERT_FALSE(root.path().empty());
  const std::string tool = std::string(VX_BINARY_DIR) + "/bin/vxspool --root '" + root.path().string() + "' ";
  ASSERT_EQ(vx_test::RunTool(tool + "init").status, 0);
  // Must come before the install: the set-up writes printer data, which a user who administers
  // nothing cannot do.
  ASSERT_EQ(vx_test::RunTool(tool + "admin-add").status, 0);
  const auto installed = vx_test::RunTool(tool + "install --dist '" + VX_DIST_DIR + "' --name '" +
                                          plat::ToUtf8(kSample) + "'");
  ASSERT_EQ(installed.status, 0) << installed.err;

  // Points this process at the root the tool filled. What is read from here on was stored by
  // another process, not kept in this one's memory.
  plat::SetPlatformRoot(root.path());
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(kSample, &printer, nullptr));
  EXPECT_EQ(FlagOf(printer), DWORD(1));
  // The sample keeps the built-in key identifier 1: no per-printer key.
  EXPECT_FALSE(DataOf(printer, u"InitDataBackup").has_value());
  // A missing value becomes an empty vector, so the size check fails instead of the read. The
  // private settings lie in two values, 1024 + 220 = 1244 bytes together.
  EXPECT_EQ(DataOf(printer, u"Private DevMode01").value_or(std::vector<BYTE>{}).size(), 1024u);
  EXPECT_EQ(DataOf(printer, u"Private DevMode02").value_or(std::vector<BYTE>{}).size(), 220u);
  DevDMode area{};
  DWORD error = 0;
  EXPECT_EQ(ReadPrivateDevModeChunks(printer, &area, &error), DWORD(PRIVATE_DEVMODE_OK));
  EXPECT_FALSE(DataOf(printer, u"SPLUserModePrinterDriver").has_value()) << "only on the oldest system";
  ClosePrinter(printer);
}

TEST(PrinterSetup, OnTheOldestSystemTheUserModeDriverIsNamed) {
  // Has to be set before PrinterRoot is built, because its constructor runs the install.
  plat::SetOsVersion(4, 0, 1381);
  std::optional<std::vector<BYTE>> value;
  DWORD type = 0;
  {
    PrinterRoot root(true, UiModule::Test);
    // Restored right after the install and before the first assertion that can leave the test, so
    // later tests do not run on the old version.
    plat::SetOsVersion(6, 1, 7601);
    ASSERT_TRUE(root.ready());
    HANDLE printer = root.Open(false);
    value = DataOf(printer, u"SPLUserModePrinterDriver", &type);
    EXPECT_EQ(FlagOf(printer), DWORD(1));
    ClosePrinter(printer);
  }
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(type, DWORD(REG_SZ));
  // Eight UTF-16 units of two bytes each make 16: the text is stored without a terminating zero.
  ASSERT_EQ(value->size(), 16u);
  EXPECT_EQ(std::memcmp(value->data(), u"VORMEX_Y", 16), 0);
}

// The sample model asking for the per-printer key (key identifier 0), so
// that the set-up leaves VORMEX_U's key material behind.
void UsePerPrinterKey(const DriverFolder& folder) {
  std::ifstream in(std::string(VX_SOURCE_DIR) + "/data/VORMEX_D.vpds");
  std::string source((std::istreambuf_iterator<char>(in)), {});
  // Appended to the source in memory; the data file itself stays as it is for other tests.
  source += "\nsection \"UI_Encryption\" records 32 32\n  record \"Encryption\" \"AES\"\n"
            "  record \"EncKeyID\" \"0\"\n";
  const auto bytes = vx_test::CompileVpdSource(source);
  // Replaces the model in the test's own driver folder. PrinterRoot calls this before the install,
  // and the temporary stream closes at the end of the statement, so the install finds the complete
  // file.
  std::ofstream(folder.path() / "VORMEX_D.VPD", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class PrinterSheetSetup : public testing::Test {
 protected:
  PrinterSheetSetup() : root_(true, UiModule::Test, {}, UsePerPrinterKey) {}
  void SetUp() override {
    // Checked here because a fatal assertion cannot be used in a fixture's constructor, where the
    // install takes place.
    ASSERT_TRUE(root_.ready());
    plat::ui::Reset();
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
  }
  void TearDown() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler(nullptr);
  }
  void OpenPrinterSheet() {
    // Registered first, since PrinterProperties does not return until the sheet is closed. Cancel
    // stores no page settings, so data that appears comes from the opening itself.
    plat::ui::OnPropertySheet({[](HWND sheet) { plat::ui::PressCancel(sheet); }});
    HANDLE printer = root_.Open();
    EXPECT_FALSE(PrinterProperties(nullptr, printer));
    ClosePrinter(printer);
  }
  PrinterRoot root_;
};

TEST_F(PrinterSheetSetup, APrinterThatMissedTheSetUpGetsItOnceFromItsSheet) {
  HANDLE printer = root_.Open();
  ASSERT_EQ(FlagOf(printer), DWORD(1)) << "set up at install";
  const auto at_install = DataOf(printer, u"InitDataBackup");
  ASSERT_TRUE(at_install.has_value());
  // Without the flag the printer looks as if it had missed its set-up. The other two values go as
  // well, so that finding them later proves they were written again.
  ASSERT_EQ(DeletePrinterDataW(printer, u"InitializeData"), DWORD(ERROR_SUCCESS));
  ASSERT_EQ(DeletePrinterDataW(printer, u"InitDataBackup"), DWORD(ERROR_SUCCESS));
  ASSERT_EQ(DeletePrinterDataW(printer, u"Private DevMode01"), DWORD(ERROR_SUCCESS));

  OpenPrinterSheet();
  EXPECT_EQ(FlagOf(printer), DWORD(1));
  const auto first = DataOf(printer, u"InitDataBackup");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->size(), 64u);
  EXPECT_NE(*first, *at_install) << "new key material";
  EXPECT_TRUE(DataOf(printer, u"Private DevMode01").has_value());

  // The flag is 1 again by now, so this opening must leave the key material alone; a second set-up
  // would replace it.
  OpenPrinterSheet();
  EXPECT_EQ(DataOf(printer, u"InitDataBackup"), first) << "set up once only";

  // A flag of 0 is a printer still to set up, like a missing one.
  DWORD zero = 0;
  ASSERT_EQ(SetPrinterDataW(printer, u"InitializeData", REG_DWORD, reinterpret_cast<LPBYTE>(&zero), 4),
            DWORD(ERROR_SUCCESS));
  OpenPrinterSheet();
  EXPECT_EQ(FlagOf(printer), DWORD(1));
  EXPECT_NE(DataOf(printer, u"InitDataBackup"), first);
  ClosePrinter(printer);
}

TEST(PrinterSetup, APrinterWhoseFlagCannotBeWrittenIsNeverSetUp) {
  // The user administers nothing in this root: the printer can be used, but
  // neither its flag nor anything else of the set-up can be written.
  TempRoot root;
  ASSERT_FALSE(root.path().empty());
  // The root is built by hand because PrinterRoot would make the user an administrator.
  plat::SetPlatformRoot(root.path());
  DriverFolder folder(true, UiModule::Test);
  plat::spool::PrinterSetup setup;
  setup.name = kPrinter;
  setup.driver = u"VORMEX Interface Test";
  setup.driver_dir = plat::PlatformPath(folder.path());
  setup.port = u"IP_192.0.2.31";
  // The install succeeds even though the set-up cannot write its data.
  ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
  plat::ui::Reset();
  bool shown = false;
  plat::ui::OnPropertySheet({[&](HWND sheet) {
    shown = true;
    plat::ui::PressCancel(sheet);
  }});
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(kPrinter, &printer, nullptr));
  PrinterProperties(nullptr, printer);
  // Shows that the sheet did open, so the missing flag below is not merely the result of nothing
  // having been tried.
  EXPECT_TRUE(shown);
  EXPECT_FALSE(FlagOf(printer).has_value());
  EXPECT_FALSE(DataOf(printer, u"InitDataBackup").has_value());
  ClosePrinter(printer);
  plat::ui::Reset();
}

TEST_F(PrinterSheetSetup, PrinterEventsAndUpgradeAnswerAsTheSpoolerExpects) {
  using EventFn = BOOL (*)(LPWSTR, INT, DWORD, LPARAM);
  using UpgradeFn = BOOL (*)(DWORD, LPBYTE);
  auto event = vx::BoundExport<EventFn>(root_.module(), "DrvPrinterEvent");
  auto upgrade = vx::BoundExport<UpgradeFn>(root_.module(), "DrvUpgradePrinter");
  ASSERT_NE(event, nullptr);
  ASSERT_NE(upgrade, nullptr);
  HANDLE printer = root_.Open();
  // Removes the flag left by the install; otherwise the check after the loop could not tell
  // whether an event had set it.
  ASSERT_EQ(DeletePrinterDataW(printer, u"InitializeData"), DWORD(ERROR_SUCCESS));
  WCHAR name[64] = u"Interface Test Printer";
  // Three kinds of answer: TRUE, FALSE with the last error left at 0 (the delete event), and FALSE
  // with ERROR_INVALID_PARAMETER, which also covers the unknown event 99.
  const struct {
    INT event;
    BOOL result;
    DWORD error;  // the last error after the call, set to 0 before it
  } cases[] = {
      {PRINTER_EVENT_ADD_CONNECTION, TRUE, 0},    {PRINTER_EVENT_DELETE_CONNECTION, TRUE, 0},
      {PRINTER_EVENT_CACHE_REFRESH, TRUE, 0},     {PRINTER_EVENT_CACHE_DELETE, TRUE, 0},
      {PRINTER_EVENT_DELETE, FALSE, 0},           {PRINTER_EVENT_CONFIGURATION_CHANGE, FALSE, ERROR_INVALID_PARAMETER},
      {PRINTER_EVENT_ATTRIBUTES_CHANGED, FALSE, ERROR_INVALID_PARAMETER}, {99, FALSE, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_EQ(event(name, c.event, 0, 0), c.result) << c.event;
    EXPECT_EQ(GetLastError(), c.error) << c.event;
  }
  EXPECT_FALSE(FlagOf(printer).has_value()) << "no event but INITIALIZE sets the printer up";
  EXPECT_TRUE(event(name, PRINTER_EVENT_INITIALIZE, PRINTER_EVENT_FLAG_NO_UI, 0));
  EXPECT_EQ(FlagOf(printer), DWORD(1));
  ClosePrinter(printer);

  BYTE info[64] = {};  // the upgrade information is not read
  // Level 1 with any buffer is accepted; a null buffer at level 1 and the same buffer at level 2
  // are both refused.
  EXPECT_TRUE(upgrade(1, info));
  SetLastError(0);
  EXPECT_FALSE(upgrade(1, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(upgrade(2, info));
}

}  // namespace
