// The printer's resident fonts as the renderer describes them: one entry per
// device font of VORMEX_F, built when the PDEV is enabled. Face index n of
// the graphics engine is entry n - 1.
#pragma once

#include <cstddef>

#include <plat/winddi.h>
#include <vx/pdev.h>

#pragma pack(push, 1)
struct DeviceFontEntry {
  IFIMETRICS* pIfi;                // owned copy, patched for the driver
  FD_GLYPHSET* pGlyphSet;          // owned for character sets 0, 2 and 128
  XFORML xform;                    // font transform of the last metrics query
  WORD wWidthTableSize;            // bytes
  WORD* pWidthTable;               // advances in notional units; owned
  CHAR szPrinterName[20];          // 16 characters, NUL, then the name's bytes 17 to 19
  WORD wSymbolSet;                 // PCL symbol-set value
  BYTE bBoldMark;                  // print by emboldening the family's regular font
  BYTE bItalicMark;                // print by slanting it
};
#pragma pack(pop)
static_assert(sizeof(DeviceFontEntry) == 74 && offsetof(DeviceFontEntry, xform) == 16 &&
              offsetof(DeviceFontEntry, wWidthTableSize) == 40 && offsetof(DeviceFontEntry, pWidthTable) == 42 &&
              offsetof(DeviceFontEntry, szPrinterName) == 50 && offsetof(DeviceFontEntry, wSymbolSet) == 70 &&
              offsetof(DeviceFontEntry, bItalicMark) == 73);

// Resource types of VORMEX_F.
constexpr int kFontMetricsResource = 259;
constexpr int kShiftJisGlyphSetResource = 260;

// Builds the table from the mapped font module (OEMDEV nDeviceFontCount
// entries); the table stays absent when it cannot be allocated.
void LoadDeviceFonts(PDEV* pdev);
// Fills entry `index` from resource (259, index + 1): FALSE when the module
// is not mapped or the resource is missing or does not hold what its header
// says (the entry then stays empty).
BOOL LoadDeviceFont(PDEV* pdev, DeviceFontEntry* entry, ULONG index);
void FreeDeviceFonts(PDEV* pdev);

// The entry of face index `face` (1-based), null outside the table.
DeviceFontEntry* DeviceFontOf(PDEV* pdev, ULONG face);
