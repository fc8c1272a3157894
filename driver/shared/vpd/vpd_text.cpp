// Texts of the data files: 8-bit texts in the ANSI code page and UTF-16 texts,
// each NUL-terminated. Over-long texts are refused and nothing is written
// beyond a destination's capacity.
#include <vx/vpd_reader.h>

#include <cstring>

#include "text_scan.h"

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
  if (!ended || scan.text.empty() || scan.text.size() + 1 > capacity) return FALSE;
  std::memcpy(out, scan.text.c_str(), (scan.text.size() + 1) * sizeof(WCHAR));
  return TRUE;
}

void VpdReadKeyText(VpdFile* file, DWORD offset, LPSTR out, DWORD capacity) {
  if (out == nullptr || capacity == 0) return;
  if (file != nullptr && file->pCopy != nullptr) {
    const DWORD length = vpd::CopyFromCopy<CHAR>(file, offset, out, capacity - 1);
    std::memset(out + length, 0, capacity - length);
    return;
  }
  std::memset(out, 0, capacity);
  if (file == nullptr) return;
  auto scan = vpd::ScanText<CHAR>(file, offset, capacity - 1);
  std::memcpy(out, scan.text.data(), scan.text.size());
}

void VpdReadShortWideText(VpdFile* file, DWORD offset, LPWSTR out, DWORD capacity) {
  if (out == nullptr || capacity == 0) return;
  if (file != nullptr && file->pCopy != nullptr) {
    const DWORD length = vpd::CopyFromCopy<WCHAR>(file, offset, out, capacity - 1);
    std::memset(out + length, 0, (capacity - length) * sizeof(WCHAR));
    return;
  }
  std::memset(out, 0, capacity * sizeof(WCHAR));
  if (file == nullptr) return;
  auto scan = vpd::ScanText<WCHAR>(file, offset, capacity - 1);
  std::memcpy(out, scan.text.data(), scan.text.size() * sizeof(WCHAR));
}

BOOL VpdGetFirstString(VpdFile* file, LPCSTR section, LPSTR out, DWORD capacity) {
  if (out == nullptr || capacity == 0) return FALSE;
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
  if (length >= capacity - 1) return FALSE;
  std::memcpy(out, key, length + 1);
  return TRUE;
}
