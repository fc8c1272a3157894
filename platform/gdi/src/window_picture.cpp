// A window's picture: its own surface with the surfaces of its visible
// descendants composed at their places, bottom of the z-order first (a
// parent's first child is the top of its z-order), then the visible
// top-level windows it or a descendant owns (an open drop-down list, a shown
// tooltip). A descendant's pixel that was never drawn lets what lies beneath
// show, so a group box, which draws only its frame and caption, leaves the
// controls inside it visible. Each window is cut to its parent's client area.
#include <algorithm>

#include <plat/gdi_test.h>
#include <plat/ui_driver.h>
#include <plat/window_picture.h>
#include <plat/winuser.h>

#include "bitmaps.h"
#include "dc.h"

namespace plat::gdi {
namespace {

constexpr BYTE kNeverDrawn = 0xFF;

POINT ClientOriginOf(HWND window) {
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return origin;
}

bool OwnVisibleBit(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// Copies the drawn pixels of `window`'s surface onto `picture`, the window's
// client origin at `at`, inside `clip` (with `self`; the picture's own
// window is already there), then its visible children.
void Compose(Bitmap& picture, HWND window, POINT at, RECT clip, bool self) {
  if (auto surface = self ? ExistingWindowSurface(window) : nullptr) {
    const LONG top = std::max(clip.top, at.y), bottom = std::min(clip.bottom, at.y + surface->rec.height);
    const LONG left = std::max(clip.left, at.x), right = std::min(clip.right, at.x + surface->rec.width);
    for (LONG y = top; y < bottom; ++y) {
      const BYTE* row = surface->rec.bits.data() + static_cast<size_t>(y - at.y) * surface->rec.stride;
      for (LONG x = left; x < right; ++x) {
        const BYTE* p = row + static_cast<size_t>(x - at.x) * 4;
        if (p[3] != kNeverDrawn) SetPixelColour(picture, x, y, RGB(p[2], p[1], p[0]));
      }
    }
  }
  RECT whole{};  // the window with its own bars, which its surface holds
  GetWindowRect(window, &whole);
  const RECT inside{std::max(clip.left, at.x), std::max(clip.top, at.y),
                    std::min(clip.right, at.x + (whole.right - whole.left)),
                    std::min(clip.bottom, at.y + (whole.bottom - whole.top))};
  std::vector<HWND> children;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  const POINT origin = ClientOriginOf(window);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (!OwnVisibleBit(*it)) continue;
    const POINT child = ClientOriginOf(*it);
    Compose(picture, *it, POINT{at.x + child.x - origin.x, at.y + child.y - origin.y}, inside, true);
  }
}

bool OwnedByTree(HWND owner, HWND root) { return owner && (owner == root || IsChild(root, owner)); }

// Visible top-level windows that `root` or a descendant owns, bottom first.
std::vector<HWND> OwnedPopups(HWND root) {
  std::vector<HWND> popups;
  for (HWND top = FindWindowExW(nullptr, nullptr, nullptr, nullptr); top;
       top = FindWindowExW(nullptr, top, nullptr, nullptr)) {
    if (top != root && IsWindowVisible(top) && OwnedByTree(GetWindow(top, GW_OWNER), root)) popups.push_back(top);
  }
  std::reverse(popups.begin(), popups.end());
  return popups;
}

}  // namespace
}  // namespace plat::gdi

namespace plat {

bool WriteWindowPng(HWND window, const std::filesystem::path& file) {
  const std::vector<HWND> popups = gdi::OwnedPopups(window);
  ui::Paint(window, false);
  for (HWND popup : popups) ui::Paint(popup, false);
  auto surface = gdi::ExistingWindowSurface(window);
  if (!surface) return false;
  auto picture = gdi::MakeBitmap(surface->rec.width, surface->rec.height, 32, {}, false);
  picture->rec.bits = surface->rec.bits;
  const RECT whole{0, 0, surface->rec.width, surface->rec.height};
  const POINT origin = gdi::ClientOriginOf(window);
  gdi::Compose(*picture, window, POINT{0, 0}, whole, false);
  for (HWND popup : popups) {
    const POINT at = gdi::ClientOriginOf(popup);
    gdi::Compose(*picture, popup, POINT{at.x - origin.x, at.y - origin.y}, whole, true);
  }
  return gdi::WritePng(*picture, file);
}

std::filesystem::path KeepWindowPicture(HWND window, const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path file = folder / (name + ".png");
  return WriteWindowPng(window, file) ? file : std::filesystem::path();
}

}  // namespace plat
