// The two watermark pages looked at by a person: a few lines of text, then a
// framed red stamp at 45 degrees on the first page and tiled blue stamps in
// ellipses on the second. Drawn on a memory page and printed as a document,
// with the sizes of the page's own text taken from its resolution.
#pragma once

#include <cstring>
#include <string>

#include <plat/muldiv.h>
#include <plat/win.h>
#include <vx/oemdev.h>

namespace duicoretest {

// Four lines of 11-point Arial from one inch in, a third of an inch apart.
inline void WriteReportLines(HDC dc, int dpi) {
  LOGFONTW log{};
  log.lfHeight = -MulDiv(11, dpi, 72);
  std::memcpy(log.lfFaceName, u"Arial", 6 * sizeof(WCHAR));
  HFONT font = CreateFontIndirectW(&log);
  HGDIOBJ old = SelectObject(dc, font);
  const std::u16string lines[] = {u"Quarterly report", u"The figures of the third quarter follow below.",
                                  u"Every office sent its numbers in time.", u"Totals are rounded to whole units."};
  int y = dpi;
  for (const auto& line : lines) {
    TextOutW(dc, dpi, y, line.c_str(), static_cast<int>(line.size()));
    y += MulDiv(40, dpi, 150);
  }
  SelectObject(dc, old);
  DeleteObject(font);
}

// The job's watermark settings: `text` in Arial of `style` and `size` points.
inline void SetStamp(OEMDEV& oem, const std::u16string& text, SHORT style, WORD size, COLORREF colour, SHORT angle,
                     WORD frame, bool tiled) {
  oem.bWmk = 1;
  WmkInfo& w = oem.WmkInfo;
  w = WmkInfo{};
  std::memcpy(w.szWmkStr, text.data(), text.size() * sizeof(WCHAR));
  std::memcpy(w.szFontName, u"Arial", 5 * sizeof(WCHAR));
  w.nStyle = style;
  w.wSize = size;
  w.crColor = static_cast<LONG>(colour);
  w.nAngle = angle;
  w.wFrame = frame;
  w.bMultiStamp = tiled ? 1 : 0;
}

// The first page's stamp: "CONFIDENTIAL", bold 60 points, red, 45 degrees,
// in a rectangle.
inline void SetFramedStamp(OEMDEV& oem) { SetStamp(oem, u"CONFIDENTIAL", 3, 60, RGB(230, 40, 40), 45, 3, false); }
// The second page's: "DRAFT", 28 points, blue, 30 degrees, in ellipses,
// tiled over the page from a position of (10, -20) percent.
inline void SetTiledStamp(OEMDEV& oem) {
  SetStamp(oem, u"DRAFT", 1, 28, RGB(40, 40, 230), 30, 2, true);
  oem.WmkInfo.ptWmkPos = POINT{10, -20};
}

}  // namespace duicoretest
