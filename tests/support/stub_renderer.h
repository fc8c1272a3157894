// What the test renderers (modules that stand in for VORMEX_X under a printer
// DC) share: the answer of their enable hook for a 600-dpi page, their hook
// table handed out by QueryFunctionTblPtr's size protocol, and their record
// of calls joined into one text for the tests.
#pragma once

#include <string>
#include <vector>

#include <plat/win.h>

namespace vx_test {

// GDIINFO of a 24-bit raster printer page of `width` x `height` pixels at
// 600 dpi, an empty DEVINFO and no pattern surfaces.
inline void AnswerPrinterEnable(ULONG* caps, DEVINFO* info, ULONG patterns, HSURF* pattern_surfaces, LONG width,
                                LONG height) {
  auto* gdi = reinterpret_cast<GDIINFO*>(caps);
  *gdi = GDIINFO{};
  gdi->ulVersion = 0x400;
  gdi->ulTechnology = DT_RASPRINTER;
  gdi->ulHorzRes = width;
  gdi->ulVertRes = height;
  gdi->ulLogPixelsX = gdi->ulLogPixelsY = 600;
  gdi->cBitsPixel = 24;
  gdi->cPlanes = 1;
  *info = DEVINFO{};
  for (ULONG i = 0; i < patterns; ++i) pattern_surfaces[i] = nullptr;
}

// QueryFunctionTblPtr: the entry count without `out`; the entries when
// `count` holds them all, else 0 with ERROR_BAD_DRIVER_LEVEL.
inline ULONG HandOutHookTable(const DRVFN* table, ULONG entries, DRVFN* out, ULONG count) {
  if (!out) return entries;
  if (count < entries) {
    SetLastError(ERROR_BAD_DRIVER_LEVEL);
    return 0;
  }
  for (ULONG i = 0; i < entries; ++i) out[i] = table[i];
  return entries;
}

// The lines, each ended by a newline, in a text that lives until the next call.
inline const char* JoinedLines(const std::vector<std::string>& lines) {
  static std::string joined;
  joined.clear();
  for (const auto& line : lines) joined += line + "\n";
  return joined.c_str();
}

}  // namespace vx_test
