// DrvEnablePDEV on the sample printer: the GDIINFO and DEVINFO it answers,
// the model references and tables each PDEV holds, and enables that fail.
#include <gtest/gtest.h>

#include <plat/kernel.h>

#include "pdev_fixture.h"

namespace {

// A paper and resolution with the device geometry they must give. Sizes are in tenths of a
// millimetre, as in 2100 for 210 mm; everything from `horz_mm` on is an expected value.
struct GeometryRow {
  const char* name;
  SHORT paper;
  LONG width, length;
  BYTE orientation, landscape270;
  SHORT reso;
  ULONG horz_mm, vert_mm, horz_px, vert_px;
  LONG offset_x, offset_y, phys_x, phys_y;
  LONG font_height, band_order;
};

// The sample's margins are 4.2 mm (99 pixels at 600 dpi, 49 at 300); the
// engine prints 287 mm of the sheet's width, which limits A3 only.
const GeometryRow kGeometry[] = {
    {"A4 portrait 600", 9, 2100, 2970, 1, 0, 600, 201, 288, 4762, 6817, 99, 99, 4960, 7015, -100, 17},
    {"A4 portrait 300", 9, 2100, 2970, 1, 0, 300, 201, 288, 2382, 3409, 49, 49, 2480, 3507, -50, 17},
    {"A4 landscape 600", 9, 2100, 2970, 2, 0, 600, 288, 201, 6817, 4762, 99, 99, 7015, 4960, -100, 34},
    {"A4 landscape 270 600", 9, 2100, 2970, 2, 1, 600, 288, 201, 6817, 4762, 99, 99, 7015, 4960, -100, 18},
    {"A3 portrait 600", 8, 2970, 4200, 1, 0, 600, 287, 411, 6779, 9723, 99, 99, 7015, 9921, -100, 17},
    {"A3 portrait 300", 8, 2970, 4200, 1, 0, 300, 287, 411, 3389, 4862, 49, 49, 3507, 4960, -50, 17},
    {"A3 landscape 600", 8, 2970, 4200, 2, 0, 600, 411, 287, 9723, 6779, 99, 99, 9921, 7015, -100, 34},
    {"A3 landscape 270 300", 8, 2970, 4200, 2, 1, 300, 411, 287, 4862, 3389, 49, 49, 4960, 3507, -50, 18},
};

TEST_F(PdevTest, GdiInfoFollowsPaperOrientationResolutionAndTheEngineWidth) {
  Install();
  for (const GeometryRow& row : kGeometry) {
    DriverDevModeCopy job;
    entry_test::BuildSettings(job, row.paper, row.width, row.length);
    job.devmode.dm.dmOrientation = row.orientation;
    // The public and the private orientation are set alike, so the row holds whichever of the two
    // the merge takes.
    job.devmode.oem.nOrientation = row.orientation;
    job.devmode.oem.bLandscape270 = row.landscape270;
    job.devmode.oem.nResoH = job.devmode.oem.nResoV = row.reso;
    // Sealed after the last edit, since the record carries a checksum over its private settings
    // and a later change would not be covered.
    SealDriverDevMode(&job.devmode);
    PDEV* pdev = Enable(&job.devmode.dm);
    ASSERT_NE(pdev, nullptr) << row.name << " " << GetLastError();
    EXPECT_EQ(gdi_.ulVersion, 0x400u) << row.name;
    EXPECT_EQ(gdi_.ulHorzSize, row.horz_mm) << row.name;
    EXPECT_EQ(gdi_.ulVertSize, row.vert_mm) << row.name;
    // A4 at 600 dpi is 4960 pixels wide, and 4960 less two margins of 99 leaves 4762. For A3 the
    // same sum gives 7015 - 198 = 6817, but 287 mm is only 6779 pixels, so the engine's limit
    // wins. In landscape that limit falls on the vertical size.
    EXPECT_EQ(gdi_.ulHorzRes, row.horz_px) << row.name;
    EXPECT_EQ(gdi_.ulVertRes, row.vert_px) << row.name;
    EXPECT_EQ(gdi_.ptlPhysOffset.x, row.offset_x) << row.name;
    EXPECT_EQ(gdi_.ptlPhysOffset.y, row.offset_y) << row.name;
    EXPECT_EQ(gdi_.szlPhysSize.cx, row.phys_x) << row.name;
    EXPECT_EQ(gdi_.szlPhysSize.cy, row.phys_y) << row.name;
    EXPECT_EQ(gdi_.ulLogPixelsX, ULONG(row.reso)) << row.name;
    // 12 at 600 dpi and 6 at 300.
    EXPECT_EQ(gdi_.denStyleStep, row.reso / 50) << row.name;
    EXPECT_EQ(gdi_.ciDevice.Red.x, 6810) << row.name;  // the built-in colour header
    EXPECT_EQ(gdi_.ulHTPatternSize, 7u) << row.name;
    EXPECT_EQ(dev_.lfDefaultFont.lfHeight, row.font_height) << row.name;
    EXPECT_EQ(std::u16string(dev_.lfAnsiFixFont.lfFaceName), u"Courier") << row.name;
    // This entry follows the orientation and the 270 switch alone: 17 for portrait, 34 for
    // landscape, 18 for landscape 270, whatever the paper or resolution.
    EXPECT_EQ(pdev->lBandPlan[4], row.band_order) << row.name;
    // Each PDEV holds a reference on the shared model, so it is given back before the next row
    // enables another.
    DrvDisablePDEV(reinterpret_cast<DHPDEV>(pdev));
  }
}

TEST_F(PdevTest, DevInfoJournalsUnlessSpoolingOrAMarkedDocumentOnNewerSystems) {
  struct Row {
    const char* name;
    SHORT emf_spool;
    BYTE watermark, separator, separator_mode;
    DWORD major, minor;
    FLONG caps;
  };
  // The two expected values differ only in bit 0x2000. EMF spooling clears it; a watermark clears
  // it on 6.1 but not on 5.1; separator pages clear it only when a mode is set beside the switch.
  const Row rows[] = {
      {"no EMF spooling", 0, 0, 0, 0, 6, 1, 0x211D},
      {"EMF spooling", 1, 0, 0, 0, 6, 1, 0x11D},
      {"watermark, 6.1", 0, 1, 0, 0, 6, 1, 0x11D},
      {"watermark, 5.1", 0, 1, 0, 0, 5, 1, 0x211D},
      {"separator pages, 6.0", 0, 0, 1, 2, 6, 0, 0x11D},
      {"separator switch without a mode", 0, 0, 1, 0, 6, 0, 0x211D},
  };
  settings_.DevDMode.DevOption.EMFSpool = 0;
  Install();
  WCHAR value[PRIVATE_DEVMODE_NAME_CCH];
  PrivateDevModeValueName(2, value);
  for (const Row& row : rows) {
    settings_.DevDMode.DevOption.EMFSpool = row.emf_spool;
    // The spool switch is a printer setting and is read from the stored area, so changing
    // `settings_` alone would not reach Enable. The value holds the 220 bytes of the record from
    // offset 1024. The watermark and separator switches travel in the job's DEVMODE instead.
    ASSERT_EQ(SetPrinterDataW(printer_, value, REG_BINARY, reinterpret_cast<BYTE*>(&settings_.DevDMode) + 1024, 220),
              DWORD(ERROR_SUCCESS));
    DriverDevModeCopy job;
    entry_test::BuildSettings(job);
    job.devmode.oem.bWmk = row.watermark;
    job.devmode.oem.CoverPrinter.bSeparator = row.separator;
    job.devmode.oem.CoverPrinter.nSeparatorMode = row.separator_mode;
    SealDriverDevMode(&job.devmode);
    plat::SetOsVersion(row.major, row.minor, 0);
    PDEV* pdev = Enable(&job.devmode.dm);
    ASSERT_NE(pdev, nullptr) << row.name;
    EXPECT_EQ(dev_.flGraphicsCaps, row.caps) << row.name;
    EXPECT_EQ(dev_.cFonts, 0u) << row.name;
    EXPECT_EQ(dev_.iDitherFormat, 5u) << row.name;
    EXPECT_EQ(dev_.hpalDefault, pdev->hPalette) << row.name;
    DrvDisablePDEV(reinterpret_cast<DHPDEV>(pdev));
  }
  // The version set by plat::SetOsVersion outlasts the loop; without this the tests that follow
  // would run under the last row's 6.0.
  plat::SetOsVersion(6, 1, 7601);
}

TEST_F(PdevTest, EachPdevHoldsTheModelAndItsOwnTables) {
  Install();
  // The one reference present before any PDEV exists is the baseline: two enables raise it to 3,
  // and two disables must bring it back to 1.
  ASSERT_EQ(RendererModel().nReferences, 1);
  PDEV* first = Enable();
  PDEV* second = Enable();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(RendererModel().nReferences, 3);
  for (PDEV* pdev : {first, second}) {
    EXPECT_TRUE(IsValidPdev(pdev));
    EXPECT_EQ(pdev->pSelf, pdev);
    EXPECT_NE(pdev->pPjlStartItems, nullptr);
    EXPECT_NE(pdev->hFontModule, nullptr);
    const void* downloads = pdev->XLState.Downloads.pEntries;  // a packed field: read by value
    EXPECT_NE(downloads, nullptr);
    EXPECT_EQ(pdev->XLState.dwRop3, 0x00FC008Au);
    EXPECT_EQ(pdev->Clip.wPageClipState, 0xFFFF);
    EXPECT_EQ(pdev->hFormFile, INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::u16string(pdev->szPrinterName), kPrinter);
    EXPECT_EQ(std::u16string(pdev->szPortName), u"IP_192.0.2.10");
  }
  // Separate tables mean that disabling one PDEV cannot free what the other still uses.
  EXPECT_NE(first->pPjlStartItems, second->pPjlStartItems);
  // 0x1234 is just a value to recognise: the call has to store the engine's handle in the PDEV
  // unchanged.
  DrvCompletePDEV(reinterpret_cast<DHPDEV>(first), reinterpret_cast<HDEV>(0x1234));
  EXPECT_EQ(first->hEngineDevice, reinterpret_cast<HANDLE>(0x1234));
  DrvDisablePDEV(reinterpret_cast<DHPDEV>(first));
  DrvDisablePDEV(reinterpret_cast<DHPDEV>(second));
  EXPECT_EQ(RendererModel().nReferences, 1);
  // The baseline reference is still held, so the model stays loaded after the last PDEV is gone.
  EXPECT_NE(ModuleDeviceModel(), nullptr);
}

TEST_F(PdevTest, AnEnableThatFailsGivesBackEverythingItTook) {
  Install();
  // Without this library the enable fails, and the count shows that the model reference it took
  // was given back.
  std::filesystem::remove(folder_ / "VORMEX_F.DLL");
  EXPECT_EQ(Enable(), nullptr);
  EXPECT_EQ(RendererModel().nReferences, 1);

  // No printer name: no PDEV, the reference given back.
  ClosePrinter(printer_);
  // The handle is closed, so it is cleared to keep later code from using it; Enable now runs
  // without a printer.
  printer_ = nullptr;
  EXPECT_EQ(Enable(), nullptr);
  EXPECT_EQ(RendererModel().nReferences, 1);
}

TEST_F(PdevTest, MissingSettingsComeFromThePrinterInterfaceOnce) {
  Install(true, true, false);  // no "Private DevMode02"
  PDEV* pdev = Enable();
  ASSERT_NE(pdev, nullptr);
  // Exactly one recorded call is expected, so the settings are asked for once per enable and not
  // again for each part that is absent.
  const auto calls = ResetCalls();
  ASSERT_EQ(calls.size(), 1u);
  char handle[32];
  // The recorded call is text made of the handle and the printer's name, so the handle is printed
  // the same way to compare them.
  std::snprintf(handle, sizeof handle, "%p", static_cast<void*>(printer_));
  EXPECT_EQ(calls[0], std::string(handle) + " Sample Printer");
  const OEMDEV& oem = pdev->DevMode.devmode.oem;
  EXPECT_EQ(oem.nCopies, 3);  // the reset's settings
  // The settings that came from the reset must leave the record with a checksum that matches them.
  EXPECT_EQ(oem.dwChecksum, OemDev_Checksum(&oem));
  EXPECT_EQ(pdev->DevMode.devmode.dwSignature, DRIVER_DEVMODE_SIGNATURE);
  DrvDisablePDEV(reinterpret_cast<DHPDEV>(pdev));
}

TEST_F(PdevTest, WithoutStoredSettingsOrTheResetExportNoPdevIsMade) {
  UseConfigModule(VX_STANDIN_CONFIG_BARE);
  Install(false, false, false);  // the spooler's own DEVMODE, no settings area
  // Clears the error left by the setup, so the ERROR_INVALID_DATA read below can only come from
  // Enable.
  SetLastError(0);
  EXPECT_EQ(Enable(), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
  EXPECT_EQ(RendererModel().nReferences, 1);
  EXPECT_TRUE(ResetCalls().empty());
}

}  // namespace
