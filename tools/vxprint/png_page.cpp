// Pages drawn by the platform's gdi on a memory DC: the whole page at the
// chosen resolution, white, each operation drawn with the script's origin
// at the printable offset, then all but the printable area whitened and
// the page written by libpng.
#include "png_page.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <plat/text.h>

#include "gdi_drawing.h"

namespace vxprint {
namespace {

// Turns each page of a document into a PNG that shows the printer's sheet. The printer DC is
// opened only to learn the sheet size, printable area and device font names, and is closed before
// drawing begins. All measures are then scaled from the printer's resolution to the picture's.
// Each page is drawn on a bitmap of its own, copied into packed RGB rows and written before the
// next is started.
struct PageShape {
  SIZE page;
  RECT printable;  // in the picture's pixels
};

// Rounds to the nearest pixel: 4960 device pixels at 600 dpi become 827 at 100 dpi.
LONG At(LONG v, int dpi, LONG device_dpi) { return static_cast<LONG>(std::lround(double(v) * dpi / device_dpi)); }

void WritePng(const std::filesystem::path& file, const std::vector<BYTE>& rgb, SIZE size) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size.cx);
  image.height = static_cast<png_uint_32>(size.cy);
  image.format = PNG_FORMAT_RGB;
  // The row stride of 0 tells libpng that rows follow each other without padding, which is how
  // DrawPage lays them out.
  if (!png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr))
    throw std::runtime_error("cannot write " + file.string() + ": " + image.message);
}

// One page: the whole page as a top-down 24-bit DIB section, and of it the
// printable area as RGB rows, the rest white.
std::vector<BYTE> DrawPage(const Page& page, const PageShape& shape, const Scale& scale,
                           const std::map<ULONG, std::u16string>& faces) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = shape.page.cx;
  // The negative height makes the section top-down, so picture row y starts at y * stride in the
  // copy below.
  info.bmiHeader.biHeight = -shape.page.cy;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dc || !bitmap || !bits) {
    // Either handle may exist without the other, so each is tested before it is released.
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    throw std::runtime_error("cannot make a page bitmap");
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, shape.page.cx, shape.page.cy, WHITENESS);
  for (const Op& op : page.ops) {
    // The script's face number is not checked against the printer when it is read, so it may be
    // missing here; Arial is then passed on.
    auto face = faces.find(op.font.deviceFace);
    // Each operation starts from the DC's defaults (an opaque background
    // for hatches), as each one drawn on the printer does.
    const int saved = SaveDC(dc);
    DrawOnMemoryDc(dc, op, scale, face == faces.end() ? std::u16string(u"Arial") : face->second);
    RestoreDC(dc, saved);
  }
  // DIB rows are padded to four bytes: a page 5 pixels wide has 15 bytes of colour in a 16-byte
  // row.
  const LONG stride = (shape.page.cx * 3 + 3) / 4 * 4;
  // Starts all white, so whatever was drawn outside the printable area is dropped simply by not
  // being copied.
  std::vector<BYTE> rgb(size_t(shape.page.cx) * size_t(shape.page.cy) * 3, 0xFF);
  const RECT& area = shape.printable;
  // The area is cut to the page on all four sides, because rounding or the printer's own figures
  // could place an edge outside the bitmap.
  for (LONG y = std::max<LONG>(0, area.top); y < std::min(area.bottom, shape.page.cy); ++y) {
    const BYTE* row = static_cast<const BYTE*>(bits) + size_t(y) * size_t(stride);
    for (LONG x = std::max<LONG>(0, area.left); x < std::min(area.right, shape.page.cx); ++x) {
      BYTE* out = &rgb[(size_t(y) * size_t(shape.page.cx) + size_t(x)) * 3];
      // The DIB stores blue first and the PNG rows red first, so the outer two bytes change
      // places.
      out[0] = row[x * 3 + 2], out[1] = row[x * 3 + 1], out[2] = row[x * 3];
    }
  }
  // The bitmap must be out of the DC before it is deleted, as gdi does not delete a bitmap that is
  // still selected.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return rgb;
}

}  // namespace

std::filesystem::path PngPageFile(const std::filesystem::path& out, size_t pages, size_t page) {
  if (pages == 1) return out;
  // The extension is replaced, not kept: page 2 of "plan.v1.PNG" goes to "plan.v1-2.png".
  return out.parent_path() / (out.stem().string() + "-" + std::to_string(page) + ".png");
}

void DrawPngPages(const Document& document, const std::u16string& printer, const std::filesystem::path& out,
                  int dpi) {
  HDC printer_dc = plat::CreatePrinterDC(printer.c_str(), nullptr);
  if (!printer_dc && GetLastError() == ERROR_INVALID_PRINTER_NAME)
    throw std::runtime_error("no such printer: " + plat::ToUtf8(printer));
  if (!printer_dc) throw std::runtime_error("cannot open the printer (error " + std::to_string(GetLastError()) + ")");
  // Copied by value, since the DC it is read from is deleted a few lines below.
  const GDIINFO gdi = *plat::PrinterGdiInfo(printer_dc);
  std::map<ULONG, std::u16string> faces;
  for (const plat::DeviceFont& f : plat::PrinterDeviceFonts(printer_dc)) faces[f.face] = f.family;
  plat::DeletePrinterDC(printer_dc);
  const LONG device_dpi = gdi.ulLogPixelsX ? static_cast<LONG>(gdi.ulLogPixelsX) : 600;
  PageShape shape;
  shape.page = SIZE{At(gdi.szlPhysSize.cx, dpi, device_dpi), At(gdi.szlPhysSize.cy, dpi, device_dpi)};
  const POINT offset = gdi.ptlPhysOffset;
  // Right and bottom are scaled as edges, from offset plus extent, so each is rounded once instead
  // of adding two rounded lengths.
  shape.printable = RECT{At(offset.x, dpi, device_dpi), At(offset.y, dpi, device_dpi),
                         At(offset.x + static_cast<LONG>(gdi.ulHorzRes), dpi, device_dpi),
                         At(offset.y + static_cast<LONG>(gdi.ulVertRes), dpi, device_dpi)};
  if (shape.page.cx <= 0 || shape.page.cy <= 0 || shape.printable.right <= shape.printable.left ||
      shape.printable.bottom <= shape.printable.top)
    throw std::runtime_error("the printer reports no page size");
  std::printf("printable area: %ld %ld %ld %ld\n", long(shape.printable.left), long(shape.printable.top),
              long(shape.printable.right), long(shape.printable.bottom));
  Scale scale{dpi, dpi};
  // Script units are 1/600 inch, so an offset of 75 pixels at 300 dpi becomes an origin of 150.
  scale.origin_x = offset.x * 600.0 / device_dpi;
  scale.origin_y = offset.y * 600.0 / device_dpi;
  // Files already written stay on disk when a later page throws.
  for (size_t i = 0; i < document.pages.size(); ++i)
    WritePng(PngPageFile(out, document.pages.size(), i + 1), DrawPage(document.pages[i], shape, scale, faces),
             shape.page);
}

}  // namespace vxprint
