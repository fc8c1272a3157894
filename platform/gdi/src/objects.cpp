// The handle table of drawing objects, stock objects, DeleteObject,
// GetObjectW, GetObjectType, GetCurrentObject and the live-object count.
#include "objects.h"

#include <cstring>
#include <map>
#include <mutex>

#include "bitmaps.h"

namespace plat::gdi {
namespace {

// Keeps the drawing objects behind GDI handles in one process-wide map and implements the calls
// that look up, describe and delete them. Handles are numbers given out by AddObject, except for
// resource bitmaps, which FindObject enters under the handle they already have. Lookups return
// shared pointers, so an object in use outlives its removal from the map. Stock objects live in
// the same map, marked so that deletion and the live count pass over them. The table's mutex
// guards each access to the map.
struct Table {
  // Recursive because a ForEachDc visitor runs with the lock held and may look up handles on the
  // same thread.
  std::recursive_mutex mutex;
  std::map<std::uintptr_t, std::shared_ptr<Object>> objects;
  // Only ever grows, by 4 for each object: the first handle is 0x10000, the next 0x10004.
  std::uintptr_t next = 0x10000;
};

Table& TheTable() {
  static Table* table = new Table;  // lives until exit: objects may be deleted late
  return *table;
}

// The caller must hold the table lock, as this writes to the map. Storing the bitmap under its own
// handle makes later lookups find the same object, so changes made to it persist.
std::shared_ptr<Object> Adopt(Table& table, HGDIOBJ handle) {
  const BitmapRecord* record = BitmapOf(static_cast<HBITMAP>(handle));
  if (!record) return nullptr;
  auto bitmap = std::make_shared<Bitmap>();
  bitmap->type = OBJ_BITMAP;
  bitmap->rec = *record;
  bitmap->fromResource = true;
  table.objects[reinterpret_cast<std::uintptr_t>(handle)] = bitmap;
  return bitmap;
}

}  // namespace

HGDIOBJ AddObject(std::shared_ptr<Object> object) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  const std::uintptr_t value = table.next;
  table.next += 4;
  table.objects.emplace(value, std::move(object));
  return reinterpret_cast<HGDIOBJ>(value);
}

std::shared_ptr<Object> FindObject(HGDIOBJ handle) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  auto found = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
  if (found != table.objects.end()) return found->second;
  // A null handle is never offered for adoption; it goes straight to the error.
  if (handle) {
    if (auto adopted = Adopt(table, handle)) return adopted;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

std::shared_ptr<Dc> FindDc(HDC dc) {
  auto object = FindObject(dc);
  // The type test is what makes the static cast below valid. It also sets the error for a handle
  // that is live but not a DC, where FindObject reports none.
  if (!object || (object->type != OBJ_DC && object->type != OBJ_MEMDC)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return std::static_pointer_cast<Dc>(object);
}

// Drops only the table's reference; whoever still holds a shared pointer keeps the object. False
// means the handle was not in the table.
bool RemoveObject(HGDIOBJ handle) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  return table.objects.erase(reinterpret_cast<std::uintptr_t>(handle)) == 1;
}

// The visitor runs inside the walk over the map with the table locked, so it must not remove the
// DC it is given: that would invalidate the iterator.
void ForEachDc(const std::function<void(Dc&)>& visit) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  for (auto& [value, object] : table.objects) {
    if (object->type == OBJ_DC || object->type == OBJ_MEMDC) visit(static_cast<Dc&>(*object));
  }
}

// Saved states count as well, because RestoreDC can bring their handles back. A null handle
// matches any state with an unset slot, so callers should pass a live one.
bool IsSelected(HGDIOBJ handle) {
  bool selected = false;
  auto holds = [&](const DcState& s) {
    return s.pen == handle || s.brush == handle || s.font == handle || s.bitmap == handle || s.palette == handle;
  };
  ForEachDc([&](Dc& dc) {
    if (holds(dc.s)) selected = true;
    for (const DcState& s : dc.saved) {
      if (holds(s)) selected = true;
    }
  });
  return selected;
}

