// Tab controls as a person sees them: a raised body below the row of tabs,
// each tab a raised box open at the bottom with its title, the selected tab
// two pixels taller and wider, drawn last over its neighbours and joined to
// the body.
#include "control_paint.h"

namespace plat::user {
namespace {

constexpr int kTextCapacity = 260;

std::u16string Title(HWND tab, int index) {
  WCHAR text[kTextCapacity] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = kTextCapacity;
  AskControl(tab, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return text;
}

// A tab's box: light left and top, dark right, no bottom edge.
void TabBox(HDC dc, const RECT& r) {
  Line(dc, POINT{r.left, r.bottom}, POINT{r.left, r.top}, COLOR_BTNHIGHLIGHT);
  Line(dc, POINT{r.left, r.top}, POINT{r.right - 1, r.top}, COLOR_BTNHIGHLIGHT);
  Line(dc, POINT{r.right - 1, r.top}, POINT{r.right - 1, r.bottom}, COLOR_3DDKSHADOW);
  Line(dc, POINT{r.right - 2, r.top + 1}, POINT{r.right - 2, r.bottom}, COLOR_BTNSHADOW);
}

}  // namespace

void PaintTab(HWND tab) {
  PaintScope p(tab);
  FillRect(p.dc, &p.client, ParentBrush(tab, p.dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE));
  const int count = static_cast<int>(AskControl(tab, TCM_GETITEMCOUNT));
  const int current = static_cast<int>(AskControl(tab, TCM_GETCURSEL));
  LONG row_bottom = 0;
  for (int i = 0; i < count; ++i) {
    RECT r{};
    AskControl(tab, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    row_bottom = std::max(row_bottom, r.bottom);
  }
  DrawEdge3D(p.dc, RECT{0, row_bottom, p.client.right, p.client.bottom}, Edge::Raised);
  SetTextColor(p.dc, GetSysColor(COLOR_BTNTEXT));
  std::vector<int> order;
  for (int i = 0; i < count; ++i)
    if (i != current) order.push_back(i);
  if (current >= 0 && current < count) order.push_back(current);
  for (int i : order) {
    RECT r{};
    AskControl(tab, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    // The selected tab stands two pixels out and covers the body's top edge.
    if (i == current) r = RECT{r.left - 2, std::max<LONG>(0, r.top - 2), r.right + 2, r.bottom + 2};
    FillColour(p.dc, r, COLOR_BTNFACE);
    TabBox(p.dc, r);
    RECT text{r.left + 2, r.top + 1, r.right - 2, r.bottom};
    DrawLabel(p.dc, Title(tab, i), text, DT_SINGLELINE | DT_CENTER | DT_VCENTER, p.enabled);
    if (i == current && p.focused) {
      RECT focus{r.left + 3, r.top + 3, r.right - 3, r.bottom - 2};
      DrawFocusRect(p.dc, &focus);
    }
  }
}

}  // namespace plat::user
