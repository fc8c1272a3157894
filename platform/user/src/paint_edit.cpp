// Edits as a person sees them: a sunken white field (with WS_BORDER or
// WS_EX_CLIENTEDGE), grey when read-only or disabled (WM_CTLCOLORSTATIC
// then, else WM_CTLCOLOREDIT), the text aligned by ES_LEFT, ES_CENTER or
// ES_RIGHT, broken into lines for ES_MULTILINE, its tabs at the edit's tab
// stops (EM_SETTABSTOPS, in quarters of its font's average character), and
// an ES_PASSWORD edit's characters as its password character (a bullet
// unless set). A multi-line edit shows its
// lines from its first visible line (its vertical bar's position), with the
// bar while the lines do not fit (WS_VSCROLL).
#include <algorithm>

#include "control_paint.h"
#include "scroll_bar.h"
#include "text_tab_stops.h"

namespace plat::user {
namespace {

// The number of lines `text` breaks into in `r`.
int LineCount(HDC dc, const std::u16string& text, RECT r, UINT format) {
  if (text.empty()) return 1;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
  return std::max(1, static_cast<int>((r.bottom - r.top + LineHeight(dc) - 1) / std::max<LONG>(1, LineHeight(dc))));
}

// The lines from the first visible one, clipped to `r`; the bar kept in step
// first (its room, once it shows, can break the text into more lines).
void DrawLines(HWND edit, HDC dc, const std::u16string& text, RECT r, UINT format, bool enabled,
               const std::vector<INT>* tabs) {
  const LONG line = std::max<LONG>(1, LineHeight(dc));
  const int page = std::max(1, static_cast<int>((r.bottom - r.top) / line));
  const int first = GetScrollPos(edit, SB_VERT);
  for (int pass = 0; pass < 2; ++pass) {
    r.right = std::min(r.right, ContentRect(edit).right - 1);
    SyncBar(edit, SB_VERT, LineCount(dc, text, r, format), page, first);
  }
  const int top = GetScrollPos(edit, SB_VERT);
  HRGN clip = CreateRectRgn(r.left, r.top, r.right, r.bottom);
  SelectClipRgn(dc, clip);
  DrawLabel(dc, text, RECT{r.left, r.top - top * line, r.right, r.bottom}, format, enabled, tabs);
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
}

}  // namespace

void PaintEdit(HWND edit) {
  PaintScope p(edit);
  const bool grey = !p.enabled || (p.style & ES_READONLY);
  FillRect(p.dc, &p.client, ParentBrush(edit, p.dc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                        grey ? COLOR_BTNFACE : COLOR_WINDOW));
  RECT text{p.client.left + 1, p.client.top, p.client.right - 1, p.client.bottom};
  if ((GetWindowLongPtrW(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) || (p.style & WS_BORDER)) {
    DrawEdge3D(p.dc, p.client, Edge::Sunken);
    text = RECT{p.client.left + 3, p.client.top + 2, p.client.right - 3, p.client.bottom - 2};
  }
  const Window* w = Find(edit);
  std::u16string shown = w ? w->text : std::u16string();
  if (p.style & ES_PASSWORD) {
    const auto mark = static_cast<char16_t>(AskControl(edit, EM_GETPASSWORDCHAR));
    shown.assign(shown.size(), mark ? mark : u'\u25CF');
  }
  UINT format = DT_NOPREFIX | DT_EXPANDTABS;
  format |= (p.style & ES_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
  if (p.style & ES_CENTER) format |= DT_CENTER;
  else if (p.style & ES_RIGHT) format |= DT_RIGHT;
  const std::vector<INT> tabs = EditTabStops(edit, p.dc);
  if (!(p.style & ES_MULTILINE)) {
    DrawLabel(p.dc, shown, text, format, p.enabled, &tabs);
    return;
  }
  DrawLines(edit, p.dc, shown, text, format, p.enabled, &tabs);
}

}  // namespace plat::user
