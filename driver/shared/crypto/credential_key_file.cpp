// Parsing of the credential key file and the module's copy of its contents.
#include <vx/credential_key_file.h>

#include <charconv>
#include <utility>

namespace vx {
namespace {

// Empty until InstallCredentialKeys runs. CredentialKeys hands out a pointer into it, so
// references to its rows must not be kept across a later install or reset.
std::optional<CredentialKeyFile> g_keys;

// The words are views into the line's own storage and must not outlive it. Counting '\r' as a
// blank lets lines ending in CR LF parse like those ending in LF.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Trailing blanks leave i equal to start, which must not yield an empty word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Takes the word only if the whole of it is a decimal number that fits: "12x" fails on the end
// check, and an overflowing value fails on ec.
bool ParseInt(std::string_view word, std::int32_t& out) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size();
}

bool ParseKeyText(std::string_view word, CredentialKeyText& out) {
  if (word.size() != kKeyTextLength) return false;
  for (std::size_t i = 0; i < kKeyTextLength; ++i) out[i] = word[i];
  return true;
}

// Reads exactly 16 hex digits, two per byte, so "0a" gives 10. The end check refuses a pair such
// as "1g", where from_chars succeeds after one digit.
bool ParseHexKey(std::string_view word, std::uint8_t (&out)[8]) {
  if (word.size() != 16) return false;
  for (int i = 0; i < 8; ++i) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(word.data() + 2 * i, word.data() + 2 * i + 2, value, 16);
    if (ec != std::errc() || end != word.data() + 2 * i + 2) return false;
    out[i] = static_cast<std::uint8_t>(value);
  }
  return true;
}

// `words` (after the name) must be a permutation of 0 .. n-1.
template <std::size_t kCount>
bool ParseOrder(const std::vector<std::string_view>& words, std::uint8_t (&out)[kCount]) {
  if (words.size() != kCount + 1) return false;
  // kCount positions, all in range and none repeated, must cover every index once. The
  // rearrangements of key material rely on this to fill every output place.
  bool seen[kCount] = {};
  for (std::size_t i = 0; i < kCount; ++i) {
    std::int32_t position = 0;
    // The range is tested before the position is used as an index into seen.
    if (!ParseInt(words[i + 1], position) || position < 0 || position >= static_cast<std::int32_t>(kCount) ||
        seen[position]) {
      return false;
    }
    seen[position] = true;
    out[i] = static_cast<std::uint8_t>(position);
  }
  return true;
}

// Rows come before their table's end row; exactly one end row closes a table.
template <typename Row>
bool AppendRow(std::vector<Row>& rows, const Row& row) {
  // The end row itself gets in, because the test looks at the row before it; whatever follows it
  // is refused.
  if (!rows.empty() && rows.back().key_id == kEndRowKeyId) return false;
  rows.push_back(row);
  return true;
}

// The three single settings a key file must have.
struct SeenSettings {
  bool default_key = false;
  bool des_order = false;
  bool aes_order = false;
  bool All() const { return default_key && des_order && aes_order; }
};

// Needs at least one word, which the caller ensures by skipping blank lines. A failure can leave
// keys partly filled, so the caller then drops the whole result.
bool ParseLine(const std::vector<std::string_view>& w, CredentialKeyFile& keys, SeenSettings& seen) {
  if (w[0] == "default-key") {
    seen.default_key = w.size() == 2 && ParseKeyText(w[1], keys.default_key_text);
    return seen.default_key;
  }
  // The assignment is intended: the result is both recorded as seen and returned.
  if (w[0] == "des-byte-order") return seen.des_order = ParseOrder(w, keys.des_byte_order);
  if (w[0] == "aes-text-order") return seen.aes_order = ParseOrder(w, keys.aes_text_order);
  // What remains are table rows, which have exactly four words: table, key id, model id and key.
  if (w.size() != 4) return false;
  if (w[0] == "des") {
    DesKeyRow row{};
    return ParseInt(w[1], row.key_id) && ParseInt(w[2], row.model_id) && ParseHexKey(w[3], row.key) &&
           AppendRow(keys.des_rows, row);
  }
  if (w[0] == "aes") {
    AesKeyRow row{};
    return ParseInt(w[1], row.key_id) && ParseInt(w[2], row.model_id) && ParseKeyText(w[3], row.text) &&
           AppendRow(keys.aes_rows, row);
  }
  return false;
}

}  // namespace

// Reads line by line and returns either a complete key file or nothing, with the reason in error
// if the caller passed one.
std::optional<CredentialKeyFile> ParseCredentialKeyFile(std::string_view text, std::string* error) {
  CredentialKeyFile keys{};
  SeenSettings seen;
  int line_number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a newline leaves text empty, which ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Blank and comment lines count too, so the number in the message matches the file.
    ++line_number;
    const auto words = SplitWords(line);
    if (words.empty() || words[0].starts_with('#')) continue;
    if (!ParseLine(words, keys, seen)) {
      if (error) *error = "line " + std::to_string(line_number) + " is malformed";
      return std::nullopt;
    }
  }
  // Guarantees that both tables are non-empty and end in their end row, which the row lookup
  // depends on.
  const bool tables_closed = !keys.des_rows.empty() && keys.des_rows.back().key_id == kEndRowKeyId &&
                             !keys.aes_rows.empty() && keys.aes_rows.back().key_id == kEndRowKeyId;
  if (!seen.All() || !tables_closed) {
    if (error) *error = "a setting or a table's end row is missing";
    return std::nullopt;
  }
  return keys;
}

const CredentialKeyFile* CredentialKeys() { return g_keys ? &*g_keys : nullptr; }

void InstallCredentialKeys(CredentialKeyFile keys) { g_keys = std::move(keys); }

void ResetCredentialKeysForTesting() { g_keys.reset(); }

}  // namespace vx
