// A shipped preset applied on a sheet of the sample printer: its settings,
// as the DEVMODE of a printer DC, print a job whose page carries the
// preset's paper, orientation and duplex, read back by the stream dumper and
// rendered by the independent interpreter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/printdc.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/win.h>
#include <vx/devmode_check.h>
#include <vx/devmode_ext.h>
#include <vx/sheet_state.h>

#include <dproc/easy_set.h>

#include "../../platform/store/temp_root.h"
#include "dump.h"
#include "pxl_render.h"
#include "../../support/keep_job.h"

using namespace vx::dproc;

namespace {

namespace fs = std::filesystem;

// Carries a preset from a record to printed output. Working copies the printer's DEVMODE,
// EasySet_Apply changes it through a SheetState reached from a property page, and the same record
// then opens the printer DC for a two-page job. LastJobBytes fetches the spooled stream, which is
// checked as dumped text and by rendering. The order matters: the preset is applied and the
// checksum renewed before the DC is created, and the job is ended before its bytes are read.
constexpr char16_t kPrinter[] = u"VORMEX Sample Color MFP";

class PresetPrint : public PrinterRootTest {
 protected:
  void SetUp() override {
    PrinterRootTest::SetUp();
    InstallAndOpen(kPrinter, u"VORMEX Color MFP PCL XL", u"IP_127.0.0.1", plat::PlatformPath(fs::path(VX_DIST_DIR)));
  }
  // The printer's stored DEVMODE as the sheet's working record.
  std::unique_ptr<DriverDevModeCopy> Working() const {
    // The first call only asks for the size; the second fills a buffer of that size.
    DWORD needed = 0;
    GetPrinterW(printer_, 2, nullptr, 0, &needed);
    std::vector<BYTE> info(needed);
    auto working = std::make_unique<DriverDevModeCopy>();
    std::memset(working.get(), 0, sizeof *working);
    EXPECT_TRUE(GetPrinterW(printer_, 2, info.data(), needed, &needed));
    const DEVMODEW* dm = reinterpret_cast<const PRINTER_INFO_2W*>(info.data())->pDevMode;
    EXPECT_NE(dm, nullptr);
    // pDevMode points into the info buffer, which ends with this method, so the bytes are copied
    // out. The length is the public part plus the driver's extra bytes, capped at the size of the
    // target; whatever is not covered stays zero from the memset.
    if (dm != nullptr) std::memcpy(&working->devmode, dm, std::min<size_t>(sizeof working->devmode, dm->dmSize + dm->dmDriverExtra));
    return working;
  }
  std::string LastJobBytes() const {
    const auto jobs = plat::spool::Jobs(kPrinter);
    // With no job the result is empty, and the search for BeginPage then fails the test.
    if (jobs.empty()) return {};
    return vx_test::SpoolFileBytes(jobs.back().spool_file);
  }
};

TEST_F(PresetPrint, TheAppliedPresetsPaperOrientationAndDuplexReachThePage) {
  const struct Case {
    const char* what;
    bool shipped;        // the shipped 2-up two-sided preset, else a landscape one built here
    const char* orientation;
    int pages;
  } cases[] = {
      // Two landscape A3 pages side by side on one portrait A3 sheet.
      {"shipped 2-up two-sided", true, "Orientation=ubyte(0)", 1},
      {"landscape A3 two-sided", false, "Orientation=ubyte(1)", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<DriverDevModeCopy> working = Working();
    auto state = std::make_unique<SheetState>();
    std::memset(state.get(), 0, sizeof(SheetState));
    state->hPrinter = printer_;
    // sizeof includes the terminating zero, so the name is copied complete.
    std::memcpy(state->szPrinterName, kPrinter, sizeof kPrinter);
    state->pWorkDevMode = working.get();
    PROPSHEETPAGEW context{};
    context.lParam = reinterpret_cast<LPARAM>(state.get());
    // A reference into the working record, so it shows what EasySet_Apply wrote without another
    // copy.
    OEMDEV& settings = working->devmode.oem;

    EasySetNode* node = nullptr;
    if (c.shipped) {
      const std::u16string path = plat::PlatformPath(fs::path(VX_DIST_DIR) / "Preset_TwoUpDuplex.vsf");
      node = LoadShippedPresetFile(path.c_str(), nullptr, "TwoUpDuplex");
    } else {
      // Changes go into a copy, so the values checked after EasySet_Apply must have come from the
      // preset and not from this setup.
      OEMDEV landscape = settings;
      landscape.nPaperSize = 8;
      // A3 in tenths of a millimetre, 297 by 420 mm, given upright although the orientation is
      // landscape.
      landscape.sizPaper = OemSize16{2970, 4200};
      landscape.nOrientation = 2;
      landscape.nDuplex = 2;
      node = EasySet_BuildRecord(u"Landscape", u"", nullptr, 0, 0, 0, printer_, kPrinter, &landscape, nullptr);
    }
    ASSERT_NE(node, nullptr);
    node->Header.byRestore[kRestorePaper] = 1;  // the preset's paper and orientation too
    EasySetList* list = EasySet_NewList();
    ASSERT_TRUE(EasySet_Append(list, node, 0));
    EasySet_Apply(node, &context);
    // The node was handed to the list, so it is not freed separately or used after this; the
    // applied settings live on in the working record.
    EasySet_FreeList(list);
    EXPECT_EQ(settings.nPaperSize, 8);
    EXPECT_EQ(settings.nOrientation, 2);
    EXPECT_EQ(settings.nDuplex, 2);
    EXPECT_EQ(settings.EasySetState, 1);
    // The public DEVMODE fields must agree with the driver's own settings checked above.
    EXPECT_EQ(working->devmode.dm.dmPaperSize, 8);
    EXPECT_EQ(working->devmode.dm.dmOrientation, 2);
    // Computed after the last change to the settings, so that the stored sum matches them when the
    // DC receives the DEVMODE.
    settings.dwChecksum = OemDev_Checksum(&settings);

    HDC dc = plat::CreatePrinterDC(kPrinter, &working->devmode.dm);
    ASSERT_NE(dc, nullptr) << GetLastError();
    DOCINFOW info{sizeof(DOCINFOW), u"Preset", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(dc, &info), 0);
    // Both cases print two pages: 2-up puts them on one sheet side, so one page is rendered, while
    // the landscape preset gives two.
    for (int i = 0; i < 2; ++i) {
      ASSERT_GT(StartPage(dc), 0);
      ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_GT(EndDoc(dc), 0);
    plat::DeletePrinterDC(dc);

    const std::string job = LastJobBytes();
    const xldump::DumpResult dump = xldump::DumpStream(job);
    EXPECT_EQ(dump.problems, 0) << dump.text;
    const size_t at = dump.text.find(" BeginPage ");
    ASSERT_NE(at, std::string::npos) << dump.text;
    // Cuts out just the line of the first BeginPage, so an attribute elsewhere in the dump cannot
    // satisfy the checks below.
    const std::string page = dump.text.substr(at, dump.text.find('\n', at) - at);
    EXPECT_NE(page.find("MediaSize=ubyte(5)"), std::string::npos) << page;  // A3
    EXPECT_NE(page.find(c.orientation), std::string::npos) << page;
    EXPECT_NE(page.find("DuplexPageMode="), std::string::npos) << page;     // two-sided
    vx_test::ExpectRendersPages(job, c.pages, c.what);
  }
}

}  // namespace
