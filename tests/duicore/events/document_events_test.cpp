// The printer interface's document events through a printer DC: the DEVMODE
// check, the order of the escapes at the start of a document, the job
// identifier and date against the system's own clocks and interfaces, the
// notice to VORMEX_N and a job the renderer discards.
#include <cstring>
#include <regex>

#include <duicore/document_events.h>
#include <vx/bound_export.h>
#include <vx/devmode_ext.h>

#include "event_fixture.h"
#include "host_adapters.h"
#include "run_tool.h"

using namespace duicoretest;

namespace {

constexpr char kEastZone[] = "VXT-14";  // fourteen hours east of UTC

// Sets TZ for the test's lifetime.
class Zone {
 public:
  explicit Zone(const char* zone) {
    if (const char* old = getenv("TZ")) old_ = old, had_ = true;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~Zone() {
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool had_ = false;
};

// Month .. milliseconds of a UTC time as one comparable number.
long long Stamp(int month, int day, int hour, int minute, int second, int ms) {
  return ((((month * 32LL + day) * 24 + hour) * 60 + minute) * 60 + second) * 1000 + ms;
}
long long Stamp(const SYSTEMTIME& t) {
  return Stamp(t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
}

const std::vector<std::string> kOneDocument = {
    "DrvEnablePDEV",
    "Escape 10001", "Escape 30007",  // start of document: the job identifier
    "Escape 10001", "Escape 30011",  // and the date
    "Escape 10001", "Escape 2000f",  // the stored credentials
    "Escape 10001", "Escape 40004", "Escape 40020",  // authentication: the settings, the device options
    "Escape 10001", "Escape 40020",  // the device passphrase's device options
    "Escape 10001",                  // the job's authentication values
    "DrvStartDoc",
    "Escape 40003", "Escape 10001",  // after it: discard flag, form creation
    "Escape 10001", "DrvStartPage",  // start of page: form hand-over
    "Escape 10001", "DrvSendPage",   // end of page: the watermark's look
    "DrvEndDoc", "DrvDisablePDEV"};

std::string Notices(HMODULE notify) {
  return notify ? vx::BoundExport<const char* (*)()>(notify, "NotifiedPrints")() : "";
}

}  // namespace

TEST_F(EventPrintTest, StartOfDocumentHandsTheRendererTheJobIdentifierAndTheLocalDate) {
  const Zone zone(kEastZone);
  HMODULE notify = LoadLibraryW(folder_->Wide("VORMEX_N.DLL").c_str());
  ASSERT_NE(notify, nullptr);
  SYSTEMTIME before{}, after{};
  GetSystemTime(&before);
  ASSERT_NE(PrintDocument(1), 0u);
  GetSystemTime(&after);
  EXPECT_EQ(Sequence(), kOneDocument);

  const auto ids = EscapeData("30007");
  ASSERT_EQ(ids.size(), 1u);
  const std::string& id = ids[0];
  ASSERT_EQ(id.size(), 27u);
  EXPECT_EQ(id[26], '\0');
  const std::string digits = id.substr(0, 26);
  ASSERT_TRUE(std::regex_match(digits, std::regex("^[0-9A-F]{26}$"))) << digits;
  auto field = [&](size_t at, size_t n) { return std::stoi(digits.substr(at, n), nullptr, 16); };
  const long long stamp = Stamp(field(12, 2), field(14, 2), field(16, 2), field(18, 2), field(20, 2), field(22, 4));
  EXPECT_LE(Stamp(before), stamp);  // UTC, though the zone is fourteen hours east
  EXPECT_LE(stamp, Stamp(after));

  const auto adapters = vx_test::KernelAdapters();
  if (!adapters.empty()) {
    char address[13];
    const auto& a = adapters.front().address;
    std::snprintf(address, sizeof address, "%02X%02X%02X%02X%02X%02X", a[0], a[1], a[2], a[3], a[4], a[5]);
    EXPECT_EQ(digits.substr(0, 12), address);
  } else {
    EXPECT_EQ(digits.substr(0, 6), "ACDE48");
  }

  const auto dates = EscapeData("30011");
  ASSERT_EQ(dates.size(), 1u);
  const vx_test::ToolRun today = vx_test::RunTool(std::string("TZ=") + kEastZone + " date +%Y%m%d");
  EXPECT_EQ(dates[0], today.out.substr(0, 8) + std::string(1, '\0'));

  // The module is loaded for each notice; the test's own load keeps its record.
  EXPECT_EQ(Notices(notify), digits + "|Drucker f\xfcr Ereignisse\n");
  FreeLibrary(notify);
}

TEST_F(EventPrintTest, WithNetapiAlreadyLoadedTheAddressIsTheRandomFallback) {
  HMODULE netapi = LoadLibraryW(u"netapi32.dll");
  ASSERT_NE(netapi, nullptr);
  for (int job = 0; job < 3; ++job) {
    ClearCalls();
    ASSERT_NE(PrintDocument(1), 0u);
    const auto ids = EscapeData("30007");
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].substr(0, 6), "ACDE48");
    EXPECT_LE(std::stoi(ids[0].substr(6, 6), nullptr, 16), 0x7FFF) << ids[0];
  }
  FreeLibrary(netapi);
}

// A start of document that builds no identifier leaves none behind: the
// notice and the renderer get nothing of the previous job.
TEST_F(EventPrintTest, NoIdentifierBuiltMeansNoneIsPassedOn) {
  HMODULE notify = LoadLibraryW(folder_->Wide("VORMEX_N.DLL").c_str());
  ASSERT_NE(PrintDocument(1), 0u);
  const std::string first = EscapeData("30007").at(0).substr(0, 26);
  ClearCalls();
  Settings(true, false, 0);  // the renderer gives no PDEV copy
  ASSERT_NE(PrintDocument(1), 0u);
  EXPECT_TRUE(EscapeData("30007").empty());
  EXPECT_TRUE(EscapeData("30011").empty());
  EXPECT_EQ(Notices(notify), first + "|Drucker f\xfcr Ereignisse\n|Drucker f\xfcr Ereignisse\n");
  FreeLibrary(notify);
}

TEST_F(EventPrintTest, DevmodesNotOfThisDriverAreRefusedBeforeTheRendererSeesThem) {
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(kEventPrinter, &printer, nullptr));
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  std::vector<BYTE> info(needed);
  ASSERT_TRUE(GetPrinterW(printer, 2, info.data(), needed, &needed));
  ClosePrinter(printer);
  const DEVMODEW* stored = reinterpret_cast<const PRINTER_INFO_2W*>(info.data())->pDevMode;
  ASSERT_NE(stored, nullptr);
  ASSERT_EQ(stored->dmSize + stored->dmDriverExtra, DRIVER_DEVMODE_SIZE);
  const std::vector<BYTE> own(reinterpret_cast<const BYTE*>(stored),
                              reinterpret_cast<const BYTE*>(stored) + DRIVER_DEVMODE_SIZE);

