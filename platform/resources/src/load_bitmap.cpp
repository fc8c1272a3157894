// LoadBitmapW and the bitmap records behind the HBITMAP handles it returns.
// A handle is a number of its own, never given twice and apart from the
// drawing objects' numbers: the drawing layer keeps its copy of a bitmap
// under the handle's value, so a value given again after a free would hand a
// new bitmap the old one's pixels.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "dib.h"
#include "res_image.h"

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}
std::map<const void*, std::unique_ptr<plat::BitmapRecord>>& Bitmaps() {
  static std::map<const void*, std::unique_ptr<plat::BitmapRecord>> bitmaps;
  return bitmaps;
}

// The next handle: far above the drawing objects' numbers, which count up
// from 0x10000, and above any address of the process.
HBITMAP NextHandle() {
  static std::uintptr_t next = std::uintptr_t(1) << 48;
  next += 4;
  return reinterpret_cast<HBITMAP>(next);
}

}  // namespace

extern "C" HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HRSRC found = FindResourceW(instance, name, RT_BITMAP);
  if (!found) return nullptr;
  auto record = std::make_unique<plat::BitmapRecord>();
  const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
  if (!plat::res::DecodeDib(data, SizeofResource(instance, found), 1, *record)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  record->resourceId = IS_INTRESOURCE(name) ? static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)) : 0;
  std::lock_guard<std::mutex> hold(Lock());
  HBITMAP handle = NextHandle();
  Bitmaps().emplace(handle, std::move(record));
  return handle;
}

namespace plat {

const BitmapRecord* BitmapOf(HBITMAP bitmap) {
  std::lock_guard<std::mutex> hold(Lock());
  auto found = Bitmaps().find(bitmap);
  return found == Bitmaps().end() ? nullptr : found->second.get();
}

bool FreeBitmap(HBITMAP bitmap) {
  std::lock_guard<std::mutex> hold(Lock());
  return Bitmaps().erase(bitmap) == 1;
}

BYTE BitmapPixel(const BitmapRecord& bitmap, LONG x, LONG y) {
  if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height || bitmap.bitsPerPixel > 8) return 0;
  const BYTE* row = bitmap.bits.data() + static_cast<size_t>(y) * bitmap.stride;
  const int bpp = bitmap.bitsPerPixel;
  const int bit = x * bpp;
  return static_cast<BYTE>((row[bit / 8] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1));
}

}  // namespace plat
