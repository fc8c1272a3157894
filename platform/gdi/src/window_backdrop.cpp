// What a child window's surface shows where it never drew: the pixels of its
// parent beneath it, or where the parent never drew them either, of the
// nearest ancestor that did. On the real platform a child draws on the same
// screen pixels its parent painted, so drawing that reads the pixels it
// draws on (a mask ANDed in, then the picture XORed) reads the parent's.
#include <plat/winuser.h>

#include <algorithm>

#include "dc.h"

namespace plat::gdi {
namespace {

constexpr BYTE kNeverDrawn = 0xFF;

struct Beneath {
  std::shared_ptr<Bitmap> surface;
  POINT offset;  // the child's client origin in the ancestor's client
};

POINT ClientOrigin(HWND window) {
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return origin;
}

bool IsChildWindow(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0; }

std::vector<Beneath> AncestorsOf(HWND window) {
  std::vector<Beneath> chain;
  const POINT at = ClientOrigin(window);
  for (HWND child = window; IsChildWindow(child);) {
    HWND parent = GetParent(child);
    if (parent == nullptr) break;
    if (auto surface = ExistingWindowSurface(parent)) {
      const POINT origin = ClientOrigin(parent);
      chain.push_back(Beneath{surface, POINT{at.x - origin.x, at.y - origin.y}});
    }
    child = parent;
  }
  return chain;
}

// The colour of the first ancestor that drew at the child's pixel (x, y); white when none did.
const BYTE* DrawnBeneath(const std::vector<Beneath>& chain, LONG x, LONG y) {
  static constexpr BYTE kWhite[4] = {0xFF, 0xFF, 0xFF, kNeverDrawn};
  for (const Beneath& b : chain) {
    const LONG px = x + b.offset.x, py = y + b.offset.y;
    const BitmapRecord& rec = b.surface->rec;
    if (px < 0 || py < 0 || px >= rec.width || py >= rec.height) continue;
    const BYTE* p = rec.bits.data() + static_cast<size_t>(py) * rec.stride + static_cast<size_t>(px) * 4;
    if (p[3] != kNeverDrawn) return p;
  }
  return kWhite;
}

}  // namespace

void ShowParentBeneath(HWND window, Bitmap& surface) {
  if (!IsChildWindow(window)) return;
  const std::vector<Beneath> chain = AncestorsOf(window);
  BitmapRecord& rec = surface.rec;
  for (LONG y = 0; y < rec.height; ++y) {
    BYTE* row = rec.bits.data() + static_cast<size_t>(y) * rec.stride;
    for (LONG x = 0; x < rec.width; ++x) {
      BYTE* p = row + static_cast<size_t>(x) * 4;
      if (p[3] != kNeverDrawn) continue;
      std::copy_n(DrawnBeneath(chain, x, y), 3, p);  // still never drawn: the fourth byte stays
    }
  }
}

}  // namespace plat::gdi
