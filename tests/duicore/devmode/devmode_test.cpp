// The DEVMODE entry points of VORMEX_C, called as the spooler and the print
// dialogs call them, on a printer whose driver folder holds the module, the
// sample data and the test VORMEX_U.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include <plat/winddiui.h>
#include <vx/bound_export.h>
#include <vx/devmode_check.h>
#include <vx/oemdev.h>
#include <vx/private_devmode.h>

#include "printer_root.h"

namespace {

using namespace duicoretest;

using DocumentPropertiesFn = LONG (*)(HWND, HANDLE, LPWSTR, DEVMODEW*, DEVMODEW*, DWORD);
using ConvertFn = BOOL (*)(LPWSTR, DEVMODEW*, DEVMODEW*, LONG*, DWORD);
using ResetFn = LONG (*)(DriverDevModeCopy*, HANDLE, LPCWSTR);

// The same record can be checked as either reader sees it; the size passed is that of the whole
// record, public and private part together.
bool Accepted(const DriverDevMode& devmode, DevModeCheckBy by) {
  return CheckDriverDevMode(&devmode.dm, sizeof devmode, OEMDEV_MODEL_CODE, by) == DevModeCheck::Ok;
}

// The entry points are looked up by name in the loaded module and called directly, without the
// spooler in between. Each test gets its own printer root, so settings stored by one do not reach
// the next.
class DevModeEntries : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.ready());
    properties_ = vx::BoundExport<DocumentPropertiesFn>(root_.module(), "DrvDocumentProperties");
    convert_ = vx::BoundExport<ConvertFn>(root_.module(), "DrvConvertDevMode");
    // Both lookups must succeed before any test calls through the pointers.
    ASSERT_TRUE(properties_ && convert_);
    printer_ = root_.Open();
    ASSERT_NE(printer_, nullptr);
  }
  void TearDown() override {
    if (printer_) ClosePrinter(printer_);
  }
  LONG Properties(DriverDevMode* out, const DriverDevMode* in, DWORD mode) {
    // The entry point takes a non-const input, hence the cast. Null stays null, which lets the
    // tests ask for sizes and for refused combinations.
    return properties_(nullptr, printer_, name_, out ? &out->dm : nullptr,
                       in ? const_cast<DEVMODEW*>(&in->dm) : nullptr, mode);
  }
  // Asks for output only, so the record reflects what the printer has stored at that moment. Tests
  // use it both as a valid input and to read back the effect of a stored change.
  std::unique_ptr<DriverDevMode> Fresh() {
    auto out = std::make_unique<DriverDevMode>();
    EXPECT_EQ(Properties(out.get(), nullptr, DM_OUT_BUFFER), 1);
    return out;
  }

  PrinterRoot root_{true, UiModule::Test};
  HANDLE printer_ = nullptr;
  WCHAR name_[64] = u"Interface Test Printer";
  DocumentPropertiesFn properties_ = nullptr;
  ConvertFn convert_ = nullptr;
};

TEST_F(DevModeEntries, SizesAndRefusedRequests) {
  // Mode 0 asks for the size needed: 220 public bytes and 10596 private ones make 10816.
  EXPECT_EQ(Properties(nullptr, nullptr, 0), 10816);
  SetLastError(0);
  // A copy is requested without a buffer to put it in.
  EXPECT_EQ(Properties(nullptr, nullptr, DM_COPY), -1);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  auto out = std::make_unique<DriverDevMode>();
  // The mode announces an input but none is given; that is refused, not treated as a request for
  // the defaults.
  EXPECT_EQ(Properties(out.get(), nullptr, DM_IN_BUFFER | DM_OUT_BUFFER), -1);
}

TEST_F(DevModeEntries, TheDefaultPassesBothChecks) {
  auto out = Fresh();
  EXPECT_TRUE(Accepted(*out, DevModeCheckBy::PrinterInterface));
  EXPECT_TRUE(Accepted(*out, DevModeCheckBy::Renderer));
  EXPECT_EQ(out->dm.dmSize, 220);
  EXPECT_EQ(out->dm.dmDriverExtra, 10596);
}

