// The drawing objects behind HGDIOBJ handles and the area's handle table.
// Handle values are never reused, so a deleted handle stays invalid for good.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <plat/gdi_device.h>
#include <plat/gdi_test.h>

namespace plat::gdi {

struct Object {
  virtual ~Object() = default;
  DWORD type = 0;      // OBJ_*
  bool stock = false;  // stock objects and system-colour brushes: never deleted
};

struct Pen : Object {
  LOGPEN log{};
};

struct Bitmap;

struct Brush : Object {
  LOGBRUSH log{};
  std::shared_ptr<Bitmap> pattern;  // BS_PATTERN: a copy of the bitmap
};

struct Palette : Object {
  std::vector<PALETTEENTRY> entries;
};

// A region: a union of disjoint rectangles.
struct Region : Object {
  std::vector<RECT> rects;
};

struct Font : Object {
  LOGFONTW log{};
};

// A bitmap: the resource area's record (rows `stride` bytes, DWORD-aligned)
// plus how the rows lie in memory. DIB sections made bottom-up keep their
// rows bottom-up, as their callers write them.
struct Bitmap : Object {
  BitmapRecord rec;
  bool bottomUp = false;
  bool dibSection = false;
  bool mono = false;            // a monochrome device bitmap: 0 black, 1 white
  bool fromResource = false;    // adopted from LoadBitmapW
};

// Attributes that SaveDC/RestoreDC keep.
struct DcState {
  HGDIOBJ pen = nullptr, brush = nullptr, font = nullptr, bitmap = nullptr, palette = nullptr;
  COLORREF text = 0, bk = 0xFFFFFF;
  int bkMode = OPAQUE, rop2 = R2_COPYPEN, stretchMode = BLACKONWHITE, polyFillMode = ALTERNATE;
  UINT textAlign = 0;
  int mapMode = MM_TEXT;
  POINT winOrg{0, 0}, vpOrg{0, 0};
  SIZE winExt{1, 1}, vpExt{1, 1};
  std::optional<std::vector<RECT>> clip;  // device coordinates; none: the whole surface
  POINT current{0, 0};
};

struct Dc : Object {
  DcState s;
  std::vector<DcState> saved;
  std::vector<DrawRecord> log;
  HWND window = nullptr;            // window DCs
  std::shared_ptr<Bitmap> surface;  // window DC: the window's surface
  bool screen = false;
  std::shared_ptr<DeviceOutput> device;  // device DCs: where the drawing goes
};

HGDIOBJ AddObject(std::shared_ptr<Object> object);
// The live object of a handle, or null (ERROR_INVALID_HANDLE). An HBITMAP made by
// LoadBitmapW is adopted on first sight.
std::shared_ptr<Object> FindObject(HGDIOBJ handle);
template <class T>
std::shared_ptr<T> Find(HGDIOBJ handle, DWORD type) {
  auto object = FindObject(handle);
  if (!object || object->type != type) return nullptr;
  return std::static_pointer_cast<T>(object);
}
std::shared_ptr<Dc> FindDc(HDC dc);  // OBJ_DC and OBJ_MEMDC
bool RemoveObject(HGDIOBJ handle);
// Whether a live DC has `handle` selected, now or in a saved state.
bool IsSelected(HGDIOBJ handle);
void ForEachDc(const std::function<void(Dc&)>& visit);

// Stock objects made on first use.
HGDIOBJ Stock(int id);
HBITMAP StockBitmap();  // the 1x1 monochrome bitmap of a new memory DC

// The bitmap a DC draws on: the selected bitmap of a memory DC or a window's
// surface; null for a screen DC.
std::shared_ptr<Bitmap> SurfaceOf(Dc& dc);

}  // namespace plat::gdi
