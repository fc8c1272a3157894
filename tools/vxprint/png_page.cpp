// Pages drawn by the platform's gdi on a memory DC: the printable area at the
// chosen resolution, white, each operation drawn with its clip cut to that
// area, then laid on a white page of the paper's size at the printable
// offset and written by libpng.
#include "png_page.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <map>

#include <plat/text.h>

#include "gdi_drawing.h"

namespace vxprint {
namespace {

struct PageShape {
  SIZE page, printable;
  POINT offset;
};

LONG At(LONG v, int dpi, LONG device_dpi) { return static_cast<LONG>(std::lround(double(v) * dpi / device_dpi)); }

void WritePng(const std::filesystem::path& file, const std::vector<BYTE>& rgb, SIZE size) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size.cx);
  image.height = static_cast<png_uint_32>(size.cy);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr))
    throw std::runtime_error("cannot write " + file.string() + ": " + image.message);
}

// One page: the printable area as a top-down 24-bit DIB section.
std::vector<BYTE> DrawPage(const Page& page, const PageShape& shape, const Scale& scale,
                           const std::map<ULONG, std::u16string>& faces) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = shape.printable.cx;
  info.bmiHeader.biHeight = -shape.printable.cy;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dc || !bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    throw std::runtime_error("cannot make a page bitmap");
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, shape.printable.cx, shape.printable.cy, WHITENESS);
  for (const Op& op : page.ops) {
    auto face = faces.find(op.font.deviceFace);
    // Each operation starts from the DC's defaults (an opaque background
    // for hatches), as each one drawn on the printer does.
    const int saved = SaveDC(dc);
    DrawOnMemoryDc(dc, op, scale, face == faces.end() ? std::u16string(u"Arial") : face->second);
    RestoreDC(dc, saved);
  }
  const LONG stride = (shape.printable.cx * 3 + 3) / 4 * 4;
  std::vector<BYTE> rgb(size_t(shape.page.cx) * size_t(shape.page.cy) * 3, 0xFF);
  for (LONG y = 0; y < shape.printable.cy; ++y) {
    const LONG py = y + shape.offset.y;
    if (py < 0 || py >= shape.page.cy) continue;
    const BYTE* row = static_cast<const BYTE*>(bits) + size_t(y) * size_t(stride);
    for (LONG x = 0; x < shape.printable.cx; ++x) {
      const LONG px = x + shape.offset.x;
      if (px < 0 || px >= shape.page.cx) continue;
      BYTE* out = &rgb[(size_t(py) * size_t(shape.page.cx) + size_t(px)) * 3];
      out[0] = row[x * 3 + 2], out[1] = row[x * 3 + 1], out[2] = row[x * 3];
    }
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return rgb;
}

}  // namespace

std::filesystem::path PngPageFile(const std::filesystem::path& out, size_t pages, size_t page) {
  if (pages == 1) return out;
  return out.parent_path() / (out.stem().string() + "-" + std::to_string(page) + ".png");
}

void DrawPngPages(const Document& document, const std::u16string& printer, const std::filesystem::path& out,
                  int dpi) {
  HDC printer_dc = plat::CreatePrinterDC(printer.c_str(), nullptr);
  if (!printer_dc && GetLastError() == ERROR_INVALID_PRINTER_NAME)
    throw std::runtime_error("no such printer: " + plat::ToUtf8(printer));
  if (!printer_dc) throw std::runtime_error("cannot open the printer (error " + std::to_string(GetLastError()) + ")");
  const GDIINFO gdi = *plat::PrinterGdiInfo(printer_dc);
  std::map<ULONG, std::u16string> faces;
  for (const plat::DeviceFont& f : plat::PrinterDeviceFonts(printer_dc)) faces[f.face] = f.family;
  plat::DeletePrinterDC(printer_dc);
  const LONG device_dpi = gdi.ulLogPixelsX ? static_cast<LONG>(gdi.ulLogPixelsX) : 600;
  PageShape shape;
  shape.page = SIZE{At(gdi.szlPhysSize.cx, dpi, device_dpi), At(gdi.szlPhysSize.cy, dpi, device_dpi)};
  shape.printable = SIZE{At(static_cast<LONG>(gdi.ulHorzRes), dpi, device_dpi),
                         At(static_cast<LONG>(gdi.ulVertRes), dpi, device_dpi)};
  shape.offset = POINT{At(gdi.ptlPhysOffset.x, dpi, device_dpi), At(gdi.ptlPhysOffset.y, dpi, device_dpi)};
  if (shape.page.cx <= 0 || shape.page.cy <= 0 || shape.printable.cx <= 0 || shape.printable.cy <= 0)
    throw std::runtime_error("the printer reports no page size");
  std::printf("printable area: %ld %ld %ld %ld\n", long(shape.offset.x), long(shape.offset.y),
              long(shape.offset.x + shape.printable.cx), long(shape.offset.y + shape.printable.cy));
  const Scale scale{dpi, dpi};
  for (size_t i = 0; i < document.pages.size(); ++i)
    WritePng(PngPageFile(out, document.pages.size(), i + 1), DrawPage(document.pages[i], shape, scale, faces),
             shape.page);
}

}  // namespace vxprint
