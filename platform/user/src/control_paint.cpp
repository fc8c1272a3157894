// The pieces every standard control's painting shares: see control_paint.h.
#include "control_paint.h"

namespace plat::user {

// Supplies the drawing steps that control painting is built from. A painter constructs a
// PaintScope, which opens the paint cycle and reads the control's area, style, focus and enabled
// state, then draws through its dc; the destructor closes the cycle. ParentBrush,
// PaintDialogBackground and FillSelection leave their text colour set in the DC for the drawing
// that follows, while Line, DrawArrow and DrawLabel put back what they change. AskControl calls
// the class procedure directly instead of sending a message, and holds a Ref to the window across
// that call.
LRESULT AskControl(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(control);
  if (w == nullptr || w->cls == nullptr || w->cls->proc == nullptr) return 0;
  Ref keep = FindRef(control);
  return w->cls->proc(control, message, wparam, lparam);
}

PaintScope::PaintScope(HWND control) : window(control) {
  dc = BeginPaint(control, &ps_);
  client = WholeArea(control);
  enabled = IsWindowEnabled(control) != FALSE;
  focused = GetFocus() == control;
  style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0));
  // WM_GETFONT answers null for a control that was given no font, hence the stock font. The
  // previous font is kept so that RestoreFont can put it back.
  oldFont_ = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
}

PaintScope::~PaintScope() {
  // The font goes back first, because the DC may not be used once EndPaint has released it.
  RestoreFont();
  EndPaint(window, &ps_);
}

void PaintScope::RestoreFont() {
  if (oldFont_) SelectObject(dc, oldFont_);
  // Clearing the handle makes a second call do nothing, so a painter may call this early and the
  // destructor can still call it again.
  oldFont_ = nullptr;
}

HBRUSH ParentBrush(HWND control, HDC dc, UINT ctlcolor, int fallback) {
  // Both colours are set before the parent is asked, so its handler can override them and they
  // stand if it does not.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(fallback));
  Window* w = Find(control);
  // A child asks its parent, any other window its owner; with neither, no message is sent and the
  // fallback brush is used.
  HWND parent = w ? ((w->style & WS_CHILD) ? w->parent : w->owner) : nullptr;
  const LRESULT answer = parent ? SendMessageW(parent, ctlcolor, reinterpret_cast<WPARAM>(dc),
                                               reinterpret_cast<LPARAM>(control))
                                : 0;
  // The answer is a plain number from a window procedure, so it counts as a brush only if GDI
  // confirms that type.
  if (answer != 0 && GetObjectType(reinterpret_cast<HGDIOBJ>(answer)) == OBJ_BRUSH)
    return reinterpret_cast<HBRUSH>(answer);
  return GetSysColorBrush(fallback);
}

void FillColour(HDC dc, const RECT& r, int sys_colour) { FillRect(dc, &r, GetSysColorBrush(sys_colour)); }

void Line(HDC dc, POINT from, POINT to, int sys_colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(sys_colour));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, from.x, from.y, nullptr);
  LineTo(dc, to.x, to.y);
  // A pen still selected into a DC can't be deleted, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(pen);
}

namespace {

// One ring of a frame: `light` along the top and left, `dark` along the
// bottom and right.
void Ring(HDC dc, const RECT& r, int light, int dark) {
  // Below two pixels either way, opposite sides would fall on the same pixels.
  if (r.right - r.left < 2 || r.bottom - r.top < 2) return;
  Line(dc, POINT{r.left, r.bottom - 1}, POINT{r.left, r.top}, light);
  Line(dc, POINT{r.left, r.top}, POINT{r.right - 1, r.top}, light);
  Line(dc, POINT{r.right - 1, r.top}, POINT{r.right - 1, r.bottom - 1}, dark);
  // LineTo leaves out its end pixel, so this runs to left - 1 to cover the corner. In a 10 by 10
  // ring at 0,0 it paints x 9 down to 0 on row 9, turning the bottom left corner dark.
  Line(dc, POINT{r.right - 1, r.bottom - 1}, POINT{r.left - 1, r.bottom - 1}, dark);
}

}  // namespace

