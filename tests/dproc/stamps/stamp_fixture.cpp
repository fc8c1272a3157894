// The stamp page's fixture; see stamp_fixture.h.
#include "stamp_fixture.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include <plat/device_access.h>
#include <plat/store.h>
#include <plat/ui_driver.h>
#include <plat/sheet_driver.h>
#include <vx/option_entry.h>
#include <vx/page_context.h>

#include <dproc/builtin_constraints.h>
#include <dproc/constraint_engine.h>
#include <dproc/dialog_services.h>
#include <dproc/dev_header_footer.h>
#include <dproc/module_state.h>
#include <dproc/option_tooltips.h>
#include <dproc/stamp_page.h>
#include <dproc/watermark_stores.h>

#include "../attached_module.h"

namespace stamptest {
namespace {

using namespace vx::dproc;

// This fixture opens a sheet holding the stamp page and a second page, and can put a local device
// behind it. The callback that prepares the sheet captures nothing, so the running test and the
// caller's own preparation reach it through these two globals. The device's address settings are
// written while the sheet opens, so StartDevice has to come before OpenStamp. Reattach comes
// earlier still, since it replaces the module that the sheet is built on.
StampPageTest* g_test = nullptr;
void (*g_prepare)(vxtest::SheetStateFixture&) = nullptr;

// One procedure serves both pages and tells them apart by control id, which here is the template
// number. The other page does nothing of its own: a result of 0 lets the sheet go ahead on each
// notification.
INT_PTR Pages(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  const int id = GetDlgCtrlID(page);
  if (id == 104 || id == 190) return StampPageProc(page, message, wparam, lparam);
  if (message == WM_NOTIFY) SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
  return FALSE;
}

void Write(const std::filesystem::path& file, const std::vector<BYTE>& bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string SourceText(const char* name) {
  std::ifstream in(std::string(VX_SOURCE_DIR) + "/data/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void TypedDeviceAddress(vxtest::SheetStateFixture& sheet) {
  DevOption& options = sheet.working()->DevDMode.DevOption;
  options.CustomAcquisition = 2;
  // 20 bytes are nine characters and the terminator, two bytes each.
  std::memcpy(options.IPAddress, u"127.0.0.1", 20);
}

void StampPageTest::SetUp() {
  DocPageTest::SetUp();
  dir_.Add(dproctest::Dist("VORMEX_O.DLL"));
  port_ = u"IP_127.0.0.1";
  // The process id keeps test processes that run side by side out of each other's folder; anything
  // left from an earlier run is removed first.
  folder_ = std::filesystem::path(testing::TempDir()) / ("stamp-device-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  g_test = this;
}

void StampPageTest::TearDown() {
  // The device goes first, because it serves files from the folder removed below.
  device_.reset();
  g_test = nullptr;
  DocPageTest::TearDown();
  std::error_code ignored;
  // The error code form does not throw, so a folder that cannot be removed does not fail the test.
  std::filesystem::remove_all(folder_, ignored);
}

bool StampPageTest::OpenStamp(int page_template, void (*prepare)(vxtest::SheetStateFixture&)) {
  // It must be set before OpenWith, whose callback reads it.
  g_prepare = prepare;
  return OpenWith({page_template, 105}, Pages, [](vxtest::SheetStateFixture& sheet) {
    // The shared list of the printer's set-up, and the device when started.
    RegisterDefaultWaterMarks(sheet.printer());
    if (g_test != nullptr && g_test->device_ != nullptr) {
      plat::store::SetRootSetting(kDeviceAccessPortSetting, std::to_string(g_test->device_->port()));
      plat::store::SetRootSetting(kDeviceAccessTrustSetting, g_test->ca_.cert.string());
    }
    // The caller's preparation runs last, so it can override what was set up above.
    if (g_prepare != nullptr) g_prepare(sheet);
  });
}

// The order matters: the old module is detached, the compiled files are rewritten, and only then
// is the library loaded and attached, so that it starts from the new files. An empty edit leaves
// the description as it is.
void StampPageTest::Reattach(const std::function<void(std::string&)>& edit, const ExtraRules& rules) {
  ASSERT_TRUE(sheet_ == nullptr) << "reattach before a sheet opens";
  dproctest::DetachModule(instance_);
  std::string description = SourceText("VORMEX_D.vpds");
  if (edit) edit(description);
  dir_.Write("VORMEX_D.VPD", dproctest::Compile(description));
  dir_.Write("VORMEX_C.VPD", vxtest::CompiledSampleRules(rules));
  instance_ = LoadLibraryW(dir_.Wide("VORMEX_U.DLL").c_str());
  ASSERT_NE(instance_, nullptr);
  ProcessAttach(instance_);
  // Constraint state from the earlier attachment must not carry over to the new description.
  ResetBuiltInConstraintState();
  ASSERT_NE(Module().hDialogResources, nullptr);
}

void StampPageTest::Activate() const {
  // This imitates the notice a property sheet sends when a page becomes active, without switching
  // tabs.
  NMHDR header{Stamp(), UINT_PTR(GetDlgCtrlID(Stamp())), UINT(PSN_SETACTIVE)};
  SendMessageW(Stamp(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  plat::ui::PumpMessages();
}

void StampPageTest::Click(int control) const {
  EXPECT_TRUE(plat::ui::Click(Item(control))) << control;
  plat::ui::PumpMessages();
}

INT_PTR StampPageTest::RunDialog(WORD dialog_template, DLGPROC procedure) const {
  // The dialog receives the page's context as its parameter, so it works on the same settings the
  // page and the test see.
  return MyDialogBox(Module().hDialogResources, Stamp(), dialog_template, procedure,
                     reinterpret_cast<LPARAM>(vx::GetPageContext(Stamp())));
}

size_t StampPageTest::Changes() const { return plat::ui::ChangedPages(Sheet()).size(); }

void StampPageTest::StartDevice(const std::vector<BYTE>& flags, const std::vector<BYTE>& settings) {
  // The authority and certificate are made once per test; a second start uses them again, so trust
  // settings already written stay valid.
  if (ca_.cert.empty()) {
    ca_ = vx_test::MakeTestCa(folder_, "stamp-ca");
    certificate_ = vx_test::MakeDeviceCertificate(folder_, "device", ca_, "DNS:localhost,IP:127.0.0.1");
  }
  const auto file = WriteStampDeviceFiles(folder_, flags, settings);
  // On a second call the new service is started before the assignment releases the earlier one.
  device_ = std::make_unique<vx_test::DeviceService>(std::filesystem::path(VX_BINARY_DIR) / "bin" / "vxdevice", file,
                                                     certificate_, folder_ / "vxdevice.log");
  ASSERT_TRUE(device_->running()) << device_->Log();
}

void StampPageTest::ServeSettings(const std::vector<BYTE>& settings) const {
  WriteStampDeviceSettings(folder_, settings);
}

// The device's ini file names info6.bin from the start, so writing the file is enough.
void StampPageTest::ServeStampTexts(const std::vector<BYTE>& block) const { Write(folder_ / "info6.bin", block); }

}  // namespace stamptest
