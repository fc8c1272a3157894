// The fixture of the printer sheet tests; see printer_sheet_fixture.h.
#include "printer_sheet_fixture.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include <plat/winspool.h>

#include "../attached_module.h"
#include "sample_rules.h"

#include <dproc/builtin_constraints.h>
#include <dproc/configure_page.h>
#include <dproc/constraint_engine.h>
#include <dproc/module_state.h>
#include <dproc/option_tooltips.h>
#include <dproc/printer_pages.h>

namespace printertest {
namespace {

using namespace vx::dproc;

// A file that cannot be opened gives an empty string and no error here; the first InsertAfter on
// that text then reports the missing heading.
std::string Source(const char* name) {
  std::ifstream in(std::string(VX_SOURCE_DIR) + "/data/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Puts `lines` directly below the first line that contains `heading`. A missing heading is a
// non-fatal failure and leaves the text as it was, so the compile still runs.
void InsertAfter(std::string& text, const std::string& heading, const std::string& lines) {
  const size_t at = text.find(heading);
  if (at == std::string::npos) return ADD_FAILURE() << "no " << heading;
  text.insert(text.find('\n', at) + 1, lines);
}

std::vector<uint8_t> Description(bool switches_on, const std::function<void(std::string&)>& edit) {
  std::string text = Source("VORMEX_D.vpds");
  // Custom papers from 70 mm wide, so that an 80 mm label fits.
  const size_t range = text.find("range min=900 max=3048");
  // 22 is the length of the text searched for. When the sample has no such range, the text stays
  // unchanged without a message.
  if (range != std::string::npos) text.replace(range, 22, "range min=700 max=3048");
  // The test's edit runs before the switches go in, so it sees the sample's own section. Records
  // it puts directly under the heading end up below the Enable records.
  if (edit) edit(text);
  if (switches_on)
    InsertAfter(text, "section \"FeatureSetting\"",
                "  record \"EMFSpool\" \"Enable\"\n  record \"FirstSheetAll\" \"Enable\"\n"
                "  record \"HardSecurityMode\" \"Enable\"\n  record \"VerifyAuthentic\" \"Enable\"\n"
                "  record \"Paper_L_LargerThan_W\" \"Enable\"\n");
  return dproctest::Compile(text);
}

// The sample rules and one more: "Display Constraint Message" may not be set
// while the print server's forms are not used.
std::vector<uint8_t> Rules() {
  return vxtest::CompiledSampleRules({
      {vxtest::kProhibitions, R"(rule 1023
  target "DisplayConstMsg" "On"
  result "DisplayConstMsg" "On"
  condition "UseServerForm" "Off" 1005
  tokens 0 end
  action 1030 2
)"}});
}

}  // namespace

// The sheet state comes first because `before_attach` and the module's attach both work on its
// platform root. The folder must be complete before the library is loaded from it.
bool PrinterSheetTest::Start(Setup setup) {
  sheet_ = std::make_unique<vxtest::SheetStateFixture>(setup.sheet);
  if (!sheet_->ok()) return false;
  if (setup.before_attach) setup.before_attach();
  for (const char* name : {"VORMEX_S.DLL", "VORMEX_R.DLL", "VORMEX_D.DLL", "VORMEX__.VPD", "VORMEX_M.VPD",
                           "VORMEX__.KEY"})
    dir_.Add(dproctest::Dist(name));
  dir_.Write("VORMEX_D.VPD", Description(setup.switches_on, setup.edit_description));
  dir_.Write("VORMEX_C.VPD", Rules());
  dir_.AddStandins("instance");
  instance_ = LoadLibraryW(dir_.Wide("VORMEX_U.DLL").c_str());
  if (instance_ == nullptr) return false;
  ProcessAttach(instance_);
  ResetBuiltInConstraintState();
  // The pages are created from these dialog resources, so an attach that left none counts as a
  // failed start.
  return Module().hDialogResources != nullptr;
}

// Undoes Start backwards: the module is detached while the sheet's state still exists. It also
// works after a Start that stopped halfway, as a null instance is skipped and resetting an empty
// pointer does nothing.
void PrinterSheetTest::TearDown() {
  plat::ui::Reset();
  if (instance_ != nullptr) dproctest::DetachModule(instance_);
  sheet_.reset();
  UiTest::TearDown();
}

HWND PrinterSheetTest::OpenSettings(int template_id) {
  HWND page = sheet_->OpenPage(Module().hDialogResources, template_id,
                               [](HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
                                 return PrnSettingsProc(window, message, wparam, lparam);
                               });
  plat::ui::PumpMessages();
  return page;
}

HWND PrinterSheetTest::OpenConfigure(int template_id) {
  HWND page = sheet_->OpenPage(Module().hDialogResources, template_id,
                               [](HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
                                 return PrnDeviceOptionProc(window, message, wparam, lparam);
                               });
  plat::ui::PumpMessages();
  return page;
}

CustomPaperData PrinterSheetTest::StoredPapers() const {
  CustomPaperData data{};
  DWORD type = 0, needed = 0;
  // The result is not checked: when the value is missing, the zeroed `data` is the answer.
  GetPrinterDataW(Printer(), kCustomPaperDataValue, &type, reinterpret_cast<LPBYTE>(&data), sizeof data, &needed);
  return data;
}

void PrinterSheetTest::StorePapers(const CustomPaperData& data) const {
  // A failed assertion returns from this helper but does not stop the calling test. The const_cast
  // is there because the API takes a non-const buffer.
  ASSERT_EQ(SetPrinterDataW(Printer(), kCustomPaperDataValue, REG_BINARY,
                            reinterpret_cast<LPBYTE>(const_cast<CustomPaperData*>(&data)), sizeof data),
            DWORD(ERROR_SUCCESS));
}

CustomPaperEntry Paper(const char16_t* name, SHORT code, LONG width, LONG length, WORD unit) {
  CustomPaperEntry entry{};
  // The terminator is not copied; the zeroed entry supplies it, so `name` must be shorter than
  // szName.
  std::memcpy(entry.szName, name, std::char_traits<char16_t>::length(name) * sizeof(char16_t));
  entry.nWidth = width;
  entry.nLength = length;
  // The margins are 4 mm on each side: a paper of 100000 by 148000 gets right 96000 and bottom
  // 144000.
  entry.nLeft = entry.nTop = 4000;
  entry.nRight = width - 4000;
  entry.nBottom = length - 4000;
  entry.nPaperCode = code;
  entry.wUnit = unit;
  return entry;
}

}  // namespace printertest
