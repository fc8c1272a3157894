// The module's credential settings and their reading from "UI_Encryption".
#include <vx/credential_keys.h>

#include <cstring>

#include <vx/vpd_reader.h>

namespace vx {
namespace {

// Holds the defaults of CredentialSettings until SetCredentialSettings replaces it.
CredentialSettings g_settings;

// A field's text: up to its NUL, or all 32 bytes.
struct FieldText {
  // A field that fills all 32 bytes has no NUL of its own, so the copy has a 33rd byte to end it.
  explicit FieldText(const char (&field)[32]) {
    std::memcpy(text, field, sizeof field);
    text[32] = 0;
  }
  char text[33];
};

}  // namespace

const CredentialSettings& GetCredentialSettings() { return g_settings; }

void SetCredentialSettings(const CredentialSettings& settings) { g_settings = settings; }

// Builds a fresh value and leaves the module's settings alone; the caller has to install it.
// Settings without a record keep their defaults, unknown keys are skipped, and of repeated keys
// the last one counts.
CredentialSettings CredentialSettingsFromRecords(std::span<const UIEncryptionRecord> records) {
  CredentialSettings settings;
  for (const auto& record : records) {
    const FieldText key(record.key);
    const FieldText value(record.value);
    if (VpdKeyEquals(key.text, "Encryption")) {
      // Any value other than AES or DES selects no configured encryption.
      settings.mode = VpdKeyEquals(value.text, "AES")   ? kEncryptionAes
                      : VpdKeyEquals(value.text, "DES") ? kEncryptionDes
                                                        : kEncryptionNone;
    } else if (VpdKeyEquals(key.text, "EncKeyID")) {
      settings.key_id = VpdParseInt(value.text);
    } else if (VpdKeyEquals(key.text, "ModelID")) {
      settings.model_id = VpdParseInt(value.text);
    }
  }
  return settings;
}

}  // namespace vx
