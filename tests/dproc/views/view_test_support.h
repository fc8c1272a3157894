// What the tests of the paper and quality views share: a memory DC of the
// preview's size, the pictures blitted on it as the drawing log tells them,
// and the picture of a DC kept as a PNG and read back with libpng.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <plat/gdi_test.h>
#include <plat/wingdi.h>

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
