// TabbedTextOutW and GetTabbedTextExtentW: one line of text whose tabs move
// the pen to the caller's stops (tab_stops.h).
#include <algorithm>

#include "dc.h"
#include "fonts.h"
#include "text_paint.h"

namespace plat::gdi {
bool MeasureFails(const RealFont& font);
}  // namespace plat::gdi

using namespace plat::gdi;

namespace {

// The DC and its font for a text of `count` characters; false (with
// ERROR_INVALID_PARAMETER for a bad DC or text) when there are none.
bool Prepare(HDC handle, LPCWSTR text, int count, std::shared_ptr<Dc>& dc, RealFont& font) {
  dc = FindDc(handle);
  if (!dc || count < 0 || (text == nullptr && count > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return Realise(*dc, font);
}

DWORD Extent(const RealFont& font, const TabbedLine& line, LONG start) {
  return MAKELONG(ToLogicalX(font, line.end - start), ToLogicalY(font, font.ascent + font.descent));
}

}  // namespace

extern "C" {

LONG TabbedTextOutW(HDC handle, int x, int y, LPCWSTR text, int count, int tab_count, const INT* tab_stops,
                    int tab_origin) {
  std::lock_guard text_lock(TextLock());
  std::shared_ptr<Dc> dc;
  RealFont font;
  if (!Prepare(handle, text, count, dc, font)) return 0;
  auto record = Record(*dc, "TabbedTextOutW", {POINT{x, y}});
  record.colour = dc->s.text & 0xFFFFFF;
  record.text.assign(text, static_cast<size_t>(count));
  record.face = font.face->family;
  const POINT origin = ToDevice(dc->s, POINT{tab_origin, y});
  const POINT at = record.device[0];
  Log(*dc, std::move(record));
  const TabStops tabs = TabStopsFrom(font, tab_count, tab_stops);
  const TabbedLine line = LayOutTabs(font, std::u16string_view(text, static_cast<size_t>(count)), &tabs,
                                     at.x - origin.x);
  const UINT saved_align = dc->s.textAlign;
  dc->s.textAlign = saved_align & (TA_BASELINE | TA_BOTTOM);
  PaintPieces(*dc, font, line, POINT{origin.x, at.y}, nullptr);
  dc->s.textAlign = saved_align;
  return static_cast<LONG>(Extent(font, line, at.x - origin.x));
}

DWORD GetTabbedTextExtentW(HDC handle, LPCWSTR text, int count, int tab_count, const INT* tab_stops) {
  std::lock_guard text_lock(TextLock());
  std::shared_ptr<Dc> dc;
  RealFont font;
  if (!Prepare(handle, text, count, dc, font) || MeasureFails(font)) return 0;
  const TabStops tabs = TabStopsFrom(font, tab_count, tab_stops);
  return Extent(font, LayOutTabs(font, std::u16string_view(text, static_cast<size_t>(count)), &tabs), 0);
}

}  // extern "C"
