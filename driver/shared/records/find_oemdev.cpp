// The locator of an OEMDEV inside a DEVMODE whose driver-extra bytes may hold
// other data before it. The scan is byte-wise, so a record at an unaligned
// position is found too.
#include <plat/error.h>
#include <vx/devmode_check.h>

namespace {

// Bytes of the public DEVMODE that the locator reads (up to dmDriverExtra).
constexpr SIZE_T kHeadFields = offsetof(DEVMODEW, dmDriverExtra) + sizeof(WORD);

const OEMDEV* Find(const DEVMODEW* devmode, SIZE_T cbBuffer) {
  if (devmode == nullptr || cbBuffer < kHeadFields) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The record must lie inside the driver-extra bytes and inside the real
  // buffer, whichever ends first.
  SIZE_T end = SIZE_T{devmode->dmSize} + devmode->dmDriverExtra;
  if (end > cbBuffer) end = cbBuffer;
  const auto* bytes = reinterpret_cast<const BYTE*>(devmode);
  for (SIZE_T p = devmode->dmSize; p + OEMDEV_SIZE <= end; ++p) {
    if (OemDev_HasHead(bytes + p)) return reinterpret_cast<const OEMDEV*>(bytes + p);
  }
  SetLastError(ERROR_INVALID_DATA);
  return nullptr;
}

}  // namespace

const OEMDEV* FindOEMDevPtr(const DEVMODEW* devmode, SIZE_T cbBuffer) {
  return Find(devmode, cbBuffer);
}

OEMDEV* FindOEMDevPtr(DEVMODEW* devmode, SIZE_T cbBuffer) {
  return const_cast<OEMDEV*>(Find(devmode, cbBuffer));
}
