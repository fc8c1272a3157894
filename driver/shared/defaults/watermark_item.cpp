// Reading a "Watermark" item.
#include "watermark_item.h"

#include <cstring>

#include <vx/vpd_reader.h>

namespace vx {
namespace {

DWORD U32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }
WORD U16(const BYTE* p) { return WORD(p[0] | p[1] << 8); }

// Records may lie at odd addresses (arrays of packed records): the text is
// read into an aligned buffer and copied as bytes.
void ReadWide(VpdFile* file, DWORD offset, void* field, DWORD units) {
  WCHAR text[kVpdTextCapacity] = {};
  if (offset != 0) VpdReadShortWideText(file, offset, text, units);
  std::memcpy(field, text, units * sizeof(WCHAR));
}

}  // namespace

bool ReadWatermarkItem(VpdFile* file, DWORD offset, WatermarkItem* out) {
  BYTE b[kWatermarkItemSize] = {};
  if (!VpdReadBytes(file, offset, kWatermarkItemSize, b)) return false;
  *out = {U32(b), U32(b + 20), U32(b + 32), U32(b + 44), SHORT(U16(b + 48)), U16(b + 52), LONG(U32(b + 56)),
          SHORT(U16(b + 60)), {LONG(U32(b + 64)), LONG(U32(b + 68))}, U16(b + 72), b[76], b[77], b[78]};
  return true;
}

void CopyWatermarkTexts(VpdFile* file, const WatermarkItem& item, WmkInfo* record) {
  ReadWide(file, item.dwTitle, record->szWmkTitle, 32);
  ReadWide(file, item.dwText, record->szWmkStr, 129);
  ReadWide(file, item.dwFont, record->szFontName, 32);
}

void CopyWatermarkLook(const WatermarkItem& item, WmkInfo* record) {
  record->nStyle = item.nStyle;
  record->wSize = item.wSize;
  record->crColor = item.crColor;
  record->nAngle = item.nAngle;
  record->ptWmkPos = item.ptPos;
  record->wFrame = item.wFrame;
}

}  // namespace vx
