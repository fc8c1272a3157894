// DevDMode: the printer settings area (1,244 bytes) that follows the DEVMODE
// in the working copies of the printer interface and the renderer: the
// device's halftone description (three words and the colour description),
// DevOption, a tail of texts and the colour adjustment. Stored as two printer
// data chunks (vx/private_devmode.h); packed, little-endian.
//
// The halftone, colour description and colour adjustment parts have the
// byte layout of the platform's DEVHTINFO words, COLORINFO and
// COLORADJUSTMENT records; they are declared here under names of their own
// until the platform layer offers those records.
#pragma once

#include <cstddef>

#include <vx/devoption.h>

#pragma pack(push, 1)

// A chromaticity: x, y and luminance Y as fixed-point numbers with four
// decimals (10000 is 1.0).
struct DevCieChroma {
  LONG x;
  LONG y;
  LONG Y;
};

// The device's colour description (the platform's COLORINFO layout).
struct DevColorInfo {
  DevCieChroma Red;
  DevCieChroma Green;
  DevCieChroma Blue;
  DevCieChroma Cyan;
  DevCieChroma Magenta;
  DevCieChroma Yellow;
  DevCieChroma AlignmentWhite;
  LONG RedGamma;
  LONG GreenGamma;
  LONG BlueGamma;
  LONG MagentaInCyanDye;
  LONG YellowInCyanDye;
  LONG CyanInMagentaDye;
  LONG YellowInMagentaDye;
  LONG CyanInYellowDye;
  LONG MagentaInYellowDye;
};

// Colour adjustment (the platform's COLORADJUSTMENT layout).
struct DevColorAdjustment {
  WORD caSize;
  WORD caFlags;
  WORD caIlluminantIndex;
  WORD caRedGamma;
  WORD caGreenGamma;
  WORD caBlueGamma;
  WORD caReferenceBlack;
  WORD caReferenceWhite;
  SHORT caContrast;
  SHORT caBrightness;
  SHORT caColorfulness;
  SHORT caRedGreenTint;
};

struct DevDMode {
  // Halftone description (the platform's DEVHTINFO words, then COLORINFO).
  DWORD HTFlags;                 // 2 after a reset: the device has black dye
  DWORD HTPatternSize;           // 7 after a reset: 8x8 pattern
  DWORD DevPelsDPI;
  DevColorInfo ColorInfo;
  ::DevOption DevOption;
  // Tail after DevOption, zero after a reset: the Windows user name that the
  // user setting dialog writes (ANSI), and the host name (UTF-16, at most 17
  // characters) and access number (ANSI) that the job header and the
  // separator pages read.
  CHAR szWinUserName[81];
  WCHAR szHostName[17];
  CHAR szAccessNumber[5];
  DevColorAdjustment ColorAdjustment;
};

#pragma pack(pop)

inline constexpr DWORD DEVDMODE_SIZE = 1244;
// The reset values of the halftone words.
inline constexpr DWORD DEVDMODE_HT_FLAG_HAS_BLACK_DYE = 2;
inline constexpr DWORD DEVDMODE_HT_PATSIZE_8x8_M = 7;

static_assert(sizeof(DevCieChroma) == 12);
static_assert(sizeof(DevColorInfo) == 120);
static_assert(offsetof(DevColorInfo, Cyan) == 36);
static_assert(offsetof(DevColorInfo, RedGamma) == 84);
static_assert(offsetof(DevColorInfo, MagentaInCyanDye) == 96);
static_assert(sizeof(DevColorAdjustment) == 24);
static_assert(sizeof(DevDMode) == DEVDMODE_SIZE);
static_assert(offsetof(DevDMode, HTPatternSize) == 4);
static_assert(offsetof(DevDMode, DevPelsDPI) == 8);
static_assert(offsetof(DevDMode, ColorInfo) == 12);
static_assert(offsetof(DevDMode, DevOption) == 132);
static_assert(offsetof(DevDMode, szWinUserName) == 1100);
static_assert(offsetof(DevDMode, szHostName) == 1181);
static_assert(offsetof(DevDMode, szAccessNumber) == 1215);
static_assert(offsetof(DevDMode, ColorAdjustment) == 1220);
