// Where a settings preview last showed its sheet picture: the paper view
// keeps the sheet's rectangle and the inside of its view (client pixels of
// the window it drew on) as two properties of that window, so that whoever
// looks at the window (the tests' layout check) can ask whether the whole
// sheet lies inside its view; and beside them where the ink of the marks it
// drew on the sheet went and where its copies badge is, to ask whether every
// mark lies on the sheet and the badge clear of the sheet. Keeping the
// record draws nothing.
#pragma once

#include <cstdint>
#include <initializer_list>

#include <plat/winuser.h>

namespace vx {

inline constexpr WCHAR kViewSheetProperty[] = u"VxViewSheet";
inline constexpr WCHAR kViewInsideProperty[] = u"VxViewInside";
inline constexpr WCHAR kViewMarksProperty[] = u"VxViewMarks";
inline constexpr WCHAR kViewBadgeProperty[] = u"VxViewBadge";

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

// The marks' ink and the badge beside the sheet; an empty rectangle for
// none (no marks drawn, no badge).
inline void KeepViewMarks(HWND window, const RECT& marks, const RECT& badge) {
  if (window == nullptr) return;
  SetPropW(window, kViewMarksProperty, view_sheet_record::Pack(marks));
  SetPropW(window, kViewBadgeProperty, view_sheet_record::Pack(badge));
}

// The window shows no sheet (any more).
inline void ForgetViewSheet(HWND window) {
  if (window == nullptr) return;
  for (const WCHAR* name : {kViewSheetProperty, kViewInsideProperty, kViewMarksProperty, kViewBadgeProperty})
    RemovePropW(window, name);
}

// False when the window keeps no sheet.
inline bool ViewSheet(HWND window, RECT* sheet, RECT* inside) {
  const HANDLE kept_sheet = GetPropW(window, kViewSheetProperty), kept_inside = GetPropW(window, kViewInsideProperty);
  if (kept_sheet == nullptr || kept_inside == nullptr) return false;
  *sheet = view_sheet_record::Unpack(kept_sheet);
  *inside = view_sheet_record::Unpack(kept_inside);
  return true;
}

// Empty rectangles where the window keeps none.
inline void ViewMarks(HWND window, RECT* marks, RECT* badge) {
  const HANDLE kept_marks = GetPropW(window, kViewMarksProperty), kept_badge = GetPropW(window, kViewBadgeProperty);
  *marks = kept_marks != nullptr ? view_sheet_record::Unpack(kept_marks) : RECT{};
  *badge = kept_badge != nullptr ? view_sheet_record::Unpack(kept_badge) : RECT{};
}

}  // namespace vx
