// What the reset and the update take from the printer's driver name and the
// model's "DevInfo", on module defaults that print in colour.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <plat/spool_setup.h>
#include <plat/win.h>

#include <vx/default_settings.h>
#include <dproc/devmode_procedures.h>

#include "sample_model_fixture.h"
#include "sheet_state_fixture.h"

namespace {

using namespace vx;
using namespace vx::dproc;

class ColourReset : public SampleModelFixture {
 protected:
  void SetUp() override {
    SampleModelFixture::SetUp();
    ASSERT_TRUE(sheet_.ok());
    ModuleDefaults().oemdev.nColorMode = 0;
  }
  void TearDown() override {
    ResetModuleDefaults();
    SampleModelFixture::TearDown();
  }
  vxtest::SheetStateFixture sheet_;
};

// A printer on "VORMEX Test Mono", whose name ends in "Mono", and one on
// "VORMEX Test mono", which does not.
struct MonoCase {
  const char16_t* printer;
  const char16_t* driver;
  BYTE want;  // the colour mode a reset writes
};
const MonoCase kMonoCases[] = {{u"Grey", u"VORMEX Test Mono", 1}, {u"Small", u"VORMEX Test mono", 0}};

void InstallCasePrinter(const MonoCase& c) {
  plat::spool::PrinterSetup setup;
  setup.name = c.printer;
  setup.driver = c.driver;
  setup.driver_dir = u"\\opt\\vormex\\dist";
  setup.port = u"IP_192.0.2.22";
  ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
}

TEST_F(ColourReset, AMonoDriverPrintsGreyCaseCounting) {
  for (const MonoCase& c : kMonoCases) {
    InstallCasePrinter(c);
    auto settings = std::make_unique<OEMDEV>();
    EXPECT_EQ(ResetDocDMode(nullptr, settings.get(), 0, c.printer), TRUE);
    EXPECT_EQ(settings->nColorMode, c.want) << int(c.want);
  }
}

// A record that enters with a colour mode the model does not offer takes the
// one a reset of its printer (in the record's handle slot) writes; nothing
// else of it changes.
TEST_F(ColourReset, AColourModeOutsideTheModelTakesThePrintersDefault) {
  for (const MonoCase& c : kMonoCases) {
    InstallCasePrinter(c);
    std::u16string name = c.printer;
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    auto settings = std::make_unique<OEMDEV>(ModuleDefaults().oemdev);
    settings->hPrinter = reinterpret_cast<ULONGLONG>(printer);
    settings->nColorMode = 255;
    EXPECT_EQ(NormalizeDMode(nullptr, settings.get(), 0, nullptr), 1);
    EXPECT_EQ(settings->nColorMode, c.want) << int(c.want);
    ClosePrinter(printer);
  }
}

TEST_F(ColourReset, PublicColourIsTheModelsNotTheRecords) {
  auto settings = std::make_unique<OEMDEV>();
  DEVMODEW devmode{};
  ResetDocDMode(&devmode, settings.get(), 0, sheet_.printer_name().c_str());
  EXPECT_EQ(devmode.dmColor, DMCOLOR_COLOR);  // "DMCOLOR_COLOR"
  for (const BYTE entry : {BYTE(0), BYTE(2)}) {  // absent, another value
    model()->bDmColor = entry;
    UpdateCmnDModeArea(&devmode, settings.get(), nullptr, 0, nullptr);
    EXPECT_EQ(devmode.dmColor, entry == 2 ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR) << int(entry);
  }
}

}  // namespace
