// The profile pane (template 189) of the Color Adjust dialog: its controls,
// its lists and the steps its procedure takes.
#pragma once

#include <plat/winuser.h>
#include <vx/page_context.h>

#include <dproc/colour_adjust.h>

#include <dproc/profile_choices.h>

namespace vx::dproc {

enum ProfilePaneControl : int {
  kProfileRgbLabel = 2267, kProfileRgbList = 2268, kProfileRgbIcon = 2518,
  kProfileDestLabel = 2269, kProfileDestList = 2270, kProfileDestIcon = 2519,
  kProfileSimLabel = 2272, kProfileSimList = 2273, kProfileSimIcon = 2271,
  kProfilePaperColor = 2274, kProfilePaperColorIcon = 2520,
  kProfileGrayLabel = 2275, kProfileGrayList = 2276, kProfileGrayIcon = 2521,
};

int ProfileListControl(ProfileList list);
// How many fixed rows the list holds since the last refresh.
LONG ProfileFixedCount(const PageContext* page, ProfileList list);
// Empties the list and adds its visible fixed rows (item data: the row),
// then, unless the page is the printer interface's sheet, the shared list's
// entries by their display text (item data: limit + entry).
void FillProfileList(HWND pane, const PageContext* page, ProfileList list);
// What item `item` stands for: a fixed row's value or a resident entry's
// index. FALSE for no such item.
BOOL ProfileItemValue(HWND pane, const PageContext* page, ProfileList list, LONG item, LONG* value);
BOOL SelectedProfileValue(HWND pane, const PageContext* page, ProfileList list, LONG* value);
// Selects the first item standing for `value`; FALSE when none does.
BOOL SelectProfileValue(HWND pane, const PageContext* page, ProfileList list, LONG value);
// A fixed row with its icon when marked, or a resident entry's display text.
void DrawProfileItem(const PageContext* page, ProfileList list, const DRAWITEMSTRUCT* item);

}  // namespace vx::dproc
