// The module's credential settings and their reading from "UI_Encryption".
#include <vx/credential_keys.h>

#include <cstring>
#include <string_view>

namespace vx {
namespace {

CredentialSettings g_settings;

std::string_view FieldText(const char (&field)[32]) { return {field, strnlen(field, sizeof field)}; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Leading blanks, an optional sign, decimal digits up to the first non-digit;
// no digits give 0 (the data files' number form).
std::int32_t ParseDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

}  // namespace

const CredentialSettings& GetCredentialSettings() { return g_settings; }

void SetCredentialSettings(const CredentialSettings& settings) { g_settings = settings; }

CredentialSettings CredentialSettingsFromRecords(std::span<const UIEncryptionRecord> records) {
  CredentialSettings settings;
  for (const auto& record : records) {
    const std::string_view key = FieldText(record.key);
    const std::string_view value = FieldText(record.value);
    if (EqualsNoCase(key, "Encryption")) {
      settings.mode = EqualsNoCase(value, "AES") ? kEncryptionAes
                      : EqualsNoCase(value, "DES") ? kEncryptionDes
                                                   : kEncryptionNone;
    } else if (EqualsNoCase(key, "EncKeyID")) {
      settings.key_id = ParseDecimal(value);
    } else if (EqualsNoCase(key, "ModelID")) {
      settings.model_id = ParseDecimal(value);
    }
  }
  return settings;
}

}  // namespace vx
