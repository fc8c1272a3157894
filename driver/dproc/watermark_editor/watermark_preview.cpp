// The watermark preview: the paper fitted into the control, the overlay
// corner marks, and the watermark drawn in points of the paper, once or
// tiled, clipped 10 points inside the paper edge.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <plat/wingdi.h>
#include <plat/winuser.h>

#include <dproc/settings_view.h>
#include <dproc/watermark_editor.h>

namespace vx::dproc {
namespace {

// Draws the preview off screen into a 24-bit bitmap the size of the control and copies it to the
// window in one step at the end. DrawWatermarkPreview fits the paper into the client area, then
// draws the page, the overlay marks and the watermark in that order. Page and marks are placed in
// pixels. The watermark is drawn under a mapping whose window is the paper in points, so
// DrawWatermark and its helpers calculate in points alone. Ink carries the DC, colour and text
// measures through those helpers.
constexpr int kClipPoints = 10;

// Owns nothing: `text` points at a buffer local to DrawWatermark, so an Ink must not outlive that
// call.
struct Ink {
  HDC dc;
  COLORREF colour;
  LONG angle;    // degrees
  // 2 draws an ellipse, 3 a rectangle, other values no frame.
  DWORD frame;
  LONG size;     // points
  int64_t w, th; // text width and height in points
  const WCHAR* text;
  int length;
};

// The offset (u, v) is rotated about the centre first and moved to (x, y) afterwards, so a copy
// turns around its own centre.
POINT At(int64_t x, int64_t y, int64_t u, int64_t v, LONG angle) {
  const POINT r = PreviewRotate(u, v, angle);
  return POINT{LONG(x + r.x), LONG(y + r.y)};
}

// `width` is in logical units, so the line shrinks with the page. The old pen goes back before the
// delete, because GDI does not delete a selected pen.
void DrawPolyline(const Ink& ink, const std::vector<POINT>& points, int width) {
  HPEN pen = CreatePen(PS_SOLID, width, ink.colour);
  HGDIOBJ old = SelectObject(ink.dc, pen);
  Polyline(ink.dc, points.data(), int(points.size()));
  SelectObject(ink.dc, old);
  DeleteObject(pen);
}

// One copy centred at (x, y): the text, then its frame.
void DrawCopy(const Ink& ink, int64_t x, int64_t y) {
  // The text's reference point is its top left corner, so half the text box is taken off the
  // centre and turned by the same angle as the font.
  const POINT origin = At(x, y, -ink.w / 2, -ink.th / 2, ink.angle);
  ExtTextOutW(ink.dc, origin.x, origin.y, 0, nullptr, ink.text, UINT(ink.length), nullptr);
  // The half width never falls below the half height. A text 40 wide and 100 high gives max(26,
  // 65) = 65, hence a square frame.
  const int64_t half_w = std::max(int64_t(double(ink.w) * 0.65), int64_t(double(ink.th) * 0.65));
  const int64_t half_h = int64_t(double(ink.th) * 0.65);
  if (ink.frame == 2) {
    std::vector<POINT> points;
    // Both 0 and 360 are included because Polyline does not close a figure by itself.
    for (LONG t = 0; t <= 360; ++t)
      points.push_back(At(x, y, PreviewCos(t) / 100 * half_w / 10000, PreviewSin(t) / 100 * half_h / 10000, ink.angle));
    DrawPolyline(ink, points, 10);
  } else if (ink.frame == 3) {
    // The first corner is repeated as the fifth point to close the rectangle.
    const std::vector<POINT> points = {At(x, y, -half_w, half_h, ink.angle), At(x, y, half_w, half_h, ink.angle),
                                       At(x, y, half_w, -half_h, ink.angle), At(x, y, -half_w, -half_h, ink.angle),
                                       At(x, y, -half_w, half_h, ink.angle)};
    DrawPolyline(ink, points, int(ink.size / 16));
  }
}

// The first centre of a row or column: at or before 0.
int64_t FirstCentre(int64_t half, int64_t step, LONG percent) {
  // With half 300, step 250 and 0 percent, 550 % 250 = 50 becomes -200, so the centres run -200,
  // 50, 300 and one copy sits in the middle of the paper. `percent` shifts by a share of the step,
  // not of the paper.
  int64_t first = (half - step * percent / 100 + step) % step;
  if (first > 0) first -= step;
  return first;
}

// Spaces the copies by the bounding box of one rotated copy, so that neighbours do not overlap at
// any angle.
void DrawTiles(const Ink& ink, int64_t W, int64_t H, LONG pos_x, LONG pos_y) {
  int64_t hx = ink.w / 2, hy = ink.th / 2;
  if (ink.frame == 2 || ink.frame == 3) {
    hx = int64_t(double(ink.w + ink.size / 2) * 0.65);
    hy = int64_t(double(ink.th + ink.size / 2) * 0.65);
  }
  // Mirrors the rule in DrawCopy that a frame is at least as wide as it is high.
  hx = std::max(hx, hy);
  const POINT c1 = PreviewRotate(-hx, hy, ink.angle), c2 = PreviewRotate(hx, hy, ink.angle);
  const POINT c3 = PreviewRotate(hx, -hy, ink.angle), c4 = PreviewRotate(-hx, -hy, ink.angle);
  // c1-c3 and c2-c4 are the box's diagonals, and the longer horizontal reach is its width.
  // Unrotated halves of 100 and 30 give steps of 220 and 80. The added 20 is the gap, and it also
  // keeps the step above zero for the modulo in FirstCentre.
  const int64_t step_x = std::max(std::llabs(int64_t(c3.x) - c1.x), std::llabs(int64_t(c4.x) - c2.x)) + 20;
  const int64_t step_y = std::max(std::llabs(int64_t(c3.y) - c1.y), std::llabs(int64_t(c4.y) - c2.y)) + 20;
  // Copies are drawn until their near edge passes the paper. The x percentage is negated, so
  // positive positions move the pattern right and up, as for a single copy.
  for (int64_t y = FirstCentre(H / 2, step_y, pos_y); y - step_y / 2 < H; y += step_y)
    for (int64_t x = FirstCentre(W / 2, step_x, -pos_x); x - step_x / 2 < W; x += step_x) DrawCopy(ink, x, y);
}

COLORREF InkColour(DWORD colour, const OEMDEV& s) {
  LONG r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  // Halving and adding 125 maps 0 to 125 and 255 to 252, so no channel overflows.
  if (s.WmkInfo.bBkGrnd != 0) r = r * 5 / 10 + 125, g = g * 5 / 10 + 125, b = b * 5 / 10 + 125;
  // Grey comes after the tint, so it is the tinted colour that is weighted.
  if (s.nColorMode == 1) r = g = b = (g * 59 + b * 11 + r * 30) / 100;
  return RGB(r, g, b);
}

void DrawWatermark(HDC dc, const WatermarkDrawRecord& record, const OEMDEV& s) {
  WCHAR text[130] = {};
  // 129 units go into a zeroed buffer of 130, so the text ends in a zero even when the field is
  // full.
  std::memcpy(text, reinterpret_cast<const BYTE*>(&s.WmkInfo) + offsetof(WmkInfo, szWmkStr), 129 * sizeof(WCHAR));
  LOGFONTW lf = record.lf;
  // GDI takes a negative height as the character height and a positive one as the cell height.
  // `ink.size` keeps the record's own sign.
  lf.lfHeight = -lf.lfHeight;
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  // Escapement is in tenths of a degree: 450 becomes 45. The text measures stay 0 until the font,
  // already selected here, has been measured.
  Ink ink{dc, InkColour(record.crColor & 0xFFFFFF, s), record.lf.lfEscapement / 10, record.wFrame,
          record.lf.lfHeight, 0, 0, text, int(std::char_traits<char16_t>::length(text))};
  SIZE extent{};
  GetTextExtentPoint32W(dc, record.szText, int(std::char_traits<char16_t>::length(record.szText)), &extent);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  ink.w = extent.cx;
  ink.th = metrics.tmHeight;
  SetTextColor(dc, ink.colour);
  SetBkMode(dc, TRANSPARENT);
  const int64_t W = record.rcPaperPoints.right - record.rcPaperPoints.left;
  const int64_t H = record.rcPaperPoints.bottom - record.rcPaperPoints.top;
  // A single copy moves by percent of half the paper: with W 600 and nPosX 50 the centre is 300 +
  // 150 = 450. The y part is subtracted, so positive values move up.
  if (s.WmkInfo.bMultiStamp != 0) DrawTiles(ink, W, H, record.nPosX, record.nPosY);
  else DrawCopy(ink, W / 2 + (W / 2) * record.nPosX / 100, H / 2 - (H / 2) * record.nPosY / 100);
  SelectObject(dc, old);
  DeleteObject(font);
}

void DrawOverlayMarks(HDC dc, const RECT& p, bool grey) {
  HPEN pen = CreatePen(PS_SOLID, 1, grey ? RGB(0x80, 0x80, 0x80) : RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  // The signs of dx and dy turn both 12-pixel arms of each mark towards the inside of the page.
  const struct { LONG x, y, dx, dy; } corners[] = {
      {p.left + 5, p.top + 8, 12, 12}, {p.right - 5, p.top + 8, -12, 12},
      {p.left + 5, p.bottom - 8, 12, -12}, {p.right - 5, p.bottom - 8, -12, -12}};
  for (const auto& c : corners) {
    MoveToEx(dc, c.x, c.y, nullptr);
    LineTo(dc, c.x + c.dx, c.y);
    MoveToEx(dc, c.x, c.y, nullptr);
    LineTo(dc, c.x, c.y + c.dy);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Scales the longer side to 80 percent of the client and centres the result. A 200 by 400 paper in
// a 200 by 200 client gets scale 0.4, so 80 by 160 at (60, 20). Right and bottom serve as the
// paper's size, so its rectangle has to start at 0, 0.
RECT FitPaper(const RECT& paper, const RECT& client) {
  float scale = 0;
  if (paper.right < paper.bottom) scale = float(client.bottom * 8 / 10) / float(paper.bottom - paper.top);
  else scale = float(client.right * 8 / 10) / float(paper.right - paper.left);
  const LONG width = LONG(float(paper.right) * scale), height = LONG(float(paper.bottom) * scale);
  const LONG left = (client.right - width) / 2, top = (client.bottom - height) / 2;
  return RECT{left, top, left + width, top + height};
}

// The 8-bit display's copy: the system palette with white, the ink and its
// tint in the last three entries.
void CopyThroughPalette(HDC target, const BITMAPINFO& info, const void* bits, const RECT& client, DWORD colour) {
  // LOGPALETTE already contains one entry, so 255 more make 256.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = 256;
  GetSystemPaletteEntries(target, 0, 253, palette->palPalEntry);
  const BYTE r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  palette->palPalEntry[253] = PALETTEENTRY{255, 255, 255, 0};
  palette->palPalEntry[254] = PALETTEENTRY{r, g, b, 0};
  // The same sums as the tint in InkColour.
  palette->palPalEntry[255] = PALETTEENTRY{BYTE(r * 5 / 10 + 125), BYTE(g * 5 / 10 + 125), BYTE(b * 5 / 10 + 125), 0};
  HPALETTE created = CreatePalette(palette);
  HPALETTE old = SelectPalette(target, created, FALSE);
  // Realizing has to come after selecting and before the copy, so that the bitmap's colours are
  // matched against the new entries.
  RealizePalette(target);
  SetStretchBltMode(target, COLORONCOLOR);
  StretchDIBits(target, 0, 0, client.right, client.bottom, 0, 0, client.right, client.bottom, bits, &info,
                DIB_RGB_COLORS, SRCCOPY);
  // The old palette is selected again first, because a selected palette must not be deleted.
  SelectPalette(target, old, FALSE);
  DeleteObject(created);
}

}  // namespace

void DrawWatermarkPreview(WatermarkDrawRecord* record, HWND dialog, int control, const OEMDEV* settings,
                          const PageContext*) {
  HWND window = GetDlgItem(dialog, control);
  if (record == nullptr || settings == nullptr || window == nullptr) return;
  RECT client{};
  GetClientRect(window, &client);
  // A paper size of 0 would make FitPaper divide by zero, and an empty client leaves no bitmap to
  // create.
  if (client.right <= 0 || client.bottom <= 0 || record->rcPaper.right <= 0 || record->rcPaper.bottom <= 0) return;
  HDC target = GetDC(window);
  if (target == nullptr) return;
  // The rectangle stays in the caller's record after the call.
  record->rcPreviewPage = FitPaper(record->rcPaper, client);
  const RECT& page = record->rcPreviewPage;
  HDC memory = CreateCompatibleDC(target);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = client.right;
  // A positive height makes the rows run bottom-up; CopyThroughPalette passes this same header
  // with the bits.
  info.bmiHeader.biHeight = client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Either creation can fail alone, so each handle is tested before it is released.
  if (memory == nullptr || bitmap == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (memory != nullptr) DeleteDC(memory);
    ReleaseDC(window, target);
    return;
  }
  HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
  FillRect(memory, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawViewFrame(memory, &client);
  HGDIOBJ old_brush = SelectObject(memory, GetStockObject(WHITE_BRUSH));
  HGDIOBJ old_pen = SelectObject(memory, GetStockObject(BLACK_PEN));
  Rectangle(memory, page.left, page.top, page.right, page.bottom);
  SelectObject(memory, old_pen);
  SelectObject(memory, old_brush);
  if (settings->bOverlay != 0) DrawOverlayMarks(memory, page, settings->nColorMode == 1);
  const LONG W = record->rcPaperPoints.right, H = record->rcPaperPoints.bottom;
  // A paper of 20 points or less on a side leaves nothing inside the clip margin, so only the page
  // and marks are shown.
  if (W > 2 * kClipPoints && H > 2 * kClipPoints) {
    // The saved state brings back pixel mapping and the full clip; without it the final BitBlt
    // would read its source in points.
    const int saved = SaveDC(memory);
    // The mode must be set before the extents, which GDI ignores in the default mode. If 600
    // points span 120 pixels, x = 100 lands 20 pixels into the page.
    SetMapMode(memory, MM_ANISOTROPIC);
    SetWindowExtEx(memory, W, H, nullptr);
    SetViewportExtEx(memory, page.right - page.left, page.bottom - page.top, nullptr);
    SetViewportOrgEx(memory, page.left, page.top, nullptr);
    IntersectClipRect(memory, kClipPoints, kClipPoints, W - kClipPoints, H - kClipPoints);
    DrawWatermark(memory, *record, *settings);
    RestoreDC(memory, saved);
  }
  if (GetDeviceCaps(target, BITSPIXEL) == 8)
    CopyThroughPalette(target, info, bits, client, record->crColor);
  else
    BitBlt(target, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  // The bitmap has to leave the DC before it can be deleted, and `bits` ends with it.
  SelectObject(memory, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, target);
}

}  // namespace vx::dproc
