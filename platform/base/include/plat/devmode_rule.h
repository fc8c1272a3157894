// The rule by which the platform accepts a DEVMODE from a caller: the public
// fields up to dmFormName at least, and no more than 64 KiB with the driver's
// extra bytes. The spooler, the document properties and the device
// capabilities apply the same rule.
#pragma once

#include <cstddef>

#include <plat/types.h>

namespace plat {

inline constexpr size_t kMinDevModeSize = offsetof(DEVMODEW, dmFormName);  // 102
inline constexpr size_t kMaxDevModeTotal = 0x10000;

// True when `devmode` is acceptable; its dmSize + dmDriverExtra go to `total`.
bool DevModeAcceptable(const DEVMODEW* devmode, size_t* total = nullptr);

// True when `stored` bytes hold all the DEVMODE at their start claims.
bool DevModeComplete(const void* stored, size_t size);

}  // namespace plat
