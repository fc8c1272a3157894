// Region and gradient fills: FillRgn, PaintRgn and GradientFill. On a device
// DC they reach the device as a region or a gradient mesh; on bitmaps a
// region is painted rectangle by rectangle, and a gradient is shaded by the
// engine's EngGradientFill so that both kinds of DC get the same colours.
#include <cstring>

#include <plat/winddi.h>

#include "bitmaps.h"
#include "dc.h"
#include "device_drawing.h"

namespace plat::gdi {
namespace {

// The ROP3 that paints the pattern through the ROP2 `mix`: bit 4P + 2S + D
// of its index is bit 2P + D of (mix - 1).
DWORD Rop3OfMix(int mix) {
  const DWORD table = static_cast<DWORD>(mix - 1) & 0xF;
  DWORD index = 0;
  for (int i = 0; i < 8; ++i) index |= (table >> ((i >> 2) * 2 + (i & 1)) & 1) << i;
  return index << 16;
}

BOOL FillRegion(HDC handle, const char* op, HRGN region_handle, HBRUSH brush_handle, bool dc_brush) {
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  auto region = Find<Region>(region_handle, OBJ_REGION);
  auto brush = dc_brush ? Find<Brush>(dc->s.brush, OBJ_BRUSH) : BrushOf(brush_handle);
  if (!region || (!brush && !dc_brush)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const int mix = dc_brush ? dc->s.rop2 : R2_COPYPEN;
  RECT box{0, 0, 0, 0};
  GetRgnBox(region_handle, &box);
  auto record = Record(*dc, op, {POINT{box.left, box.top}, POINT{box.right, box.bottom}});
  record.colour = brush ? BrushLogColour(*brush) : 0;
  record.rop = static_cast<DWORD>(mix);
  Log(*dc, std::move(record));
  if (!brush) return TRUE;  // the DC has no brush: nothing to paint
  std::vector<RECT> rects;
  for (const RECT& r : region->rects) rects.push_back(ToDeviceRect(dc->s, r));
  if (dc->device) {
    print::Brush paint;
    if (!DeviceBrush(*dc, *brush, paint)) return TRUE;
    return dc->device->Region(rects, paint, mix, DeviceClipOf(*dc));
  }
  for (const RECT& r : rects) FillDeviceRect(*dc, r, *brush, Rop3OfMix(mix));
  return TRUE;
}

// The gradient on a bitmap: the surface's colours copied to a 24-bit engine
// bitmap, shaded there, and the pixels that changed written back inside the
// clip.
BOOL ShadeBitmap(Dc& dc, std::vector<TRIVERTEX>& vertices, PVOID mesh, ULONG mesh_count, ULONG mode) {
  auto surface = SurfaceOf(dc);
  if (!surface) return TRUE;
  const LONG width = surface->rec.width, height = surface->rec.height;
  HBITMAP bitmap = EngCreateBitmap(SIZEL{width, height}, 0, BMF_24BPP, BMF_TOPDOWN, nullptr);
  if (!bitmap) return FALSE;
  SURFOBJ* so = EngLockSurface(reinterpret_cast<HSURF>(bitmap));
  auto at = [so](LONG x, LONG y) { return static_cast<BYTE*>(so->pvScan0) + y * so->lDelta + x * 3; };
  for (LONG y = 0; y < height; ++y) {
    for (LONG x = 0; x < width; ++x) {
      const COLORREF c = PixelColour(*surface, x, y);
      BYTE* p = at(x, y);
      p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
    }
  }
  const BOOL ok = EngGradientFill(so, nullptr, nullptr, vertices.data(), static_cast<ULONG>(vertices.size()), mesh,
                                  mesh_count, nullptr, nullptr, mode);
  for (LONG y = 0; ok && y < height; ++y) {
    for (LONG x = 0; x < width; ++x) {
      const BYTE* p = at(x, y);
      const COLORREF c = RGB(p[2], p[1], p[0]);
      if (InClip(dc.s, x, y) && c != PixelColour(*surface, x, y)) SetPixelColour(*surface, x, y, c);
    }
  }
  EngUnlockSurface(so);
  EngDeleteSurface(reinterpret_cast<HSURF>(bitmap));
  if (!ok) SetLastError(ERROR_INVALID_PARAMETER);
  return ok;
}

}  // namespace
}  // namespace plat::gdi

using namespace plat::gdi;

extern "C" {

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) { return FillRegion(dc, "FillRgn", region, brush, false); }
BOOL PaintRgn(HDC dc, HRGN region) { return FillRegion(dc, "PaintRgn", region, nullptr, true); }

BOOL GradientFill(HDC handle, TRIVERTEX* vertices, ULONG vertex_count, PVOID mesh, ULONG mesh_count, ULONG mode) {
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  if (!vertices || !mesh || mode > GRADIENT_FILL_TRIANGLE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<POINT> logical;
  for (ULONG i = 0; i < vertex_count; ++i) logical.push_back(POINT{vertices[i].x, vertices[i].y});
  auto record = Record(*dc, "GradientFill", logical);
  std::vector<TRIVERTEX> device(vertices, vertices + vertex_count);
  for (ULONG i = 0; i < vertex_count; ++i) device[i].x = record.device[i].x, device[i].y = record.device[i].y;
  record.rop = mode;
  Log(*dc, std::move(record));
  if (dc->device) return dc->device->Gradient(device, mesh, mesh_count, mode, DeviceClipOf(*dc));
  return ShadeBitmap(*dc, device, mesh, mesh_count, mode);
}

}  // extern "C"
