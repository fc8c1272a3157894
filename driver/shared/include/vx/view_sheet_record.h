// Where a settings preview last showed its sheet picture: the paper view
// keeps the sheet's rectangle and the inside of its view (client pixels of
// the window it drew on) as two properties of that window, so that whoever
// looks at the window (the tests' layout check) can ask whether the whole
// sheet lies inside its view. Keeping the record draws nothing.
#pragma once

#include <cstdint>

#include <plat/winuser.h>

namespace vx {

inline constexpr WCHAR kViewSheetProperty[] = u"VxViewSheet";
inline constexpr WCHAR kViewInsideProperty[] = u"VxViewInside";

namespace view_sheet_record {

static_assert(sizeof(HANDLE) >= sizeof(std::uint64_t), "a rectangle's four 16-bit coordinates fill the value");

// The four coordinates, 16 bits each, in a property's value.
inline HANDLE Pack(const RECT& r) {
  const auto part = [](LONG v, int shift) { return std::uint64_t(std::uint16_t(std::int16_t(v))) << shift; };
  return reinterpret_cast<HANDLE>(
      static_cast<std::uintptr_t>(part(r.left, 0) | part(r.top, 16) | part(r.right, 32) | part(r.bottom, 48)));
}

inline RECT Unpack(HANDLE value) {
  const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(value));
  const auto part = [bits](int shift) { return LONG(std::int16_t(std::uint16_t(bits >> shift))); };
  return RECT{part(0), part(16), part(32), part(48)};
}

}  // namespace view_sheet_record

inline void KeepViewSheet(HWND window, const RECT& sheet, const RECT& inside) {
  if (window == nullptr) return;
  SetPropW(window, kViewSheetProperty, view_sheet_record::Pack(sheet));
  SetPropW(window, kViewInsideProperty, view_sheet_record::Pack(inside));
}

// The window shows no sheet (any more).
inline void ForgetViewSheet(HWND window) {
  if (window == nullptr) return;
  RemovePropW(window, kViewSheetProperty);
  RemovePropW(window, kViewInsideProperty);
}

// False when the window keeps no sheet.
inline bool ViewSheet(HWND window, RECT* sheet, RECT* inside) {
  const HANDLE kept_sheet = GetPropW(window, kViewSheetProperty), kept_inside = GetPropW(window, kViewInsideProperty);
  if (kept_sheet == nullptr || kept_inside == nullptr) return false;
  *sheet = view_sheet_record::Unpack(kept_sheet);
  *inside = view_sheet_record::Unpack(kept_inside);
  return true;
}

}  // namespace vx