TEST_F(DevModeEntries, AChangedPublicFieldIsMergedIntoTheRecord) {
  auto in = Fresh();
  // Takes whichever orientation is not the current one, so the test does not rely on the model's
  // default.
  const SHORT other = in->dm.dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
  in->dm.dmOrientation = other;
  // The flag marks the public field as set. The private record of the input still holds the old
  // orientation, so the check of oem.nOrientation below shows that the public value was carried
  // over.
  in->dm.dmFields |= DM_ORIENTATION;
  auto out = std::make_unique<DriverDevMode>();
  ASSERT_EQ(Properties(out.get(), in.get(), DM_IN_BUFFER | DM_OUT_BUFFER), 1);
  EXPECT_EQ(out->oem.nOrientation, other);
  EXPECT_EQ(out->dm.dmOrientation, other);
  EXPECT_TRUE(Accepted(*out, DevModeCheckBy::PrinterInterface));
}

// A foreign or damaged input gives only its public fields; the output is the
// printer's settings with them merged, whole and sealed, whatever the output
// buffer held before.
TEST_F(DevModeEntries, AForeignInputKeepsOnlyItsPublicFields) {
  auto valid = Fresh();
  const SHORT other = valid->dm.dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;

  auto plain = std::make_unique<DriverDevMode>();
  std::memset(plain.get(), 0, sizeof *plain);
  plain->dm.dmSpecVersion = DM_SPECVERSION;
  // dmDriverExtra stays 0: this input claims only the public part and brings no private record.
  plain->dm.dmSize = 220;
  plain->dm.dmFields = DM_ORIENTATION;
  plain->dm.dmOrientation = other;

  auto damaged = std::make_unique<DriverDevMode>(*valid);
  damaged->oem.nOrientation = BYTE(other);
  // Computed after the orientation is changed, so the stored sum is wrong by exactly one and
  // nothing else gives the damage away.
  damaged->oem.dwChecksum = OemDev_Checksum(&damaged->oem) + 1;
  // With no public field set either, nothing of this input may count, and the printer's own
  // orientation is expected back.
  damaged->dm.dmFields = 0;

  struct Case {
    const char* what;
    const DriverDevMode* input;
    BYTE orientation;
  } cases[] = {{"plain 220 bytes", plain.get(), BYTE(other)},
               {"checksum off by one", damaged.get(), valid->oem.nOrientation}};
  for (const Case& c : cases) {
    auto out = std::make_unique<DriverDevMode>();
    // Fills the buffer with a pattern, so bytes the module fails to write would spoil the check of
    // the result.
    std::memset(out.get(), 0xCC, sizeof *out);
    ASSERT_EQ(Properties(out.get(), c.input, DM_IN_BUFFER | DM_OUT_BUFFER), 1) << c.what;
    EXPECT_TRUE(Accepted(*out, DevModeCheckBy::PrinterInterface)) << c.what;
    EXPECT_EQ(out->oem.nOrientation, c.orientation) << c.what;
  }
}

