// The wrappers of a printer: the per-printer key text is read only when the
// configured mode uses it.
#include <vx/credential_keys.h>
#include <vx/credential_text.h>

namespace vx {
namespace {

// The printer's text matters only in AES mode with key id 0, since another id takes its key from
// the table.
std::optional<CredentialKeyText> KeyTextIfUsed(HANDLE printer) {
  const auto& s = GetCredentialSettings();
  if (s.mode != kEncryptionAes || s.key_id != 0) return std::nullopt;
  return GetPrinterKeyString(printer);
}

// The pointer refers into the optional, so the callers keep that in a local until the call has
// returned.
const CredentialKeyText* Pointer(const std::optional<CredentialKeyText>& key) { return key ? &*key : nullptr; }

}  // namespace

int EncryptUserString(HANDLE printer, char* text, int capacity) {
  const auto key = KeyTextIfUsed(printer);
  return EncryptUserStringWithKey(Pointer(key), text, capacity);
}

int DecryptUserString(HANDLE printer, std::uint8_t* data, int length, int capacity) {
  const auto key = KeyTextIfUsed(printer);
  return DecryptUserStringWithKey(Pointer(key), data, length, capacity);
}

// Uses AES even when DES is configured; no printer text is read then, and the wrapper below picks
// a table key.
int EncryptUserStringAes(HANDLE printer, char* text, int capacity) {
  const auto key = KeyTextIfUsed(printer);
  return EncryptUserStringAesWithKey(Pointer(key), text, capacity);
}

int DecryptUserStringAes(HANDLE printer, std::uint8_t* data, int length, int capacity) {
  const auto key = KeyTextIfUsed(printer);
  return DecryptUserStringAesWithKey(Pointer(key), data, length, capacity);
}

}  // namespace vx
