// The Basic page's fixture; see basic_fixture.h.
#include "basic_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "sample_rules.h"

#include <plat/commctrl.h>
#include <vx/option_entry.h>

#include <dproc/builtin_constraints.h>
#include <dproc/module_state.h>

namespace basictest {
namespace {

using namespace vx;
using namespace vx::dproc;

// Puts the real Basic page procedure on a sheet with a plain neighbour and gives the tests actions
// and readings in terms of option values. Both pages share one procedure, which tells them apart
// by control id; the neighbour answers notifications with 0 and so never objects to a switch.
// Combo rows carry a pointer to their option record as item data, and choosing or reading a row
// goes through that pointer, not through its text or position.
INT_PTR Pages(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (GetDlgCtrlID(page) == kBasicPageId) return BasicPageProc(page, message, wparam, lparam);
  if (message == WM_NOTIFY) SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
  return FALSE;
}

// Rows without a record are passed over; -1 means that no row carries the value.
int IndexOf(HWND combo, LONG value) {
  for (LRESULT i = 0; i < SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i) {
    const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0);
    if (data != 0 && data != CB_ERR && reinterpret_cast<const OptionHead*>(data)->nValue == value) return int(i);
  }
  return -1;
}

}  // namespace

bool BasicPageTest::OpenBasic(void (*prepare)(vxtest::SheetStateFixture&)) {
  return OpenWith({100, 105}, Pages, prepare);
}

bool BasicPageTest::Choose(int combo, LONG value) const {
  const int index = IndexOf(Item(combo), value);
  EXPECT_GE(index, 0) << "no row " << value << " in " << combo;
  // A missing row is reported above and leaves the combo untouched.
  return index >= 0 && plat::ui::SelectComboIndex(Item(combo), index);
}

LONG BasicPageTest::Shown(int combo) const {
  const LRESULT at = SendMessageW(Item(combo), CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return -1;
  return reinterpret_cast<const OptionHead*>(SendMessageW(Item(combo), CB_GETITEMDATA, WPARAM(at), 0))->nValue;
}

bool BasicPageTest::Retype(int edit, std::u16string_view text) const {
  if (!plat::ui::Focus(Item(edit))) return false;
  // Selects the whole text, so the typing replaces it instead of adding to it.
  SendMessageW(Item(edit), EM_SETSEL, 0, -1);
  return plat::ui::Type(Item(edit), text);
}

bool BasicPageTest::Leave() const {
  EXPECT_TRUE(plat::ui::SwitchPage(Sheet(), 1));
  // Asks the sheet which page is up, since the Basic page may refuse to be left.
  return plat::ui::CurrentPage(Sheet()) == Page(1);
}

void BasicPageTest::UseRules(const std::string& changes, const std::string& prohibitions) {
  vxtest::RuleInserts inserts;
  if (!changes.empty()) inserts.emplace_back(vxtest::kAutomaticChanges, changes);
  if (!prohibitions.empty()) inserts.emplace_back(vxtest::kProhibitions, prohibitions);
  ReattachWith("VORMEX_C.VPD", vxtest::CompiledSampleRules(inserts));
}

size_t BasicPageTest::Changes() const {
  const std::vector<int> pages = plat::ui::ChangedPages(Sheet());
  // Page 0 is the Basic page; repeated entries count, so two reports give 2.
  return size_t(std::count(pages.begin(), pages.end(), 0));
}

bool BasicPageTest::OverridesClear() const {
  for (const PaperPreviewOverride& e : Work().PaperViewOverride)
    if (e.bSet != 0) return false;
  for (const PreviewOverride& e : Work().PrnViewOverride)
    if (e.bSet != 0) return false;
  return true;
}

}  // namespace basictest
