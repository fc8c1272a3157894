// The state cache's owned copies and their comparisons. Fields of the packed
// PDEV are read and assigned by value.
#include <cstring>

#include <plat/memory.h>

#include "state/state_cache.h"

namespace {

// A zero-filled global copy of `bytes` bytes, or null when GlobalAlloc fails.
template <typename T>
T* NewCopy(const void* data, size_t bytes) {
  // No GMEM_MOVEABLE is asked for, so the value GlobalAlloc returns is used directly as the
  // block's address.
  auto* copy = static_cast<T*>(GlobalAlloc(GMEM_ZEROINIT, bytes));
  if (copy != nullptr) std::memcpy(copy, data, bytes);
  return copy;
}

// Returning null lets one assignment both free a block and clear its field. The setters ignore the
// result because they store the new copy straight afterwards.
template <typename T>
T* Freed(T* block) {
  if (block != nullptr) GlobalFree(block);
  return nullptr;
}

// A null on either side counts as a mismatch, even when both are null, so a record that holds no
// copy cannot match by its bytes.
bool SameBytes(const void* a, const void* b, size_t bytes) {
  return a != nullptr && b != nullptr && std::memcmp(a, b, bytes) == 0;
}

// The copy a setter records: true with a null copy when there is nothing to
// copy, false when memory is short.
bool TakeCopy(const BYTE* data, WORD length, BYTE** copy) {
  *copy = nullptr;
  if (data == nullptr || length == 0) return true;
  *copy = NewCopy<BYTE>(data, length);
  return *copy != nullptr;
}

// A request against a recorded brush or pen: the null kind matches by kind
// alone, the others by their bytes too.
BOOL MatchesRecord(BYTE kind, const BYTE* data, WORD length, BYTE recorded_kind, const BYTE* recorded,
                   WORD recorded_length) {
  if (kind != recorded_kind) return FALSE;
  if (kind == XL_KIND_NULL) return TRUE;
  // Kind 0 lies below XL_KIND_NULL and so matches nothing, not even a recorded 0. Lengths are
  // compared before the bytes, which keeps memcmp inside the recorded block: a 3-byte request
  // against a 1-byte record stops at the length test.
  return kind > XL_KIND_NULL && length == recorded_length && SameBytes(data, recorded, length);
}

}  // namespace

void SetBrushCache(PDEV* pdev, BYTE kind, const BYTE* data, WORD length) {
  BYTE* copy;
  // The copy is made before the old block is freed, so a failed allocation leaves kind, length and
  // bytes consistent, and `data` may even point into the block about to be freed.
  if (!TakeCopy(data, length, &copy)) return;
  PdevXLState& c = pdev->XLState;
  Freed(c.pBrushData);
  c.pBrushData = copy;
  c.wBrushDataLen = length;
  c.byBrushKind = kind;
}

BOOL IsBrushCached(const PDEV* pdev, BYTE kind, const BYTE* data, WORD length) {
  const PdevXLState& c = pdev->XLState;
  return MatchesRecord(kind, data, length, c.byBrushKind, c.pBrushData, c.wBrushDataLen);
}

void SetPenCache(PDEV* pdev, BYTE kind, const BYTE* data, WORD length) {
  BYTE* copy;
  if (!TakeCopy(data, length, &copy)) return;
  PdevXLState& c = pdev->XLState;
  Freed(c.pPenData);
  c.pPenData = copy;
  c.wPenDataLen = length;
  c.byPenKind = kind;
  // Reached only once the copy has succeeded, so when memory is short the mark stays together with
  // the old pen it belongs to.
  c.bPenWhite = 0;
}

BOOL IsPenCached(const PDEV* pdev, BYTE kind, const BYTE* data, WORD length) {
  const PdevXLState& c = pdev->XLState;
  return MatchesRecord(kind, data, length, c.byPenKind, c.pPenData, c.wPenDataLen);
}

void SetColorSpaceCache(PDEV* pdev, BYTE kind, BYTE color_space, const BYTE* palette, WORD length) {
  BYTE* copy;
  if (!TakeCopy(palette, length, &copy)) return;
  PdevXLState& c = pdev->XLState;
  Freed(c.pPalette);
  c.pPalette = copy;
  // The length follows the copy, so a null palette is recorded with length 0, which a palette
  // request cannot match.
  c.wPaletteLen = copy != nullptr ? length : 0;
  c.byColorSpaceKind = kind;
  c.byColorSpace = color_space;
}

void ResetColorSpaceCache(PDEV* pdev) {
  PdevXLState& c = pdev->XLState;
  c.pPalette = Freed(c.pPalette);
  c.wPaletteLen = 0;
  // 255 is neither the plain nor the palette kind, so the next request for either fails the first
  // test of IsColorSpaceCached.
  c.byColorSpaceKind = c.byColorSpace = XL_KIND_UNKNOWN;
}

BOOL IsColorSpaceCached(const PDEV* pdev, BYTE kind, BYTE color_space, const BYTE* palette, WORD length) {
  const PdevXLState& c = pdev->XLState;
  if (kind != c.byColorSpaceKind || color_space != c.byColorSpace) return FALSE;
  // A plain colour space is settled by its two bytes; the palette and length arguments are
  // ignored.
  if (kind == XL_COLOR_SPACE_PLAIN) return TRUE;
  return kind == XL_COLOR_SPACE_PALETTE && length != 0 && length == c.wPaletteLen &&
         SameBytes(palette, c.pPalette, length);
}

void SetDashCache(PDEV* pdev, BYTE kind, const SHORT* values, SHORT count) {
  SHORT* copy = nullptr;
  // Only a failed allocation returns early. Null values or a count of 0 or less still record the
  // kind, with no copy and length 0. Each value takes two bytes, so 4 values copy 8.
  if (values != nullptr && count > 0 && (copy = NewCopy<SHORT>(values, size_t(count) * 2)) == nullptr) return;
  PdevXLState& c = pdev->XLState;
  Freed(c.pDashData);
  c.pDashData = copy;
  c.wDashLen = copy != nullptr ? count : 0;
  c.byDashKind = kind;
}

BOOL IsDashCached(const PDEV* pdev, BYTE kind, const SHORT* values, SHORT count) {
  const PdevXLState& c = pdev->XLState;
  if (kind != c.byDashKind) return FALSE;
  if (kind == XL_DASH_SOLID) return TRUE;
  // `count > 0` must come before the cast, since a negative count would turn into a huge size.
  return kind == XL_DASH_ARRAY && count > 0 && count == c.wDashLen && SameBytes(values, c.pDashData, size_t(count) * 2);
}

// The kinds are left alone, and null, plain and solid records match without any copy, so they can
// still match after this call unless the kinds are reset too.
void FreeXLStateCopies(PDEV* pdev) {
  PdevXLState& c = pdev->XLState;
  c.pBrushData = Freed(c.pBrushData);
  c.pPenData = Freed(c.pPenData);
  c.pPalette = Freed(c.pPalette);
  c.pDashData = Freed(c.pDashData);
  c.pWhitePatterns = Freed(c.pWhitePatterns);
  c.wBrushDataLen = c.wPenDataLen = c.wPaletteLen = c.wWhitePatternCount = 0;
  c.wDashLen = 0;
}
