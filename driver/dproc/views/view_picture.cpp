// The pictures of the views; see view_picture.h.
#include "view_picture.h"

#include <plat/resources.h>

#include <dproc/module_state.h>

namespace vx::dproc {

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
  SelectObject(memory, old);
  DeleteDC(memory);
}

}  // namespace vx::dproc
