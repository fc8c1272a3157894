// The mode-level wrappers: DES, AES or (none configured) AES with the default
// key text, then a terminator after a result that leaves room for one.
#include <vx/credential_keys.h>
#include <vx/credential_text.h>

namespace vx {
namespace {

int Terminate(std::uint8_t* data, int result, int capacity) {
  if (result >= 1 && result <= capacity - 1) data[result] = 0;
  return result;
}

std::uint8_t* Bytes(char* text) { return reinterpret_cast<std::uint8_t*>(text); }

// The AES key of each mode: none configured -> the default key text; DES mode
// (AES wrappers only) -> table key 1, model 0; AES mode -> as configured.
struct AesChoice {
  const CredentialKeyText* key_text;
  std::int32_t key_id;
  std::int32_t model_id;
};

AesChoice AesChoiceFor(const CredentialSettings& s, const CredentialKeyText* printer_key) {
  if (s.mode == kEncryptionAes) return {printer_key, s.key_id, s.model_id};
  if (s.mode == kEncryptionDes) return {nullptr, 1, 0};
  return {nullptr, 0, 0};
}

}  // namespace

int EncryptUserStringWithKey(const CredentialKeyText* printer_key, char* text, int capacity) {
  const auto& s = GetCredentialSettings();
  if (s.mode == kEncryptionDes) return Terminate(Bytes(text), DesEncryptCredential(text, capacity), capacity);
  return EncryptUserStringAesWithKey(printer_key, text, capacity);
}

int DecryptUserStringWithKey(const CredentialKeyText* printer_key, std::uint8_t* data, int length, int capacity) {
  const auto& s = GetCredentialSettings();
  if (s.mode == kEncryptionDes) return Terminate(data, DesDecryptCredential(data, length, capacity), capacity);
  return DecryptUserStringAesWithKey(printer_key, data, length, capacity);
}

int EncryptUserStringAesWithKey(const CredentialKeyText* printer_key, char* text, int capacity) {
  const AesChoice c = AesChoiceFor(GetCredentialSettings(), printer_key);
  return Terminate(Bytes(text), AesEncryptCredential(text, capacity, c.key_text, c.key_id, c.model_id), capacity);
}

int DecryptUserStringAesWithKey(const CredentialKeyText* printer_key, std::uint8_t* data, int length,
                                int capacity) {
  const AesChoice c = AesChoiceFor(GetCredentialSettings(), printer_key);
  return Terminate(data, AesDecryptCredential(data, length, capacity, c.key_text, c.key_id, c.model_id), capacity);
}

}  // namespace vx
