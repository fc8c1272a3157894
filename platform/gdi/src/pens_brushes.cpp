// Pens, brushes, palettes, and the system colours and metrics.
#include <mutex>

#include "bitmaps.h"
#include "dc.h"

using namespace plat::gdi;

namespace {

// The system colours of the default scheme, by COLOR_* index.
const COLORREF kSysColours[COLOR_MENUBAR + 1] = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(51, 153, 255),
    RGB(240, 240, 240)};

// CreateSolidBrush, CreateHatchBrush, CreatePatternBrush and CreateBrushIndirect all end here, so
// the style and hatch must already be checked. The pattern is null for each style but BS_PATTERN.
// AddObject turns the brush into the handle that is returned.
HBRUSH NewBrush(UINT style, COLORREF colour, ULONG_PTR hatch, std::shared_ptr<Bitmap> pattern) {
  auto brush = std::make_shared<Brush>();
  brush->type = OBJ_BRUSH;
  brush->log = LOGBRUSH{style, colour, hatch};
  brush->pattern = std::move(pattern);
  return static_cast<HBRUSH>(AddObject(brush));
}

}  // namespace

extern "C" {

// Only styles from PS_SOLID to PS_INSIDEFRAME pass; another one sets the last error and gives null
// before an object is made.
HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto pen = std::make_shared<Pen>();
  pen->type = OBJ_PEN;
  // A negative width is stored as 0. PenOf later raises a width of 0 to one device pixel, so such
  // a pen still draws.
  pen->log = LOGPEN{static_cast<UINT>(style), POINT{width < 0 ? 0 : width, 0}, colour};
  return static_cast<HPEN>(AddObject(pen));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Only the x part of the width counts. The style needs no test here because CreatePen makes it,
  // and an unsigned style too large for int is turned away there too.
  return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF colour) { return NewBrush(BS_SOLID, colour, 0, nullptr); }

HBRUSH CreateHatchBrush(int hatch, COLORREF colour) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return NewBrush(BS_HATCHED, colour, static_cast<ULONG_PTR>(hatch), nullptr);
}

