// The copy-protect fixture; see copy_protect_fixture.h.
#include "copy_protect_fixture.h"

#include <algorithm>
#include <cstring>

#include <dproc/copy_protect.h>
#include <dproc/dev_header_footer.h>

#include "page_journey.h"
#include "printer_variant.h"
#include "vpd_compile.h"

namespace copyprotecttest {

// Supplies the copy-protect tests with device data, scripted steps and a way to print the settings
// they produced. SetUp prepares the model's data file before the module loads, OpenPage brings up
// the stamp page, and RunDialog plays the steps made by OnPage and PickText. StartDeviceWith comes
// before OpenPage in tests that need registered texts.
std::string PrintWithCopyProtect(const OEMDEV& settings) {
  // Offsets in bytes, the end excluded: 80 bytes, 2044 to 2123, replace the defaults. A change to
  // OEMDEV's layout before or within these fields must be followed here.
  constexpr size_t kFirstField = 2044, kEndField = 2124;  // the copy-protect fields of OEMDEV
  vxtest::InstallSamplePrinter(vxtest::PageJourney::kSamplePrinter);
  std::vector<BYTE> devmode = vxtest::PageJourney::Defaults();
  DriverDevMode& record = vxtest::PageJourney::Record(devmode);
  std::memcpy(reinterpret_cast<BYTE*>(&record.oem) + kFirstField,
              reinterpret_cast<const BYTE*>(&settings) + kFirstField, kEndField - kFirstField);
  return vxtest::PageJourney::PrintJob(vxtest::PageJourney::kSamplePrinter, devmode);
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

std::vector<BYTE> StampTextBlock(const std::vector<DeviceText>& texts) {
  std::vector<BYTE> block(vx::dproc::kRegisteredTextBlockSize);
  const SHORT count = SHORT(texts.size());
  std::memcpy(block.data(), &count, sizeof count);
  for (size_t i = 0; i < texts.size() && i < 8; ++i) {
    // Entries lie 48 bytes apart. Entry 1 has its number at 52, its flag at 56 and its text from
    // 57 to at most 94; the zeroed block leaves the bytes after the text as its terminator.
    const size_t at = i * 48;
    std::memcpy(block.data() + at + 4, &texts[i].number, sizeof(LONG));
    block[at + 8] = 1;
    std::memcpy(block.data() + at + 9, texts[i].text.data(), std::min<size_t>(texts[i].text.size(), 38));
  }
  return block;
}

plat::ui::Step OnPage(int page, std::vector<plat::ui::Step> steps) {
  return [page, steps](HWND frame) {
    HWND window = plat::ui::FindItem(frame, page);
    ASSERT_NE(window, nullptr) << "page " << page;
    for (const plat::ui::Step& step : steps) {
      step(window);
      // Lets posted messages take effect before the next step looks at the page.
      plat::ui::PumpMessages();
    }
  };
}

plat::ui::Step PickText(int combo, std::u16string text) {
  return [combo, text](HWND dialog) { EXPECT_TRUE(plat::ui::SelectComboText(GetDlgItem(dialog, combo), text)); };
}

void CopyProtectTest::SetUp() {
  vx::dproc::ResetCopyProtectLists();
  // Type 1 leaves before_load_ alone, so a derived fixture can set its own hook before calling
  // this SetUp, as ColourAdjustWithoutRangeText does.
  if (type_ != 1) {
    before_load_ = [this] {
      std::string source = vxtest::SampleDeviceSource();
      SetCopyProtectType(source, type_);
      dir_.Write("VORMEX_D.VPD", vx_test::CompileVpdSource(source));
    };
  }
  StampPageTest::SetUp();
}

void CopyProtectTest::OpenPage() {
  ASSERT_TRUE(OpenStamp(104, stamptest::TypedDeviceAddress));
  Click(1164);
  ASSERT_TRUE(IsWindowEnabled(Item(1166)));
}

void CopyProtectTest::RunDialog(int dialog, std::vector<plat::ui::Step> steps) {
  // Registered first: the click opens the modal dialog and returns after the script has closed it.
  plat::ui::OnDialog(dialog, std::move(steps));
  Click(1166);
}

void CopyProtectTest::StartDeviceWith(const std::vector<BYTE>& block) {
  ServeStampTexts(block);
  StartDevice(stamptest::StampFlagsBlock("Off", "Off", 0, 0), stamptest::HeaderFooterBlock(0, {}));
}

}  // namespace copyprotecttest
