// The stamp page's own procedure on the document page fixture (templates 104
// and 190 of VORMEX_S, build/dist's VORMEX_D and VORMEX_O, the sample data
// and rules) beside a second page that only lets the sheet switch; the
// sheet's printer has the built-in watermarks and, when a test starts it,
// the device is vxdevice on loopback with the test's own CA.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <plat/prsht.h>
#include <vx/sheet_state.h>

#include "device_service.h"
#include "doc_page_fixture.h"

namespace stamptest {

// One setting of the device's kind-5 block.
struct DeviceSetting {
  std::string state = "On", name, date = "Date1", time = "Time1", header, footer;
  std::array<bool, 4> header_flags{}, footer_flags{};
};
// A kind-5 block of `count` with `settings` from entry 0.
std::vector<BYTE> HeaderFooterBlock(SHORT count, const std::vector<DeviceSetting>& settings);
// A kind-4 block with the two texts and two bytes the page reads.
std::vector<BYTE> StampFlagsBlock(const char* copy_protect, const char* header_footer, BYTE page_number,
                                  BYTE date_time);

// The device's address as the person typed it in the device options
// (127.0.0.1, where StartDevice's vxdevice listens).
void TypedDeviceAddress(vxtest::SheetStateFixture& sheet);

class StampPageTest : public docpagetest::DocPageTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The stamp page from `page_template` beside page 105; the stamp page is
  // shown.
  bool OpenStamp(int page_template, void (*prepare)(vxtest::SheetStateFixture&) = nullptr);
  HWND Stamp() const { return Page(0); }
  HWND Item(int control) const { return GetDlgItem(Stamp(), control); }
  void Activate() const;
  void Click(int control) const;
  size_t Changes() const;

  // vxdevice answering the two blocks; a block left empty is not served.
  void StartDevice(const std::vector<BYTE>& flags, const std::vector<BYTE>& settings);
  void ServeSettings(const std::vector<BYTE>& settings) const;
  // The kind-6 block of the registered stamp texts; not served until given.
  void ServeStampTexts(const std::vector<BYTE>& block) const;
  void StopDevice() { device_.reset(); }

  std::filesystem::path folder_;
  vx_test::CertificatePair ca_, certificate_;
  std::unique_ptr<vx_test::DeviceService> device_;
};

}  // namespace stamptest
