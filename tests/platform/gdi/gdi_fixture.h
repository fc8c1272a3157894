// A memory DC holding a DIB section, for pixel tests.
#pragma once

#include <gtest/gtest.h>

#include <plat/gdi_test.h>
#include <plat/win.h>

struct DibDc {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  BYTE* bits = nullptr;
  int width = 0, height = 0, bpp = 0;

  // A top-down DIB section; 1-bit sections get a black/white colour table.
  DibDc(int w, int h, int depth, COLORREF fill = RGB(255, 255, 255)) : width(w), height(h), bpp(depth) {
    // BITMAPINFO declares a single colour entry, so this lays out room for a full table straight
    // after the header.
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colours[256];
    } info{};
    // The negative height makes row 0 the top one.
    info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, -h, 1, static_cast<WORD>(depth), BI_RGB, 0, 0, 0, 0, 0};
    if (depth == 1) {
      info.colours[0] = RGBQUAD{0, 0, 0, 0};
      info.colours[1] = RGBQUAD{255, 255, 255, 0};
    }
    for (int i = 0; depth == 8 && i < 256; ++i) {
      info.colours[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    }
    void* p = nullptr;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<BYTE*>(p);
    old = SelectObject(dc, bitmap);
    Fill(fill);
  }
  ~DibDc() {
    // A bitmap cannot be deleted properly while selected, so the original goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  void Fill(COLORREF c) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) SetPixel(dc, x, y, c);
    }
    // Clears the log so that it holds only drawing done after the fill.
    plat::ClearDrawingLog(dc);
  }
  // Coordinates are logical: tests that move the origin or scale must reset the mapping before
  // reading pixels.
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
};
