// The stamp page's fixture; see stamp_fixture.h.
#include "stamp_fixture.h"

#include <unistd.h>

#include <cstring>
#include <fstream>

#include <plat/device_access.h>
#include <plat/store.h>
#include <plat/ui_driver.h>
#include <plat/sheet_driver.h>

#include <dproc/dev_header_footer.h>
#include <dproc/stamp_page.h>
#include <dproc/watermark_stores.h>

namespace stamptest {
namespace {

using namespace vx::dproc;

StampPageTest* g_test = nullptr;
void (*g_prepare)(vxtest::SheetStateFixture&) = nullptr;

INT_PTR Pages(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  const int id = GetDlgCtrlID(page);
  if (id == 104 || id == 190) return StampPageProc(page, message, wparam, lparam);
  if (message == WM_NOTIFY) SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
  return FALSE;
}

void Write(const std::filesystem::path& file, const std::vector<BYTE>& bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void Put(std::vector<BYTE>& block, size_t at, const std::string& text) {
  std::memcpy(block.data() + at, text.data(), text.size());
}

}  // namespace

std::vector<BYTE> HeaderFooterBlock(SHORT count, const std::vector<DeviceSetting>& settings) {
  std::vector<BYTE> block(kDevHeaderFooterBlockSize);
  std::memcpy(block.data(), &count, sizeof count);
  for (size_t i = 0; i < settings.size() && i < 20; ++i) {
    const size_t e = 4 + i * 1000;
    const DeviceSetting& s = settings[i];
    Put(block, e, s.state);
    Put(block, e + 34, s.name);
    Put(block, e + 360, s.date);
    Put(block, e + 392, s.time);
    Put(block, e + 424, s.header);
    Put(block, e + 712, s.footer);
    for (size_t f = 0; f < 4; ++f) {
      Put(block, e + 584 + 32 * f, s.header_flags[f] ? "On" : "Off");
      Put(block, e + 872 + 32 * f, s.footer_flags[f] ? "On" : "Off");
    }
  }
  return block;
}

std::vector<BYTE> StampFlagsBlock(const char* copy_protect, const char* header_footer, BYTE page_number,
                                  BYTE date_time) {
  std::vector<BYTE> block(kDeviceStampBlockSize);
  Put(block, 1088, copy_protect);
  Put(block, 1652, header_footer);
  block[624] = page_number;
  block[348] = date_time;
  return block;
}

void TypedDeviceAddress(vxtest::SheetStateFixture& sheet) {
  DevOption& options = sheet.working()->DevDMode.DevOption;
  options.CustomAcquisition = 2;
  std::memcpy(options.IPAddress, u"127.0.0.1", 20);
}

void StampPageTest::SetUp() {
  DocPageTest::SetUp();
  dir_.Add(dproctest::Dist("VORMEX_O.DLL"));
  port_ = u"IP_127.0.0.1";
  folder_ = std::filesystem::path(testing::TempDir()) / ("stamp-device-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  g_test = this;
}

void StampPageTest::TearDown() {
  device_.reset();
  g_test = nullptr;
  DocPageTest::TearDown();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool StampPageTest::OpenStamp(int page_template, void (*prepare)(vxtest::SheetStateFixture&)) {
  g_prepare = prepare;
  return OpenWith({page_template, 105}, Pages, [](vxtest::SheetStateFixture& sheet) {
    // The shared list of the printer's set-up, and the device when started.
    RegisterDefaultWaterMarks(sheet.printer());
    if (g_test != nullptr && g_test->device_ != nullptr) {
      plat::store::SetRootSetting(kDeviceAccessPortSetting, std::to_string(g_test->device_->port()));
      plat::store::SetRootSetting(kDeviceAccessTrustSetting, g_test->ca_.cert.string());
    }
    if (g_prepare != nullptr) g_prepare(sheet);
  });
}

void StampPageTest::Activate() const {
  NMHDR header{Stamp(), UINT_PTR(GetDlgCtrlID(Stamp())), UINT(PSN_SETACTIVE)};
  SendMessageW(Stamp(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  plat::ui::PumpMessages();
}

void StampPageTest::Click(int control) const {
  EXPECT_TRUE(plat::ui::Click(Item(control))) << control;
  plat::ui::PumpMessages();
}

size_t StampPageTest::Changes() const { return plat::ui::ChangedPages(Sheet()).size(); }

void StampPageTest::StartDevice(const std::vector<BYTE>& flags, const std::vector<BYTE>& settings) {
  if (ca_.cert.empty()) {
    ca_ = vx_test::MakeTestCa(folder_, "stamp-ca");
    certificate_ = vx_test::MakeDeviceCertificate(folder_, "device", ca_, "DNS:localhost,IP:127.0.0.1");
  }
  Write(folder_ / "perm4.bin", flags);
  ServeSettings(settings);
  const auto file = folder_ / "device.ini";
  std::ofstream(file) << "[DeviceAccess]\nAuthType=None\nAccountTrack=None\nPermanentSetting4=perm4.bin\n"
                         "PermanentSetting5=perm5.bin\nFileInfo6=info6.bin\n";
  device_ = std::make_unique<vx_test::DeviceService>(std::filesystem::path(VX_BINARY_DIR) / "bin" / "vxdevice", file,
                                                     certificate_, folder_ / "vxdevice.log");
  ASSERT_TRUE(device_->running()) << device_->Log();
}

void StampPageTest::ServeSettings(const std::vector<BYTE>& settings) const { Write(folder_ / "perm5.bin", settings); }

void StampPageTest::ServeStampTexts(const std::vector<BYTE>& block) const { Write(folder_ / "info6.bin", block); }

}  // namespace stamptest
