// Edit-field sections of the container; see edit_field_form.h.
#include "edit_field_form.h"

#include <cstdio>
#include <map>

#include "le_buffer.h"
#include "text_quote.h"

namespace vpdc {

namespace {

// Converts the rules of one edit field between source lines, an EditFieldValues and the bytes at
// and after a section's range block. Parsing goes line by line and enforces one order: field, four
// filters, mode, check. Later steps lean on that order: a present check block proves that the rest
// is there, and the printing and writing functions dereference mode and check without testing
// them. Reading follows the same byte layout as writing and hands over a result only when the
// whole of it lies inside the file.
constexpr size_t kFilters = 4;
// Size of the mode block and of the check block: five 32-bit numbers each. Mode uses all five;
// check uses four and a zero.
constexpr size_t kBlockBytes = 20;

bool Fail(std::string* error, const std::string& message) {
  *error = message;
  return false;
}

// name=number pairs from `from` on, each name once and only those named.
bool NamedNumbers(const std::vector<Token>& t, size_t from, const std::vector<std::string>& names,
                  std::vector<int32_t>* out, std::string* error) {
  // Built from the names themselves, so for caption and text it reads "expected caption=N text=N".
  const std::string usage = "expected " + [&] {
    std::string all;
    for (const std::string& n : names) all += (all.empty() ? "" : " ") + n + "=N";
    return all;
  }();
  std::map<std::string, int64_t> values;
  // A pair is three tokens: name, '=' and number. emplace reports false for a name already
  // present, which turns a repeated name into an error.
  for (size_t i = from; i < t.size(); i += 3) {
    int64_t v = 0;
    if (i + 2 >= t.size() || t[i].quoted || t[i + 1].text != "=" || !ParseNumber(t[i + 2], INT32_MIN, INT32_MAX, &v) ||
        !values.emplace(t[i].text, v).second)
      return Fail(error, usage);
  }
  // Numbers are appended in the order of `names`, not of the source line, so callers can index
  // them by fixed position. Whatever `out` already holds stays in front.
  for (const std::string& n : names) {
    auto it = values.find(n);
    if (it == values.end()) return Fail(error, usage);
    out->push_back(int32_t(it->second));
  }
  // All the wanted names were found above, so a larger map means the line also had an unknown
  // name.
  return values.size() == names.size() || Fail(error, usage);
}

bool FieldLine(const std::vector<Token>& t, Section* s, std::string* error) {
  if (!s->range) return Fail(error, "an edit-field section gives its range line before 'field'");
  if (s->edit) return Fail(error, "a second 'field'");
  std::vector<int32_t> v;
  if (!NamedNumbers(t, 1, {"class", "minlength", "maxlength"}, &v, error)) return false;
  // The filters start empty and mode and check unset; the later lines use this to tell how far the
  // section has come.
  s->edit = EditFieldValues{v[0], v[1], v[2], {}, {}, {}};
  return true;
}

bool Codes(const Token& t, std::string* out, std::string* error) {
  size_t start = 0;
  // With <= a trailing comma still yields one last, empty piece for ParseNumber to judge. After
  // the final piece start becomes size + 1, which ends the loop.
  while (start <= t.text.size()) {
    size_t comma = t.text.find(',', start);
    if (comma == std::string::npos) comma = t.text.size();
    int64_t v = 0;
    if (!ParseNumber({t.text.substr(start, comma - start), false}, 0, 0xFFFF, &v))
      return Fail(error, "codes= takes 16-bit numbers separated by commas");
    *out += char(v & 0xFF);
    *out += char(v >> 8);
    start = comma + 1;
  }
  return true;
}

bool FilterLine(const std::vector<Token>& t, EditFieldValues* edit, std::string* error) {
  if (edit->filters.size() == kFilters || edit->mode) return Fail(error, "an edit field has four filters, before its mode");
  // A filter's position decides its form: with three already stored, this line is the fourth and
  // takes codes instead of a quoted text.
  const bool wide = edit->filters.size() == kFilters - 1;
  EditFilter f;
  int64_t kind = 0;
  if (t.size() < 2 || !ParseNumber(t[1], INT32_MIN, INT32_MAX, &kind)) return Fail(error, "expected: filter <kind> ...");
  f.kind = int32_t(kind);
  if (wide && t.size() == 5 && t[2].text == "codes" && t[3].text == "=" && !t[4].quoted) {
    if (!Codes(t[4], &f.data, error)) return false;
  } else if (!wide && t.size() == 3 && t[2].quoted) {
    if (!UnquoteText(t[2].text, &f.data, error)) return false;
    if (f.data.empty()) return Fail(error, "an empty filter is written without its text");
  } else if (t.size() != 2) {
    return Fail(error, wide ? "the fourth filter takes codes=N,N,..." : "the first three filters take a quoted text");
  }
  edit->filters.push_back(std::move(f));
  return true;
}

std::string CodesText(const std::string& data) {
  std::string out;
  // Takes two bytes per code; a single byte left at the end would be dropped, which is why
  // ReadEditField refuses an odd length.
  for (size_t i = 0; i + 1 < data.size(); i += 2) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", unsigned(uint8_t(data[i])) | unsigned(uint8_t(data[i + 1])) << 8);
    out += std::string(i == 0 ? "" : ",") + hex;
  }
  return out;
}

}  // namespace

