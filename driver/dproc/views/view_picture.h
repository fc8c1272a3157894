// One bitmap of VORMEX_R loaded by resource id for the paper and quality
// views, drawn in its own size and deleted when the object goes.
#pragma once

#include <plat/wingdi.h>

namespace vx::dproc {

class ViewPicture {
 public:
  // Id 0 loads nothing.
  explicit ViewPicture(WORD id);
  ~ViewPicture();
  ViewPicture(const ViewPicture&) = delete;
  ViewPicture& operator=(const ViewPicture&) = delete;

  bool Loaded() const { return bitmap_ != nullptr; }
  LONG Width() const { return size_.cx; }
  LONG Height() const { return size_.cy; }
  // BitBlt of the whole picture to (x, y) of `dc` with `rop`.
  void Draw(HDC dc, LONG x, LONG y, DWORD rop) const { Draw(dc, x, y, rop, size_.cx, size_.cy); }
  // Its top-left `width` x `height` pixels only.
  void Draw(HDC dc, LONG x, LONG y, DWORD rop, LONG width, LONG height) const;
  // The smallest rectangle of the picture's own pixels that holds every pixel
  // that is not white: what the picture darkens when drawn with SRCAND (a
  // mask's shape). Empty when there is none or it cannot be read.
  RECT InkBounds() const;

 private:
  HBITMAP bitmap_ = nullptr;
  SIZE size_{};
};

// A picture and its mask at one place: the mask with SRCAND, then the picture
// with SRCINVERT.
struct PicturePair {
  PicturePair(WORD image_id, WORD mask_id) : image(image_id), mask(mask_id) {}
  bool Loaded() const { return image.Loaded() && mask.Loaded(); }
  void Draw(HDC dc, LONG x, LONG y) const {
    mask.Draw(dc, x, y, SRCAND);
    image.Draw(dc, x, y, SRCINVERT);
  }
  ViewPicture image;
  ViewPicture mask;
};

bool IsEmptyRect(const RECT& r);
// The smallest rectangle holding both; an empty one adds nothing.
RECT JoinRects(const RECT& a, const RECT& b);
// What both hold; empty when they do not meet.
RECT CommonRect(const RECT& a, const RECT& b);
// `r` moved by `by`; an empty one stays empty.
RECT MovedRect(const RECT& r, POINT by);

// The pair of picture `image` and its mask `image + 1`, drawn with its
// top-left corner where `place`(width, height) of the picture puts it;
// nothing when either cannot be loaded. Where its shape (its mask's ink)
// went on `dc`; empty when nothing was drawn.
template <typename Place>
RECT DrawMaskedPair(HDC dc, WORD image, Place&& place) {
  const PicturePair pair(image, WORD(image + 1));
  if (!pair.Loaded()) return RECT{};
  const POINT at = place(pair.image.Width(), pair.image.Height());
  pair.Draw(dc, at.x, at.y);
  return MovedRect(pair.mask.InkBounds(), at);
}

}  // namespace vx::dproc
