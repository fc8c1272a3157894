// The Layout page's fixture; see layout_fixture.h.
#include "layout_fixture.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "sample_rules.h"

#include <vx/device_model.h>
#include <vx/option_entry.h>

#include <dproc/builtin_constraints.h>
#include <dproc/module_state.h>

namespace layouttest {
namespace {

using namespace vx;
using namespace vx::dproc;

// Routes by control id, because both pages of the sheet share this procedure. The second page
// answers each notification with a zero result, which lets the sheet switch to and from it.
INT_PTR Pages(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (GetDlgCtrlID(page) == kLayoutPageId) return LayoutPageProc(page, message, wparam, lparam);
  if (message == WM_NOTIFY) SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
  return FALSE;
}

// The row starts zeroed, and both copies stop short (the keyword one byte before its end, the name
// after 31 characters), so the texts stay terminated.
OptionTextEntry Mode(const char* keyword, LONG value, const char16_t* name) {
  OptionTextEntry row{};
  row.head.nSize = sizeof(OptionTextEntry);
  std::strncpy(row.head.szKeyword, keyword, sizeof(row.head.szKeyword) - 1);
  row.head.nValue = value;
  for (int i = 0; name[i] != 0 && i < 31; ++i) row.szDisplay[i] = name[i];
  return row;
}

// The model receives this array as a bare pointer without a count, so the last row, which has only
// its size set, closes the list.
OptionTextEntry g_modes[] = {
    Mode("TwoInOne", 0, u"2 in 1"),         Mode("TwoRepeat", 1, u"2 repeat"),
    Mode("TwoRepeatR_U", 2, u"Repeat up"),  Mode("TwoRepeatR_D", 3, u"Repeat down"),
    Mode("TwoRepeatR_L", 4, u"Repeat left"), Mode("TwoRepeatR_R", 5, u"Repeat right"),
    OptionTextEntry{{sizeof(OptionTextEntry)}},
};

}  // namespace

bool LayoutPageTest::OpenLayout(void (*prepare)(vxtest::SheetStateFixture&)) {
  return OpenWith({kLayoutPageId, 105}, Pages, prepare);
}

// Each combo item carries a pointer to its option row as item data, so the values are read from
// there and not from the displayed names.
std::vector<LONG> LayoutPageTest::Rows(int combo) const {
  std::vector<LONG> values;
  for (LRESULT i = 0; i < SendMessageW(Item(combo), CB_GETCOUNT, 0, 0); ++i)
    values.push_back(LONG(reinterpret_cast<const OptionHead*>(SendMessageW(Item(combo), CB_GETITEMDATA, WPARAM(i), 0))->nValue));
  return values;
}

// Looks the row up by value, since its index depends on which rows the page offers. A value not
// offered fails the test and selects nothing.
bool LayoutPageTest::Choose(int combo, LONG value) const {
  const std::vector<LONG> rows = Rows(combo);
  const auto at = std::find(rows.begin(), rows.end(), value);
  EXPECT_NE(at, rows.end()) << "no row " << value << " in " << combo;
  return at != rows.end() && plat::ui::SelectComboIndex(Item(combo), int(at - rows.begin()));
}

LONG LayoutPageTest::Shown(int combo) const {
  const LRESULT at = SendMessageW(Item(combo), CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return -1;
  return reinterpret_cast<const OptionHead*>(SendMessageW(Item(combo), CB_GETITEMDATA, WPARAM(at), 0))->nValue;
}

// The switch request itself succeeds even when the page refuses to be left, so the result comes
// from the page that is current afterwards.
bool LayoutPageTest::Leave() const {
  EXPECT_TRUE(plat::ui::SwitchPage(Sheet(), 1));
  return plat::ui::CurrentPage(Sheet()) == Page(1);
}

// Index 0 is the Layout page's place in the sheet. The count runs from the opening, so a test
// compares it with an earlier reading.
size_t LayoutPageTest::Changes() const {
  const std::vector<int> pages = plat::ui::ChangedPages(Sheet());
  return size_t(std::count(pages.begin(), pages.end(), 0));
}

bool LayoutPageTest::OverridesClear() const {
  for (const PaperPreviewOverride& e : Work().PaperViewOverride)
    if (e.bSet != 0) return false;
  for (const PreviewOverride& e : Work().PrnViewOverride)
    if (e.bSet != 0) return false;
  return true;
}

void LayoutPageTest::UseProhibition(const std::string& rule) {
  ReattachWith("VORMEX_C.VPD", vxtest::CompiledSampleRules({{vxtest::kProhibitions, rule}}));
}

void LayoutPageTest::Variant() {
  DeviceModel* model = ModuleDeviceModel();
  model->nEngine2in1 = model->nChapter = model->nAdhesiveBind = 1;
  // Saved on the first call only: tests call Variant() once per case, and a second save would take
  // g_modes for the model's own list and put that back at the end.
  if (!variant_) own_modes_ = model->pCombination;
  model->pCombination = g_modes;
  variant_ = true;
}

void LayoutPageTest::TearDown() {
  // The sheet goes first, so that no open page is still showing rows of g_modes when the pointer
  // is changed back; the base class follows last. The null test covers a test that ends without a
  // model.
  sheet_.reset();
  if (variant_ && ModuleDeviceModel() != nullptr) ModuleDeviceModel()->pCombination = own_modes_;
  DocPageTest::TearDown();
}

}  // namespace layouttest
