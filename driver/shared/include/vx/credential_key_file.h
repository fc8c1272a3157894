// The credential key file: the key material of the credential ciphers (DES key
// table, AES key-material table, default key text and the two rearrangements),
// kept out of the code in one file installed read-only beside the modules.
// Each module reads it once when it starts (InitCredentialKeys); the ciphers
// fail while no key file has been read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <plat/types.h>

namespace vx {

inline constexpr std::size_t kKeyTextLength = 20;
using CredentialKeyText = std::array<char, kKeyTextLength>;  // no terminator

inline constexpr char16_t kCredentialKeyFileName[] = u"VORMEX__.KEY";
inline constexpr std::int32_t kEndRowKeyId = -1;

struct DesKeyRow {
  std::int32_t key_id;
  std::int32_t model_id;
  std::uint8_t key[8];
};

struct AesKeyRow {
  std::int32_t key_id;
  std::int32_t model_id;
  CredentialKeyText text;
};

struct CredentialKeyFile {
  CredentialKeyText default_key_text;
  std::uint8_t des_byte_order[8];   // key byte i goes to position des_byte_order[i]
  std::uint8_t aes_text_order[20];  // key text character i goes to position aes_text_order[i]
  std::vector<DesKeyRow> des_rows;  // the end row (key id -1) is the last
  std::vector<AesKeyRow> aes_rows;  // the end row (key id -1) is the last
};

// Parses the text of a key file; none (and a reason in `error`) when a line is
// malformed, a rearrangement is not a permutation or a table lacks its end row.
std::optional<CredentialKeyFile> ParseCredentialKeyFile(std::string_view text, std::string* error = nullptr);

// The module's key material, or none while no key file has been read.
const CredentialKeyFile* CredentialKeys();
void InstallCredentialKeys(CredentialKeyFile keys);
void ResetCredentialKeysForTesting();

// Reads, parses and installs the key file at `path`. FALSE with the last error
// set (ERROR_FILE_NOT_FOUND, ERROR_INVALID_DATA ...) when it cannot.
BOOL LoadCredentialKeys(LPCWSTR path);
// Reads the key file beside `module` (its directory, then VORMEX__.KEY), once:
// later calls keep the keys already read.
BOOL InitCredentialKeys(HMODULE module);

}  // namespace vx