  struct Case {
    const char* what;
    void (*change)(DriverDevMode&);
  };
  const Case cases[] = {
      {"no copies", [](DriverDevMode& d) { d.dm.dmCopies = 0; }},
      {"foreign size", [](DriverDevMode& d) { d.dm.dmSize = 156, d.dm.dmDriverExtra = 0; }},
      {"checksum off by one", [](DriverDevMode& d) { d.oem.dwChecksum += 1; }},
      {"ten bytes", [](DriverDevMode& d) { d.dm.dmSize = 10, d.dm.dmDriverExtra = 0; }},
      {"other spec version", [](DriverDevMode& d) { d.dm.dmSpecVersion = 0x400; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each buffer is exactly as long as the DEVMODE's own sizes claim.
    DriverDevMode changed{};
    std::memcpy(&changed, own.data(), own.size());
    c.change(changed);
    std::vector<BYTE> exact(reinterpret_cast<BYTE*>(&changed),
                            reinterpret_cast<BYTE*>(&changed) +
                                std::max<size_t>(changed.dm.dmSize + changed.dm.dmDriverExtra, 72));
    ClearCalls();
    EXPECT_EQ(plat::CreatePrinterDC(kEventPrinter, reinterpret_cast<DEVMODEW*>(exact.data())), nullptr);
    EXPECT_TRUE(Calls().empty());
  }

  ClearCalls();
  HDC dc = plat::CreatePrinterDC(kEventPrinter, reinterpret_cast<const DEVMODEW*>(own.data()));
  ASSERT_NE(dc, nullptr) << "the driver's own DEVMODE is printed";
  DriverDevMode no_copies{};
  std::memcpy(&no_copies, own.data(), own.size());
  no_copies.dm.dmCopies = 0;
  EXPECT_EQ(ResetDCW(dc, &no_copies.dm), nullptr);
  EXPECT_EQ(ResetDCW(dc, reinterpret_cast<const DEVMODEW*>(own.data())), dc);
  EXPECT_TRUE(plat::DeletePrinterDC(dc));
}

TEST_F(EventPrintTest, AJobTheRendererDiscardsIsCancelledInTheQueue) {
  Settings(false, false, 1);
  HDC dc = plat::CreatePrinterDC(kEventPrinter, nullptr);
  ASSERT_NE(dc, nullptr);
  DOCINFOW info{sizeof(DOCINFOW), u"Refused document", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  // Seen from another process while the application still prints.
  const std::string tool = std::string(VX_BINARY_DIR) + "/bin/vxspool --root '" + root_.string() + "' jobs";
  const vx_test::ToolRun jobs = vx_test::RunTool(tool);
  EXPECT_EQ(jobs.status, 0) << jobs.err;
  EXPECT_EQ(jobs.out.find("Refused document"), std::string::npos) << jobs.out;
  StartPage(dc);
  EndPage(dc);
  EndDoc(dc);
  plat::DeletePrinterDC(dc);
  EXPECT_EQ(vx_test::RunTool(tool).out.find("Refused document"), std::string::npos);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(root_ / "spool" / "PRINTERS", error))
    ADD_FAILURE() << "spool file left: " << entry.path();
}

class EventPrintWithoutNotifyTest : public EventPrintTest {
  bool WithNotifyModule() const override { return false; }
};

TEST_F(EventPrintWithoutNotifyTest, WithoutVormexNTheDocumentPrintsTheSame) {
  const DWORD job = PrintDocument(1);
  ASSERT_NE(job, 0u);
  EXPECT_EQ(Sequence(), kOneDocument);
  const auto jobs = plat::spool::Jobs(kEventPrinter);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_NE(jobs[0].status & JOB_STATUS_COMPLETE, 0u);
}
