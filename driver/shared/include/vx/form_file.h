// Overlay form files: the 224-byte version-2 header that starts every file
// the printer interface creates (the captured job follows it), and the
// 684-byte parameter block of VORMEX_U's GetFormFileName, which asks the user
// for a form file. Both are packed and little-endian; the header is a stored
// format, the block crosses modules.
#pragma once

#include <cstddef>

#include <plat/types.h>

inline constexpr char kFormFileMagic[4] = {'V', 'F', 'O', '1'};
inline constexpr WORD kFormFileVersion = 2;
inline constexpr WORD kFormFileHeaderSize = 224;
inline constexpr int kFormNameUnits = 64;

#pragma pack(push, 1)
struct FormFileHeader {
  CHAR szMagic[4];                // "VFO1"
  WORD wVersion;                  // 2
  WORD wHeaderSize;               // 224
  BYTE reserved8[8];
  CHAR szFormName[kFormNameUnits];  // ANSI code page, at most 63 bytes
  LONG lPaperWidth;               // 0.1 mm
  LONG lPaperLength;              // 0.1 mm
  WORD wColorKind;                // 1 grayscale, 2 colour
  WORD wOrientation;              // 1 portrait, 2 landscape
  WORD wResolution;               // dots per inch
  WORD reserved94;
  WCHAR szFormNameW[kFormNameUnits];  // UTF-16, when the name has no ANSI form
};

struct FormFileDlgParams {
  LONG bImport;                   // 1 open an existing file, 0 create one
  LPCWSTR pszVendor;              // the registry vendor word
  LPCWSTR pszPrinterName;
  LPCWSTR pszDriverName;
  HWND hwndOwner;                 // may be null
  WCHAR szPath[MAX_PATH];         // in: a start folder or empty; out: the chosen path
  WCHAR szFormName[kFormNameUnits];  // out (create): the typed form name
};
#pragma pack(pop)

static_assert(sizeof(FormFileHeader) == kFormFileHeaderSize);
static_assert(offsetof(FormFileHeader, wVersion) == 4);
static_assert(offsetof(FormFileHeader, wHeaderSize) == 6);
static_assert(offsetof(FormFileHeader, szFormName) == 16);
static_assert(offsetof(FormFileHeader, lPaperWidth) == 80);
static_assert(offsetof(FormFileHeader, lPaperLength) == 84);
static_assert(offsetof(FormFileHeader, wColorKind) == 88);
static_assert(offsetof(FormFileHeader, wOrientation) == 90);
static_assert(offsetof(FormFileHeader, wResolution) == 92);
static_assert(offsetof(FormFileHeader, szFormNameW) == 96);

static_assert(sizeof(FormFileDlgParams) == 684);
static_assert(offsetof(FormFileDlgParams, pszVendor) == 4);
static_assert(offsetof(FormFileDlgParams, pszPrinterName) == 12);
static_assert(offsetof(FormFileDlgParams, pszDriverName) == 20);
static_assert(offsetof(FormFileDlgParams, hwndOwner) == 28);
static_assert(offsetof(FormFileDlgParams, szPath) == 36);
static_assert(offsetof(FormFileDlgParams, szFormName) == 556);
