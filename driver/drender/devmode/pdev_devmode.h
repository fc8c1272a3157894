// The renderer's copy of a job's settings (the 12,072-byte DEVMODE record in
// the PDEV): the printer's stored DEVMODE with its printer settings area,
// overlaid by the application's DEVMODE when that one is the driver's own,
// each field the model does not offer then at its default, with the
// application's public fields merged into OEMDEV and the public fields then
// refreshed from OEMDEV.
#pragma once

#include <vx/devmode_ext.h>

// Builds `out` from the printer's settings and `caller` (may be null; read
// only within its dmSize + dmDriverExtra). FALSE when memory is short or no
// record with the settings head could be had, from the printer or from the
// printer interface's defaults (ERROR_INVALID_DATA).
BOOL BuildPdevDevmode(DriverDevModeCopy* out, const DEVMODEW* caller, HANDLE printer, LPCWSTR printer_name);

// Reads the printer's DEVMODE and both chunks of its settings area into
// `record` (zero-filled first). Without a valid DEVMODE or both chunks the
// defaults come from VORMEX_C's _UdcResetSelfDMode (the module beside the
// renderer), and the record is sealed. FALSE when the record then still has
// no settings head.
BOOL ReadPrinterDevmode(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name);

// Gives each field of the record's OEMDEV that the model does not offer, or
// holds out of range, its default, through Prc_NormalizeDMode of the VORMEX_U
// the renderer keeps (model/settings_core_module.h) with `printer` in the
// handle slot for the call (without the module or the export the record
// stays), then limits a custom width to the engine's (LimitCustomWidthToEngine,
// with the device options `options`). For the record a DC is made with and
// the one the private-record escape hands over.
void NormalizeSettingsRecord(DriverDevMode* record, const DevOption* options, HANDLE printer);

// The public fields `caller` selects (DM_*, within its dmSize) merged into
// the record by the printer interface's merge: Prc_MergeDMode of the kept
// VORMEX_U, with `printer` in the handle slot for the call, takes each field
// as the model allows it (the paper among the model's papers, the printer's
// custom papers and the spooler forms, with every size the page writes for
// it), runs its fix-ups and updates the public fields. A custom width is then
// limited to the engine's (LimitCustomWidthToEngine). Without the module or
// the export the record stays.
void MergeBySettingsCore(DriverDevModeCopy* record, const DEVMODEW* caller, HANDLE printer, LPCWSTR printer_name);

// On a printer of class 2, the width of a custom size (256, and the custom
// papers from 512), as the document paper and as the output paper, limited
// to the printable width of the engine `options` select: the one rule of
// that width, whichever way the record reached the job.
void LimitCustomWidthToEngine(OEMDEV* settings, const DevOption* options);

// The renderer's validity test of a DEVMODE of `size` readable bytes.
BOOL ValidatePrivateDevmode(const DEVMODEW* devmode, SIZE_T size);

// Merges the public fields `caller` flags (only those within its dmSize)
// into the record's OEMDEV (MergeBySettingsCore), then refreshes the public
// fields.
void MergePublicFields(DriverDevModeCopy* record, const DEVMODEW* caller, HANDLE printer, LPCWSTR printer_name);

// Sets the public fields from OEMDEV and the model.
void UpdatePublicFields(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name);

// dmDuplex from nDuplex and the feed edge; TRUE when it changed.
BOOL UpdatePublicDuplex(DEVMODEW* dm, const OEMDEV* oem);

// TRUE when the field [offset, offset + size) lies within the DEVMODE's
// public part (dmSize).
inline bool DevmodeHasField(const DEVMODEW* dm, size_t offset, size_t size) {
  return offset + size <= dm->dmSize;
}
#define VX_DEVMODE_HAS(dm, field) DevmodeHasField((dm), offsetof(DEVMODEW, field), sizeof((dm)->field))
