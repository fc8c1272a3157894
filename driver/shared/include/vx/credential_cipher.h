// The credential cipher layer: DES in ECB mode with a key of the key table,
// AES-256-CBC with key and IV derived by SHA-256 from a 20-character key text,
// and the padding of both. Key material comes from the credential key file
// (vx/credential_key_file.h); every call fails while none has been read.
//
// Buffers are (data, length, capacity): nothing is written at or beyond the
// capacity, and a failed decipher leaves the buffer as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include <vx/credential_key_file.h>

namespace vx {

// Key lookup, the same rule for both tables: the first row of `key_id`; with a
// non-zero `model_id` the first row of that run of `key_id` rows with the
// model; the end row when there is none.
const DesKeyRow& LookUpDesKey(const CredentialKeyFile& keys, std::int32_t key_id, std::int32_t model_id);
const AesKeyRow& LookUpAesKeyRow(const CredentialKeyFile& keys, std::int32_t key_id, std::int32_t model_id);

// The DES key of a table row: its bytes put in the key file's order.
void DesKeyOfRow(const CredentialKeyFile& keys, const DesKeyRow& row, std::uint8_t key[8]);

// Enciphers `length` bytes in place (ECB over whole blocks). With `pad`, p
// bytes of value p (1 to 8) are appended first, so the result is the next
// multiple of 8 above `length`; without, 0 to 7 trailing bytes stay clear.
// Returns the new length; 0 when no key file is read or the capacity is short.
std::size_t DesEncryptBuffer(std::uint8_t* data, std::size_t length, std::size_t capacity, bool pad,
                             std::int32_t key_id, std::int32_t model_id);
// Deciphers `length` bytes in place (a multiple of 8, at least 8). With
// `unpad` the padding is checked (p from 1 to 8, p bytes of value p), a NUL is
// written where it began and the text length is returned; without, `length`.
// Bad length, bad padding or no key file: none, the buffer unchanged.
std::optional<std::size_t> DesDecryptBuffer(std::uint8_t* data, std::size_t length, bool unpad,
                                            std::int32_t key_id, std::int32_t model_id);

// The 20-character key text of the row (key_id, model_id), not rearranged.
std::optional<CredentialKeyText> LookUpAesKeyMaterial(std::int32_t key_id, std::int32_t model_id);
// Puts input character i at the key file's position for i.
CredentialKeyText ScrambleKeyMaterial(const CredentialKeyFile& keys, const CredentialKeyText& input);
// The AES key text the cipher uses: the rearranged table text when `key_id` is
// not 0, otherwise `caller_material` (none when it is missing).
std::optional<CredentialKeyText> ChooseAesKeyMaterial(const CredentialKeyText* caller_material,
                                                      std::int32_t key_id, std::int32_t model_id);

// AES-256-CBC with key = SHA-256(text[0..9]), IV = SHA-256(text[10..19])[0..15].
// Unless `no_pad`, p = 16 - length % 16 bytes of value p - 1 are appended.
// Returns the new length, 0 when the capacity is short.
std::size_t AesCbcEncryptText(std::uint8_t* data, std::size_t length, std::size_t capacity, bool no_pad,
                              const CredentialKeyText& material);
// Deciphers `length` bytes (a non-zero multiple of 16) in place, checks and
// removes the padding (the last v + 1 bytes all of value v, v below 16) by
// zeroing it, and returns the text length; none for bad data, buffer unchanged.
std::optional<std::size_t> AesCbcDecryptText(std::uint8_t* data, std::size_t length,
                                             const CredentialKeyText& material);

// The two above with the key material chosen by ChooseAesKeyMaterial.
std::size_t AesEncryptWithKeyId(std::uint8_t* data, std::size_t length, std::size_t capacity, bool no_pad,
                                const CredentialKeyText* caller_material, std::int32_t key_id,
                                std::int32_t model_id);
std::optional<std::size_t> AesDecryptWithKeyId(std::uint8_t* data, std::size_t length,
                                               const CredentialKeyText* caller_material, std::int32_t key_id,
                                               std::int32_t model_id);

}  // namespace vx
