// The validity test that tells the driver's own DEVMODE from a foreign one.
// The checks run in the order of the record, so the result names the first
// damaged part; nothing is read beyond the buffer the caller holds.
#include <cstring>

#include <vx/devmode_check.h>

namespace {

constexpr SIZE_T kTextField = 16;

// Compares a NUL-padded 16-byte field with a text, both bounded by 16 bytes.
bool SameText(const CHAR (&field)[kTextField], const char* text) {
  const SIZE_T n = strnlen(field, kTextField);
  const SIZE_T m = text == nullptr ? 0 : strnlen(text, kTextField);
  return n == m && std::memcmp(field, text, n) == 0;
}

bool HasRecordHead(const OEMDEV& oem) {
  return OemDev_HasHead(reinterpret_cast<const BYTE*>(&oem)) && oem.dwSize2 == OEMDEV_SIZE;
}

}  // namespace

bool OemDev_IsOwnRecord(const OEMDEV& record, const char* modelCode) {
  return HasRecordHead(record) && SameText(record.szModelCode, modelCode) &&
         SameText(record.szPDLName, OEMDEV_PDL_NAME);
}

DevModeCheck CheckDriverDevMode(const DEVMODEW* devmode, SIZE_T cbBuffer,
                                const char* modelCode, DevModeCheckBy by) {
  if (devmode == nullptr || cbBuffer < DRIVER_DEVMODE_SIZE) return DevModeCheck::NoBuffer;
  const auto& dm = *reinterpret_cast<const DriverDevMode*>(devmode);
  const bool version = by == DevModeCheckBy::Renderer
                           ? dm.dm.dmSpecVersion == DRIVER_DEVMODE_SPEC_VERSION
                           : dm.dm.dmDriverVersion == DRIVER_DEVMODE_DRIVER_VERSION;
  if (!version) return DevModeCheck::Version;
  if (dm.dm.dmSize != DRIVER_DEVMODE_PUBLIC_SIZE) return DevModeCheck::PublicSize;
  if (dm.dm.dmDriverExtra != DRIVER_DEVMODE_EXTRA) return DevModeCheck::DriverExtra;
  if (dm.dwSignature != DRIVER_DEVMODE_SIGNATURE) return DevModeCheck::Signature;
  if (!HasRecordHead(dm.oem)) return DevModeCheck::RecordHead;
  if (!SameText(dm.oem.szModelCode, modelCode)) return DevModeCheck::ModelCode;
  if (!SameText(dm.oem.szPDLName, OEMDEV_PDL_NAME)) return DevModeCheck::PDLName;
  if (dm.oem.dwChecksum != OemDev_Checksum(&dm.oem)) return DevModeCheck::Checksum;
  return DevModeCheck::Ok;
}
