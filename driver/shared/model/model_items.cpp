// Readers of the item forms that only the device model reads, built on the
// data-file reader's record helpers.
#include <vx/model_items.h>

#include <vx/vpd_reader.h>

#include "vpd/le_bytes.h"
#include "vpd/read_record.h"

namespace {

using Bytes = std::span<const BYTE>;

// Decodes fixed-layout records of the data file into structs, field by field at written-out byte
// offsets. Each public reader checks its pointers, fetches as many raw bytes as its struct is
// large, and decodes them only if the fetch gave something. Offsets inside a record, such as those
// of keywords and display names, are passed on as numbers for the caller to follow.
template <size_t N>
void GetLongs(Bytes b, size_t offset, LONG (&out)[N]) {
  for (size_t i = 0; i < N; ++i) out[i] = vpd::GetI32(b, offset + 4 * i);
}

// The offsets mirror the file and not the compiler's struct layout, so inserting a field means
// moving each number after it. Reserved parts are copied too, which keeps the record complete.
void DecodePaperSize(Bytes b, VpdPaperSizeItem* out) {
  out->dwKey = vpd::GetU32(b, 0);
  out->reserved4 = vpd::GetU32(b, 4);
  out->dwDisplay = vpd::GetU32(b, 8);
  out->reserved12 = vpd::GetU32(b, 12);
  out->nValue = vpd::GetI32(b, 16);
  out->reserved20 = vpd::GetU32(b, 20);
  out->nWidth = vpd::GetI32(b, 24);
  out->nLength = vpd::GetI32(b, 28);
  out->nWidthHigh = vpd::GetI32(b, 32);
  out->nLengthHigh = vpd::GetI32(b, 36);
  out->nBlock1Flag = vpd::GetI32(b, 40);
  vpd::GetBytes(b, 44, out->block1, sizeof(out->block1));
  vpd::GetBytes(b, 116, out->reserved116, sizeof(out->reserved116));
  out->nPairFlag = vpd::GetI32(b, 124);
  // The array's own length sets how many numbers are read. nPair has 8 bytes up to offset 136,
  // room for two; a longer array would also take in the start of nMargin.
  GetLongs(b, 128, out->nPair);
  GetLongs(b, 136, out->nMargin);
  vpd::GetBytes(b, 152, out->block2, sizeof(out->block2));
  GetLongs(b, 272, out->block3);
  // These three flags stand together behind the data, while nBlock1Flag and nPairFlag come just
  // before theirs.
  out->nMarginFlag = vpd::GetI32(b, 288);
  out->nBlock2Flag = vpd::GetI32(b, 292);
  out->nBlock3Flag = vpd::GetI32(b, 296);
  vpd::GetBytes(b, 300, out->reserved300, sizeof(out->reserved300));
  out->dwDisplay2 = vpd::GetU32(b, 308);
  vpd::GetText(b, 312, out->szText, sizeof(out->szText));
  GetLongs(b, 440, out->nNumbers);
  vpd::GetText(b, 448, out->szHalfKeyword, sizeof(out->szHalfKeyword));
  out->nHalfNumber = vpd::GetI32(b, 480);
  out->nHalfWidth = vpd::GetI32(b, 484);
  out->nHalfLength = vpd::GetI32(b, 488);
  vpd::GetText(b, 492, out->szHalfText, sizeof(out->szHalfText));
}

}  // namespace

BOOL VpdReadPaperSizeItem(VpdFile* file, DWORD offset, VpdPaperSizeItem* out) {
  if (file == nullptr || out == nullptr) return FALSE;
  auto raw = vpd::ReadRecord<sizeof(VpdPaperSizeItem)>(file, offset);
  // Leaves before decoding, so a failed read does not change *out.
  if (!raw.Any()) return FALSE;
  DecodePaperSize(raw.bytes, out);
  return TRUE;
}

BOOL VpdReadCollateItem(VpdFile* file, DWORD offset, VpdCollateItem* out) {
  if (file == nullptr || out == nullptr) return FALSE;
  auto raw = vpd::ReadRecord<sizeof(VpdCollateItem)>(file, offset);
  if (!raw.Any()) return FALSE;
  out->dwKey = vpd::GetU32(raw.bytes, 0);
  out->reserved4 = vpd::GetU32(raw.bytes, 4);
  out->dwDisplay = vpd::GetU32(raw.bytes, 8);
  // The value sits at 12 here but at 16 in the paper size record, which has a reserved word after
  // the display offset. The two decoders cannot be swapped.
  out->nValue = vpd::GetI32(raw.bytes, 12);
  vpd::GetBytes(raw.bytes, 16, out->reserved16, sizeof(out->reserved16));
  out->nFlag = vpd::GetI32(raw.bytes, 24);
  vpd::GetText(raw.bytes, 28, out->szText1, sizeof(out->szText1));
  vpd::GetText(raw.bytes, 92, out->szText2, sizeof(out->szText2));
  return TRUE;
}

BOOL VpdReadTabPaperItem(VpdFile* file, DWORD offset, VpdTabPaperItem* out) {
  if (file == nullptr || out == nullptr) return FALSE;
  auto raw = vpd::ReadRecord<sizeof(VpdTabPaperItem)>(file, offset);
  if (!raw.Any()) return FALSE;
  out->dwKey = vpd::GetU32(raw.bytes, 0);
  out->reserved4 = vpd::GetU32(raw.bytes, 4);
  out->dwDisplay = vpd::GetU32(raw.bytes, 8);
  out->nValue = vpd::GetI32(raw.bytes, 12);
  // Starts right after the value, without the reserved bytes that the collate record has at 16.
  GetLongs(raw.bytes, 16, out->nNumber);
  return TRUE;
}

// ReadMachineInfo ignores the result and passes a zeroed item. Leaving *out alone on failure
// therefore gives an empty name and a pair count of 0.
BOOL VpdReadMachineItem(VpdFile* file, DWORD offset, VpdMachineItem* out) {
  if (file == nullptr || out == nullptr) return FALSE;
  auto raw = vpd::ReadRecord<sizeof(VpdMachineItem)>(file, offset);
  if (!raw.Any()) return FALSE;
  vpd::GetText(raw.bytes, 0, out->szName, sizeof(out->szName));
  // The count is handed on as the file states it. ReadPairs cuts it to the pairs that fit in the
  // file before it allocates, and another caller has to do the same.
  out->dwPairCount = vpd::GetU32(raw.bytes, 16);
  out->dwFirstPair = vpd::GetU32(raw.bytes, 20);
  return TRUE;
}

BOOL VpdReadMachinePair(VpdFile* file, DWORD offset, VpdMachinePair* out) {
  if (file == nullptr || out == nullptr) return FALSE;
  auto raw = vpd::ReadRecord<sizeof(VpdMachinePair)>(file, offset);
  if (!raw.Any()) return FALSE;
  // Key and value are 16 bytes apart. The pairs follow each other at a step of
  // sizeof(VpdMachinePair), so that struct must keep the exact size of the record.
  vpd::GetText(raw.bytes, 0, out->szKey, sizeof(out->szKey));
  vpd::GetText(raw.bytes, 16, out->szValue, sizeof(out->szValue));
  return TRUE;
}
