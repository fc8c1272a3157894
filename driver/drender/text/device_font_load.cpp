// The device-font table: each entry read from the metrics resource of its
// font in VORMEX_F, every offset and length checked against the size the
// module reports for the resource.
#include <cstring>

#include <plat/memory.h>
#include <plat/resources.h>

#include "text/device_font_table.h"

namespace {

// Builds one table entry per device font and frees it again. LoadDeviceFonts allocates a zeroed
// table and runs LoadDeviceFont on each slot, which copies the metrics out of the resource,
// patches the copy, and lets FillEntry add glyph set, widths, printer name and symbol set. The
// patched metrics must come first, since FillEntry picks the glyph set and the width count from
// them. DeviceFontOf then serves entries by face number until FreeDeviceFonts.
constexpr ULONG kAllocTag = 0x46444456;  // 'VDDF'

// A little-endian 32-bit value at `offset`, when the resource holds it.
bool Read32(const BYTE* data, ULONG size, ULONG offset, ULONG& value) {
  // Testing offset first keeps the subtraction from wrapping; size 10 with offset 7 leaves 3 bytes
  // and fails.
  if (offset > size || size - offset < 4) return false;
  std::memcpy(&value, data + offset, 4);
  return true;
}

bool IsFixedPitch(const IFIMETRICS* ifi) { return (ifi->jWinPitchAndFamily & 0x0F) == 1; }

// Masks every character of the name at `offset` with `mask`, inside the copy.
void MaskName(IFIMETRICS* ifi, PTRDIFF offset, WCHAR mask) {
  // Names lie behind the fixed structure. An offset below its end, negative ones included, would
  // let the mask overwrite metric fields.
  if (offset < static_cast<PTRDIFF>(sizeof(IFIMETRICS)) || static_cast<ULONG>(offset) >= ifi->cjThis) return;
  auto* bytes = reinterpret_cast<BYTE*>(ifi);
  // Stops at the terminator or the end of the copy, so an unterminated name cannot run past the
  // allocation.
  for (ULONG at = static_cast<ULONG>(offset); at + 2 <= ifi->cjThis; at += 2) {
    WCHAR c;
    std::memcpy(&c, bytes + at, 2);
    if (c == 0) break;
    c = static_cast<WCHAR>(c & mask);
    std::memcpy(bytes + at, &c, 2);
  }
}

void PatchMetrics(IFIMETRICS* ifi) {
  const bool fixed = IsFixedPitch(ifi);
  ifi->flInfo = !fixed ? 0x00082038u : ifi->jWinCharSet == SHIFTJIS_CHARSET ? 0x10482038u : 0x00483038u;
  if (ifi->fsSelection == 0) ifi->fsSelection = FM_SEL_REGULAR;
  ifi->fsType = 2;
  ifi->ulPanoseCulture = 0;
  if (ifi->jWinCharSet == SYMBOL_CHARSET) {
    ifi->lCharBias = 0;
    // The mask drops the top four bits of each character: 0xF041 becomes 0x0041.
    for (PTRDIFF name : {ifi->dpwszFamilyName, ifi->dpwszStyleName, ifi->dpwszFaceName, ifi->dpwszUniqueName})
      MaskName(ifi, name, 0x0FFF);
  }
  ifi->panose = PANOSE{};
  ifi->panose.bSerifStyle = (ifi->jWinPitchAndFamily & 0xF0) == 0x20 ? 11 : 0;
  // A weight of 400 gives 5, 700 gives 8.
  ifi->panose.bWeight = static_cast<BYTE>(ifi->usWinWeight / 100 + 1);
  ifi->panose.bProportion = (ifi->jWinPitchAndFamily & 0x01) ? 9 : 0;
}

// The Shift-JIS glyph set of resource (260, 1), its handle pointers made to
// point into the copy; null when the resource is absent or inconsistent.
FD_GLYPHSET* CopyShiftJisGlyphSet(HANDLE module) {
  ULONG size = 0;
  const auto* data = static_cast<const BYTE*>(EngFindResource(module, 1, kShiftJisGlyphSetResource, &size));
  ULONG runs = 0;
  // A successful read at 12 proves size >= 16, so size - 16 cannot wrap. Bounding the run count
  // also keeps the product in the next step within size.
  if (data == nullptr || !Read32(data, size, 12, runs) || runs > (size - 16) / sizeof(WCRUN)) return nullptr;
  ULONG handles_at = 16 + runs * ULONG(sizeof(WCRUN)), total = 0;
  for (ULONG r = 0; r < runs; ++r) {
    WORD count;
    std::memcpy(&count, data + 16 + r * sizeof(WCRUN) + 2, 2);
    total += count;
  }
  // The handle arrays of all runs lie back to back after the last run, so their total is checked
  // once, before anything is allocated.
  if (total > (size - handles_at) / sizeof(HGLYPH)) return nullptr;
  auto* copy = static_cast<BYTE*>(EngAllocMem(0, size, kAllocTag));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, data, size);
  auto* set = reinterpret_cast<FD_GLYPHSET*>(copy);
  set->flAccel = GS_UNICODE_HANDLES;
  for (ULONG r = 0; r < runs; ++r) {
    BYTE* run = copy + 16 + r * sizeof(WCRUN);
    WORD count;
    std::memcpy(&count, run + 2, 2);
    HGLYPH* handles = reinterpret_cast<HGLYPH*>(copy + handles_at);
    // Replaces the pointer field stored in the resource with an address inside this copy. If the
    // first run has 3 glyphs, the second run's handles start 3 handles further on.
    std::memcpy(run + offsetof(WCRUN, phg), &handles, sizeof handles);
    handles_at += count * ULONG(sizeof(HGLYPH));
  }
  return set;
}

