// What the tests of the paper and quality views share: a memory DC of the
// preview's size, a window to draw a preview on, the pictures blitted on a
// DC as the drawing log tells them, and the picture of a DC kept as a PNG
// and read back with libpng.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <plat/gdi_test.h>
#include <plat/wingdi.h>
#include <plat/winuser.h>

#include "png_pixels.h"

namespace viewtest {

// A memory DC on a compatible bitmap; drawing goes straight onto it.
struct MemoryDc {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  MemoryDc(int width, int height);
  ~MemoryDc();
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
};

// A window of a preview's size to draw a view on, as a page's control is
// drawn on; the paper view keeps its record on it.
class PreviewWindow {
 public:
  PreviewWindow(LONG width, LONG height)
      : window_(CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                                nullptr, nullptr)) {}
  ~PreviewWindow() { DestroyWindow(window_); }
  PreviewWindow(const PreviewWindow&) = delete;
  PreviewWindow& operator=(const PreviewWindow&) = delete;
  HWND window() const { return window_; }

 private:
  HWND window_;
};

// One picture of VORMEX_R blitted: its id, raster operation and place.
struct Blit {
  WORD id;
  DWORD rop;
  LONG x, y;
  bool operator==(const Blit&) const = default;
};
std::vector<Blit> Blits(HDC dc);
// The pictures of the paper view's page-number layer, and of its finishing
// marks (booklet page, binding bars, punch holes, staples, page turn,
// booklet icons).
bool IsNumberPicture(WORD id);
bool IsFinishingPicture(WORD id);
// Only the blits of the pictures `keep` accepts.
std::vector<Blit> Blits(HDC dc, bool (*keep)(WORD id));
// The blits of the layers under the numbers and finishing marks.
std::vector<Blit> SheetBlits(HDC dc);
std::string Describe(const std::vector<Blit>& blits);

// The texts drawn on the DC, in order, with their origins.
struct DrawnText {
  std::u16string text;
  POINT at;
};
std::vector<DrawnText> Texts(HDC dc);

// Writes the DC's pixels as <name>.png (under build/pictures/<suite>/<test>
// with VX_KEEP_RENDER set, else in a temporary folder) and reads the file
// back with libpng.
vxtest::PngPixels KeepDcPicture(HDC dc, const std::string& name);

}  // namespace viewtest
