// Texts of the data files: 8-bit texts in the ANSI code page and UTF-16 texts,
// each NUL-terminated. Over-long texts are refused and nothing is written
// beyond a destination's capacity.
#include <vx/vpd_reader.h>

#include <cstring>

#include "text_scan.h"

// Copies NUL-terminated texts from a data file into caller buffers under two policies. The strict
// readers refuse a text that does not fit whole and leave the buffer untouched, while the key and
// short-text readers take what fits in the capacity less one unit. Those cutting readers copy
// straight from the in-memory image when there is one and scan the file otherwise. Their padding
// variants then zero the rest of the buffer.
BOOL VpdReadString(VpdFile* file, DWORD offset, LPSTR out, DWORD capacity) {
  if (file == nullptr || out == nullptr) return FALSE;
  auto scan = vpd::ScanText<CHAR>(file, offset, kVpdMaxText + 1);
  if (scan.error || !scan.terminated || scan.text.size() + 1 > capacity) return FALSE;
  std::memcpy(out, scan.text.c_str(), scan.text.size() + 1);
  return TRUE;
}

BOOL VpdReadWideString(VpdFile* file, DWORD offset, LPWSTR out, DWORD capacity) {
  if (file == nullptr || out == nullptr) return FALSE;
  auto scan = vpd::ScanText<WCHAR>(file, offset, kVpdMaxText + 1);
  const bool ended = scan.terminated || scan.error;  // a read error ends the text
  // Unlike the 8-bit reader, an empty text is refused here. A text of 9 units needs a capacity of
  // 10.
  if (!ended || scan.text.empty() || scan.text.size() + 1 > capacity) return FALSE;
  std::memcpy(out, scan.text.c_str(), (scan.text.size() + 1) * sizeof(WCHAR));
  return TRUE;
}

DWORD VpdCopyKeyText(VpdFile* file, DWORD offset, LPSTR out, DWORD capacity) {
  if (out == nullptr || capacity == 0) return 0;
  DWORD length = 0;
  if (file != nullptr && file->pCopy != nullptr) {
    length = vpd::CopyFromCopy<CHAR>(file, offset, out, capacity - 1);
  } else if (file != nullptr) {
    auto scan = vpd::ScanText<CHAR>(file, offset, capacity - 1);
    length = DWORD(scan.text.size());
    std::memcpy(out, scan.text.data(), length);
  }
  out[length] = 0;
  return length;
}

void VpdReadKeyText(VpdFile* file, DWORD offset, LPSTR out, DWORD capacity) {
  const DWORD length = VpdCopyKeyText(file, offset, out, capacity);
  // The length is at most capacity - 1, so the terminator is rewritten too. "AB" in 8 bytes clears
  // bytes 2 to 7.
  if (out != nullptr && capacity != 0) std::memset(out + length, 0, capacity - length);
}

namespace {

// The first unit of the text at `offset` in a file held in memory; bytes past
// the end read as 0.
WCHAR FirstUnitInCopy(const VpdFile* file, DWORD offset) {
  const auto byte_at = [file](size_t at) -> unsigned { return at < file->dwSize ? file->pCopy[at] : 0; };
  // Low byte first: 41 00 gives 0x0041. Widening before the + 1 keeps the largest offset from
  // wrapping to byte 0.
  return static_cast<WCHAR>(byte_at(offset) | byte_at(size_t(offset) + 1) << 8);
}

}  // namespace

DWORD VpdCopyNonEmptyWideText(VpdFile* file, DWORD offset, LPWSTR out, DWORD capacity) {
  if (file == nullptr || out == nullptr || capacity < 2) return 0;
  if (file->pCopy != nullptr) {
    // Tested before the copy so that an empty text leaves the caller's buffer unchanged.
    if (FirstUnitInCopy(file, offset) == 0) return 0;
    const DWORD length = vpd::CopyFromCopy<WCHAR>(file, offset, out, capacity - 1);
    vpd::StoreUnit<WCHAR>(out, length, 0);
    return length;
  }
  auto scan = vpd::ScanText<WCHAR>(file, offset, capacity - 1);
  const DWORD length = DWORD(scan.text.size());
  if (length == 0) return 0;
  std::memcpy(out, scan.text.data(), length * sizeof(WCHAR));
  vpd::StoreUnit<WCHAR>(out, length, 0);
  return length;
}

void VpdReadShortWideText(VpdFile* file, DWORD offset, LPWSTR out, DWORD capacity) {
  if (out == nullptr || capacity == 0) return;
  const DWORD length = VpdCopyNonEmptyWideText(file, offset, out, capacity);
  // A length of 0 clears the whole buffer, so here an empty text does erase what was there.
  std::memset(out + length, 0, (capacity - length) * sizeof(WCHAR));
}

BOOL VpdGetFirstString(VpdFile* file, LPCSTR section, LPSTR out, DWORD capacity) {
  if (out == nullptr || capacity == 0) return FALSE;
  // Cleared first, so every later failure leaves an empty string.
  std::memset(out, 0, capacity);
  DWORD entry_offset = VpdFindSection(file, section);
  VpdDirectoryEntry entry{};
  if (!VpdReadSectionHeader(file, entry_offset, &entry)) return FALSE;
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor);
  VpdStringItem item{};
  VpdReadStringItem(file, descriptor.dwDefaultItem, &item);
  CHAR key[kVpdTextCapacity] = {};
  if (!VpdReadString(file, item.dwKey, key)) return FALSE;
  size_t length = std::strlen(key);
  // A capacity of 8 takes at most 6 characters.
  if (length >= capacity - 1) return FALSE;
  std::memcpy(out, key, length + 1);
  return TRUE;
}
