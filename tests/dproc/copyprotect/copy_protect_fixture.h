// The copy-protect dialogs opened from the stamp page of template 104 (the
// stamp page's fixture) as a person opens them: Copy Protect ticked, its
// setting button clicked. The model is the sample (type 1) or a variant of
// it by copy-protect dialog type (copy_protect_variants.h) compiled before
// the module loads; vxdevice serves the registered stamp texts when a test
// starts it.
#pragma once

#include <string>
#include <vector>

#include <plat/ui_driver.h>

#include "copy_protect_variants.h"
#include "stamp_fixture.h"

namespace copyprotecttest {

// One registered text of the device's kind-6 block.
struct DeviceText {
  LONG number;
  std::string text;  // UTF-8
};
// A kind-6 block with `texts` from entry 0, each with its text flag set.
std::vector<BYTE> StampTextBlock(const std::vector<DeviceText>& texts);

// Steps of a script in the frame: `steps` run in its page of template
// `page` (2126, 2145 or 192).
plat::ui::Step OnPage(int page, std::vector<plat::ui::Step> steps);
// The step that picks the item of `combo` whose text is `text`.
plat::ui::Step PickText(int combo, std::u16string text);

// The job printed on the sample printer (installed afresh) with the
// copy-protect fields of `settings` over its defaults; empty when it did not
// print.
std::string PrintWithCopyProtect(const OEMDEV& settings);
// Whether one of `lines` holds `text`.
bool Has(const std::vector<std::string>& lines, const std::string& text);

class CopyProtectTest : public stamptest::StampPageTest {
 protected:
  explicit CopyProtectTest(int type = 1) : type_(type) {}
  void SetUp() override;

  // The stamp page with Copy Protect ticked.
  void OpenPage();
  // Clicks the setting button with `steps` scripted in dialog `dialog`
  // (2124 or 198); the settings then.
  void RunDialog(int dialog, std::vector<plat::ui::Step> steps);
  // vxdevice serving `block` as the registered texts.
  void StartDeviceWith(const std::vector<BYTE>& block);

  int type_;
};

}  // namespace copyprotecttest
