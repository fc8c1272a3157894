// The "GT" segment of a downloaded TrueType font's header: an offset table
// and a directory of six tables ("cvt ", "fpgm", "gdir", "head", "maxp",
// "prep"; a missing one with offset and length 0), then the tables, each
// padded to a multiple of 4. Numbers big-endian; the record offsets count
// from the offset table.
#include <algorithm>
#include <iterator>
#include <vector>

#include "text/font_header_blocks.h"
#include "text/truetype_download.h"

namespace {

constexpr DWORD kDirectorySize = 108;  // offset table and six records
constexpr WORD kSearchRange = 0x0060;

void Put16(BYTE* p, DWORD v) {
  p[0] = BYTE(v >> 8);
  p[1] = BYTE(v);
}
void Put32(BYTE* p, DWORD v) {
  Put16(p, v >> 16);
  Put16(p + 2, v);
}
DWORD Rounded(DWORD length) { return (length + 3) & ~DWORD(3); }

}  // namespace

void WriteTrueTypeHeaderSegmentFrom(PDEV* pdev, TrueTypeSource& source) {
  DWORD lengths[std::size(kTrueTypeHeaderTables)] = {};
  ULONGLONG total = 0;
  for (size_t i = 0; i < std::size(kTrueTypeHeaderTables); ++i) {
    lengths[i] = source.Length(kTrueTypeHeaderTables[i]);
    total += Rounded(lengths[i]);
  }
  if (total == 0 || total > 0xFFFFFFFFull - kDirectorySize) return;

  BYTE head[6] = {'G', 'T'};
  Put32(head + 2, DWORD(kDirectorySize + total));
  WriteFontHeaderData(pdev, head, sizeof head);

  BYTE offsets[12] = {};
  source.Read(0, 0, offsets, 4);      // sfnt version
  source.Read(0, 8, offsets + 8, 2);  // entrySelector
  Put16(offsets + 4, std::size(kTrueTypeHeaderTables));
  Put16(offsets + 6, kSearchRange);
  WriteFontHeaderData(pdev, offsets, sizeof offsets);

  BYTE records[96] = {};
  DWORD at = kDirectorySize;
  for (size_t i = 0; i < std::size(kTrueTypeHeaderTables); ++i) {
    BYTE* record = records + 16 * i;
    const DWORD tag = kTrueTypeHeaderTables[i];
    for (int b = 0; b < 4; ++b) record[b] = BYTE(tag >> (8 * b));
    if (lengths[i] == 0) continue;
    Put32(record + 8, at);
    Put32(record + 12, lengths[i]);
    at += Rounded(lengths[i]);
  }
  WriteFontHeaderData(pdev, records, sizeof records);

  for (size_t i = 0; i < std::size(kTrueTypeHeaderTables); ++i) {
    if (lengths[i] == 0) continue;
    std::vector<BYTE> table(Rounded(lengths[i]), 0);
    if (!source.Read(kTrueTypeHeaderTables[i], 0, table.data(), lengths[i])) std::fill(table.begin(), table.end(), 0);
    WriteFontHeaderData(pdev, table.data(), DWORD(table.size()));
  }
}

void WriteTrueTypeHeaderSegment(PDEV* pdev, const BYTE* image, DWORD image_size, DWORD face_offset) {
  TrueTypeImageSource source(image, image_size, face_offset, nullptr);
  WriteTrueTypeHeaderSegmentFrom(pdev, source);
}
