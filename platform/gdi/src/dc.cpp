// Device contexts: creation, attributes, SaveDC/RestoreDC, SelectObject and
// the device's capabilities.
#include <atomic>

#include "bitmaps.h"
#include "dc.h"
#include "regions.h"

#include <plat/printdc.h>

namespace plat::gdi {
namespace {

// Creates DCs and manages their attributes. NewDc gives each one the same stock objects, and the
// creating function then adds a device, a window surface or the screen flag. Attributes, selected
// handles and the clip sit in one state value, which SaveDC and RestoreDC copy as a whole;
// surface, device and log lie outside it and are not restored. The screen depth is shared by the
// whole process and read at each GetDeviceCaps call, so a change also reaches existing DCs.
std::atomic<int> screen_depth{32};
constexpr int kScreenWidth = 1280, kScreenHeight = 1024, kDpi = 96;

std::shared_ptr<Dc> NewDc(DWORD type) {
  auto dc = std::make_shared<Dc>();
  dc->type = type;
  // Filled slots mean that the first SelectObject of each kind has a previous handle to return.
  dc->s.pen = Stock(BLACK_PEN);
  dc->s.brush = Stock(WHITE_BRUSH);
  dc->s.font = Stock(SYSTEM_FONT);
  dc->s.palette = Stock(DEFAULT_PALETTE);
  if (type == OBJ_MEMDC) dc->s.bitmap = StockBitmap();
  return dc;
}

}  // namespace

// A surface attached to the DC comes first. A memory DC looks up its bitmap at each call, because
// SelectObject and RestoreDC can change the handle. Screen and device DCs have no surface and give
// null, which callers must check.
std::shared_ptr<Bitmap> SurfaceOf(Dc& dc) {
  if (dc.surface) return dc.surface;
  if (dc.type == OBJ_MEMDC) return Find<Bitmap>(dc.s.bitmap, OBJ_BITMAP);
  return nullptr;
}

RECT DeviceBounds(Dc& dc) {
  // The device is asked first because a device DC has no surface and would otherwise get the
  // screen's size.
  if (dc.device) {
    const SIZE page = dc.device->Page();
    return RECT{0, 0, page.cx, page.cy};
  }
  if (auto surface = SurfaceOf(dc)) return RECT{0, 0, surface->rec.width, surface->rec.height};
  return RECT{0, 0, kScreenWidth, kScreenHeight};
}

}  // namespace plat::gdi

