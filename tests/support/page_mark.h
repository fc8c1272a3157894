// The mark of a test document's page: drawn over the page's printable area
// so that a person finds it in its cell of a composed sheet, turned and
// scaled. Jobs of the renderer's suites and the page journeys print it,
// some with a line of text in a face of their choice.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>

#include <plat/wingdi.h>

namespace vxtest {

// One digit of seven segments in the selected brush, its box at (x, y).
inline void DrawPageMarkDigit(HDC dc, int x, int y, int w, int h, int digit) {
  // Segments a (top), b (top right), c (bottom right), d (bottom),
  // e (bottom left), f (top left), g (middle), bit 0 for a.
  static constexpr int kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
  const int t = w / 5, mid = y + h / 2;
  const RECT boxes[7] = {{x, y, x + w, y + t},         {x + w - t, y, x + w, mid},     {x + w - t, mid, x + w, y + h},
                         {x, y + h - t, x + w, y + h}, {x, mid, x + t, y + h},         {x, y, x + t, mid},
                         {x, mid - t / 2, x + w, mid + t / 2}};
  for (int k = 0; k < 7; ++k)
    if (kSegments[digit] & (1 << k)) Rectangle(dc, boxes[k].left, boxes[k].top, boxes[k].right + 1, boxes[k].bottom + 1);
}

// The mark of page n (1-based), drawn over the page's printable area so
// that a person finds it in its cell, turned and scaled: the area's
// outline, an arrow at the top pointing up and the number in large
// seven-segment digits below it.
inline void DrawPageMark(HDC dc, int n) {
  const int w = GetDeviceCaps(dc, HORZRES), h = GetDeviceCaps(dc, VERTRES), t = std::max(8, w / 60);
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  HPEN frame = CreatePen(PS_SOLID, t / 2, RGB(0, 0, 0));
  HGDIOBJ old_pen = SelectObject(dc, frame);
  Rectangle(dc, t, t, w - t, h - t);
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, black);
  const POINT arrow[] = {{w / 2, h / 20},           {w / 2 + w / 6, h / 20 + w / 6}, {w / 2 + w / 20, h / 20 + w / 6},
                         {w / 2 + w / 20, h / 3},   {w / 2 - w / 20, h / 3},         {w / 2 - w / 20, h / 20 + w / 6},
                         {w / 2 - w / 6, h / 20 + w / 6}};
  Polygon(dc, arrow, int(std::size(arrow)));
  const std::string digits = std::to_string(n);
  const int dw = w / 4, dh = std::min(h / 2, dw * 2), gap = dw / 3;
  const int total = int(digits.size()) * dw + (int(digits.size()) - 1) * gap;
  for (size_t i = 0; i < digits.size(); ++i)
    DrawPageMarkDigit(dc, (w - total) / 2 + int(i) * (dw + gap), h * 2 / 5, dw, dh, digits[i] - '0');
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(black);
  DeleteObject(frame);
}

// A line of `text` at (x, y) in `face`, `height` units high, of the Western
// character set, in the DC's text colour.
inline void DrawTextLine(HDC dc, const std::u16string& face, const std::u16string& text, int x, int y,
                         LONG height = 100) {
  LOGFONTW log{};
  log.lfHeight = -height;
  log.lfCharSet = ANSI_CHARSET;
  std::copy(face.begin(), face.end(), log.lfFaceName);
  HFONT font = CreateFontIndirectW(&log);
  HGDIOBJ old = SelectObject(dc, font);
  TextOutW(dc, x, y, text.c_str(), int(text.size()));
  SelectObject(dc, old);
  DeleteObject(font);
}

}  // namespace vxtest
