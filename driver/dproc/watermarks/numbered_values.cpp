// Value names and the hand-over of a read list.
#include <cstdio>
#include <cstring>

#include <plat/memory.h>

#include "numbered_values.h"

namespace vx::dproc {
namespace {

// Formats numbered value names in ASCII and widens them to UTF-16, and copies a record list into a
// block that passes to the caller.
std::u16string Named(const char* format, DWORD number) {
  // The longest name is "WaterMark" with ten digits, 19 characters and the terminator.
  char ascii[32];
  std::snprintf(ascii, sizeof ascii, format, static_cast<unsigned>(number));
  return std::u16string(ascii, ascii + std::strlen(ascii));
}

}  // namespace

std::u16string WaterMarkValueName(DWORD number) { return Named("WaterMark%u", number); }
std::u16string WmkOrderValueName(DWORD number) { return Named("WMOrder%02u", number); }

LONG HandOutRecords(const std::vector<WmkInfo>& records, WmkInfo** out) {
  // The extra record gives even an empty list a real block. LPTR zeroes it, and the caller
  // releases it with LocalFree.
  auto* block = static_cast<WmkInfo*>(LocalAlloc(LPTR, (records.size() + 1) * sizeof(WmkInfo)));
  if (block == nullptr) return 0;
  if (!records.empty()) std::memcpy(block, records.data(), records.size() * sizeof(WmkInfo));
  *out = block;
  return static_cast<LONG>(records.size());
}

}  // namespace vx::dproc
