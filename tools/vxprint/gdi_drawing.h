// What printing a document shares with the operations drawn by gdi calls:
// script units to printer pixels, and an image's DIB header.
#pragma once

#include <cmath>
#include <vector>

#include "script.h"

namespace vxprint {

// Script units (1/600 inch) to the printer's pixels; `origin_x` and
// `origin_y` (in script units) are where the script's 0,0 lies on the
// picture, so that a point is rounded once, where the printer's own page
// origin puts it.
struct Scale {
  LONG dpi_x, dpi_y;
  double origin_x = 0, origin_y = 0;
  POINT operator()(POINT p) const {
    return POINT{static_cast<LONG>(std::lround((p.x + origin_x) * double(dpi_x) / 600)),
                 static_cast<LONG>(std::lround((p.y + origin_y) * double(dpi_y) / 600))};
  }
  LONG Length(LONG v) const { return static_cast<LONG>(std::lround(v * double(dpi_x) / 600)); }
};

// The BITMAPINFO (header and colour table) of an image.
std::vector<uint8_t> InfoOf(const Image& image);

// A blit, gradient, region or glyph-index text drawn with gdi calls on the
// printer DC, with the operation's brush, font, colour and clip.
BOOL DrawWithGdi(HDC dc, const Op& op, const Scale& scale);
// Any operation drawn with gdi calls on a memory DC, for the picture of a
// page: shapes, lines and Béziers with the printer's round caps and joins,
// text in the face asked for (`device_face` standing in for a device font),
// images stretched. Only what the DC cannot do fails.
BOOL DrawOnMemoryDc(HDC dc, const Op& op, const Scale& scale, const std::u16string& device_face);

}  // namespace vxprint
