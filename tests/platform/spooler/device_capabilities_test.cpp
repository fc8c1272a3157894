// DeviceCapabilitiesW hands the query to the printer's configuration module.
#include <plat/kernel.h>
#include <plat/win.h>

#include <cstring>
#include <vector>

#include "spooler_fixture.h"

namespace {

// Installs printers whose configuration module is a small test library and checks what
// DeviceCapabilitiesW and PrinterProperties bring back from it. The module's answers depend on
// what it is handed, so the return values show whether the buffer, the DEVMODE and an open printer
// handle got through. Other printers lack a usable module and show the failure results.
class DeviceCapabilitiesTest : public SpoolerTest {
 protected:
  // A printer whose driver folder is the test modules' folder.
  static void InstallWith(const char16_t* name, const char16_t* config_file) {
    plat::spool::PrinterSetup setup;
    setup.name = name;
    setup.driver = u"Caps Driver";
    setup.driver_dir = plat::PlatformPath(CAPS_MODULE_DIR);
    setup.config_file = config_file;
    ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
  }
};

TEST_F(DeviceCapabilitiesTest, TheModuleAnswersWithWhatItIsHanded) {
  InstallWith(u"Caps", u"CAPS_UI.DLL");
  WORD codes[4] = {};
  // Without an output buffer the module just returns its count of three codes; the next call fills
  // them in.
  EXPECT_EQ(DeviceCapabilitiesW(u"Caps", nullptr, DC_PAPERS, nullptr, nullptr), 3);
  EXPECT_EQ(DeviceCapabilitiesW(u"Caps", nullptr, DC_PAPERS, reinterpret_cast<LPWSTR>(codes), nullptr), 3);
  EXPECT_EQ(codes[0], 9);
  EXPECT_EQ(codes[2], 0x1003);

  WCHAR name[64] = {};
  // The module returns 1 if GetPrinterW reports a needed size for the handle it was given.
  EXPECT_EQ(DeviceCapabilitiesW(u"Caps", nullptr, DC_MODEL, name, nullptr), 1) << "printer handle open";
  EXPECT_EQ(std::u16string(name), u"Caps");

  std::vector<BYTE> mode(sizeof(DEVMODEW) + 40);
  auto* devmode = reinterpret_cast<DEVMODEW*>(mode.data());
  devmode->dmSize = sizeof(DEVMODEW);
  devmode->dmDriverExtra = 40;
  devmode->dmSpecVersion = 0x0401;
  // The size counts the 40 private bytes, so dmDriverExtra must have reached the module.
  EXPECT_EQ(DeviceCapabilitiesW(u"Caps", nullptr, DC_SIZE, nullptr, devmode), int(sizeof(DEVMODEW) + 40));
  EXPECT_EQ(devmode->dmSpecVersion, 0x0401) << "the module writes in a copy";
  // Zero is the module's own answer when it gets no DEVMODE, distinct from the -1 of a failed
  // query.
  EXPECT_EQ(DeviceCapabilitiesW(u"Caps", nullptr, DC_SIZE, nullptr, nullptr), 0);
  EXPECT_EQ(DeviceCapabilitiesW(u"Caps", nullptr, DC_NUP, nullptr, nullptr), -1);
}

TEST_F(DeviceCapabilitiesTest, EveryMissingStepGivesMinusOne) {
  InstallWith(u"No Export", u"CAPS_NONE.DLL");
  InstallWith(u"No Module", u"CAPS_GONE.DLL");
  InstallWith(u"No Config", u"");
  // The last two names were never installed; the first three fail at the export, the module file
  // and the configuration entry.
  for (const char16_t* printer : {u"No Export", u"No Module", u"No Config", u"Unknown Printer", u""}) {
    SCOPED_TRACE(plat::ToUtf8(printer));
    EXPECT_EQ(DeviceCapabilitiesW(printer, nullptr, DC_PAPERS, nullptr, nullptr), -1);
  }
  EXPECT_EQ(DeviceCapabilitiesW(nullptr, nullptr, DC_PAPERS, nullptr, nullptr), -1);
}

// PrinterProperties reaches the module's export of the same name, never
// itself.
TEST_F(DeviceCapabilitiesTest, PrinterPropertiesIsTheModulesSheet) {
  InstallWith(u"Caps", u"CAPS_UI.DLL");
  InstallWith(u"No Export", u"CAPS_NONE.DLL");
  for (const auto& [name, shown] : {std::pair{u"Caps", TRUE}, std::pair{u"No Export", FALSE}}) {
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(name, &printer, nullptr));
    EXPECT_EQ(PrinterProperties(nullptr, printer), shown);
    ClosePrinter(printer);
  }
  EXPECT_FALSE(PrinterProperties(nullptr, nullptr));
}

}  // namespace
