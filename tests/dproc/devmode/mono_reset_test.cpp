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

TEST_F(ColourReset, AMonoDriverPrintsGreyCaseCounting) {
  struct Case {
    const char16_t* printer;
    const char16_t* driver;
    BYTE want;
  };
  for (const Case c : {Case{u"Grey", u"VORMEX Test Mono", 1}, Case{u"Small", u"VORMEX Test mono", 0}}) {
    plat::spool::PrinterSetup setup;
    setup.name = c.printer;
    setup.driver = c.driver;
    setup.driver_dir = u"\\opt\\vormex\\dist";
    setup.port = u"IP_192.0.2.22";
    ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
    auto settings = std::make_unique<OEMDEV>();
    EXPECT_EQ(ResetDocDMode(nullptr, settings.get(), 0, c.printer), TRUE);
    EXPECT_EQ(settings->nColorMode, c.want) << int(c.want);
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
