// The tab stops a list box or an edit keeps (LB_SETTABSTOPS,
// EM_SETTABSTOPS) and draws its text with: given in dialog template units,
// drawn at their pixels by the dialog base units (as MapDialogRect); an
// edit's by the average character of its font, four units to it, so that
// its stops keep their place among its text whatever the font.
#pragma once

#include <vector>

#include <plat/winuser.h>

namespace plat::user {

struct TextTabStops {
  std::vector<INT> units;  // none: a stop every 32 units

  // The messages: no stops, a stop every 32 units; one, a stop every that
  // many; more, a stop at each. FALSE (nothing kept) for stops without an array.
  BOOL Set(WPARAM count, LPARAM stops);
  // The stops in pixels as TabbedTextOutW and DrawTextWithTabStops take them,
  // four units to `average` pixels.
  std::vector<INT> Pixels(INT average = kDialogBaseUnitX) const;
};

// The stops of a list box (its own or its combo box's list) and of an edit.
std::vector<INT> ListBoxTabStops(HWND list);
std::vector<INT> EditTabStops(HWND edit, HDC dc);  // `dc` holds the edit's font

}  // namespace plat::user
