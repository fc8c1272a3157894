// One stamp: its text turned around the stamp's centre (smeared into bold
// when the face has none), its frame, and the tiling that repeats it.
#include "internal.h"

namespace vx::duicore::watermark {
namespace {

constexpr int kTextAttempts = 10;
// Ten attempts have nine pauses between them, so one text that keeps failing waits about 450 ms.
constexpr DWORD kRetryPauseMs = 50;

BOOL DrawFrame(HDC dc, const std::vector<POINT>& points, COLORREF colour, LONG line_width) {
  HPEN pen = CreatePen(PS_SOLID, line_width, colour);
  if (pen == nullptr) return FALSE;
  HGDIOBJ old = SelectObject(dc, pen);
  const BOOL drawn = old != nullptr && Polyline(dc, points.data(), static_cast<int>(points.size()));
  // The old pen goes back first, since a pen still selected into a DC must not be deleted.
  if (old != nullptr) SelectObject(dc, old);
  DeleteObject(pen);
  return drawn;
}

}  // namespace

// Turns only the reference point. The glyphs' own slant comes from the selected font's escapement,
// so angle must match the one the font was made with.
BOOL DrawRotatedText(HDC dc, const WCHAR* text, int length, LONGLONG x, LONGLONG y, LONG angle, LONGLONG cx,
                     LONGLONG cy) {
  const POINT at = ToDevicePoint(RotateAround(x, y, cx, cy, angle));
  BOOL drawn = FALSE;
  for (int attempt = 0; attempt < kTextAttempts; ++attempt) {
    if (attempt > 0) Sleep(kRetryPauseMs);
    drawn = ExtTextOutW(dc, at.x, at.y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
    if (drawn) break;
  }
  return drawn;
}

// Draws n rings of eight copies and none at the exact position: step 2 and n 3 give offsets 2, 4
// and 6, 24 copies in all. Offsets are added before turning, so the smear follows the text's axes.
// With n 0 nothing is drawn, yet the result is TRUE.
BOOL DrawSmearedText(HDC dc, const WCHAR* text, int length, LONGLONG x, LONGLONG y, LONG angle, LONGLONG cx,
                     LONGLONG cy, LONG step, LONG n) {
  static constexpr int kDirections[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
  for (LONG k = 1; k <= n; ++k) {
    const LONGLONG d = LONGLONG(k) * step;
    for (const auto& dir : kDirections)
      if (!DrawRotatedText(dc, text, length, x + dir[0] * d, y + dir[1] * d, angle, cx, cy)) return FALSE;
  }
  return TRUE;
}

BOOL DrawEllipseFrame(HDC dc, LONGLONG cx, LONGLONG cy, LONG width, LONG height, LONG angle, COLORREF colour,
                      LONG line_width) {
  return DrawFrame(dc, EllipseFramePoints(cx, cy, width, height, angle), colour, line_width);
}

BOOL DrawRectangleFrame(HDC dc, LONGLONG cx, LONGLONG cy, LONG width, LONG height, LONG angle, COLORREF colour,
                        LONG line_width) {
  return DrawFrame(dc, RectangleFramePoints(cx, cy, width, height, angle), colour, line_width);
}

BOOL DrawWatermarkAt(HDC dc, LONGLONG cx, LONGLONG cy, const Stamp& s) {
  const LONGLONG x = cx - s.width / 2;
  // The text is aligned on its baseline, so y is the box's bottom less the descent: height 200 and
  // descent 40 put it 60 below cy.
  const LONGLONG y = cy + s.tm.tmHeight / 2 - s.tm.tmDescent;
  BOOL drawn;
  if (s.simulateBold && (s.style == 3 || s.style == 4)) {
    // Boldness grows with the font: height 1000 and descent 200 give 4 rings, out to 8 pixels.
    // Under 200 pixels n is 0, so one ring of 1 pixel is used instead.
    const LONG n = (s.tm.tmHeight - s.tm.tmDescent) / 200;
    drawn = n > 0 ? DrawSmearedText(dc, s.text, s.length, x, y, s.angle, cx, cy, 2, n)
                  : DrawSmearedText(dc, s.text, s.length, x, y, s.angle, cx, cy, 1, 1);
  } else {
    drawn = DrawRotatedText(dc, s.text, s.length, x, y, s.angle, cx, cy);
  }
  if (!drawn) return FALSE;
  // Frames share the text's centre and angle; values other than 2 and 3 leave the text unframed.
  if (s.frame == 2) return DrawEllipseFrame(dc, cx, cy, s.width, s.tm.tmHeight, s.angle, s.colour, s.lineWidth);
  if (s.frame == 3) return DrawRectangleFrame(dc, cx, cy, s.width, s.tm.tmHeight, s.angle, s.colour, s.lineWidth);
  return TRUE;
}

// The first stamp that fails stops the tiling and gives FALSE; stamps already drawn stay on the
// page.
BOOL DrawTiledWatermark(HDC dc, LONG dpi_x, LONG dpi_y, const Stamp& stamp, LONG pos_x, LONG pos_y,
                        LONG page_width, LONG page_height) {
  return ForEachTileCentre(dpi_x, dpi_y, stamp, pos_x, pos_y, page_width, page_height,
                           [&](Point64 c) { return DrawWatermarkAt(dc, c.x, c.y, stamp) != FALSE; })
             ? TRUE
             : FALSE;
}

}  // namespace vx::duicore::watermark