TEST_F(DevModeEntries, ConvertReportsSizesAsTheSpoolerExpects) {
  auto in = Fresh();
  auto out = std::make_unique<DriverDevMode>();
  LONG needed = 100;
  SetLastError(0);
  // A buffer size of 100 is too small and comes back as it was, while the 0 passed with the driver
  // default below comes back as the full 10816.
  EXPECT_FALSE(convert_(name_, &in->dm, &out->dm, &needed, CDM_CONVERT));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(needed, 100);
  needed = 0;
  EXPECT_FALSE(convert_(name_, nullptr, &out->dm, &needed, CDM_DRIVER_DEFAULT));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(needed, 10816);
  // Relies on needed holding 10816 from the refused call before it.
  EXPECT_TRUE(convert_(name_, &in->dm, &out->dm, &needed, CDM_CONVERT));
  EXPECT_TRUE(Accepted(*out, DevModeCheckBy::PrinterInterface));
  // The buffers and the size are good here, so only the unknown mode can be the cause of the
  // refusal.
  EXPECT_FALSE(convert_(name_, &in->dm, &out->dm, &needed, 7));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST_F(DevModeEntries, DriverDefaultRetiresTheFirstPreset) {
  // A full-size preset of recognisable bytes, so that its replacement by a single zero byte can be
  // told apart.
  std::vector<BYTE> preset(sizeof(OEMDEV), 0x11);
  ASSERT_EQ(SetPrinterDataW(printer_, u"EasySetFirstOEMDev", REG_BINARY, preset.data(), DWORD(preset.size())),
            DWORD(ERROR_SUCCESS));
  auto out = std::make_unique<DriverDevMode>();
  LONG needed = 10816;
  ASSERT_TRUE(convert_(name_, nullptr, &out->dm, &needed, CDM_DRIVER_DEFAULT));
  EXPECT_TRUE(Accepted(*out, DevModeCheckBy::PrinterInterface));
  BYTE stored[16] = {};
  DWORD type = 0, size = 0;
  // The buffer has only 16 bytes: if the full preset were still stored, this call would fail for
  // lack of room.
  ASSERT_EQ(GetPrinterDataW(printer_, u"EasySetFirstOEMDev", &type, stored, sizeof stored, &size),
            DWORD(ERROR_SUCCESS));
  EXPECT_EQ(size, 1u);
  EXPECT_EQ(stored[0], 0);
}

// The printer's stored settings count only when the DEVMODE is the driver's
// and both printer settings chunks are whole.
TEST_F(DevModeEntries, AShortSettingsChunkResetsTheStoredRecord) {
  auto stored = Fresh();
  const BYTE default_orientation = stored->oem.nOrientation;
  const BYTE other = default_orientation == DMORIENT_LANDSCAPE ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
  stored->oem.nOrientation = other;
  // The private record was edited after it was sealed, so it needs a new seal to be taken as the
  // driver's own.
  SealDriverDevMode(stored.get());
  DevDMode area{};
  // Writes whole settings chunks first, so the stored DEVMODE counts and the later reset can come
  // only from the shortened one.
  ASSERT_EQ(WritePrivateDevModeChunks(printer_, &area), PRIVATE_DEVMODE_OK);
  DWORD needed = 0;
  GetPrinterW(printer_, 2, nullptr, 0, &needed);
  std::vector<BYTE> info_bytes(needed);
  ASSERT_TRUE(GetPrinterW(printer_, 2, info_bytes.data(), needed, &needed));
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(info_bytes.data());
  // Replaces only the pointer inside the information just read; stored and info_bytes must both
  // live until SetPrinterW returns.
  info->pDevMode = &stored->dm;
  ASSERT_TRUE(SetPrinterW(printer_, 2, info_bytes.data(), 0));
  EXPECT_EQ(Fresh()->oem.nOrientation, other);

  BYTE chunk[220] = {};
  // One byte less than the 220 of the chunk buffer is enough: the stored DEVMODE is unchanged, yet
  // its orientation is ignored and the default returns.
  ASSERT_EQ(SetPrinterDataW(printer_, u"Private DevMode02", REG_BINARY, chunk, 219), DWORD(ERROR_SUCCESS));
  EXPECT_EQ(Fresh()->oem.nOrientation, default_orientation);
}

// Without VORMEX_U the module still answers, with the public fields it writes
// itself.
TEST(DevModeWithoutSettingsModule, AnswersWithItsOwnPublicDefaults) {
  // No VORMEX_U is placed in this root, so the fixture's setup is not used and the entry points
  // are looked up here.
  PrinterRoot root(false, UiModule::None);
  ASSERT_TRUE(root.ready());
  auto properties = vx::BoundExport<DocumentPropertiesFn>(root.module(), "DrvDocumentProperties");
  HANDLE printer = root.Open(false);
  WCHAR name[64] = u"Interface Test Printer";
  EXPECT_EQ(properties(nullptr, printer, name, nullptr, nullptr, 0), 10816);
  auto out = std::make_unique<DriverDevMode>();
  // The buffer is not zero beforehand, so the zero expected in dmDriverVersion has to be written
  // by the module.
  std::memset(out.get(), 0xCC, sizeof *out);
  EXPECT_EQ(properties(nullptr, printer, name, &out->dm, nullptr, DM_COPY), 1);
  EXPECT_EQ(out->dm.dmSpecVersion, DM_SPECVERSION);
  EXPECT_EQ(out->dm.dmDriverVersion, 0);
  EXPECT_EQ(out->dm.dmSize, 220);
  EXPECT_EQ(out->dm.dmDriverExtra, 10596);
  EXPECT_EQ(out->dm.dmFields, 0x2003F0Fu);
  EXPECT_EQ(out->dwSignature, DRIVER_DEVMODE_SIGNATURE);
  auto reset = vx::BoundExport<ResetFn>(root.module(), "_UdcResetSelfDMode");
  auto record = std::make_unique<DriverDevModeCopy>();
  // The reset entry point is also called without the settings module and answers 0.
  EXPECT_EQ(reset(record.get(), printer, name), 0);
  ClosePrinter(printer);
}

}  // namespace
