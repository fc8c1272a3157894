// The AES credential form: the text enciphered with AES-256-CBC and padded to
// the next multiple of 16 above its length.
#include <vx/credential_cipher.h>
#include <vx/credential_text.h>

#include <cstring>

#include <plat/error.h>

namespace vx {
namespace {

// The table text when key_id is not 0, else the given key text, else the
// default key text of the key file.
const CredentialKeyText* CallerMaterial(const CredentialKeyText* key_text) {
  if (key_text) return key_text;
  const CredentialKeyFile* keys = CredentialKeys();
  return keys ? &keys->default_key_text : nullptr;
}

}  // namespace

int AesEncryptCredential(char* text, int capacity, const CredentialKeyText* key_text, std::int32_t key_id,
                         std::int32_t model_id) {
  if (!text || capacity <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!CredentialKeys()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  const std::size_t n = strnlen(text, static_cast<std::size_t>(capacity));
  return static_cast<int>(AesEncryptWithKeyId(reinterpret_cast<std::uint8_t*>(text), n,
                                              static_cast<std::size_t>(capacity), false, CallerMaterial(key_text),
                                              key_id, model_id));
}

int AesDecryptCredential(std::uint8_t* data, int length, int capacity, const CredentialKeyText* key_text,
                         std::int32_t key_id, std::int32_t model_id) {
  if (!data || length <= 0 || length > capacity) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!CredentialKeys()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  const auto r = AesDecryptWithKeyId(data, static_cast<std::size_t>(length), CallerMaterial(key_text), key_id,
                                     model_id);
  if (!r) return 0;
  if (*r < static_cast<std::size_t>(capacity)) data[*r] = 0;
  return static_cast<int>(*r);
}

}  // namespace vx
