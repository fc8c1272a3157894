// VORMEX_C as applications reach it: through the spooler's document
// properties and device capabilities, the printer's default at installation,
// and the announcement of changed printer settings to every top-level window.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <plat/sheet_driver.h>
#include <plat/winddiui.h>
#include <vx/devmode_check.h>
#include <vx/oemdev.h>

#include <duicore/devmode.h>

#include <vx/bound_export.h>

#include "devmode_listener.h"
#include "printer_root.h"
#include "../../support/outside_record_fields.h"
#include "../../support/sample_defaults.h"

namespace {

using namespace duicoretest;

bool Accepted(const DriverDevMode& devmode, DevModeCheckBy by) {
  return CheckDriverDevMode(&devmode.dm, sizeof devmode, OEMDEV_MODEL_CODE, by) == DevModeCheck::Ok;
}

class Application : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(root_.ready()); }
  LONG Properties(DriverDevMode* out, DEVMODEW* in, DWORD mode) {
    return DocumentPropertiesW(nullptr, nullptr, name_, out ? &out->dm : nullptr, in, mode);
  }
  // `in`, sealed, as the document properties hand it back.
  std::unique_ptr<DriverDevMode> Returned(DriverDevMode* in) {
    OemDev_StoreChecksum(&in->oem);
    auto out = std::make_unique<DriverDevMode>();
    EXPECT_EQ(Properties(out.get(), &in->dm, DM_IN_BUFFER | DM_OUT_BUFFER), 1);
    return out;
  }
  // The record as the spooler's conversion hands it back.
  bool Converted(DriverDevMode* out, DEVMODEW* in) {
    using ConvertFn = BOOL (*)(LPWSTR, DEVMODEW*, DEVMODEW*, LONG*, DWORD);
    auto convert = vx::BoundExport<ConvertFn>(root_.module(), "DrvConvertDevMode");
    LONG size = sizeof *out;
    return convert != nullptr && convert(name_, in, &out->dm, &size, CDM_CONVERT);
  }
  // The printer handle the record keeps, and so its checksum, differ from
  // call to call.
  static bool SameRecord(DriverDevMode* out, const DriverDevMode& expected) {
    out->oem.hPrinter = expected.oem.hPrinter;
    out->oem.dwChecksum = expected.oem.dwChecksum;
    return std::memcmp(out, &expected, sizeof *out) == 0;
  }
  PrinterRoot root_{true, UiModule::Dist};
  WCHAR name_[64] = u"Interface Test Printer";
};

TEST_F(Application, DocumentPropertiesReachTheModule) {
  EXPECT_EQ(Properties(nullptr, nullptr, 0), 10816);
  auto out = std::make_unique<DriverDevMode>();
  ASSERT_EQ(Properties(out.get(), nullptr, DM_OUT_BUFFER), 1);
  EXPECT_TRUE(Accepted(*out, DevModeCheckBy::PrinterInterface));
  EXPECT_TRUE(Accepted(*out, DevModeCheckBy::Renderer));

  auto in = std::make_unique<DriverDevMode>(*out);
  const SHORT other = in->dm.dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
  in->dm.dmOrientation = other;
  ASSERT_EQ(Properties(out.get(), &in->dm, DM_IN_BUFFER | DM_OUT_BUFFER), 1);
  EXPECT_EQ(out->oem.nOrientation, other);
  // A prompt is the property sheet; cancelled, it answers CPSUI_CANCEL.
  const auto cancel = [] { plat::ui::OnPropertySheet({[](HWND sheet) { plat::ui::PressCancel(sheet); }}); };
  cancel();
  EXPECT_EQ(Properties(out.get(), nullptr, DM_PROMPT | DM_OUT_BUFFER), CPSUI_CANCEL);
  cancel();
  EXPECT_EQ(AdvancedDocumentPropertiesW(nullptr, nullptr, name_, &out->dm, nullptr), CPSUI_CANCEL);
}

// A DEVMODE an application hands over whose private record holds values the
// model does not offer, its checksum valid: each such field comes out at its
// default, as the same DEVMODE with the defaults in those fields comes out.
TEST_F(Application, ChoicesTheModelDoesNotOfferComeOutAtTheirDefaults) {
  auto in = std::make_unique<DriverDevMode>();
  ASSERT_EQ(Properties(in.get(), nullptr, DM_OUT_BUFFER), 1);
  in->oem.bFolding = 1;  // choices the model offers stay
  in->oem.bNup = 1;
  auto with_defaults = std::make_unique<DriverDevMode>(*in);
  const OEMDEV& d = vx_test::SampleDefaultOemDev();
  const struct {
    const char* field;
    void (*outside)(OEMDEV&);
    LONG (*get)(const OEMDEV&);
  } fields[] = {
      {"nOutputMethod", [](OEMDEV& o) { o.nOutputMethod = 9; }, [](const OEMDEV& o) { return LONG(o.nOutputMethod); }},
      {"nFoldingMode", [](OEMDEV& o) { o.nFoldingMode = 9; }, [](const OEMDEV& o) { return LONG(o.nFoldingMode); }},
      {"nColorMatch", [](OEMDEV& o) { o.nColorMatch = 99; }, [](const OEMDEV& o) { return LONG(o.nColorMatch); }},
      {"nColorMode", [](OEMDEV& o) { o.nColorMode = 2; }, [](const OEMDEV& o) { return LONG(o.nColorMode); }},
      {"nNup", [](OEMDEV& o) { o.nNup = 255; }, [](const OEMDEV& o) { return LONG(o.nNup); }},
  };
  for (const auto& f : fields) {
    f.outside(in->oem);
    EXPECT_NE(f.get(in->oem), f.get(d)) << f.field;
    EXPECT_EQ(f.get(with_defaults->oem), f.get(d)) << f.field;
  }
  auto out = Returned(in.get());
  auto expected = Returned(with_defaults.get());
  for (const auto& f : fields) EXPECT_EQ(f.get(out->oem), f.get(d)) << f.field;
  EXPECT_EQ(out->oem.bFolding, 1);
  EXPECT_EQ(out->oem.bNup, 1);
  EXPECT_TRUE(SameRecord(out.get(), *expected));
}