namespace {

HGDIOBJ MakeStock(int id) {
  auto brush = [](COLORREF colour, UINT style) {
    auto b = std::make_shared<Brush>();
    b->type = OBJ_BRUSH;
    b->log = LOGBRUSH{style, colour, 0};
    return std::shared_ptr<Object>(b);
  };
  auto pen = [](COLORREF colour, UINT style) {
    auto p = std::make_shared<Pen>();
    p->type = OBJ_PEN;
    p->log = LOGPEN{style, POINT{1, 0}, colour};
    return std::shared_ptr<Object>(p);
  };
  auto font = [](const char16_t* face, bool fixed, LONG height = -12, LONG weight = FW_NORMAL) {
    auto f = std::make_shared<Font>();
    f->type = OBJ_FONT;
    f->log.lfHeight = height;
    f->log.lfWeight = weight;
    f->log.lfPitchAndFamily = fixed ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_SWISS;
    // Copies at most 31 characters; the zero-initialised name then still ends in a null.
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) f->log.lfFaceName[i] = face[i];
    return std::shared_ptr<Object>(f);
  };
  std::shared_ptr<Object> object;
  switch (id) {
    case WHITE_BRUSH: object = brush(RGB(255, 255, 255), BS_SOLID); break;
    case LTGRAY_BRUSH: object = brush(RGB(192, 192, 192), BS_SOLID); break;
    case GRAY_BRUSH: object = brush(RGB(128, 128, 128), BS_SOLID); break;
    case DKGRAY_BRUSH: object = brush(RGB(64, 64, 64), BS_SOLID); break;
    case BLACK_BRUSH: object = brush(RGB(0, 0, 0), BS_SOLID); break;
    case NULL_BRUSH: object = brush(0, BS_NULL); break;
    case DC_BRUSH: object = brush(RGB(255, 255, 255), BS_SOLID); break;
    case WHITE_PEN: object = pen(RGB(255, 255, 255), PS_SOLID); break;
    // The two pens look alike but get separate objects, since Stock caches by id.
    case BLACK_PEN: case DC_PEN: object = pen(RGB(0, 0, 0), PS_SOLID); break;
    case NULL_PEN: object = pen(0, PS_NULL); break;
    case OEM_FIXED_FONT: case ANSI_FIXED_FONT: case SYSTEM_FIXED_FONT: object = font(u"Courier New", true); break;
    case ANSI_VAR_FONT: object = font(u"MS Sans Serif", false); break;
    // A positive height is that of the character cell, while the negative heights used for the
    // other fonts give the em size.
    case SYSTEM_FONT: case DEVICE_DEFAULT_FONT: object = font(u"System", false, 16, FW_BOLD); break;
    // The height comes from 8 * 96 / 72 = 10.67, rounded to 11.
    case DEFAULT_GUI_FONT: object = font(u"MS Shell Dlg", false, -11); break;  // 8 points at 96 dpi
    case DEFAULT_PALETTE: {
      auto p = std::make_shared<Palette>();
      p->type = OBJ_PAL;
      for (int i = 0; i < 20; ++i) {
        // The twenty static colours: the sixteen VGA colours and four more.
        static const COLORREF kColours[20] = {
            RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0), RGB(0, 0, 128),
            RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
            RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0),
            RGB(255, 255, 0), RGB(0, 0, 255), RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
        p->entries.push_back(PALETTEENTRY{GetRValue(kColours[i]), GetGValue(kColours[i]), GetBValue(kColours[i]), 0});
      }
      object = p;
      break;
    }
    // An id within range but without a case gives null, which Stock does not remember as made, so
    // each request tries again.
    default: return nullptr;
  }
  // Marked before it enters the table, so no other thread can find it there as an ordinary object
  // and delete it.
  object->stock = true;
  return AddObject(object);
}

}  // namespace

HGDIOBJ Stock(int id) {
  static std::mutex mutex;
  // Indexed directly by stock id, with DC_PEN as the highest; the range check below must precede
  // any access.
  static HGDIOBJ made[DC_PEN + 1] = {};
  if (id < 0 || id > DC_PEN) return nullptr;
  // Held while the object is made, so two threads asking for the same id get one handle. The table
  // lock is taken inside this one, and that order must be kept.
  std::lock_guard lock(mutex);
  if (!made[id]) made[id] = MakeStock(id);
  return made[id];
}

