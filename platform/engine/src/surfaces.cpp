// Surfaces: device surfaces a renderer draws on itself, and bitmap surfaces
// whose pixels the engine owns; palettes made for the renderer.
#include <cstring>

#include "objects.h"

namespace plat::engine {

SurfaceImpl* SurfaceOf(HSURF surface) { return reinterpret_cast<SurfaceImpl*>(surface); }
// Works only while `so` sits at the very start of SurfaceImpl, as EngLockSurface hands out the
// address of that member.
SurfaceImpl* SurfaceOf(SURFOBJ* surface) { return reinterpret_cast<SurfaceImpl*>(surface); }

// 0 marks an unknown format, which both surface creators refuse.
ULONG BitsFor(ULONG format) {
  switch (format) {
    case BMF_1BPP: return 1;
    case BMF_4BPP: return 4;
    case BMF_8BPP: return 8;
    case BMF_16BPP: return 16;
    case BMF_24BPP: return 24;
    case BMF_32BPP: return 32;
    default: return 0;
  }
}

// Rounds the row's bits up to whole 32-bit words: 10 pixels at 24 bits are 240 bits, so 8 words or
// 32 bytes.
LONG StrideFor(ULONG format, LONG width) { return static_cast<LONG>(((width * BitsFor(format) + 31) / 32) * 4); }

namespace {
struct PaletteImpl {
  ULONG mode = 0;
  std::vector<ULONG> colours;
};
}  // namespace

}  // namespace plat::engine

using namespace plat::engine;

extern "C" {

// The handle is the object's own address, valid until EngDeleteSurface. An empty size is accepted
// here, unlike in EngCreateBitmap, as no pixels are allocated.
HSURF EngCreateDeviceSurface(DHSURF device_surface, SIZEL size, ULONG format) {
  if (!BitsFor(format) || size.cx < 0 || size.cy < 0) return nullptr;
  auto* s = new SurfaceImpl;
  s->so.dhsurf = device_surface;
  s->so.hsurf = reinterpret_cast<HSURF>(s);
  s->so.sizlBitmap = size;
  s->so.iBitmapFormat = format;
  s->so.iType = STYPE_DEVICE;
  return s->so.hsurf;
}

// A bitmap surface; `bits` null: the engine allocates rows of `stride` bytes
// (the format's DWORD-aligned width when 0). A negative stride is bottom-up.
HBITMAP EngCreateBitmap(SIZEL size, LONG stride, ULONG format, FLONG flags, PVOID bits) {
  if (!BitsFor(format) || size.cx <= 0 || size.cy <= 0) return nullptr;
  auto* s = new SurfaceImpl;
  const LONG row = stride ? (stride < 0 ? -stride : stride) : StrideFor(format, size.cx);
  s->so.hsurf = reinterpret_cast<HSURF>(s);
  s->so.sizlBitmap = size;
  s->so.iBitmapFormat = format;
  s->so.iType = STYPE_BITMAP;
  s->so.cjBits = static_cast<ULONG>(row) * static_cast<ULONG>(size.cy);
  // Pixels allocated here live in the surface and go with it; a caller's buffer is used in place,
  // so it must outlive the surface.
  if (!bits) {
    s->pixels.assign(s->so.cjBits, 0);
    bits = s->pixels.data();
  }
  s->so.pvBits = bits;
  // BMF_TOPDOWN wins over a negative stride; a stride of 0 without the flag gives a bottom-up
  // bitmap.
  const bool top_down = (flags & BMF_TOPDOWN) || stride > 0;
  s->so.fjBitmap = top_down ? BMF_TOPDOWN : 0;
  s->so.lDelta = top_down ? row : -row;
  // pvScan0 is the top row of the picture, which is last in memory when bottom-up. With 3 rows of
  // 32 bytes it is bits + 64, and an lDelta of -32 leads back to bits for the lowest row.
  s->so.pvScan0 = top_down ? bits : static_cast<BYTE*>(bits) + static_cast<size_t>(row) * (size.cy - 1);
  return reinterpret_cast<HBITMAP>(s->so.hsurf);
}

BOOL EngAssociateSurface(HSURF surface, HDEV dev, FLONG hooks) {
  auto* s = SurfaceOf(surface);
  if (!s) return FALSE;
  s->so.hdev = dev;
  s->hooks = hooks;
  return TRUE;
}

// No lock is counted: the pointer stays valid until the surface is deleted, whether or not it was
// unlocked.
SURFOBJ* EngLockSurface(HSURF surface) { return surface ? &SurfaceOf(surface)->so : nullptr; }
void EngUnlockSurface(SURFOBJ*) {}

BOOL EngDeleteSurface(HSURF surface) {
  if (!surface) return FALSE;
  delete SurfaceOf(surface);
  return TRUE;
}

// Pixel values here have at most 24 bits; the brush never takes the
// pattern brushes' 0xFFFFFFFF.
BOOL EngEraseSurface(SURFOBJ* surface, RECTL* rect, ULONG colour) {
  BrushImpl brush;
  brush.bo.iSolidColor = colour & 0xFFFFFF;
  // 0xF0 in both bytes copies the brush for foreground and background alike, so no source or mask
  // is needed.
  return EngBitBlt(surface, nullptr, nullptr, nullptr, nullptr, rect, nullptr, nullptr, &brush.bo, nullptr, 0xF0F0);
}

HPALETTE EngCreatePalette(ULONG mode, ULONG count, ULONG* colours, FLONG, FLONG, FLONG) {
  if (!(mode & (PAL_INDEXED | PAL_BITFIELDS | PAL_RGB | PAL_BGR))) return nullptr;
  auto* p = new PaletteImpl{mode, {}};
  // Colours are copied only when the mode is exactly PAL_INDEXED; other accepted modes give a
  // palette without entries.
  if (mode == PAL_INDEXED && colours) p->colours.assign(colours, colours + count);
  return reinterpret_cast<HPALETTE>(p);
}

BOOL EngDeletePalette(HPALETTE palette) {
  if (!palette) return FALSE;
  delete reinterpret_cast<PaletteImpl*>(palette);
  return TRUE;
}

// With null `colours` the answer is the full size, otherwise the number copied: for 16 entries and
// a count of 4, that is 16 or 4.
ULONG EngQueryPalette(HPALETTE palette, ULONG* mode, ULONG count, ULONG* colours) {
  if (!palette) return 0;
  auto* p = reinterpret_cast<PaletteImpl*>(palette);
  if (mode) *mode = p->mode;
  const ULONG n = std::min<ULONG>(count, static_cast<ULONG>(p->colours.size()));
  if (colours) std::memcpy(colours, p->colours.data(), n * sizeof(ULONG));
  return colours ? n : static_cast<ULONG>(p->colours.size());
}
}
