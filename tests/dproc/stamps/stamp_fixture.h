// The stamp page's own procedure on the document page fixture (templates 104
// and 190 of VORMEX_S, build/dist's VORMEX_D and VORMEX_O, the sample data
// and rules) beside a second page that only lets the sheet switch; the
// sheet's printer has the built-in watermarks and, when a test starts it,
// the device is vxdevice on loopback with the test's own CA.
#pragma once

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <plat/prsht.h>
#include <plat/ui_driver.h>
#include <vx/sheet_state.h>

#include "device_service.h"
#include "doc_page_fixture.h"
#include "dialog_steps.h"
#include "stamp_device_blocks.h"
#include "sample_rules.h"

namespace stamptest {

// The device's address 127.0.0.1 as the person typed it in the device
// options (a preparation of OpenStamp).
void TypedDeviceAddress(vxtest::SheetStateFixture& sheet);

using vxtest::ChooseRowWithValue;

// Rules of a test's own, each inserted after a heading of the sample's rule
// file: heading, rules.
using ExtraRules = vxtest::RuleInserts;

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
  // Template `dialog_template` run by `procedure` over the stamp page with
  // the page's context; the dialog's result.
  INT_PTR RunDialog(WORD dialog_template, DLGPROC procedure) const;
  // The text of `control` of `dialog`.
  static std::u16string TextOf(HWND dialog, int control) { return plat::ui::Text(GetDlgItem(dialog, control)); }
  // The settings hold every byte of `expected`.
  void ExpectSameBytes(const OEMDEV& expected) const {
    EXPECT_EQ(std::memcmp(&Settings(), &expected, sizeof(OEMDEV)), 0);
  }
  // The step that presses OK when the dialog must refuse it: `check` runs
  // first; the dialog stays open with the focus on `focus` (unchecked when
  // 0).
  static plat::ui::Step RefusedOk(int focus, const plat::ui::Step& check = {}) {
    return [focus, check](HWND dialog) {
      if (check) check(dialog);
      plat::ui::Click(GetDlgItem(dialog, IDOK));
      EXPECT_TRUE(IsWindow(dialog));
      if (focus != 0) {
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, focus));
      }
    };
  }

  // The module attached again, before any sheet is open, to the sample's
  // device description changed by `edit` and the sample rules with `rules`.
  void Reattach(const std::function<void(std::string&)>& edit, const ExtraRules& rules = {});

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