HBITMAP StockBitmap() {
  static HBITMAP bitmap = [] {
    auto b = MakeMonoBitmap(1, 1);
    b->stock = true;
    return static_cast<HBITMAP>(AddObject(b));
  }();
  return bitmap;
}

}  // namespace plat::gdi

namespace plat {

// DCs and adopted resource bitmaps are included, and so is anything removed from use but not from
// the table.
size_t LiveGdiObjects() {
  auto& table = gdi::TheTable();
  std::lock_guard lock(table.mutex);
  size_t count = 0;
  for (auto& [value, object] : table.objects) {
    if (!object->stock) ++count;
  }
  return count;
}

}  // namespace plat

using namespace plat::gdi;

extern "C" {

HGDIOBJ GetStockObject(int id) { return Stock(id); }

BOOL DeleteObject(HGDIOBJ handle) {
  auto object = FindObject(handle);
  // DCs are refused here although they share the table.
  if (!object || object->type == OBJ_DC || object->type == OBJ_MEMDC) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (object->stock) return TRUE;  // stock objects stay, as on the platform
  // Tested before removal: a DC stores bare handles, so deleting a selected object would leave it
  // with one that no longer resolves.
  if (IsSelected(handle)) {
    // An object still selected into a DC is not deleted: the caller has a leak.
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  RemoveObject(handle);
  // The local shared pointer keeps the object readable after its removal. An adopted bitmap must
  // also be released on the resource side, or a later lookup of the handle could adopt it again.
  if (object->type == OBJ_BITMAP && static_cast<Bitmap&>(*object).fromResource) {
    plat::FreeBitmap(static_cast<HBITMAP>(handle));
  }
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle) {
  auto object = FindObject(handle);
  return object ? object->type : 0;
}

int GetObjectW(HGDIOBJ handle, int size, LPVOID buffer) {
  auto object = FindObject(handle);
  if (!object) return 0;
  // Without a buffer this returns the full size. A short buffer gets a truncated copy and the
  // number of bytes written, so 4 bytes of a LOGBRUSH hold just its style; a size of 0 or less
  // writes nothing.
  auto give = [&](const void* data, int length) {
    if (!buffer) return length;
    if (size < length) length = size;
    if (length <= 0) return 0;
    std::memcpy(buffer, data, static_cast<size_t>(length));
    return length;
  };
  switch (object->type) {
    case OBJ_PEN: return give(&static_cast<Pen&>(*object).log, sizeof(LOGPEN));
    case OBJ_BRUSH: return give(&static_cast<Brush&>(*object).log, sizeof(LOGBRUSH));
    case OBJ_FONT: return give(&static_cast<Font&>(*object).log, sizeof(LOGFONTW));
    case OBJ_PAL: {
      // A palette reports its entry count as a WORD, not the entries: the default palette gives
      // 20, in 2 bytes.
      WORD count = static_cast<WORD>(static_cast<Palette&>(*object).entries.size());
      return give(&count, sizeof count);
    }
    case OBJ_BITMAP: {
      auto& bitmap = static_cast<Bitmap&>(*object);
      DIBSECTION ds = DescribeBitmap(bitmap);
      // A DIB section gives the full DIBSECTION only if it fits or the size is being asked for.
      // With a smaller buffer the caller gets the BITMAP part, as for other bitmaps.
      if (bitmap.dibSection && (!buffer || size >= static_cast<int>(sizeof(DIBSECTION)))) {
        return give(&ds, sizeof ds);
      }
      return give(&ds.dsBm, sizeof(BITMAP));
    }
    default: SetLastError(ERROR_INVALID_HANDLE); return 0;
  }
}

// Returns the handle stored in the DC's current state without looking it up, so saved states play
// no part and an unset slot comes back as null.
HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
  auto dc = FindDc(handle);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return dc->s.pen;
    case OBJ_BRUSH: return dc->s.brush;
    case OBJ_FONT: return dc->s.font;
    case OBJ_BITMAP: return dc->s.bitmap;
    case OBJ_PAL: return dc->s.palette;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

}  // extern "C"
