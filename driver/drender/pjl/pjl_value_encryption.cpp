// Encrypting one PJL value in place: AES with the engine's key or the
// device passphrase, DES with the engine's key, or nothing.
#include <cstring>

#include <vx/credential_cipher.h>
#include <vx/credential_text.h>

#include "pjl/pjl_value_encryption.h"

namespace {

size_t TextLength(const BYTE* value, DWORD size) { return strnlen(reinterpret_cast<const char*>(value), size); }

// The device passphrase as key material: deciphered from the DevOption block
// when the model lets jobs use it and the user has stored one. A passphrase
// that cannot be deciphered counts as empty, so its enciphered bytes never
// become key material.
bool PassphraseMaterial(HANDLE printer, const DevOption* option, const PjlEncryptionModel& model,
                        vx::CredentialKeyText* material, bool* decrypted) {
  if (option == nullptr || model.nEncryptionKey != 1 || option->nEncryptionKey == 0 ||
      option->nEncryptionPassLen <= 0)
    return false;
  BYTE pass[kPjlPassphraseSize] = {};
  std::memcpy(pass, option->EncryptionPass, kPjlPassphraseSize);
  const int length = vx::DecryptUserString(printer, pass, option->nEncryptionPassLen, kPjlPassphraseSize);
  if (length <= 0) std::memset(pass, 0, sizeof(pass));
  *decrypted = pass[0] != 0;
  std::memcpy(material->data(), pass, material->size());
  std::memset(pass, 0, sizeof(pass));
  return true;
}

DWORD EncryptAes(HANDLE printer, const DevOption* option, const PjlEncryptionModel& model, BYTE* value,
                 DWORD size) {
  LONG key_id = 0, model_id = 0;
  SelectAesKeyId(model, &key_id, &model_id);
  vx::CredentialKeyText material{};
  bool decrypted = false;
  const bool have_material = PassphraseMaterial(printer, option, model, &material, &decrypted);
  if (decrypted) key_id = 0;
  const int result = vx::AesEncryptCredential(reinterpret_cast<char*>(value), static_cast<int>(size),
                                              have_material ? &material : nullptr, key_id, model_id);
  material.fill(0);
  return result > 0 ? static_cast<DWORD>(result) : 0;
}

}  // namespace

DWORD EncryptPjlValueDes(BYTE* value, DWORD size, LONG key_id, LONG model_id) {
  if (value == nullptr || size < kPjlDesBufferMinimum) return 0;
  const size_t n = TextLength(value, kPjlDesValueLength);
  if (n < kPjlDesValueLength) std::memset(value + n, '+', kPjlDesValueLength - n);
  std::memset(value + kPjlDesValueLength, 0, kPjlDesBufferMinimum - kPjlDesValueLength);
  const size_t result = vx::DesEncryptBuffer(value, kPjlDesValueLength, kPjlDesResultLength, true, key_id, model_id);
  return result == kPjlDesResultLength ? kPjlDesResultLength : 0;
}

DWORD EncryptPjlValue(HANDLE printer, const DevOption* dev_option, const PjlEncryptionModel& model, BYTE* value,
                      DWORD size) {
  if (value == nullptr || size == 0) return 0;
  DWORD result = 0;
  if (model.bMachineEncryption == kPjlEncryptionAes) {
    result = EncryptAes(printer, dev_option, model, value, size);
  } else if (model.bMachineEncryption == kPjlEncryptionDes) {
    LONG key_id = 0, model_id = 0;
    SelectDesKeyId(model, &key_id, &model_id);
    result = EncryptPjlValueDes(value, size, key_id, model_id);
  } else {
    return static_cast<DWORD>(TextLength(value, size));
  }
  if (result > 0 && result < size) value[result] = 0;
  return result;
}
