// Row lookup in the key tables and the rearrangements of key material.
#include <vx/credential_cipher.h>

namespace vx {
namespace {

// Returns a reference into rows, with the end row as the fallback. The table must not be empty.
// With rows (1,0), (1,5), (2,0) and the end row, asking for key 1, model 5 gives the second row;
// key 1, model 7 or key 3 gives the end row.
template <typename Row>
const Row& LookUpRow(const std::vector<Row>& rows, std::int32_t key_id, std::int32_t model_id) {
  const Row& end_row = rows.back();
  const std::size_t count = rows.size() - 1;
  std::size_t i = 0;
  while (i < count && rows[i].key_id != key_id) ++i;
  // When i equals count, rows[i] is the end row. Model 0 takes the first row of the key id,
  // whatever that row's model.
  if (i == count || model_id == 0) return rows[i];
  // Searches only the unbroken run of rows with this key id; rows of the same id further down are
  // not reached.
  for (; i < count && rows[i].key_id == key_id; ++i) {
    if (rows[i].model_id == model_id) return rows[i];
  }
  return end_row;
}

}  // namespace

const DesKeyRow& LookUpDesKey(const CredentialKeyFile& keys, std::int32_t key_id, std::int32_t model_id) {
  return LookUpRow(keys.des_rows, key_id, model_id);
}

const AesKeyRow& LookUpAesKeyRow(const CredentialKeyFile& keys, std::int32_t key_id, std::int32_t model_id) {
  return LookUpRow(keys.aes_rows, key_id, model_id);
}

// Byte i of the row goes to place des_byte_order[i]: if the order starts with 3, the row's first
// byte becomes key[3].
void DesKeyOfRow(const CredentialKeyFile& keys, const DesKeyRow& row, std::uint8_t key[8]) {
  for (int i = 0; i < 8; ++i) key[keys.des_byte_order[i]] = row.key[i];
}

// Gives the row's text as stored, without the rearrangement that ChooseAesKeyMaterial applies.
std::optional<CredentialKeyText> LookUpAesKeyMaterial(std::int32_t key_id, std::int32_t model_id) {
  const CredentialKeyFile* keys = CredentialKeys();
  if (!keys) return std::nullopt;
  return LookUpAesKeyRow(*keys, key_id, model_id).text;
}

CredentialKeyText ScrambleKeyMaterial(const CredentialKeyFile& keys, const CredentialKeyText& input) {
  CredentialKeyText output{};
  for (std::size_t i = 0; i < kKeyTextLength; ++i) output[keys.aes_text_order[i]] = input[i];
  return output;
}

// Key id 0 means the caller's text, used unchanged; any other id ignores that text and uses the
// rearranged table text.
std::optional<CredentialKeyText> ChooseAesKeyMaterial(const CredentialKeyText* caller_material,
                                                      std::int32_t key_id, std::int32_t model_id) {
  if (key_id == 0) {
    if (!caller_material) return std::nullopt;
    return *caller_material;
  }
  const CredentialKeyFile* keys = CredentialKeys();
  if (!keys) return std::nullopt;
  return ScrambleKeyMaterial(*keys, LookUpAesKeyRow(*keys, key_id, model_id).text);
}

}  // namespace vx