void DrawEdge3D(HDC dc, const RECT& r, Edge edge) {
  const RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  switch (edge) {
    case Edge::Raised:
      Ring(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
      Ring(dc, inner, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
      break;
    case Edge::Sunken:
      Ring(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
      Ring(dc, inner, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
      break;
    case Edge::Etched:
      Ring(dc, RECT{r.left + 1, r.top + 1, r.right, r.bottom}, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT);
      // Drawn second, so the shadow wins where it crosses the highlight ring, which lies one pixel
      // further right and down.
      Ring(dc, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
      break;
  }
}

void DrawArrow(HDC dc, const RECT& box, Arrow arrow, bool enabled) {
  const LONG cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  const LONG size = std::max<LONG>(2, std::min(box.right - box.left, box.bottom - box.top) / 4);
  POINT p[3];
  switch (arrow) {
    // The tip reaches one pixel further than the base. A 16 by 16 box at 0,0 gives size 4 and
    // centre 8,8, so the points are 4,6 and 12,6 and 8,11.
    case Arrow::Down: p[0] = {cx - size, cy - size / 2}; p[1] = {cx + size, cy - size / 2}; p[2] = {cx, cy + size / 2 + 1}; break;
    case Arrow::Up: p[0] = {cx - size, cy + size / 2}; p[1] = {cx + size, cy + size / 2}; p[2] = {cx, cy - size / 2 - 1}; break;
    case Arrow::Left: p[0] = {cx + size / 2, cy - size}; p[1] = {cx + size / 2, cy + size}; p[2] = {cx - size / 2 - 1, cy}; break;
    case Arrow::Right: p[0] = {cx - size / 2, cy - size}; p[1] = {cx - size / 2, cy + size}; p[2] = {cx + size / 2 + 1, cy}; break;
  }
  const int colour = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(colour));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, GetSysColorBrush(colour));
  Polygon(dc, p, 3);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(pen);
}

void DrawLabel(HDC dc, const std::u16string& text, RECT r, UINT format, bool enabled,
               const std::vector<INT>* tab_stops) {
  if (text.empty()) return;
  // CLR_INVALID marks that the colour was left alone, so nothing is restored at the end.
  const COLORREF old = enabled ? CLR_INVALID : SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  const int count = static_cast<int>(text.size());
  if (tab_stops)
    plat::DrawTextWithTabStops(dc, text.c_str(), count, &r, format, static_cast<int>(tab_stops->size()),
                               tab_stops->data());
  else
    DrawTextW(dc, text.c_str(), count, &r, format);
  if (old != CLR_INVALID) SetTextColor(dc, old);
}

void FillSelection(HDC dc, const RECT& r, bool enabled) {
  FillColour(dc, r, enabled ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
  // Stays set after the return, so a caller must choose the colour again before drawing an
  // unselected item.
  SetTextColor(dc, GetSysColor(enabled ? COLOR_HIGHLIGHTTEXT : COLOR_GRAYTEXT));
}

LONG LineHeight(HDC dc) {
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  return tm.tmHeight;
}

void PaintDialogBackground(HWND dialog, HDC dc) {
  const RECT client = WholeArea(dialog);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  // The dialog itself is asked, not its parent, so its own procedure can choose the background.
  const LRESULT answer =
      SendMessageW(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog));
  HBRUSH brush = answer != 0 && GetObjectType(reinterpret_cast<HGDIOBJ>(answer)) == OBJ_BRUSH
                     ? reinterpret_cast<HBRUSH>(answer)
                     : GetSysColorBrush(COLOR_BTNFACE);
  FillRect(dc, &client, brush);
}

}  // namespace plat::user
