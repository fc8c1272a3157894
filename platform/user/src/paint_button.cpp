// Buttons as a person sees them: a push button is a raised frame with its
// text centred (pressed: sunken, the text one pixel down and right), the
// default push button with a dark outline around it; a check box or 3-state
// box is a white box with its mark and the text beside it, a radio button a
// circle with a dot; a group box an etched frame with its caption over the
// top edge and its inside left undrawn, so the controls in it show. The
// focused button gets the focus rectangle. Owner-drawn buttons draw through
// WM_DRAWITEM instead.
#include "control_paint.h"

namespace plat::user {
namespace {

constexpr LONG kBox = 13;  // the check box and radio circle, in pixels

std::u16string TextOf(HWND button) {
  Window* w = Find(button);
  return w ? w->text : std::u16string();
}

void PaintPush(PaintScope& p, bool pushed) {
  const bool is_default = (p.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  FillRect(p.dc, &p.client, ParentBrush(p.window, p.dc, WM_CTLCOLORBTN, COLOR_BTNFACE));
  RECT face = p.client;
  if (is_default) {
    FrameRect(p.dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
    face = RECT{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
  }
  RECT inside{face.left + 2, face.top + 2, face.right - 2, face.bottom - 2};
  FillColour(p.dc, inside, COLOR_BTNFACE);
  DrawEdge3D(p.dc, face, pushed ? Edge::Sunken : Edge::Raised);
  if (pushed) inside = RECT{inside.left + 1, inside.top + 1, inside.right + 1, inside.bottom + 1};
  SetTextColor(p.dc, GetSysColor(COLOR_BTNTEXT));
  const UINT lines = (p.style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
  DrawLabel(p.dc, TextOf(p.window), inside, DT_CENTER | lines, p.enabled);
  if (p.focused) {
    RECT focus{face.left + 3, face.top + 3, face.right - 3, face.bottom - 3};
    DrawFocusRect(p.dc, &focus);
  }
}

void PaintGroup(PaintScope& p) {
  const LONG half = LineHeight(p.dc) / 2;
  DrawEdge3D(p.dc, RECT{0, half, p.client.right, p.client.bottom}, Edge::Etched);
  const std::u16string text = TextOf(p.window);
  if (text.empty()) return;
  RECT caption{8, 0, p.client.right - 8, 2 * half + 1};
  DrawTextW(p.dc, text.c_str(), static_cast<int>(text.size()), &caption, DT_SINGLELINE | DT_CALCRECT);
  RECT behind{caption.left - 2, caption.top, std::min(caption.right + 2, p.client.right - 8), caption.bottom};
  FillRect(p.dc, &behind, ParentBrush(p.window, p.dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE));
  DrawLabel(p.dc, text, caption, DT_SINGLELINE, p.enabled);
}

void PaintMark(PaintScope& p, const RECT& box, UINT check, bool radio) {
  if (radio) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ old_pen = SelectObject(p.dc, pen);
    HGDIOBJ old_brush = SelectObject(p.dc, GetSysColorBrush(p.enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    Ellipse(p.dc, box.left, box.top, box.right, box.bottom);
    if (check == BST_CHECKED) {
      SelectObject(p.dc, GetSysColorBrush(p.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
      Ellipse(p.dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
    }
    SelectObject(p.dc, old_brush);
    SelectObject(p.dc, old_pen);
    DeleteObject(pen);
    return;
  }
  const bool grey = !p.enabled || check == BST_INDETERMINATE;
  FillColour(p.dc, box, grey ? COLOR_BTNFACE : COLOR_WINDOW);
  DrawEdge3D(p.dc, box, Edge::Sunken);
  if (check == BST_UNCHECKED) return;
  // A tick: down from the left, then up to the right, three pixels thick.
  const int colour = grey ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
  for (LONG t = 0; t < 3; ++t) {
    Line(p.dc, POINT{box.left + 3, box.top + 5 + t}, POINT{box.left + 5, box.top + 7 + t}, colour);
    Line(p.dc, POINT{box.left + 5, box.top + 7 + t}, POINT{box.left + 10, box.top + 2 + t}, colour);
  }
}

void PaintCheck(PaintScope& p, UINT check, bool radio) {
  FillRect(p.dc, &p.client, ParentBrush(p.window, p.dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE));
  const LONG top = (p.client.bottom - kBox) / 2;
  const RECT box{0, top, kBox, top + kBox};
  PaintMark(p, box, check, radio);
  RECT text{kBox + 4, 0, p.client.right, p.client.bottom};
  const UINT lines = (p.style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
  DrawLabel(p.dc, TextOf(p.window), text, lines, p.enabled);
  if (p.focused && !TextOf(p.window).empty()) {
    RECT focus = text;
    DrawTextW(p.dc, TextOf(p.window).c_str(), -1, &focus, DT_SINGLELINE | DT_CALCRECT);
    const LONG h = focus.bottom - focus.top;
    focus = RECT{focus.left - 1, (p.client.bottom - h) / 2 - 1, focus.right + 1, (p.client.bottom + h) / 2 + 1};
    DrawFocusRect(p.dc, &focus);
  }
}

}  // namespace

void PaintButton(HWND button, bool pushed) {
  PaintScope p(button);
  const UINT check = static_cast<UINT>(AskControl(button, BM_GETCHECK)) & 3;
  switch (p.style & BS_TYPEMASK) {
    case BS_GROUPBOX: PaintGroup(p); break;
    case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE: PaintCheck(p, check, false); break;
    case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: PaintCheck(p, check, true); break;
    default: PaintPush(p, pushed); break;
  }
}

}  // namespace plat::user