namespace plat {

void SetScreenDepth(int bits_per_pixel) { gdi::screen_depth = bits_per_pixel; }

HDC CreateDeviceDC(std::shared_ptr<DeviceOutput> output) {
  if (!output) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto dc = gdi::NewDc(OBJ_DC);
  dc->device = std::move(output);
  return static_cast<HDC>(gdi::AddObject(dc));
}

HDC CreateWindowDC(HWND window, int width, int height) {
  // Zero sizes are accepted; negative ones are refused before any surface is made or replaced.
  if (width < 0 || height < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto dc = gdi::NewDc(OBJ_DC);
  dc->window = window;
  // DCs made for the same window at the same size share one surface, so earlier drawing is still
  // there.
  dc->surface = gdi::WindowSurface(window, width, height);
  return static_cast<HDC>(gdi::AddObject(dc));
}

}  // namespace plat

using namespace plat::gdi;

namespace {

// Puts `value` in an attribute of a DC and returns the one it replaces, or
// `fail` for a bad DC.
template <class T>
T SwapAttribute(HDC handle, T DcState::*field, T value, T fail) {
  auto dc = FindDc(handle);
  if (!dc) return fail;
  // After the swap, value holds the old attribute, which is what the caller gets back.
  std::swap(dc->s.*field, value);
  return value;
}
template <class T>
T ReadAttribute(HDC handle, T DcState::*field, T fail) {
  auto dc = FindDc(handle);
  return dc ? dc->s.*field : fail;
}

}  // namespace

extern "C" {

HDC CreateCompatibleDC(HDC other) {
  // The other DC is only checked for validity. Nothing is copied from it, and the new DC starts
  // with the stock bitmap and default state.
  if (other && !FindDc(other)) return nullptr;
  return static_cast<HDC>(AddObject(NewDc(OBJ_MEMDC)));
}

HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const DEVMODEW* mode) {
  // The driver name decides, and the device name counts only when driver is null. The match with
  // DISPLAY is exact, so a call with both null goes to the printer path.
  const std::u16string name = driver ? driver : (device ? device : u"");
  if (name != u"DISPLAY") return plat::CreatePrinterDC(device, mode);  // the graphics host's printer DCs
  auto dc = NewDc(OBJ_DC);
  dc->screen = true;
  return static_cast<HDC>(AddObject(dc));
}

BOOL DeleteDC(HDC handle) {
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  // The device is closed while the DC is still registered. A failed Close becomes the return
  // value, but the handle is removed all the same.
  const BOOL closed = dc->device ? dc->device->Close() : TRUE;
  KeepLogOfDeleted(*dc);
  RemoveObject(handle);
  return closed;
}

int SaveDC(HDC handle) {
  auto dc = FindDc(handle);
  if (!dc) return 0;
  dc->saved.push_back(dc->s);
  // The new depth doubles as the 1-based level that RestoreDC accepts.
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int saved) {
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  const int depth = static_cast<int>(dc->saved.size());
  // Negative values count back from the latest save: with three saved, -1 gives level 3 and -2
  // gives level 2. Zero stays 0 and is refused below.
  const int level = saved < 0 ? depth + saved + 1 : saved;
  if (level < 1 || level > depth) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Copy the state before the resize destroys it. Restoring level 2 of 3 drops levels 2 and 3 and
  // leaves one saved.
  dc->s = dc->saved[static_cast<size_t>(level - 1)];
  dc->saved.resize(static_cast<size_t>(level - 1));
  return TRUE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object_handle) {
  auto dc = FindDc(handle);
  auto object = FindObject(object_handle);
  if (!dc || !object) return nullptr;
  auto swap = [&](HGDIOBJ& slot) {
    HGDIOBJ old = slot;
    slot = object_handle;
    return old;
  };
  switch (object->type) {
    case OBJ_PEN: return swap(dc->s.pen);
    case OBJ_BRUSH: return swap(dc->s.brush);
    case OBJ_FONT: return swap(dc->s.font);
    case OBJ_BITMAP: {
      if (dc->type != OBJ_MEMDC) return nullptr;
      // Selecting the current bitmap again succeeds and returns that same handle as the previous
      // one.
      if (dc->s.bitmap == object_handle) return object_handle;
      bool elsewhere = false;
      ForEachDc([&](Dc& other) { elsewhere |= &other != dc.get() && other.s.bitmap == object_handle; });
      if (elsewhere) {
        SetLastError(ERROR_INVALID_PARAMETER);  // a bitmap is selected into one DC at a time
        return nullptr;
      }
      return swap(dc->s.bitmap);
    }
    case OBJ_REGION: {
      // A region is copied into the clip, not held in a slot, so the result is the region kind
      // cast to a handle, not a former object.
      const int kind = SelectClipRgn(handle, static_cast<HRGN>(object_handle));
      return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(kind));
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

int GetDeviceCaps(HDC handle, int index) {
  auto dc = FindDc(handle);
  if (!dc) return 0;
  // A device DC answers every index itself; the values below describe the screen.
  if (dc->device) return dc->device->Caps(index);
  const int depth = screen_depth;
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // Millimetres from pixels at 25.4 mm per inch, scaled by ten to stay in integers: 1280 * 254 /
    // 960 gives 338.
    case HORZSIZE: return kScreenWidth * 254 / (kDpi * 10);
    case VERTSIZE: return kScreenHeight * 254 / (kDpi * 10);
    case HORZRES: return kScreenWidth;
    case VERTRES: return kScreenHeight;
    case BITSPIXEL: return depth;
    case PLANES: return 1;
    case NUMCOLORS: return depth <= 8 ? (1 << depth) : -1;
    case NUMBRUSHES: case NUMPENS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | RC_STRETCHDIB;
    case ASPECTX: case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX: case LOGPIXELSY: return kDpi;
    case SIZEPALETTE: return depth <= 8 ? 256 : 0;
    case COLORRES: return depth <= 8 ? 18 : 24;
    default: return 0;
  }
}

COLORREF SetTextColor(HDC dc, COLORREF colour) { return SwapAttribute(dc, &DcState::text, colour, CLR_INVALID); }
COLORREF GetTextColor(HDC dc) { return ReadAttribute(dc, &DcState::text, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF colour) { return SwapAttribute(dc, &DcState::bk, colour, CLR_INVALID); }
COLORREF GetBkColor(HDC dc) { return ReadAttribute(dc, &DcState::bk, CLR_INVALID); }

namespace {

// Sets an int attribute of a DC within [low, high]; 0 for a bad DC or value.
int SetMode(HDC handle, int DcState::*field, int value, int low, int high) {
  auto dc = FindDc(handle);
  if (!dc) return 0;
  // A refused value leaves the attribute as it was. The ranges passed in start at 1, so 0 cannot
  // be mistaken for a previous mode.
  if (value < low || value > high) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::swap(dc->s.*field, value);
  return value;
}

}  // namespace

int SetBkMode(HDC dc, int mode) { return SetMode(dc, &DcState::bkMode, mode, TRANSPARENT, OPAQUE); }
int GetBkMode(HDC dc) { return ReadAttribute(dc, &DcState::bkMode, 0); }
int SetROP2(HDC dc, int mode) { return SetMode(dc, &DcState::rop2, mode, R2_BLACK, R2_WHITE); }
int GetROP2(HDC dc) { return ReadAttribute(dc, &DcState::rop2, 0); }
int SetStretchBltMode(HDC dc, int mode) { return SetMode(dc, &DcState::stretchMode, mode, BLACKONWHITE, HALFTONE); }
int GetStretchBltMode(HDC dc) { return ReadAttribute(dc, &DcState::stretchMode, 0); }
int SetPolyFillMode(HDC dc, int mode) { return SetMode(dc, &DcState::polyFillMode, mode, ALTERNATE, WINDING); }
int GetPolyFillMode(HDC dc) { return ReadAttribute(dc, &DcState::polyFillMode, 0); }

// Failure is GDI_ERROR because 0 is a valid alignment, TA_LEFT with TA_TOP.
UINT SetTextAlign(HDC dc, UINT align) { return SwapAttribute(dc, &DcState::textAlign, align, UINT{GDI_ERROR}); }
UINT GetTextAlign(HDC dc) { return ReadAttribute(dc, &DcState::textAlign, UINT{GDI_ERROR}); }

BOOL GetCurrentPositionEx(HDC handle, LPPOINT point) {
  auto dc = FindDc(handle);
  if (!dc || !point) return FALSE;
  *point = dc->s.current;
  return TRUE;
}

}  // extern "C"
