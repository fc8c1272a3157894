// AES-256-CBC over a credential buffer: key and IV from a 20-character key
// text by SHA-256, padding of p bytes of value p - 1.
#include <vx/aes.h>
#include <vx/credential_cipher.h>
#include <vx/sha256.h>

#include <cstring>
#include <vector>

#include <plat/error.h>

namespace vx {
namespace {

// Key = SHA-256 of characters 1 to 10; IV = first 16 bytes of SHA-256 of 11 to 20.
void DeriveKeyAndIv(const CredentialKeyText& material, AesKey& key, std::uint8_t iv[16]) {
  // Both halves of the key text pass through the same digest buffer, so the key must be set before
  // the second hash overwrites it.
  std::uint8_t digest[kSha256DigestSize];
  Sha256(material.data(), 10, digest);
  // All 32 digest bytes go in as the key, which is what makes this AES-256.
  AesSetKey(key, digest, sizeof digest);
  Sha256(material.data() + 10, 10, digest);
  std::memcpy(iv, digest, 16);
}

}  // namespace

// Enciphers in place and returns the new length, or 0 with the last error set. With padding a
// success is never 0, as at least one block is written.
std::size_t AesCbcEncryptText(std::uint8_t* data, std::size_t length, std::size_t capacity, bool no_pad,
                              const CredentialKeyText& material) {
  // Padding adds 1 to 16 bytes, so a length of 20 gives 32, and 16 also gives 32. With no_pad the
  // length stays as it is.
  const std::size_t out_length = no_pad ? length : (length / kAesBlockSize + 1) * kAesBlockSize;
  if (!data || out_length > capacity) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The fill value is one less than the number of pad bytes: 20 bytes of text get 12 bytes of
  // value 11, and 16 get 16 bytes of value 15.
  if (!no_pad) std::memset(data + length, static_cast<int>(out_length - length - 1), out_length - length);
  AesKey key;
  std::uint8_t iv[16];
  DeriveKeyAndIv(material, key, iv);
  AesCbcEncryptBlocks(key, iv, data, out_length / kAesBlockSize);
  return out_length;
}

// Deciphers in a copy, checks the padding there and writes back only on success, so a failed call
// leaves the caller's data as it was.
std::optional<std::size_t> AesCbcDecryptText(std::uint8_t* data, std::size_t length,
                                             const CredentialKeyText& material) {
  if (!data || length == 0 || length % kAesBlockSize != 0) {
    SetLastError(ERROR_INVALID_DATA);
    return std::nullopt;
  }
  AesKey key;
  std::uint8_t iv[16];
  DeriveKeyAndIv(material, key, iv);
  // DeriveKeyAndIv sets up the key for enciphering; it has to be inverted before the blocks can be
  // deciphered.
  AesInvertKey(key);
  std::vector<std::uint8_t> plain(data, data + length);
  AesCbcDecryptBlocks(key, iv, plain.data(), length / kAesBlockSize);
  const std::uint8_t v = plain[length - 1];
  // Since length is at least 16, a v below 16 keeps v + 1 within the buffer. With length 32 and v
  // = 11 the loop checks bytes 20 to 31; an invalid v skips it.
  bool valid = v < kAesBlockSize;
  for (std::size_t i = length - (valid ? v + 1 : 0); valid && i < length; ++i) valid = plain[i] == v;
  if (!valid) {
    SetLastError(ERROR_INVALID_DATA);
    return std::nullopt;
  }
  const std::size_t text_length = length - v - 1;
  // The pad becomes zeros, so the text copied back is followed by at least one NUL.
  std::memset(plain.data() + text_length, 0, v + 1);
  std::memcpy(data, plain.data(), length);
  return text_length;
}

std::size_t AesEncryptWithKeyId(std::uint8_t* data, std::size_t length, std::size_t capacity, bool no_pad,
                                const CredentialKeyText* caller_material, std::int32_t key_id,
                                std::int32_t model_id) {
  // Holds no value when key_id is 0 and the caller gave no text, or when key_id is not 0 and no
  // key file is installed.
  const auto material = ChooseAesKeyMaterial(caller_material, key_id, model_id);
  if (!data || !material) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return AesCbcEncryptText(data, length, capacity, no_pad, *material);
}

std::optional<std::size_t> AesDecryptWithKeyId(std::uint8_t* data, std::size_t length,
                                               const CredentialKeyText* caller_material, std::int32_t key_id,
                                               std::int32_t model_id) {
  const auto material = ChooseAesKeyMaterial(caller_material, key_id, model_id);
  if (!data || !material) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  return AesCbcDecryptText(data, length, *material);
}

}  // namespace vx
