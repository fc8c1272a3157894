// Encryption of PJL template values. The printer model decides whether and
// how: its "MachineEncryption" selects AES-256-CBC ("AES") or DES-ECB (any
// other value); without it values stay in clear text. The key is chosen per
// engine: the selected "OpMachine" choice names, through the model's
// "MachineInfo" entry, an engine code name, and the method's engine table
// turns that into a key id (and for DES a model id) of the credential key
// tables. For AES a device passphrase stored by the user may serve as the key
// material instead. The ciphers and keys are those of driver/shared.
#pragma once

#include <span>

#include <plat/types.h>
#include <vx/device_model.h>
#include <vx/devoption.h>

// Encryption methods of the model ("MachineEncryption").
constexpr BYTE kPjlEncryptionNone = 0;
constexpr BYTE kPjlEncryptionAes = 1;
constexpr BYTE kPjlEncryptionDes = 2;

constexpr DWORD kPjlDesValueLength = 64;    // a DES value is padded or cut to this
constexpr DWORD kPjlDesResultLength = 72;
constexpr DWORD kPjlDesBufferMinimum = 73;
constexpr DWORD kPjlPassphraseSize = 73;

// What the key choice reads of the device model and the job's settings.
struct PjlEncryptionModel {
  BYTE bMachineEncryption = kPjlEncryptionNone;  // kPjlEncryption*
  LONG nEncryptionKey = 0;            // "FeatureSetting" "EncryptionKey": 1 "Enable"
  LPCSTR pszOpMachineChoice = nullptr;  // keyword of the selected "OpMachine" choice; null without the option
  std::span<const MachineInfoEntry> machines;  // the model's "MachineInfo" entries, end entry excluded
};

// The values of a device model (the renderer's: ModuleDeviceModel()), with
// the keyword of the selected "OpMachine" choice (null when the model has no
// such option).
PjlEncryptionModel PjlEncryptionModelOf(const DeviceModel& model, LPCSTR op_machine_choice);

// One row of an engine table.
struct PjlEngineKeyRow {
  LPCSTR pszCodeName;
  LONG nKeyId;
  LONG nModelId;
};

std::span<const PjlEngineKeyRow> PjlAesEngineTable();  // 18 rows, model id 0
std::span<const PjlEngineKeyRow> PjlDesEngineTable();  // 20 rows

// The engine code name for the selected "OpMachine" choice: the value of the
// first "EncryptionKey..." attribute of the first matching "MachineInfo"
// entry, else the keyword itself; null without the option.
LPCSTR PjlEngineCodeName(const PjlEncryptionModel& model);

// Key choice: the ids of "PJL_Encryption", replaced by those of the first
// table row whose code name agrees with the engine's. Return the model id.
LONG SelectAesKeyId(const PjlEncryptionModel& model, LONG* key_id, LONG* model_id);
LONG SelectDesKeyId(const PjlEncryptionModel& model, LONG* key_id, LONG* model_id);

// Encrypts the NUL-terminated value in `value` (a buffer of `size` bytes) in
// place by the model's method. Returns the length of the encrypted bytes (a
// NUL follows when it is shorter than the buffer), 0 when nothing was
// encrypted (buffer too small, no key material); without a method the value
// stays and its text length is returned.
DWORD EncryptPjlValue(HANDLE printer, const DevOption* dev_option, const PjlEncryptionModel& model, BYTE* value,
                      DWORD size);
// DES form: the value filled with '+' (or cut) to 64 bytes, enciphered with
// PKCS#5 padding to 72 bytes. 0 for a buffer under 73 bytes or no key.
DWORD EncryptPjlValueDes(BYTE* value, DWORD size, LONG key_id, LONG model_id);
