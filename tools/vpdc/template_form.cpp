// The templates form: source text of variants, binary layout and reading back.
#include "template_form.h"

#include <set>

#include "le_buffer.h"
#include "text_quote.h"

namespace vpdc {

namespace {

// End of the quoted part of a template text that begins with a quote: the
// first unescaped quote after it, npos when there is none.
size_t ClosingQuote(const std::string& text) {
  // Starts behind the opening quote. A final backslash makes i jump past the end, which ends the
  // loop and gives npos.
  for (size_t i = 1; i < text.size(); i += text[i] == '\\' ? 2 : 1) {
    if (text[i] == '"') return i;
  }
  return std::string::npos;
}

bool PrintableOnly(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c >= 0x7F) return false;
  }
  return true;
}

// A tail the tokenizer reads back as one word.
bool WordTail(const std::string& tail) { return tail.find_first_of(" \t\"#=\r") == std::string::npos; }

// Cuts the name at 31 bytes. Callers have zero-filled the 32-byte name field beforehand, so at
// least one NUL remains after it.
void PutName(std::vector<uint8_t>& b, size_t at, const std::string& name) {
  PutBytes(b, at, name.data(), std::min(name.size(), kTemplateNameLimit));
}

}  // namespace

// The stored text includes its own quotes, which the tokenizer stripped, so they are put back
// here; escapes stay as written.
std::string TemplateTextFromSource(const std::string& quoted_body, const std::string& tail) {
  return "\"" + quoted_body + "\"" + tail;
}

std::string TemplateTextToSource(const std::string& text) {
  const size_t close = text.empty() || text[0] != '"' ? std::string::npos : ClosingQuote(text);
  // The npos test must come first: npos + 1 wraps to 0 and would test the whole text as a tail.
  // When the closing quote is the last byte, substr gives an empty tail, which passes.
  if (close != std::string::npos && PrintableOnly(text) && WordTail(text.substr(close + 1))) return text;
  return "text=" + QuoteText(text);
}

bool CheckTemplateVariant(const TemplateVariant& v, std::string* error) {
  if (v.name.size() > kTemplateNameLimit) {
    *error = "a variant name has at most 31 characters";
    return false;
  }
  // The text is stored with a NUL behind it, so 511 bytes fill 512, and a NUL inside would look
  // like its end.
  if (v.text.size() > kTemplateTextLimit || v.text.find('\0') != std::string::npos) {
    *error = "a template text has at most 511 bytes and no NUL";
    return false;
  }
  return true;
}

// Works with offsets into b, not pointers, because b grows while earlier records are still being
// filled in. With b at 100 bytes and two items, the item records lie at 100 and 140; if the first
// has two variants, their records lie at 180 and 224 and their texts start at 268.
void WriteTemplateItems(const Section& s, std::vector<uint8_t>& b, std::vector<uint32_t>* offsets) {
  const size_t items = b.size();
  // The zero fill matters: an item without variants keeps 0 as its first variant, and the last
  // variant of a chain keeps 0 as its next one.
  b.resize(items + s.items.size() * kTemplateItemSize, 0);
  for (size_t i = 0; i < s.items.size(); ++i) {
    const Item& item = s.items[i];
    const size_t at = items + i * kTemplateItemSize;
    offsets->push_back(uint32_t(at));
    PutName(b, at, item.key);
    PutU32(b, at + 32, uint32_t(item.variants.size()));
    // Taken after the previous item's texts were appended, so this item's variant records start
    // right behind them.
    const size_t first = b.size();
    if (!item.variants.empty()) PutU32(b, at + 36, uint32_t(first));
    b.resize(first + item.variants.size() * kTemplateVariantSize, 0);
    for (size_t v = 0; v < item.variants.size(); ++v) {
      const TemplateVariant& variant = item.variants[v];
      const size_t record = first + v * kTemplateVariantSize;
      const size_t text = b.size();
      PutBytes(b, text, variant.text.c_str(), variant.text.size() + 1);
      PutName(b, record, variant.name);
      // The length counts the NUL: a text of 5 bytes stores 6, and ReadTemplateItems takes the one
      // off again.
      PutU32(b, record + 32, uint32_t(variant.text.size() + 1));
      PutU32(b, record + 36, uint32_t(text));
      if (v + 1 < item.variants.size()) PutU32(b, record + 40, uint32_t(record + kTemplateVariantSize));
    }
  }
}

void ReadTemplateItems(const std::vector<uint8_t>& b, const std::vector<uint32_t>& offsets, Section* s,
                       std::vector<std::string>* notes) {
  for (uint32_t at : offsets) {
    // The sum is made in 64 bits, since an offset near the top of the 32-bit range would wrap and
    // pass the test. A damaged item is noted and skipped; the others are still read.
    if (uint64_t(at) + kTemplateItemSize > b.size()) {
      notes->push_back("an item of section \"" + s->name + "\" runs past the end of the file");
      continue;
    }
    Item item;
    item.key = GetText(b, at, kTemplateNameLimit);
    const uint32_t count = GetU32(b, uint64_t(at) + 32);
    // Offsets of the variants visited for this item; meeting one again means the chain loops.
    std::set<uint32_t> seen;
    uint32_t v = GetU32(b, uint64_t(at) + 36);
    for (uint32_t i = 0; i < count; ++i) {
      // Count and links both come from the file, so each record is checked before it is read. The
      // variants read up to a bad link stay in the item.
      if (uint64_t(v) + kTemplateVariantSize > b.size() || !seen.insert(v).second) {
        notes->push_back("the variants of item \"" + item.key + "\" run past the end of the file or loop");
        break;
      }
      const uint32_t length = GetU32(b, uint64_t(v) + 32);
      // Turns the stored length into text bytes, without the NUL: 6 gives 5, 2000 is capped to 512
      // and gives 511. Zero is handled apart because 0 - 1 would wrap.
      const size_t keep = length == 0 ? 0 : std::min<size_t>(length, kTemplateTextLimit + 1) - 1;
      item.variants.push_back({GetText(b, v, kTemplateNameLimit), GetText(b, GetU32(b, uint64_t(v) + 36), keep)});
      v = GetU32(b, uint64_t(v) + 40);
    }
    s->items.push_back(std::move(item));
  }
}

}  // namespace vpdc
