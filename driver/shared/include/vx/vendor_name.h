// The vendor word: first level of the per-user registry paths
// "Software\<vendor>\<driver>\<printer>", read from the "VendorName" record of
// section "RegistryKeySetting" of the device description.
#pragma once

#include <vx/vpd_file.h>

namespace vx {

// Characters of the vendor word without its terminator.
inline constexpr int kVendorWordChars = 127;

// Sets `word` (capacity `capacity` units, at least 1) from the "VendorName"
// records of "RegistryKeySetting" (key compared without case; the last one
// wins), converted from the ANSI code page and cut to 127 characters. Without
// such a record `word` is left as it is. TRUE when one was found.
BOOL ReadVendorName(VpdFile* file, LPWSTR word, DWORD capacity);

}  // namespace vx
