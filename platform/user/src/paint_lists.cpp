// Combo box fields and list boxes as a person sees them. A combo box's field
// is a sunken white box with the arrow button at its right and the selected
// item's text (highlighted while a drop-down list has the focus); a
// drop-down's own edit child draws the text there. A list box (and the open
// list of a combo box, its own top-level ComboLBox) draws its background in
// the brush its parent chooses, its frame (WS_EX_CLIENTEDGE sunken,
// WS_BORDER a line), and inside it the visible items, their tabs at the
// list's tab stops, with the selected ones in the selection colours (a
// disabled list's in the disabled ones) and the focus rectangle on the
// caret item. An owner-drawn combo box draws its frame and arrow, its owner
// the item in the field (WM_DRAWITEM); an owner-drawn list box draws its
// background and frame and leaves its items to its owner.
#include "control_paint.h"
#include "scroll_bar.h"
#include "text_tab_stops.h"

namespace plat::user {
namespace {

constexpr LONG kArrowWidth = 17;

std::u16string ItemText(HWND list, int index) {
  const LRESULT length = AskControl(list, LB_GETTEXTLEN, static_cast<WPARAM>(index));
  if (length <= 0) return {};
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  AskControl(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

bool Selected(HWND list, int index) {
  const LRESULT sel = AskControl(list, LB_GETSEL, static_cast<WPARAM>(index));
  return sel > 0;
}

}  // namespace

void PaintComboField(HWND combo, bool has_edit, const std::function<void(HDC)>& owner_item) {
  PaintScope p(combo);
  const RECT& r = p.client;
  FillRect(p.dc, &r, ParentBrush(combo, p.dc, p.enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                                 p.enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  DrawEdge3D(p.dc, r, Edge::Sunken);
  const RECT arrow{std::max(r.left + 2, r.right - 2 - kArrowWidth), r.top + 2, r.right - 2, r.bottom - 2};
  FillColour(p.dc, arrow, COLOR_BTNFACE);
  DrawEdge3D(p.dc, arrow, Edge::Raised);
  DrawArrow(p.dc, arrow, Arrow::Down, p.enabled);
  if (owner_item) {
    owner_item(p.dc);  // with the combo box's font, as the system hands it over
    return;
  }
  if (has_edit) return;
  RECT field{r.left + 3, r.top + 3, arrow.left - 1, r.bottom - 3};
  const bool highlight = p.focused && p.enabled && (p.style & 3) == CBS_DROPDOWNLIST;
  if (highlight) {
    FillColour(p.dc, field, COLOR_HIGHLIGHT);
    SetTextColor(p.dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  RECT text{field.left + 1, field.top, field.right, field.bottom};
  const Window* w = Find(combo);
  DrawLabel(p.dc, w ? w->text : std::u16string(), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS,
            p.enabled);
  if (highlight) DrawFocusRect(p.dc, &field);
}

namespace {

// The background in the brush the parent (a combo box, for a combo box's
// list) chooses, and the frame.
void DrawListFrame(PaintScope& p) {
  FillRect(p.dc, &p.client, ParentBrush(p.window, p.dc, WM_CTLCOLORLISTBOX, COLOR_WINDOW));
  if (GetWindowLongPtrW(p.window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) DrawEdge3D(p.dc, p.client, Edge::Sunken);
  else if (p.style & WS_BORDER) FrameRect(p.dc, &p.client, GetSysColorBrush(COLOR_WINDOWFRAME));
}

}  // namespace

void PaintListFrame(HWND list) {
  PaintScope p(list);
  DrawListFrame(p);
}

void PaintListBox(HWND list) {
  PaintScope p(list);
  DrawListFrame(p);
  const RECT r = ContentRect(list);
  const std::vector<INT> tabs = ListBoxTabStops(list);
  const int count = static_cast<int>(AskControl(list, LB_GETCOUNT));
  const int top = static_cast<int>(AskControl(list, LB_GETTOPINDEX));
  const LONG height = static_cast<LONG>(AskControl(list, LB_GETITEMHEIGHT));
  const int caret = static_cast<int>(AskControl(list, LB_GETCARETINDEX));
  const COLORREF text_colour = GetTextColor(p.dc);
  HRGN clip = CreateRectRgn(r.left, r.top, r.right, r.bottom);
  SelectClipRgn(p.dc, clip);
  for (int i = std::max(top, 0); i < count && r.top + (i - top) * height < r.bottom; ++i) {
    const RECT row{r.left, r.top + (i - top) * height, r.right, r.top + (i - top + 1) * height};
    const bool selected = Selected(list, i);
    if (selected) FillSelection(p.dc, row, p.enabled);
    else SetTextColor(p.dc, text_colour);
    RECT text{row.left + 2, row.top, row.right, row.bottom};
    DrawLabel(p.dc, ItemText(list, i), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS, p.enabled,
              &tabs);
    if (p.focused && i == caret) DrawFocusRect(p.dc, &row);
  }
  SelectClipRgn(p.dc, nullptr);
  DeleteObject(clip);
}

}  // namespace plat::user
