// The credential wrappers: a secret text (8-bit, NUL-terminated) is enciphered
// in place before it is stored, and the stored bytes are deciphered in place
// when read back, in the module's mode (vx/credential_keys.h):
//   DES: the text padded with '+' to 64 bytes, stored as 72 bytes;
//   AES: the text padded to the next multiple of 16 above its length;
//   none configured: AES with the default key text (never stored in clear).
// Each returns the length of its result, 0 on failure (last error set), and a
// failure leaves the buffer unchanged. A text too long for its form is
// refused, never cut.
#pragma once

#include <cstdint>

#include <plat/types.h>
#include <vx/credential_key_file.h>

namespace vx {

inline constexpr int kDesTextLength = 64;
inline constexpr int kDesCredentialLength = 72;
inline constexpr int kDesCredentialCapacity = 73;

// The wrappers of a printer: its key text is taken from its "InitDataBackup"
// when the mode asks for it (AES, key identifier 0).
int EncryptUserString(HANDLE printer, char* text, int capacity);
int DecryptUserString(HANDLE printer, std::uint8_t* data, int length, int capacity);
int EncryptUserStringAes(HANDLE printer, char* text, int capacity);
int DecryptUserStringAes(HANDLE printer, std::uint8_t* data, int length, int capacity);

// The same with the key text given: `printer_key` is the printer's key text (GetPrinterKeyString) or null; it is
// used only in AES mode with key identifier 0.
int EncryptUserStringWithKey(const CredentialKeyText* printer_key, char* text, int capacity);
int DecryptUserStringWithKey(const CredentialKeyText* printer_key, std::uint8_t* data, int length, int capacity);
// The same, but AES whatever the mode (DES mode: the table key of key
// identifier 1, model identifier 0).
int EncryptUserStringAesWithKey(const CredentialKeyText* printer_key, char* text, int capacity);
int DecryptUserStringAesWithKey(const CredentialKeyText* printer_key, std::uint8_t* data, int length,
                                int capacity);

// The DES form with the configured key and model identifiers. A text that
// ends in '+' gets a NUL after it, so that it comes back whole; a 64-character
// text ending in '+' cannot be told from its padding and is refused.
int DesEncryptCredential(char* text, int capacity);
int DesDecryptCredential(std::uint8_t* data, int length, int capacity);
// The AES form; the key material is the rearranged table text when `key_id`
// is not 0, else `key_text`, else the default key text.
int AesEncryptCredential(char* text, int capacity, const CredentialKeyText* key_text, std::int32_t key_id,
                         std::int32_t model_id);
int AesDecryptCredential(std::uint8_t* data, int length, int capacity, const CredentialKeyText* key_text,
                         std::int32_t key_id, std::int32_t model_id);

}  // namespace vx
