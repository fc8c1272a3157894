// The current group of ColorAdjustMFP: the members the matching, balance and
// others panes show and store, in the live settings and in the defaults.
#include <dproc/colour_adjust.h>

namespace vx::dproc {
namespace {

// Picks which match, balance and others members an edit applies to. A ColourGroup holds pointers
// into the settings it was taken from, so writing through it changes them directly, and an empty
// group means there is nothing to edit. The current group follows the stored fields, while the
// default group follows the row selected in the dialog's list.
constexpr int kObjectList = 1739;

ColourGroup MembersOf(OemColorAdjustEach& each) { return {&each.Match, &each.Balance, &each.Others}; }

}  // namespace

ColourGroup ColorAdjust_GroupOf(ColorAdjustMFP& adjust, LONG match_settings, LONG match_type) {
  if (match_settings == 0) return {&adjust.MatchAll, &adjust.BalanceAll, &adjust.OthersAll};
  if (match_settings != 1) return {};
  if (match_type == 0) return MembersOf(adjust.EachText);
  if (match_type == 1) return MembersOf(adjust.EachPhoto);
  return {};
}

ColourGroup ColorAdjust_CurrentGroup(const PageContext* page) {
  OEMDEV* s = GetPageSettings(page);
  if (s == nullptr) return {};
  return ColorAdjust_GroupOf(s->ColorAdjustMFP, s->ColorAdjustMFP.nMatchSettings, s->ColorAdjustMFP.nMatchType);
}

LONG ColorAdjust_SelectedObject(const PageContext* page) {
  const PageWork* work = GetPageWork(page);
  if (work == nullptr || work->hwndColAdjHost == nullptr) return -1;
  HWND list = GetDlgItem(work->hwndColAdjHost, kObjectList);
  const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (index < 0) return -1;
  // FillObjectList stores the OptionEntry pointer as item data; LB_ERR would otherwise pass for a
  // pointer.
  const auto* row = reinterpret_cast<const OptionEntry*>(SendMessageW(list, LB_GETITEMDATA, WPARAM(index), 0));
  if (row == nullptr || row == reinterpret_cast<const OptionEntry*>(LB_ERR)) return -1;
  return row->head.nValue;
}

ColourGroup ColorAdjust_DefaultGroup(const PageContext* page, bool defaults) {
  OEMDEV* s = GetPageSettings(page);
  OEMDEV* d = GetDefaultSettings(page);
  if (s == nullptr || d == nullptr) return {};
  // The live settings choose the group even when defaults is true, so both calls of a copy name
  // the same members: with nMatchSettings 1 and object 1, EachPhoto on either side.
  ColorAdjustMFP& adjust = (defaults ? d : s)->ColorAdjustMFP;
  if (s->ColorAdjustMFP.nMatchSettings != 1) return ColorAdjust_GroupOf(adjust, 0, 0);
  const LONG object = ColorAdjust_SelectedObject(page);
  if (object != 0 && object != 1) return {};
  return ColorAdjust_GroupOf(adjust, 1, object);
}

}  // namespace vx::dproc
