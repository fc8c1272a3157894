// What the printer interface asks the device through VORMEX_D: the installed
// options and the media loaded in each tray, written into a DevOption block
// (when a sheet opens, at the start of a document and at a printer's first
// set-up); and the device's encryption passphrase through VORMEX_U, stored
// enciphered in the DevOption block. A failure leaves the caller's block as
// it was and is reported only by the result.
#pragma once

#include <plat/types.h>
#include <vx/device_access_session.h>
#include <vx/devmode_ext.h>
#include <vx/devoption.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>
#include <vx/sheet_state.h>

namespace vx::duicore {

// Results of AcquireDeviceOptions; 4 to 8 are those of the connection check
// (vx/printer_connection.h).
enum AcquireResult : LONG {
  kAcquireDone = 0,
  kAcquireMissingArgument = 1,  // an argument or a module-wide list is missing
  kAcquireMissingExport = 2,    // VORMEX_D lacks one of the nine query exports
  kAcquireNotOpened = 3,        // the printer cannot be opened
  kAcquireNoAddress = 4,
  kAcquireUnsupported = 9,      // the device does not support the query
  kAcquireDisabled = 10,        // network queries are disabled
  kAcquireNoAnswer = 11,        // no status block, or the device does not answer
  kAcquireNoMemory = 12,
  kAcquireOptionsFailed = 13,
  kAcquireTraysFailed = 14,
};

// Asks the device of `printer_name` through `device_module` (VORMEX_D) for
// its installed options and tray media and writes them into `devoption`.
// `usb_detection`: a printer without an address may be reached through its
// USB port. The change flags (may be null) say whether an option choice
// changed (the authentication and account-track choices included) and
// whether a tray's media was reported.
LONG AcquireDeviceOptions(BOOL usb_detection, HMODULE device_module, LPCWSTR printer_name, DevOption* devoption,
                          BOOL* options_changed, BOOL* trays_changed);

// The value of the row of `list` whose keyword equals `keyword` (case
// ignored); FALSE for an empty keyword or none found.
BOOL FindOptionValue(const OptionEntry* list, LPCSTR keyword, LONG* value);

// A sheet opening with automatic acquisition: acquires with USB detection,
// fills the sheet's acquisition block, and copies the refreshed block into
// the working record (the printer sheet only when something changed).
void AcquireOnSheetOpen(SheetState* state, BOOL* options_changed, BOOL* trays_changed);
// The sheet's acquisition block from a refreshed DevOption: acquired, the
// number of choices (at most 64 whatever the block claims), the choices and
// the ten tray records.
void FillAcquisitionBlock(SheetState* state, const DevOption& refreshed);

// The first set-up of a printer: when the record acquires automatically,
// acquires without USB detection into its DevOption and, when that worked,
// stores the record's printer settings area. TRUE when it was stored.
BOOL RefreshDeviceOptionsOnInit(LPCWSTR printer_name, DriverDevModeCopy* record);

// ---- The device passphrase -------------------------------------------------
inline constexpr DWORD kDevicePassphraseBytes = 20;

// Kinds of the device's encryption setting (GetEncryptionSettingKind of
// vx/login_helpers.h).
enum PassphraseKind : SHORT { kPassphraseUnknown = 0, kPassphraseFactory = 1, kPassphraseUser = 2,
                              kPassphraseUnidentified = 3 };

// VORMEX_U's DLAPI_GetEncryption (vx/device_access_session.h): TRUE with `ok`
// set when the device sent its setting.
// The export of the module's VORMEX_U, or null.
::DlapiGetEncryptionFn BindGetEncryption();

// Asks the device for its passphrase (no dialog): `text` (21 bytes) gets at
// most 20 bytes and a NUL, `length` its length, `kind` the kind of the
// setting. FALSE when there is no address, no export or no answer.
BOOL GetDeviceEncryption(HANDLE printer, DevOption* devoption, OEMDEV* oemdev, CHAR* text, SHORT* length,
                         SHORT* kind, ::DlapiGetEncryptionFn get_encryption);
// Enciphers `text` (`length` bytes, at most 20 used) in the module's mode into
// the DevOption's passphrase and its length, and marks a user-defined one.
void EncryptDevicePassphrase(HANDLE printer, const CHAR* text, SHORT length, SHORT kind, DevOption* devoption);

// The printer sheet's refresh of the passphrase in its working record.
void RefreshDevicePassphrase(SheetState* state);

}  // namespace vx::duicore