FD_GLYPHSET* GlyphSetOf(PDEV* pdev, BYTE char_set) {
  if (char_set == ANSI_CHARSET || char_set == SYMBOL_CHARSET) return EngComputeGlyphSet(0, 0, 256);
  if (char_set == SHIFTJIS_CHARSET) return CopyShiftJisGlyphSet(pdev->hFontModule);
  return nullptr;
}

// The printer-name block at `at`: two 16-bit values, the name length, then
// the name's bytes.
bool ReadPrinterName(const BYTE* data, ULONG size, ULONG at, ULONG index, DeviceFontEntry* entry) {
  if (at > size || size - at < 6) return false;
  WORD length;
  std::memcpy(&length, data + at + 4, 2);
  // At least 16, because the copy below takes 16 bytes unconditionally.
  if (length < 16 || length > size - at - 6) return false;
  const BYTE* name = data + at + 6;
  std::memcpy(entry->szPrinterName, name, 16);
  entry->szPrinterName[16] = 0;
  // Index 16 stays the terminator, so the name reads as 16 characters; the bytes behind it hold
  // the style marks tested below.
  for (WORD i = 17; i < 20; ++i) entry->szPrinterName[i] = i < length ? static_cast<CHAR>(name[i]) : 0;
  // Fonts come in groups of four: position 1 may carry the bold mark, 2 the italic mark, 3 both.
  // Index 5 is position 1.
  const ULONG position = index % 4;
  entry->bBoldMark = (position == 1 || position == 3) && entry->szPrinterName[17] == 'B';
  entry->bItalicMark = (position == 2 || position == 3) && entry->szPrinterName[18] == 'I';
  return true;
}

// Each value is the number times 32 plus the letter's place in the alphabet: 19M is 19 * 32 + 13 =
// 621.
WORD SymbolSetOf(ULONG id) {
  if (id >= 77 && id <= 84) return 621;     // 19M
  if (id >= 101 && id <= 104) return 18540;  // 579L
  if (id >= 109 && id <= 112) return 460;   // 14L
  if (id >= 113 && id <= 128) return 619;   // 19K
  return 629;                                // 19U
}

// Each block goes back to the allocator family it came from: the glyph set to the engine, the rest
// to the global heap. Resetting the entry keeps a second call from freeing twice.
void FreeEntry(DeviceFontEntry& entry) {
  if (entry.pWidthTable != nullptr) GlobalFree(entry.pWidthTable);
  if (entry.pGlyphSet != nullptr) EngFreeMem(entry.pGlyphSet);
  if (entry.pIfi != nullptr) GlobalFree(entry.pIfi);
  entry = DeviceFontEntry{};
}