// An application that sets no public field hands over a private record whose
// field that sets up every page is out of range (alone, or all at once), its
// checksum valid: the document properties and the spooler's conversion give
// back the record that holds that field's default.
TEST_F(Application, RecordFieldsTheModelCannotPrintComeOutAtTheirDefaults) {
  auto base = std::make_unique<DriverDevMode>();
  ASSERT_EQ(Properties(base.get(), nullptr, DM_OUT_BUFFER), 1);
  base->dm.dmFields = 0;
  for (const vx_test::OutsideRecordField& f : vx_test::OutsideRecordCases()) {
    SCOPED_TRACE(f.what);
    auto in = std::make_unique<DriverDevMode>(*base);
    f.outside(in->oem);
    auto with_defaults = std::make_unique<DriverDevMode>(*in);
    f.fallback(with_defaults->oem, base->oem);
    auto expected = Returned(with_defaults.get());
    auto out = Returned(in.get());
    EXPECT_TRUE(SameRecord(out.get(), *expected)) << "document properties";
    ASSERT_TRUE(Converted(out.get(), &in->dm));
    ASSERT_TRUE(Converted(expected.get(), &with_defaults->dm));
    EXPECT_TRUE(SameRecord(out.get(), *expected)) << "conversion";
  }
}

// The spooler refuses a DEVMODE whose sizes cannot be true before the module
// sees it.
TEST_F(Application, ImpossibleDevModesAreRefused) {
  const struct {
    WORD size, extra;
  } cases[] = {{50, 0}, {101, 0}, {220, 65535}};
  for (const auto& c : cases) {
    std::vector<BYTE> bytes(size_t(c.size) + c.extra + 256);
    auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
    dm->dmSpecVersion = DM_SPECVERSION;
    dm->dmSize = c.size;
    dm->dmDriverExtra = c.extra;
    SetLastError(0);
    auto out = std::make_unique<DriverDevMode>();
    EXPECT_EQ(Properties(out.get(), dm, DM_IN_BUFFER | DM_OUT_BUFFER), -1) << c.size;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(DeviceCapabilitiesW(name_, nullptr, DC_FIELDS, nullptr, dm), -1) << c.size;
  }
}

std::unique_ptr<BYTE[]> PrinterInfo2(HANDLE printer) {
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  auto bytes = std::make_unique<BYTE[]>(needed);
  if (!GetPrinterW(printer, 2, bytes.get(), needed, &needed)) return nullptr;
  return bytes;
}

TEST_F(Application, InstallationStoresTheDriversDefault) {
  HANDLE printer = root_.Open(false);
  auto info = PrinterInfo2(printer);
  ASSERT_NE(info, nullptr);
  const DEVMODEW* stored = reinterpret_cast<PRINTER_INFO_2W*>(info.get())->pDevMode;
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->dmSize, 220);
  EXPECT_EQ(stored->dmDriverExtra, 10596);
  EXPECT_TRUE(Accepted(*reinterpret_cast<const DriverDevMode*>(stored), DevModeCheckBy::PrinterInterface));
  ClosePrinter(printer);
}

TEST(StoredDevMode, OneShorterThanItsSizesClaimIsNotHandedOut) {
  std::vector<BYTE> bytes(220);
  auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
  dm->dmSpecVersion = DM_SPECVERSION;
  dm->dmSize = 220;
  dm->dmDriverExtra = 100;
  PrinterRoot root(false, UiModule::None, bytes);
  ASSERT_TRUE(root.ready());
  HANDLE printer = root.Open(false);
  auto info = PrinterInfo2(printer);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(reinterpret_cast<PRINTER_INFO_2W*>(info.get())->pDevMode, nullptr);
  ClosePrinter(printer);
}

// Storing the printer settings area announces the change to every top-level
// window with the printer's name.
TEST_F(Application, StoringTheSettingsIsAnnounced) {
  const DevModeListener listener;
  ASSERT_TRUE(listener.ok());
  HANDLE printer = root_.Open();
  EXPECT_TRUE(vx::duicore::GetMergedDevMode(nullptr, nullptr, printer, name_, vx::duicore::kMergeStore,
                                            vx::duicore::kCallerDeviceSheet));
  ClosePrinter(printer);
  ASSERT_EQ(listener.announced().size(), 1u);
  EXPECT_EQ(listener.announced()[0], u"Interface Test Printer");
}

}  // namespace
