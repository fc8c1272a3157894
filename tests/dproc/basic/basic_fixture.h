// The Basic page's own procedure on the document page fixture (template 100
// of VORMEX_S, build/dist's VORMEX_D, the sample data and rules with the
// fixture's two about the trays), beside a second page of template 105 that
// only lets the sheet switch. Rules of a test's own are added to the
// sample's and loaded again; the model's switches are set on the module's
// model for a variant.
#pragma once

#include <string>
#include <vector>

#include <dproc/basic_page.h>

#include "doc_page_fixture.h"

namespace basictest {

inline constexpr SHORT kPaperA3 = 8, kPaperA4 = 9, kPaperCustom = 256;
inline constexpr SHORT kTrayAuto = 7, kTray1 = 257, kTray2 = 258, kTray3 = 259;

class BasicPageTest : public docpagetest::DocPageTest {
 protected:
  // Opens the Basic page (and the second page); `prepare` may change the
  // state first.
  bool OpenBasic(void (*prepare)(vxtest::SheetStateFixture&) = nullptr);
  HWND Basic() const { return Page(0); }
  HWND Item(int control) const { return GetDlgItem(Basic(), control); }
  // The combo's item whose row carries `value`, chosen with the mouse.
  bool Choose(int combo, LONG value) const;
  // The value of the row the combo shows, or -1.
  LONG Shown(int combo) const;
  // Replaces an edit's text by typing.
  bool Retype(int edit, std::u16string_view text) const;
  // Leaves the page for the second one: TRUE when the sheet switched.
  bool Leave() const;
  // The sample rules with `changes` and `prohibitions` of the test's own,
  // compiled, written and loaded by attaching the module again (before the
  // page opens and before the test changes the module's model).
  void UseRules(const std::string& changes, const std::string& prohibitions);
  // PSM_CHANGED of the Basic page so far.
  size_t Changes() const;
  bool OverridesClear() const;
};

}  // namespace basictest
