// TrueType table access over a font file image. The image's table directory:
// the table count as a big-endian 16-bit value at byte 4, then from byte 12
// one 16-byte record per table (tag, checksum, offset, length; the numbers
// big-endian).
#include <cstring>

#include "support/truetype_tables.h"

namespace {

constexpr DWORD kCountAt = 4;
constexpr DWORD kRecordsAt = 12;
constexpr DWORD kRecordSize = 16;

DWORD BigEndian32(const BYTE* p) { return DWORD(p[0]) << 24 | DWORD(p[1]) << 16 | DWORD(p[2]) << 8 | p[3]; }

struct TableRecord {
  DWORD offset = 0;
  DWORD length = 0;
};

// The directory record of `tag`. A directory that does not lie whole
// inside the image is damaged and names no table: a face offset into
// arbitrary bytes then costs one test instead of a walk of up to 65,535
// records.
bool FindTable(const BYTE* image, DWORD size, DWORD tag, TableRecord* out) {
  if (!RangeInside(kCountAt, 2, size)) return false;
  const DWORD count = DWORD(image[kCountAt]) << 8 | image[kCountAt + 1];
  if (!RangeInside(kRecordsAt, count * kRecordSize, size)) return false;
  for (DWORD i = 0; i < count; ++i) {
    const BYTE* record = image + kRecordsAt + i * kRecordSize;
    DWORD record_tag = 0;
    std::memcpy(&record_tag, record, 4);  // the four bytes as they stand, like `tag`
    if (record_tag != tag) continue;
    out->offset = BigEndian32(record + 8);
    out->length = BigEndian32(record + 12);
    return true;
  }
  return false;
}

DWORD ReadImageTable(const BYTE* image, DWORD size, DWORD tag, DWORD offset, BYTE* buffer, DWORD length,
                     DWORD base) {
  DWORD start = 0, table_length = 0;
  if (!LocateTrueTypeTable(image, size, tag, base, &start, &table_length)) return 0;
  if (buffer == nullptr) return table_length;
  if (!RangeInside(offset, length, table_length)) return 0;
  std::memcpy(buffer, image + start + offset, length);
  return table_length;
}

}  // namespace

BOOL LocateTrueTypeTable(const BYTE* image, DWORD image_size, DWORD tag, DWORD base, DWORD* offset, DWORD* length) {
  TableRecord table;
  if (image == nullptr || !FindTable(image, image_size, tag, &table)) return FALSE;
  if (table.offset < base || !RangeInside(table.offset - base, table.length, image_size)) return FALSE;
  *offset = table.offset - base;
  *length = table.length;
  return TRUE;
}

DWORD GetTrueTypeTableData(HDC dc, const BYTE* image, DWORD image_size, DWORD tag, DWORD offset, BYTE* buffer,
                           DWORD length, DWORD base) {
  if (dc != nullptr && image == nullptr) return GetFontData(dc, tag, offset, buffer, length);
  if ((dc == nullptr) == (image == nullptr)) return 0;
  if (tag != 0) return ReadImageTable(image, image_size, tag, offset, buffer, length, base);
  if (buffer == nullptr || !RangeInside(offset, length, image_size)) return 0;
  std::memcpy(buffer, image + offset, length);
  return length;
}

DWORD GetTrueTypeHeaderTablesSize(const BYTE* image, DWORD image_size, DWORD base) {
  DWORD total = 0;
  for (DWORD tag : kTrueTypeHeaderTables) {
    const DWORD length = GetTrueTypeTableData(nullptr, image, image_size, tag, 0, nullptr, 0, base);
    total += (length + 3) & ~DWORD(3);
  }
  return total;
}
