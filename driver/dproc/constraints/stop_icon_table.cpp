// The stop-icon table: one entry per stop-icon control of the pages and
// dialogs, with its bitmap pair, where the dialog put it, whether the engine
// shows it and the text of its tooltip.
#include <dproc/constraint_engine.h>
#include <dproc/hints_tooltips.h>

#include <plat/winuser.h>

namespace vx::dproc {
namespace {

// Builds the stop-icon table from the constant seeds on first use, then places, shows or hides the
// dialog controls it lists. StoreStopIconRect records where each control sits in the dialog, and
// DrawStopInfoIcon later moves the control back to that rectangle or shrinks it to nothing,
// depending on bShown. Callers of StopIconTable share one table, so flags and rectangles outlive a
// single dialog. A rectangle must be stored before its icon is drawn as shown, because drawing
// takes position and size from it.
struct StopIconSeed {
  LONG control;
  WORD image, mask;
};

// Stop sign 198/199, information sign 202/203, and the pairs 403/404 and
// 405/406. Control 1120 has two entries.
constexpr StopIconSeed kSeeds[kStopIconEntries] = {
    {1115, 198, 199}, {1110, 198, 199}, {1108, 198, 199}, {1111, 198, 199}, {2242, 198, 199}, {1140, 198, 199},
    {1195, 198, 199}, {1196, 198, 199}, {1615, 198, 199}, {1112, 198, 199}, {1125, 198, 199}, {1113, 198, 199},
    {2211, 198, 199}, {2212, 198, 199}, {2279, 202, 203}, {1407, 198, 199}, {1608, 198, 199}, {1399, 198, 199},
    {1425, 198, 199}, {1891, 198, 199}, {1217, 198, 199}, {1151, 198, 199}, {1152, 198, 199}, {1153, 198, 199},
    {2277, 198, 199}, {2278, 198, 199}, {1158, 198, 199}, {1160, 198, 199}, {2214, 198, 199}, {1154, 198, 199},
    {1155, 198, 199}, {2216, 198, 199}, {2215, 198, 199}, {2217, 202, 203}, {2218, 202, 203}, {2219, 198, 199},
    {2220, 198, 199}, {2280, 198, 199}, {2221, 198, 199}, {2281, 198, 199}, {2282, 198, 199}, {1120, 198, 199},
    {2222, 202, 203}, {1219, 202, 203}, {1643, 198, 199}, {1117, 198, 199}, {1119, 198, 199}, {1297, 198, 199},
    {2213, 198, 199}, {1167, 198, 199}, {2257, 198, 199}, {2259, 198, 199}, {1168, 198, 199}, {2343, 198, 199},
    {2349, 198, 199}, {2351, 198, 199}, {2354, 198, 199}, {2346, 198, 199}, {1636, 198, 199}, {1503, 198, 199},
    {1402, 198, 199}, {1403, 198, 199}, {1505, 198, 199}, {1508, 198, 199}, {1400, 198, 199}, {1401, 198, 199},
    {1510, 198, 199}, {1512, 198, 199}, {1515, 198, 199}, {1518, 198, 199}, {1521, 198, 199}, {1464, 198, 199},
    {1881, 198, 199}, {1120, 198, 199}, {1122, 198, 199}, {1548, 198, 199}, {1927, 202, 203}, {1929, 403, 404},
    {2194, 202, 203}, {2192, 202, 203}, {2193, 202, 203}, {2191, 202, 203}, {2195, 202, 203}, {2196, 202, 203},
    {2340, 202, 203}, {2197, 198, 199}, {2198, 198, 199}, {2199, 198, 199}, {2203, 198, 199}, {2204, 198, 199},
    {2205, 198, 199}, {2206, 198, 199}, {2210, 198, 199}, {2200, 202, 203}, {2201, 202, 203}, {2202, 202, 203},
    {2207, 202, 203}, {2208, 202, 203}, {2303, 202, 203}, {2209, 198, 199}, {1995, 202, 203}, {2223, 198, 199},
    {2224, 198, 199}, {2226, 405, 406}, {2230, 198, 199}, {2231, 405, 406}, {2232, 405, 406}, {2233, 405, 406},
    {2236, 202, 203}, {2260, 202, 203}, {2264, 202, 203}, {2262, 202, 203}, {2528, 202, 203}, {2271, 202, 203},
    {2518, 202, 203}, {2519, 202, 203}, {2520, 198, 199}, {2521, 202, 203}, {2283, 202, 203}, {2284, 202, 203},
    {2285, 198, 199}, {2316, 198, 199}, {2502, 198, 199}, {2503, 202, 203}, {2513, 198, 199}, {2514, 198, 199},
    {2515, 198, 199}, {2504, 198, 199}, {2523, 202, 203}, {2522, 198, 199}, {2532, 202, 203}, {2533, 202, 203},
    {2534, 202, 203}, {2535, 202, 203},
};

StopIconEntry* Build() {
  // One entry more than there are seeds. Static storage starts zeroed, so the last entry keeps
  // control id 0, the end mark of the loops below, and each icon starts with bShown clear.
  static StopIconEntry table[kStopIconEntries + 1];
  for (int i = 0; i < kStopIconEntries; ++i) {
    table[i].nCtrlId = kSeeds[i].control;
    table[i].wImage = kSeeds[i].image;
    table[i].wMask = kSeeds[i].mask;
  }
  return table;
}

}  // namespace

StopIconEntry* StopIconTable() {
  // Built on the first call only; later calls return the same writable entries with whatever has
  // been stored in them since.
  static StopIconEntry* table = Build();
  return table;
}

void StoreStopIconRect(HWND dialog, StopIconEntry* table) {
  for (StopIconEntry* entry = table; entry->nCtrlId != 0; ++entry) {
    HWND icon = GetDlgItem(dialog, entry->nCtrlId);
    // A control that is not in this dialog keeps the rectangle it had before.
    if (icon == nullptr) continue;
    RECT rect{};
    GetWindowRect(icon, &rect);
    // Converts both corners from screen to dialog client coordinates, which MoveWindow needs for a
    // child. With the client origin at (100, 50), an icon at (110, 70)-(126, 86) is stored as (10,
    // 20)-(26, 36).
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    entry->rcIcon = rect;
  }
}

void DrawStopInfoIcon(HWND dialog, LONG control, const DRAWITEMSTRUCT* item, StopIconEntry* table) {
  HWND icon = GetDlgItem(dialog, control);
  if (icon == nullptr) return;
  for (StopIconEntry* entry = table; entry->nCtrlId != 0; ++entry) {
    // The first entry with the id decides, so 1120 is drawn from the earlier of its two entries;
    // IsStopIconHidden picks the same one.
    if (entry->nCtrlId != control) continue;
    if (entry->bShown) {
      const RECT& r = entry->rcIcon;
      MoveWindow(icon, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
      // IsWindowVisible also looks at the parents, so an icon in a hidden dialog is left disabled.
      EnableWindow(icon, IsWindowVisible(icon));
      // Without a draw-item record there is no DC: the next paint draws it.
      const DRAWITEMSTRUCT own = item != nullptr ? *item : BuildDrawItem(dialog, control);
      RECT area{};
      GetClientRect(icon, &area);
      if (own.hDC != nullptr) {
        DrawBitmapPair(own.hDC, area, entry->wImage, entry->wMask, false);
      } else {
        InvalidateRect(icon, nullptr, FALSE);
      }
    } else {
      // Hiding sets the size to zero and leaves rcIcon alone, so the icon can return to its place
      // later.
      MoveWindow(icon, 0, 0, 0, 0, FALSE);
      EnableWindow(icon, FALSE);
    }
    return;
  }
}

// Answers from the shared table, not from the window; a control without an entry counts as hidden.
BOOL IsStopIconHidden(LONG control) {
  for (const StopIconEntry* entry = StopIconTable(); entry->nCtrlId != 0; ++entry)
    if (entry->nCtrlId == control) return !entry->bShown;
  return TRUE;
}

}  // namespace vx::dproc
