// The checksum and head of OEMDEV and the trailer of the driver's DEVMODE.
#include <cstring>

#include <vx/devmode_check.h>

#include "le_bytes.h"

using vx::records::LoadLe32;

// Adds up the record's leading 32-bit little-endian words, and the store step writes that sum back
// into the record. Sealing sets the trailer's signature and then stores the embedded record's
// checksum, so later edits to the summed words need another seal.
DWORD OemDev_Checksum(const OEMDEV* record) {
  if (record == nullptr) return 0;
  const auto* bytes = reinterpret_cast<const BYTE*>(record);
  DWORD sum = 0;  // wraps around by design
  for (DWORD i = 0; i < OEMDEV_CHECKSUM_WORDS; ++i) sum += LoadLe32(bytes + 4 * i);
  return sum;
}

void OemDev_StoreChecksum(OEMDEV* record) {
  if (record != nullptr) record->dwChecksum = OemDev_Checksum(record);
}

void SealDriverDevMode(DriverDevMode* devmode) {
  if (devmode == nullptr) return;
  devmode->dwSignature = DRIVER_DEVMODE_SIGNATURE;
  OemDev_StoreChecksum(&devmode->oem);
}

// Reads through offset 11, so the caller must supply that many bytes.
bool OemDev_HasHead(const BYTE* bytes) {
  return LoadLe32(bytes) == OEMDEV_SIZE &&
         std::memcmp(bytes + 4, OEMDEV_SIGNATURE, sizeof(OEMDEV_SIGNATURE)) == 0 &&
         LoadLe32(bytes + 8) == OEMDEV_VERSION;
}
