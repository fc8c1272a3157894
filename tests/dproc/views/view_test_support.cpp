// The views' test helpers; see view_test_support.h.
#include "view_test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include <plat/text.h>

namespace viewtest {

// The bitmap is made compatible with the screen, not with the new memory DC: a fresh memory DC
// holds a 1x1 monochrome bitmap, and one compatible with it would be monochrome too.
MemoryDc::MemoryDc(int width, int height) {
  HDC screen = GetDC(nullptr);
  dc = CreateCompatibleDC(screen);
  bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  old = SelectObject(dc, bitmap);
}

// The first bitmap goes back in before ours is deleted, as a selected bitmap cannot be freed.
MemoryDc::~MemoryDc() {
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// Keeps blits whose source carries a resource id, so copies from bitmaps built in memory are left
// out. The first logical point is taken as the place; records without points are skipped before it
// is read.
std::vector<Blit> Blits(HDC dc) {
  std::vector<Blit> blits;
  for (const plat::DrawRecord& r : plat::DrawingLog(dc))
    if (r.op == "BitBlt" && r.resourceId != 0 && !r.logical.empty())
      blits.push_back({r.resourceId, r.rop, r.logical[0].x, r.logical[0].y});
  return blits;
}

bool IsNumberPicture(WORD id) { return (id >= 307 && id <= 326) || (id >= 491 && id <= 528); }

bool IsFinishingPicture(WORD id) {
  return (id >= 415 && id <= 430) || (id >= 433 && id <= 448) || (id >= 9988 && id <= 10031) ||
         (id >= 11000 && id <= 11017) || (id >= 11022 && id <= 11065);
}

// Filters the full list above and keeps its drawing order, which the tests compare.
std::vector<Blit> Blits(HDC dc, bool (*keep)(WORD id)) {
  std::vector<Blit> kept;
  for (const Blit& b : Blits(dc))
    if (keep(b.id)) kept.push_back(b);
  return kept;
}

std::vector<Blit> SheetBlits(HDC dc) {
  // The lambda captures nothing, so it converts to the plain function pointer that Blits takes.
  return Blits(dc, [](WORD id) { return !IsNumberPicture(id) && !IsFinishingPicture(id); });
}

std::string Describe(const std::vector<Blit>& blits) {
  std::ostringstream out;
  // The raster operation is printed in hex, and std::dec is set again for the coordinates: SRCAND
  // at (15, 26) reads {9961, 8800c6, 15, 26}.
  for (const Blit& b : blits) out << "{" << b.id << ", " << std::hex << b.rop << std::dec << ", " << b.x << ", " << b.y << "} ";
  return out.str();
}

std::vector<DrawnText> Texts(HDC dc) {
  std::vector<DrawnText> texts;
  for (const plat::DrawRecord& r : plat::DrawingLog(dc))
    if (r.op == "ExtTextOutW" && !r.logical.empty()) texts.push_back({r.text, r.logical[0]});
  return texts;
}

vxtest::PngPixels KeepDcPicture(HDC dc, const std::string& name) {
  std::filesystem::path folder;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (std::getenv("VX_KEEP_RENDER") != nullptr) {
    folder = std::filesystem::path(VX_BINARY_DIR) / "pictures";
    if (test != nullptr) folder = folder / test->test_suite_name() / test->name();
  } else {
    // The process id keeps test programs running at the same time out of each other's folders.
    folder = std::filesystem::temp_directory_path() / ("vx-views-" + std::to_string(getpid()));
  }
  std::error_code error;
  // The error code form does not throw; a folder that could not be made shows up as the failed
  // write below.
  std::filesystem::create_directories(folder, error);
  const auto file = folder / (name + ".png");
  if (!plat::WriteDcPng(dc, file)) {
    // ADD_FAILURE is used because ASSERT_ macros need a function returning void; the caller gets
    // empty pixels and has to check for them.
    ADD_FAILURE() << "no picture of the DC for " << file;
    return {};
  }
  // The pixels are read into memory before the temporary folder is removed.
  vxtest::PngPixels pixels = vxtest::ReadPngPixels(file);
  if (std::getenv("VX_KEEP_RENDER") != nullptr) std::cout << "picture: " << file.string() << std::endl;
  else std::filesystem::remove_all(folder, error);
  return pixels;
}

}  // namespace viewtest
