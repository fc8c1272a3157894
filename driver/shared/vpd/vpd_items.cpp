// Raw values and the fixed-size item forms of the container. An item reader
// succeeds when at least one byte arrived; bytes past the end read as 0.
#include <vx/vpd_reader.h>

#include <cstring>

#include "le_bytes.h"
#include "read_record.h"

// Raw reads report only whether a read error occurred, while the item readers below go through a
// zeroed record buffer and decode its fields by byte offset. A short read here still returns TRUE
// and leaves the rest of `out` as it was, so a caller that needs defined bytes must clear them
// first. A null `out` is accepted when `count` is 0.
BOOL VpdReadBytes(VpdFile* file, DWORD offset, DWORD count, void* out) {
  if (file == nullptr || (out == nullptr && count != 0)) return FALSE;
  return VpdRead(file, out, count, offset) != kVpdReadError;
}

BOOL VpdReadU32(VpdFile* file, DWORD offset, DWORD* out) {
  if (file == nullptr || out == nullptr) return FALSE;
  auto raw = vpd::ReadRecord<4>(file, offset);
  // Only a read error fails: an offset past the end gives TRUE and 0, and a lone pair of bytes 34
  // 12 before the end gives 0x1234.
  if (raw.delivered == kVpdReadError) return FALSE;
  *out = vpd::GetU32(raw.bytes, 0);
  return TRUE;
}

namespace {

// Shared by both paths of VpdReadStringItem, so they decode alike. The values are put together
// byte by byte, so `raw` may start at an unaligned address.
void DecodeStringItem(std::span<const BYTE> raw, VpdStringItem* out) {
  out->dwKey = vpd::GetU32(raw, 0);
  out->dwValue = vpd::GetU32(raw, 4);
  out->dwDisplay = vpd::GetU32(raw, 8);
  out->dwNext = vpd::GetU32(raw, 12);
}

}  // namespace

// The chain walks read these by the thousand: an item wholly inside a file
// held in memory is decoded where it lies.
BOOL VpdReadStringItem(VpdFile* file, DWORD offset, VpdStringItem* out) {
  if (file == nullptr || out == nullptr) return FALSE;
  // `offset < file->dwSize` must come first, or the subtraction would wrap. With a size of 100 and
  // an offset of 90 only 10 bytes remain, so the item takes the zero-filled path below and its
  // `dwNext` reads as 0.
  if (file->pCopy != nullptr && offset < file->dwSize && file->dwSize - offset >= sizeof(VpdStringItem)) {
    DecodeStringItem(std::span<const BYTE>(file->pCopy + offset, sizeof(VpdStringItem)), out);
    return TRUE;
  }
  auto raw = vpd::ReadRecord<sizeof(VpdStringItem)>(file, offset);
  if (!raw.Any()) return FALSE;
  DecodeStringItem(raw.bytes, out);
  return TRUE;
}

BOOL VpdReadOptionItem(VpdFile* file, DWORD offset, VpdOptionItem* out) {
  if (file == nullptr || out == nullptr) return FALSE;
  auto raw = vpd::ReadRecord<sizeof(VpdOptionItem)>(file, offset);
  // On failure `out` keeps its old contents; a cut item succeeds with its missing fields 0.
  if (!raw.Any()) return FALSE;
  out->dwKey = vpd::GetU32(raw.bytes, 0);
  out->reserved1 = vpd::GetU32(raw.bytes, 4);
  out->dwDisplay = vpd::GetU32(raw.bytes, 8);
  out->nValue = vpd::GetI32(raw.bytes, 12);
  // The last byte of the field is overwritten with NUL, so a text that fills it loses its final
  // character.
  vpd::GetText(raw.bytes, 16, out->szText, sizeof(out->szText));
  out->reserved2 = vpd::GetU32(raw.bytes, 144);
  return TRUE;
}

BOOL VpdReadOutPaperItem(VpdFile* file, DWORD offset, VpdOutPaperItem* out) {
  if (file == nullptr || out == nullptr) return FALSE;
  auto raw = vpd::ReadRecord<sizeof(VpdOutPaperItem)>(file, offset);
  if (!raw.Any()) return FALSE;
  out->dwKey = vpd::GetU32(raw.bytes, 0);
  out->reserved1 = vpd::GetU32(raw.bytes, 4);
  out->dwDisplay = vpd::GetU32(raw.bytes, 8);
  out->reserved2 = vpd::GetU32(raw.bytes, 12);
  out->nValue = vpd::GetI32(raw.bytes, 16);
  // Copied undecoded, in file byte order.
  vpd::GetBytes(raw.bytes, 20, out->reserved3, sizeof(out->reserved3));
  out->dwDisplay2 = vpd::GetU32(raw.bytes, 308);
  out->nNumber1 = vpd::GetI32(raw.bytes, 312);
  out->nNumber2 = vpd::GetI32(raw.bytes, 316);
  return TRUE;
}

BOOL VpdReadInTrayItem(VpdFile* file, DWORD offset, VpdInTrayItem* out) {
  if (file == nullptr || out == nullptr) return FALSE;
  auto raw = vpd::ReadRecord<sizeof(VpdInTrayItem)>(file, offset);
  if (!raw.Any()) return FALSE;
  out->dwKey = vpd::GetU32(raw.bytes, 0);
  out->reserved1 = vpd::GetU32(raw.bytes, 4);
  out->dwDisplay = vpd::GetU32(raw.bytes, 8);
  out->nValue = vpd::GetI32(raw.bytes, 12);
  vpd::GetBytes(raw.bytes, 16, out->reserved2, sizeof(out->reserved2));
  out->nFlag = vpd::GetI32(raw.bytes, 24);
  vpd::GetText(raw.bytes, 28, out->szText, sizeof(out->szText));
  return TRUE;
}

BOOL VpdReadResolutionItem(VpdFile* file, DWORD offset, VpdResolutionItem* out) {
  if (file == nullptr || out == nullptr) return FALSE;
  auto raw = vpd::ReadRecord<sizeof(VpdResolutionItem)>(file, offset);
  if (!raw.Any()) return FALSE;
  out->dwKey = vpd::GetU32(raw.bytes, 0);
  out->reserved1 = vpd::GetU32(raw.bytes, 4);
  out->dwDisplay = vpd::GetU32(raw.bytes, 8);
  vpd::GetBytes(raw.bytes, 12, out->reserved2, sizeof(out->reserved2));
  // These values lie four bytes apart but only the low two bytes of each are read, as signed: 58
  // 02 gives 600, FF FF gives -1.
  out->nHorizontal = vpd::GetI16(raw.bytes, 20);
  out->nVertical = vpd::GetI16(raw.bytes, 24);
  out->nThird = vpd::GetI16(raw.bytes, 28);
  return TRUE;
}

BOOL VpdReadRecordTable(VpdFile* file, DWORD offset, VpdRecordTable* out) {
  if (file == nullptr || out == nullptr) return FALSE;
  auto raw = vpd::ReadRecord<sizeof(VpdRecordTable)>(file, offset);
  if (!raw.Any()) return FALSE;
  // The count is passed on as stored, possibly negative or larger than the file can hold;
  // VpdFittingCount is what limits it to the records that fit.
  out->nCount = vpd::GetI32(raw.bytes, 0);
  out->dwFirstRecordHead = vpd::GetU32(raw.bytes, 4);
  out->dwFirstRecord = vpd::GetU32(raw.bytes, 8);
  return TRUE;
}