HBRUSH CreatePatternBrush(HBITMAP handle) {
  auto bitmap = Find<Bitmap>(handle, OBJ_BITMAP);
  if (!bitmap) return nullptr;
  // The brush gets a Bitmap object of its own, so painting goes through brush.pattern and never
  // looks the bitmap's handle up again.
  auto copy = std::make_shared<Bitmap>(*bitmap);
  // The copy takes over every field of the source, so a pattern made from a stock bitmap would
  // carry the stock mark without this.
  copy->stock = false;
  // The bitmap's handle goes into lbHatch, the same field CreateBrushIndirect reads for
  // BS_PATTERN, so a LOGBRUSH filled from this brush names its bitmap.
  return NewBrush(BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(handle), copy);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The style decides what lbHatch means: a hatch index for BS_HATCHED, a bitmap handle for
  // BS_PATTERN, and nothing for BS_SOLID and BS_NULL. The creators called here do their own
  // checks.
  switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: return NewBrush(BS_NULL, 0, 0, nullptr);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HPALETTE CreatePalette(const LOGPALETTE* log) {
  if (!log || log->palNumEntries == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto palette = std::make_shared<Palette>();
  palette->type = OBJ_PAL;
  // LOGPALETTE ends in an array declared with one element, so the caller must have allocated room
  // for palNumEntries of them; the count is taken on trust here.
  palette->entries.assign(log->palPalEntry, log->palPalEntry + log->palNumEntries);
  return static_cast<HPALETTE>(AddObject(palette));
}

HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL background) {
  auto dc = FindDc(handle);
  // Both handles are checked before the DC changes, so a failed call leaves the old palette
  // selected.
  if (!dc || !Find<Palette>(palette, OBJ_PAL)) return nullptr;
  HGDIOBJ old = dc->s.palette;
  dc->s.palette = palette;
  return static_cast<HPALETTE>(old);
}

// The result is the size of the selected palette. A bad DC gives GDI_ERROR, which differs from the
// 0 for a DC without a palette.
UINT RealizePalette(HDC handle) {
  auto dc = FindDc(handle);
  if (!dc) return GDI_ERROR;
  auto palette = Find<Palette>(dc->s.palette, OBJ_PAL);
  return palette ? static_cast<UINT>(palette->entries.size()) : 0;
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries) {
  auto palette = Find<Palette>(handle, OBJ_PAL);
  if (!palette) return 0;
  const UINT size = static_cast<UINT>(palette->entries.size());
  // A null buffer asks for the size, whatever start and count are.
  if (!entries) return size;
  if (start >= size) return 0;
  // As start is below size here, the unsigned subtraction cannot wrap. With 20 entries, start 18
  // and count 5, two entries are copied.
  const UINT n = std::min(count, size - start);
  std::copy_n(palette->entries.begin() + start, n, entries);
  return n;
}

UINT GetSystemPaletteEntries(HDC handle, UINT start, UINT count, PALETTEENTRY* entries) {
  if (!FindDc(handle)) return 0;
  if (!entries) return 256;
  auto stock = Find<Palette>(GetStockObject(DEFAULT_PALETTE), OBJ_PAL);
  PALETTEENTRY all[256] = {};
  // The first ten stock colours take slots 0 to 9 and the next ten take 246 to 255, so the stock
  // palette must hold at least 20 entries.
  for (int i = 0; i < 10; ++i) {
    all[i] = stock->entries[static_cast<size_t>(i)];
    all[246 + i] = stock->entries[static_cast<size_t>(10 + i)];
  }
  // A 6 by 6 by 6 colour cube fills slots 10 to 225, with blue changing fastest and steps of 51
  // reaching 255. Red 1, green 0, blue 2 lands in slot 10 + 36 + 2 = 48 as (51, 0, 102).
  int at = 10;
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) {
        all[at++] = PALETTEENTRY{static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51), 0};
      }
    }
  }
  // The 20 slots left, 226 to 245, get greys from 8 up to 8 + 19 * 12 = 236, which stays within a
  // BYTE.
  for (int i = 0; at < 246; ++i, ++at) {
    const BYTE grey = static_cast<BYTE>(8 + i * 12);
    all[at] = PALETTEENTRY{grey, grey, grey, 0};
  }
  if (start >= 256) return 0;
  const UINT n = std::min(count, 256 - start);
  std::copy_n(all + start, n, entries);
  return n;
}

DWORD GetSysColor(int index) {
  if (index < 0 || index > COLOR_MENUBAR) return 0;
  return kSysColours[index];
}

HBRUSH GetSysColorBrush(int index) {
  static std::mutex mutex;
  static HBRUSH brushes[COLOR_MENUBAR + 1] = {};
  if (index < 0 || index > COLOR_MENUBAR) return nullptr;
  // The lock covers both the test and the store, so two threads asking for the same colour get one
  // shared brush. Each brush is made on first use and its handle is kept for later calls.
  std::lock_guard lock(mutex);
  if (!brushes[index]) {
    auto brush = std::make_shared<Brush>();
    brush->type = OBJ_BRUSH;
    brush->stock = true;
    brush->log = LOGBRUSH{BS_SOLID, kSysColours[index], 0};
    brushes[index] = static_cast<HBRUSH>(AddObject(brush));
  }
  return brushes[index];
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: case SM_CXVIRTUALSCREEN: return 1280;
    case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: return 1024;
    case SM_CXFULLSCREEN: return 1280;
    // The height of the screen less the caption: 1024 - 23 = 1001. Keep it in step with
    // SM_CYCAPTION.
    case SM_CYFULLSCREEN: return 1024 - 23;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 17;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CXICONSPACING: case SM_CYICONSPACING: return 75;
    case SM_CYMENU: return 20;
    case SM_CXMIN: return 136;
    case SM_CYMIN: return 39;
    case SM_CXSIZE: case SM_CYSIZE: return 36;
    case SM_CXMINTRACK: return 136;
    case SM_CYMINTRACK: return 39;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 15;
    case SM_CMONITORS: return 1;
    default: return 0;
  }
}

}  // extern "C"
