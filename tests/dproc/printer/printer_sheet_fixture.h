// The printer sheet's Settings page and its dialogs on the stand-in sheet
// state of tests/support: VORMEX_U's code attached beside build/dist's
// VORMEX_D, VORMEX_S and VORMEX_R, with the sample description compiled
// again with the switches the sample keeps off turned on (EMF spooling, first
// sheet to all, hardened security, verification before printing, length not
// shorter than width), custom papers from 70 mm wide, and the sample rules plus one that refuses setting
// "Display Constraint Message". The platform root is the sheet's, made before
// the attach, so a test may set up SNMP there first.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <plat/sheet_driver.h>
#include <plat/ui_driver.h>
#include <vx/custom_paper.h>
#include <vx/sheet_state.h>

#include "../dproc_test_support.h"
#include "page_test_support.h"
#include "keep_picture.h"
#include "sheet_state_fixture.h"

namespace printertest {

class PrinterSheetTest : public pagetest::UiTest {
 protected:
  struct Setup {
    bool switches_on = true;
    vxtest::SheetStateFixture::Options sheet;
    std::function<void()> before_attach;  // runs with the sheet's root set
    std::function<void(std::string&)> edit_description;  // the description's source text
  };
  void TearDown() override;

  // The sheet state, then the module attached; FALSE when either failed.
  bool Start(Setup setup);
  bool Start() { return Start(Setup{}); }
  // The Settings page on `template_id` in a sheet of its own.
  HWND OpenSettings(int template_id = 107);
  // The Configure page on `template_id` in a sheet of its own.
  HWND OpenConfigure(int template_id = 102);

  SheetState* State() const { return sheet_->state(); }
  PROPSHEETPAGEW* Context(HWND page) const { return vxtest::SheetStateFixture::PageContext(page); }
  DevOption& Options() const { return sheet_->working()->DevDMode.DevOption; }
  HANDLE Printer() const { return sheet_->printer(); }
  // The printer's "CustomPaperData" as stored, zero when missing.
  CustomPaperData StoredPapers() const;
  void StorePapers(const CustomPaperData& data) const;

  std::unique_ptr<vxtest::SheetStateFixture> sheet_;
  dproctest::DriverDir dir_;
  HMODULE instance_ = nullptr;
};

// An entry of `name` with `code`, sizes in micrometres and the sample's margins.
CustomPaperEntry Paper(const char16_t* name, SHORT code, LONG width, LONG length, WORD unit = 0);

}  // namespace printertest
