// The DES credential form: the text padded with '+' to 64 bytes, enciphered
// with a full padding block to 72 bytes.
#include <vx/credential_cipher.h>
#include <vx/credential_keys.h>
#include <vx/credential_text.h>

#include <cstring>

#include <plat/error.h>

namespace vx {

int DesEncryptCredential(char* text, int capacity) {
  if (!text || capacity < kDesCredentialCapacity) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const int n = static_cast<int>(strnlen(text, kDesTextLength + 1));
  const bool ends_in_plus = n > 0 && text[n - 1] == '+';
  if (n > kDesTextLength || (n == kDesTextLength && ends_in_plus)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::uint8_t form[kDesCredentialCapacity] = {};
  std::memcpy(form, text, n);
  // A NUL after a trailing '+' marks where the text ends.
  const int pad_start = ends_in_plus ? n + 1 : n;
  if (pad_start <= kDesTextLength) std::memset(form + pad_start, '+', kDesTextLength - pad_start);
  const auto& settings = GetCredentialSettings();
  const std::size_t result = DesEncryptBuffer(form, kDesTextLength, kDesCredentialLength, true,
                                              settings.key_id, settings.model_id);
  if (result != kDesCredentialLength) return 0;
  std::memcpy(text, form, kDesCredentialCapacity);
  return kDesCredentialLength;
}

int DesDecryptCredential(std::uint8_t* data, int length, int capacity) {
  if (!data || length <= 0 || length > capacity) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (length > kDesCredentialLength) {
    SetLastError(ERROR_INVALID_DATA);
    return 0;
  }
  const auto& settings = GetCredentialSettings();
  std::uint8_t plain[kDesCredentialCapacity] = {};
  std::memcpy(plain, data, length);
  const auto text_length = DesDecryptBuffer(plain, length, true, settings.key_id, settings.model_id);
  if (!text_length) return 0;
  // The text ends at a NUL, else before the run of '+' that pads it.
  std::size_t r = strnlen(reinterpret_cast<const char*>(plain), *text_length);
  if (r == *text_length) {
    while (r > 0 && plain[r - 1] == '+') --r;
  }
  std::memcpy(data, plain, r);
  std::memset(data + r, 0, capacity - r);
  return static_cast<int>(r);
}

}  // namespace vx
