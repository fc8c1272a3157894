// The gdi area's side of a printer DC: the device caps from the renderer's
// GDIINFO, the page of its surface, and the gdi drawing calls handed to the
// printer's drawing with the DC's clip region.
#include "printer.h"

namespace plat::engine {
namespace {

// Lends a clip to the printer DC for one drawing call.
class ClipScope {
 public:
  // The old clip is moved out before the new one is assigned, so the lent clip replaces it and is
  // not combined with it.
  ClipScope(PrinterDc& dc, const DeviceClip& clip) : dc_(dc), saved_(std::move(dc.clip)) { dc.clip = clip; }
  // Runs on each way out, a failed drawing call included, so a lent clip never stays on the DC.
  ~ClipScope() { dc_.clip = std::move(saved_); }
  // A copy would put the saved clip back twice, the second time after it had been moved from.
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  PrinterDc& dc_;
  DeviceClip saved_;
};

// GDIINFO gives the size in millimetres, or in micrometres when negative.
int Millimetres(ULONG size) {
  // The field is unsigned but carries a signed value: -215900 micrometres gives 215 mm, as the
  // division drops the rest.
  const LONG v = static_cast<LONG>(size);
  return v < 0 ? -v / 1000 : v;
}

int CapsOf(const GDIINFO& g, int index) {
  switch (index) {
    case DRIVERVERSION: return static_cast<int>(g.ulVersion);
    case TECHNOLOGY: return static_cast<int>(g.ulTechnology);
    case HORZSIZE: return Millimetres(g.ulHorzSize);
    case VERTSIZE: return Millimetres(g.ulVertSize);
    case HORZRES: return static_cast<int>(g.ulHorzRes);
    case VERTRES: return static_cast<int>(g.ulVertRes);
    case BITSPIXEL: return static_cast<int>(g.cBitsPixel);
    case PLANES: return static_cast<int>(g.cPlanes);
    case NUMCOLORS: return static_cast<int>(g.ulNumColors);
    // A fixed answer that does not come from GDIINFO.
    case NUMBRUSHES: case NUMPENS: return -1;
    case RASTERCAPS: return static_cast<int>(g.flRaster);
    case ASPECTX: return static_cast<int>(g.ulAspectX);
    case ASPECTY: return static_cast<int>(g.ulAspectY);
    case ASPECTXY: return static_cast<int>(g.ulAspectXY);
    case LOGPIXELSX: return static_cast<int>(g.ulLogPixelsX);
    case LOGPIXELSY: return static_cast<int>(g.ulLogPixelsY);
    case PHYSICALWIDTH: return g.szlPhysSize.cx;
    case PHYSICALHEIGHT: return g.szlPhysSize.cy;
    case PHYSICALOFFSETX: return g.ptlPhysOffset.x;
    case PHYSICALOFFSETY: return g.ptlPhysOffset.y;
    // An index not listed above reads as 0, not as an error.
    default: return 0;
  }
}

// Each drawing method lends its clip for one call and then goes through the DC's handle, so the
// print functions look the DC up again and refuse to draw outside a page. The object only refers
// to the DC, which must outlive it.
class PrinterOutput final : public DeviceOutput {
 public:
  explicit PrinterOutput(PrinterDc& dc) : dc_(dc) {}

  // Without a surface the page is 0 by 0, so callers can ask before one exists.
  SIZE Page() override { return dc_.so ? SIZE{dc_.so->sizlBitmap.cx, dc_.so->sizlBitmap.cy} : SIZE{0, 0}; }
  int Caps(int index) override { return CapsOf(dc_.gdiInfo, index); }

  BOOL Figure(const print::Path& path, const print::Pen* pen, const print::Brush* brush, bool winding,
              const DeviceClip& clip) override {
    ClipScope scope(dc_, clip);
    // The drawing finishes before `scope` is destroyed, so the lent clip holds for the whole call
    // and the old one is back when the caller goes on.
    return print::DrawPath(dc_.handle, path, pen, brush, winding);
  }
  BOOL Text(POINT at, const std::u16string& text, const std::vector<double>& advances, const print::Font& font,
            COLORREF colour, bool glyph_indexes, const DeviceClip& clip) override {
    ClipScope scope(dc_, clip);
    // Advances are always passed here, so DrawText refuses a list whose length differs from the
    // text's.
    return print::DrawText(dc_.handle, at, text, font, colour, &advances, glyph_indexes);
  }
  BOOL Image(const RECT& target, const BITMAPINFO* info, const void* bits, const DeviceClip& clip) override {
    ClipScope scope(dc_, clip);
    return print::DrawImage(dc_.handle, target, info, bits);
  }
  BOOL Blit(const RECT& target, const print::SourceImage* source, const print::Brush* brush, DWORD rop,
            const DeviceClip& clip) override {
    ClipScope scope(dc_, clip);
    return print::DrawBlit(dc_.handle, target, source, brush, rop);
  }
  BOOL Region(const std::vector<RECT>& rects, const print::Brush& brush, int mix, const DeviceClip& clip) override {
    ClipScope scope(dc_, clip);
    return print::DrawRegion(dc_.handle, rects, brush, mix);
  }
  BOOL Gradient(const std::vector<TRIVERTEX>& vertices, const void* mesh, ULONG mesh_count, ULONG mode,
                const DeviceClip& clip) override {
    ClipScope scope(dc_, clip);
    return print::DrawGradient(dc_.handle, vertices, mesh, mesh_count, mode);
  }
  // Takes no ClipScope, whose destructor would write to the DC after it was closed.
  BOOL Close() override { return ClosePrinterDc(dc_.handle); }

 private:
  PrinterDc& dc_;
};

}  // namespace

// The shared pointer owns the output object, not the DC behind it.
std::shared_ptr<DeviceOutput> MakePrinterOutput(PrinterDc& dc) { return std::make_shared<PrinterOutput>(dc); }

}  // namespace plat::engine
