// Which cipher and key a module's credentials get: the settings read from the
// section "UI_Encryption" of the device description, and the per-printer key
// text derived from the printer data "InitDataBackup".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include <plat/types.h>
#include <vx/credential_key_file.h>

struct VpdFile;  // vx/vpd_file.h

namespace vx {

inline constexpr std::int32_t kEncryptionNone = 0;
inline constexpr std::int32_t kEncryptionDes = 1;
inline constexpr std::int32_t kEncryptionAes = 2;

// Module-wide, set once at module start. With no "UI_Encryption" section (or
// no usable "Encryption" value) the mode stays kEncryptionNone, which the
// wrappers still store enciphered: AES with the default key text.
struct CredentialSettings {
  std::int32_t mode = kEncryptionNone;
  std::int32_t key_id = 1;  // "EncKeyID"; 0 asks for the per-printer key
  std::int32_t model_id = 0;  // "ModelID"
};

const CredentialSettings& GetCredentialSettings();
void SetCredentialSettings(const CredentialSettings& settings);

// One record of "UI_Encryption": an 8-bit key and value, each NUL-terminated
// within its 32 bytes (or filling them).
#pragma pack(push, 1)
struct UIEncryptionRecord {
  char key[32];
  char value[32];
};
#pragma pack(pop)
static_assert(sizeof(UIEncryptionRecord) == 64);
static_assert(offsetof(UIEncryptionRecord, value) == 32);

// Applies the records in order ("Encryption", "EncKeyID", "ModelID"; keys
// without regard to case; a later record wins) to the built-in settings.
CredentialSettings CredentialSettingsFromRecords(std::span<const UIEncryptionRecord> records);

// Reads "UI_Encryption" of an open VORMEX_D.VPD into the module's settings:
// the first index-table entry points to an 8-byte head {record count, offset
// of the first record}, and 64-byte records follow. TRUE when the section was
// read; an absent section leaves the settings as they are.
BOOL ReadUIEncryption(VpdFile* file);

// Printer data "InitDataBackup": 64 random bytes.
inline constexpr std::size_t kInitDataBackupSize = 64;
inline constexpr std::size_t kInitDataBackupMinimum = 42;
inline constexpr char16_t kInitDataBackupValue[] = u"InitDataBackup";

// Fills `out` from the system random source; false when that fails.
bool MakeInitDataBackup(std::uint8_t (&out)[kInitDataBackupSize]);
// The per-printer key text: character pair i (i = 0..9) is
// (b[i] + b[n-1-i]) mod 256 in two upper-case hexadecimal digits. None when
// fewer than 42 bytes are given.
std::optional<CredentialKeyText> PrinterKeyTextFromBackup(std::span<const std::uint8_t> backup);

// The printer's key text from its "InitDataBackup"; none when the key
// identifier is not 0 or the value is absent or shorter than 42 bytes. Built
// anew on each call, so a new "InitDataBackup" takes effect at once.
std::optional<CredentialKeyText> GetPrinterKeyString(HANDLE printer);
// Printer set-up (behind the export SetUIAesKeyInfo): with key identifier 0,
// stores 64 fresh random bytes as the printer's "InitDataBackup", replacing
// any earlier value. TRUE when stored or not needed; FALSE with the last
// error set when the random source or the printer data fails, and then
// nothing is stored.
BOOL SetUIAesKeyInfo(HANDLE printer);

}  // namespace vx