bool IsEditFieldStatement(const std::string& word) {
  return word == "field" || word == "filter" || word == "mode" || word == "check";
}

// Expects a non-empty line whose first word passed IsEditFieldStatement: a word other than field,
// filter and mode is handled as check.
bool ParseEditFieldLine(const std::vector<Token>& t, Section* s, std::string* error) {
  const std::string& word = t[0].text;
  if (word == "field") return FieldLine(t, s, error);
  if (!s->edit) return Fail(error, "'" + word + "' follows the section's 'field' line");
  EditFieldValues& edit = *s->edit;
  if (word == "filter") return FilterLine(t, &edit, error);
  std::vector<int32_t> v;
  int64_t first = 0;
  if (t.size() < 2 || !ParseNumber(t[1], INT32_MIN, INT32_MAX, &first))
    return Fail(error, "expected: " + word + " <number> ...");
  // The leading number goes in first and NamedNumbers appends the rest, so mode holds five values
  // (mode, caption, text, range, inchrange) and check four.
  v.push_back(int32_t(first));
  if (word == "mode") {
    if (edit.filters.size() != kFilters || edit.mode) return Fail(error, "'mode' comes once, after the four filters");
    if (!NamedNumbers(t, 2, {"caption", "text", "range", "inchrange"}, &v, error)) return false;
    edit.mode = v;
    return true;
  }
  if (!edit.mode || edit.check) return Fail(error, "'check' comes once, after 'mode'");
  if (!NamedNumbers(t, 2, {"caption", "text", "format"}, &v, error)) return false;
  edit.check = v;
  return true;
}

bool CheckEditFieldSection(const Section& s, std::string* error) {
  // Testing check is enough, because it is accepted only after mode, and mode only after four
  // filters. A section without a field line passes too.
  if (!s.edit || s.edit->check) return true;
  return Fail(error, "section \"" + s.name + "\" lacks its filter, mode or check lines");
}

// Needs a complete value, with mode and check set, as CheckEditFieldSection or a successful
// ReadEditField leaves it.
std::string PrintEditField(const EditFieldValues& e) {
  std::string out = "  field class=" + std::to_string(e.field_class) + " minlength=" + std::to_string(e.min_length) +
                    " maxlength=" + std::to_string(e.max_length) + "\n";
  for (size_t i = 0; i < e.filters.size(); ++i) {
    const EditFilter& f = e.filters[i];
    out += "  filter " + std::to_string(f.kind);
    if (!f.data.empty()) out += i + 1 == kFilters ? std::string(" codes=").append(CodesText(f.data))
                                                       : std::string(" ").append(QuoteText(f.data));
    out += "\n";
  }
  const std::vector<int32_t>& m = *e.mode;
  out += "  mode " + std::to_string(m[0]) + " caption=" + std::to_string(m[1]) + " text=" + std::to_string(m[2]) +
         " range=" + std::to_string(m[3]) + " inchrange=" + std::to_string(m[4]) + "\n";
  const std::vector<int32_t>& c = *e.check;
  out += "  check " + std::to_string(c[0]) + " caption=" + std::to_string(c[1]) + " text=" + std::to_string(c[2]) +
         " format=" + std::to_string(c[3]) + "\n";
  return out;
}

