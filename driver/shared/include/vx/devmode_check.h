// Checks of the driver's DEVMODE and its OEMDEV: the checksum, the record
// header, the validity test that tells the driver's own DEVMODE from a
// foreign one, and the locator of an OEMDEV inside a DEVMODE.
//
// Every function that reads a DEVMODE takes the size of the buffer that
// really holds it: the sizes inside a DEVMODE (dmSize, dmDriverExtra, the
// record's own size words) come from outside and bound nothing by themselves.
#pragma once

#include <vx/devmode_ext.h>

// The 32-bit wrap-around sum of the record's first 2,645 little-endian double
// words (bytes 0-10,579); 0 for a null record. Writers store it in the last
// double word (dwChecksum) after their last change.
DWORD OemDev_Checksum(const OEMDEV* record);

// Computes the checksum and stores it in dwChecksum.
void OemDev_StoreChecksum(OEMDEV* record);

// The trailer rule of a DEVMODE handed on or stored: writes the trailer
// signature and then the record's checksum, after the writer's last change.
void SealDriverDevMode(DriverDevMode* devmode);

// True when `bytes` (at least 12 readable bytes) start with the record's
// head: the size 10,584, "SPLX" and version 1.
bool OemDev_HasHead(const BYTE* bytes);

// True when `record` is this module's record: its head (10,584, "SPLX",
// version 1, the second size word), its model code (compared up to 16
// bytes) and "PCLXL"; its checksum is not looked at.
bool OemDev_IsOwnRecord(const OEMDEV& record, const char* modelCode);

// The OEMDEV inside a DEVMODE: the first byte position p from dmSize on where
// the head (10,584, "SPLX", 1) stands and the whole 10,584-byte record lies
// inside both the driver-extra bytes (dmSize + dmDriverExtra) and the
// `cbBuffer` bytes that hold the DEVMODE. Null with ERROR_INVALID_PARAMETER
// for a null DEVMODE or a buffer shorter than the public fields it reads,
// null with ERROR_INVALID_DATA when there is no record.
OEMDEV* FindOEMDevPtr(DEVMODEW* devmode, SIZE_T cbBuffer);
const OEMDEV* FindOEMDevPtr(const DEVMODEW* devmode, SIZE_T cbBuffer);

// Why a DEVMODE is not the driver's own; the first failing check.
enum class DevModeCheck {
  Ok,
  NoBuffer,        // null, or shorter than the driver's 10,816-byte DEVMODE
  Version,         // dmDriverVersion (printer interface) or dmSpecVersion (renderer)
  PublicSize,      // dmSize is not 220
  DriverExtra,     // dmDriverExtra is not 10,596
  Signature,       // the trailer signature is not 0x28116119
  RecordHead,      // the record's size words, "SPLX" or version are wrong
  ModelCode,       // not this module's model
  PDLName,         // not "PCLXL"
  Checksum,        // the stored checksum does not match
};

// Which version word the test reads: the printer interface compares the
// driver version 0x0100, the renderer dmSpecVersion 0x0401.
enum class DevModeCheckBy { PrinterInterface, Renderer };

// The validity test of the driver's DEVMODE. `modelCode` is the module's own
// short model code (compared up to 16 bytes).
DevModeCheck CheckDriverDevMode(const DEVMODEW* devmode, SIZE_T cbBuffer,
                                const char* modelCode, DevModeCheckBy by);

inline bool IsDriverDevMode(const DEVMODEW* devmode, SIZE_T cbBuffer,
                            const char* modelCode, DevModeCheckBy by) {
  return CheckDriverDevMode(devmode, cbBuffer, modelCode, by) == DevModeCheck::Ok;
}