// Everything of the entry but its IFIMETRICS; false when the resource does
// not hold the width table or printer name its header points to.
bool FillEntry(PDEV* pdev, DeviceFontEntry* entry, ULONG index, const BYTE* data, ULONG size) {
  IFIMETRICS* ifi = entry->pIfi;
  entry->pGlyphSet = GlyphSetOf(pdev, ifi->jWinCharSet);
  ULONG widths_at = 0, name_at = 0;
  // A failed read leaves 0, which counts as absent: the widths then stay zero and the name empty,
  // without failing the entry.
  Read32(data, size, 20, widths_at);
  Read32(data, size, 12, name_at);
  if (!IsFixedPitch(ifi)) {
    // One entry more than the characters from first to last: 32 to 255 gives 225 entries, 450
    // bytes.
    const LONG count = LONG(ifi->chLastChar) - LONG(ifi->chFirstChar) + 2;
    if (count <= 0) return false;
    const ULONG bytes = ULONG(count) * 2;
    if (widths_at != 0 && (widths_at > size || size - widths_at < bytes)) return false;
    entry->pWidthTable = static_cast<WORD*>(GlobalAlloc(GMEM_ZEROINIT, bytes));
    if (entry->pWidthTable == nullptr) return false;
    entry->wWidthTableSize = static_cast<WORD>(bytes);
    if (widths_at != 0) std::memcpy(entry->pWidthTable, data + widths_at, bytes);
  }
  if (name_at != 0 && !ReadPrinterName(data, size, name_at, index, entry)) return false;
  entry->wSymbolSet = SymbolSetOf(index + 1);
  return true;
}

}  // namespace

BOOL LoadDeviceFont(PDEV* pdev, DeviceFontEntry* entry, ULONG index) {
  if (pdev->hFontModule == nullptr) return FALSE;
  ULONG size = 0;
  const auto* data =
      static_cast<const BYTE*>(EngFindResource(pdev->hFontModule, int(index + 1), kFontMetricsResource, &size));
  ULONG ifi_at = 0, ifi_size = 0;
  if (data == nullptr || !Read32(data, size, 8, ifi_at) || !Read32(data, size, ifi_at, ifi_size)) return FALSE;
  // The read at ifi_at succeeded, so ifi_at lies inside the resource and the subtraction cannot
  // wrap.
  if (ifi_size < sizeof(IFIMETRICS) || ifi_size > size - ifi_at) return FALSE;
  entry->pIfi = static_cast<IFIMETRICS*>(GlobalAlloc(GMEM_ZEROINIT, ifi_size));
  if (entry->pIfi == nullptr) return TRUE;
  std::memcpy(entry->pIfi, data + ifi_at, ifi_size);
  // MaskName takes cjThis as its bound, so it must be the size of this copy before PatchMetrics
  // runs.
  entry->pIfi->cjThis = ifi_size;
  PatchMetrics(entry->pIfi);
  if (!FillEntry(pdev, entry, index, data, size)) {
    FreeEntry(*entry);
    return FALSE;
  }
  return TRUE;
}

void LoadDeviceFonts(PDEV* pdev) {
  pdev->pDeviceFontTable = nullptr;
  pdev->wDeviceFontCount = 0;
  const ULONG count = pdev->DevMode.devmode.oem.nDeviceFontCount;
  if (count == 0) return;
  auto* table = static_cast<DeviceFontEntry*>(GlobalAlloc(GMEM_ZEROINIT, count * sizeof(DeviceFontEntry)));
  if (table == nullptr) return;
  pdev->pDeviceFontTable = table;
  pdev->wDeviceFontCount = static_cast<WORD>(count);
  // The result is not needed: a font that fails leaves its slot zeroed, and the later fonts keep
  // their face numbers.
  for (ULONG i = 0; i < count; ++i) LoadDeviceFont(pdev, &table[i], i);
}

void FreeDeviceFonts(PDEV* pdev) {
  auto* table = static_cast<DeviceFontEntry*>(pdev->pDeviceFontTable);
  // Entries own their blocks, so they are freed before the table that holds them.
  for (WORD i = 0; table != nullptr && i < pdev->wDeviceFontCount; ++i) FreeEntry(table[i]);
  if (table != nullptr) GlobalFree(table);
  pdev->pDeviceFontTable = nullptr;
  pdev->wDeviceFontCount = 0;
}

// Faces count from 1, so face 1 is slot 0. A slot whose load failed is still returned, with pIfi
// null.
DeviceFontEntry* DeviceFontOf(PDEV* pdev, ULONG face) {
  if (pdev->pDeviceFontTable == nullptr || face < 1 || face > pdev->wDeviceFontCount) return nullptr;
  return &static_cast<DeviceFontEntry*>(pdev->pDeviceFontTable)[face - 1];
}