size_t EditFieldSize(const EditFieldValues& e) {
  // Two blocks of 20 bytes, then 8 bytes of kind and length before each filter's data. Four
  // filters with 26, 10, 0 and 4 bytes give 40 + 32 + 40 = 112.
  size_t size = 2 * kBlockBytes;
  for (const EditFilter& f : e.filters) size += 8 + f.data.size();
  return size;
}

void WriteEditField(const EditFieldValues& e, std::vector<uint8_t>& b, size_t range) {
  PutU32(b, range + 24, uint32_t(e.field_class));
  PutU32(b, range + 28, uint32_t(e.min_length));
  PutU32(b, range + 32, uint32_t(e.max_length));
  size_t at = range + 48;
  for (const EditFilter& f : e.filters) {
    PutU32(b, at, uint32_t(f.kind));
    PutU32(b, at + 4, uint32_t(f.data.size()));
    PutBytes(b, at + 8, f.data.data(), f.data.size());
    // The filters lie back to back without padding, so the place of the mode block depends on all
    // the data lengths.
    at += 8 + f.data.size();
  }
  for (size_t i = 0; i < 5; ++i) PutU32(b, at + 4 * i, uint32_t((*e.mode)[i]));
  for (size_t i = 0; i < 4; ++i) PutU32(b, at + kBlockBytes + 4 * i, uint32_t((*e.check)[i]));
  // Fills the fifth number of the check block, and makes the image reach the full length that
  // EditFieldSize counts.
  PutU32(b, at + kBlockBytes + 16, 0);
}

bool ReadEditField(const std::vector<uint8_t>& b, uint64_t range, EditFieldValues* out, std::string* note) {
  // GetU32 gives 0 beyond the end, so these reads need no test of their own; a file that short
  // fails the first filter check below.
  EditFieldValues e{int32_t(GetU32(b, range + 24)), int32_t(GetU32(b, range + 28)), int32_t(GetU32(b, range + 32)),
                    {}, {}, {}};
  uint64_t at = range + 48;
  for (size_t i = 0; i < kFilters; ++i) {
    if (at + 8 > b.size()) return *note = "its filters run past the end of the file", false;
    EditFilter f{int32_t(GetU32(b, at)), {}};
    const uint64_t length = GetU32(b, at + 4);
    // Positions are 64-bit and the length comes from 32 bits, so a huge length cannot wrap the sum
    // around and pass.
    if (at + 8 + length > b.size()) return *note = "a filter's data runs past the end of the file", false;
    if (i + 1 == kFilters && length % 2 != 0) return *note = "the double-byte filter has an odd length", false;
    f.data.assign(b.begin() + long(at + 8), b.begin() + long(at + 8 + length));
    e.filters.push_back(std::move(f));
    at += 8 + length;
  }
  if (at + 2 * kBlockBytes > b.size()) return *note = "its mode and check blocks run past the end of the file", false;
  e.mode = std::vector<int32_t>{};
  e.check = std::vector<int32_t>{};
  for (size_t i = 0; i < 5; ++i) e.mode->push_back(int32_t(GetU32(b, at + 4 * i)));
  for (size_t i = 0; i < 4; ++i) e.check->push_back(int32_t(GetU32(b, at + kBlockBytes + 4 * i)));
  *out = std::move(e);
  return true;
}

}  // namespace vpdc
