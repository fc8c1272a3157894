// The Layout page's own procedure on the document page fixture (template
// 101 of VORMEX_S, build/dist's VORMEX_D, the sample data and rules), beside
// a second page of template 105 that only lets the sheet switch. A test may
// turn the model's switches on (a variant) before it opens the page, and
// add rules of its own to the sample's.
#pragma once

#include <string>
#include <vector>

#include <vx/option_entry.h>

#include <vx/option_entry.h>

#include <dproc/layout_page.h>

#include "doc_page_fixture.h"

namespace layouttest {

class LayoutPageTest : public docpagetest::DocPageTest {
 protected:
  bool OpenLayout(void (*prepare)(vxtest::SheetStateFixture&) = nullptr);
  HWND Layout() const { return Page(0); }
  HWND Item(int control) const { return GetDlgItem(Layout(), control); }
  // The combo's item whose row carries `value`, chosen with the mouse.
  bool Choose(int combo, LONG value) const;
  // The values of the combo's rows in order, and of the row it shows (-1).
  std::vector<LONG> Rows(int combo) const;
  LONG Shown(int combo) const;
  // Leaves the page for the second one: TRUE when the sheet switched.
  bool Leave() const;
  // PSM_CHANGED of the Layout page so far.
  size_t Changes() const;
  bool OverridesClear() const;
  // The sample rules with a prohibition of the test's own, loaded again.
  void UseProhibition(const std::string& rule);
  // The engine-two-in-one, chapter and adhesive-binding switches on, and a
  // "Combination" list of the six modes.
  // The model's own list is put back at the end of the test.
  void Variant();
  void TearDown() override;

 private:
  bool variant_ = false;
  OptionTextEntry* own_modes_ = nullptr;
};

}  // namespace layouttest
