/*
 * Checks the size a DEVMODEW declares, driver extra included, against fixed bounds and, for stored
 * bytes, against the length present.
 */
#include <plat/devmode_rule.h>

#include <cstring>

namespace plat {

bool DevModeAcceptable(const DEVMODEW* devmode, size_t* total) {
  if (!devmode) return false;
  const size_t size = size_t(devmode->dmSize) + devmode->dmDriverExtra;
  if (devmode->dmSize < kMinDevModeSize || size > kMaxDevModeTotal) return false;
  if (total) *total = size;
  return true;
}

bool DevModeComplete(const void* stored, size_t size) {
  if (stored == nullptr || size < kMinDevModeSize) return false;
  DEVMODEW head{};
  // Only this prefix is known to exist yet; copying it also avoids relying on the alignment of
  // stored.
  std::memcpy(&head, stored, kMinDevModeSize);
  size_t total = 0;
  return DevModeAcceptable(&head, &total) && total <= size;
}

}  // namespace plat
