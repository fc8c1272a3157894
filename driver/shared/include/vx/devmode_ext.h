// The driver's DEVMODE: the public DEVMODEW followed by the driver-extra
// bytes that carry OEMDEV and a trailer signature (10,816 bytes), and the
// 12,072-byte working copy that the printer interface keeps for a property
// sheet and the renderer keeps inside its device state (the DEVMODE, then the
// printer settings area). Both are formats: packed, little-endian.
//
// The checks on these records (checksum, validity test, locator) are in
// vx/devmode_check.h.
#pragma once

#include <cstddef>

#include <vx/devdmode.h>
#include <vx/oemdev.h>

#pragma pack(push, 1)

struct DriverDevMode {
  DEVMODEW dm;                 // dmSize 220, dmDriverExtra 10,596
  BYTE reserved220[4];
  OEMDEV oem;                  // its last double word is the checksum
  DWORD dwSignature;           // DRIVER_DEVMODE_SIGNATURE
  BYTE reserved10812[4];
};

struct DriverDevModeCopy {
  DriverDevMode devmode;
  ::DevDMode DevDMode;
  BYTE reserved12060[12];
};

#pragma pack(pop)

inline constexpr WORD DRIVER_DEVMODE_SPEC_VERSION = 0x0401;
inline constexpr WORD DRIVER_DEVMODE_DRIVER_VERSION = 0x0100;
inline constexpr WORD DRIVER_DEVMODE_PUBLIC_SIZE = 220;
inline constexpr WORD DRIVER_DEVMODE_EXTRA = 10596;
inline constexpr DWORD DRIVER_DEVMODE_SIZE = 10816;
inline constexpr DWORD DRIVER_DEVMODE_COPY_SIZE = 12072;
inline constexpr DWORD DRIVER_DEVMODE_SIGNATURE = 0x28116119;

static_assert(sizeof(DriverDevMode) == DRIVER_DEVMODE_SIZE);
static_assert(DRIVER_DEVMODE_PUBLIC_SIZE + DRIVER_DEVMODE_EXTRA == DRIVER_DEVMODE_SIZE);
static_assert(offsetof(DriverDevMode, oem) == 224);
static_assert(offsetof(DriverDevMode, oem.hPrinter) == 280);
static_assert(offsetof(DriverDevMode, oem.dwSize2) == 236);
static_assert(offsetof(DriverDevMode, oem.dwChecksum) == 10804);
static_assert(offsetof(DriverDevMode, dwSignature) == 10808);
static_assert(sizeof(DriverDevModeCopy) == DRIVER_DEVMODE_COPY_SIZE);
static_assert(offsetof(DriverDevModeCopy, DevDMode) == 10816);
static_assert(offsetof(DriverDevModeCopy, DevDMode.DevOption) == 10948);
