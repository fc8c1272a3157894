// The pictures of the views; see view_picture.h.
#include "view_picture.h"

#include <algorithm>
#include <cstdint>

#include <plat/resources.h>

#include <dproc/module_state.h>

namespace vx::dproc {

// Loads a bitmap resource, blits it through a short-lived memory DC and finds the area of its
// non-white pixels. Drawing and measuring both do nothing without a bitmap, so a failed load needs
// no check by the caller. The rectangle helpers treat right and bottom as exclusive and count
// zero-sized or inverted rectangles as empty, which lets InkBounds grow its result from an
// all-zero rectangle.
ViewPicture::ViewPicture(WORD id) {
  if (id == 0) return;
  bitmap_ = LoadBitmapW(Module().hImageResources, MAKEINTRESOURCEW(id));
  BITMAP info{};
  if (bitmap_ != nullptr && GetObjectW(bitmap_, sizeof info, &info) != 0) size_ = SIZE{info.bmWidth, info.bmHeight};
}

ViewPicture::~ViewPicture() {
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

void ViewPicture::Draw(HDC dc, LONG x, LONG y, DWORD rop, LONG width, LONG height) const {
  if (bitmap_ == nullptr || dc == nullptr) return;
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) return;
  HGDIOBJ old = SelectObject(memory, bitmap_);
  BitBlt(dc, x, y, width, height, memory, 0, 0, rop);
  // Deselecting `bitmap_` first leaves it free to be selected by the next Draw and deleted by the
  // destructor.
  SelectObject(memory, old);
  DeleteDC(memory);
}

RECT ViewPicture::InkBounds() const {
  RECT ink{};
  if (bitmap_ == nullptr || size_.cx <= 0 || size_.cy <= 0) return ink;
  // The picture copied onto 32-bit pixels, top row first, to be read.
  HDC memory = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size_.cx;
  // The negative height makes row 0 the first in `bits`; 32-bit rows have no padding, so y * cx +
  // x finds a pixel.
  info.bmiHeader.biHeight = -size_.cy;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP copy = memory != nullptr ? CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  if (copy != nullptr && bits != nullptr) {
    HGDIOBJ old = SelectObject(memory, copy);
    Draw(memory, 0, 0, SRCCOPY);
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // Non-white pixels at (2, 3) and (5, 4) give {2, 3, 6, 5}. The mask drops the unused high
    // byte.
    for (LONG y = 0; y < size_.cy; ++y)
      for (LONG x = 0; x < size_.cx; ++x)
        if ((pixels[y * size_.cx + x] & 0xFFFFFF) != 0xFFFFFF) ink = JoinRects(ink, RECT{x, y, x + 1, y + 1});
    SelectObject(memory, old);
  }
  if (copy != nullptr) DeleteObject(copy);
  if (memory != nullptr) DeleteDC(memory);
  return ink;
}

bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT JoinRects(const RECT& a, const RECT& b) {
  if (IsEmptyRect(a)) return b;
  if (IsEmptyRect(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

RECT CommonRect(const RECT& a, const RECT& b) {
  // {0, 0, 10, 10} and {20, 0, 30, 10} give the inverted {20, 0, 10, 10}, returned as all zeros.
  const RECT common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
  return IsEmptyRect(common) ? RECT{} : common;
}

RECT MovedRect(const RECT& r, POINT by) {
  if (IsEmptyRect(r)) return RECT{};
  return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

}  // namespace vx::dproc
