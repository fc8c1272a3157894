// Reading and printing data values. Arrays show their count and up to 16
// elements; ubyte arrays of printable characters show as text.
#include "xl_values.h"

#include <bit>
#include <cstring>

namespace xldump {
namespace {

// Reads one tagged value and produces both its printed form and the numbers that other code works
// with. The tag splits in two: the high five bits choose the shape and the low three the element
// type. ReadValue must be called on a tag that IsValueTag accepts; it works out the byte count,
// checks it against the input, then formats elements through GetUnsigned and ElementText. The
// position moves only when the whole value was read, so a failure leaves it on the tag.
struct BaseType {
  const char* name;
  size_t size;
  bool is_signed;
  bool is_real;
};

// Indexed by the low three bits of the tag, so the order is fixed: 0xC1 is a single uint16 and
// 0xD3 a pair of sint16.
constexpr BaseType kBaseTypes[] = {
    {"ubyte", 1, false, false}, {"uint16", 2, false, false}, {"uint32", 4, false, false},
    {"sint16", 2, true, false}, {"sint32", 4, true, false},  {"real32", 4, false, true},
};
constexpr size_t kShownElements = 16;

enum class Shape { kSingle, kArray, kXY, kBox };

std::optional<Shape> ShapeOf(uint8_t tag) {
  switch (tag & 0xF8) {
    case 0xC0: return Shape::kSingle;
    case 0xC8: return Shape::kArray;
    case 0xD0: return Shape::kXY;
    case 0xE0: return Shape::kBox;
    default: return std::nullopt;
  }
}

// The element's printed form; `numeric` is its whole-number value, left
// empty for a real that is not a number or lies beyond the int64 range.
std::string ElementText(const BaseType& type, uint32_t raw, std::optional<int64_t>* numeric) {
  char text[32];
  if (type.is_real) {
    const float f = std::bit_cast<float>(raw);
    std::snprintf(text, sizeof text, "%g", double(f));
    constexpr float kLimit = 9223372036854775808.0f;  // 2^63
    // The upper bound is exclusive because 2^63 does not fit in int64. A NaN fails both
    // comparisons and leaves the number empty.
    if (f >= -kLimit && f < kLimit) *numeric = int64_t(f);
  } else if (type.is_signed) {
    // The cast to the element's own width restores the sign: 0xFFFE in two bytes becomes -2, not
    // 65534.
    const int64_t v = type.size == 2 ? int64_t(int16_t(raw)) : int64_t(int32_t(raw));
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
    *numeric = v;
  } else {
    std::snprintf(text, sizeof text, "%u", raw);
    *numeric = raw;
  }
  return text;
}

bool Printable(std::string_view bytes) {
  for (unsigned char c : bytes)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

}  // namespace

// Does no bounds check, so callers verify the range first. Bytes 2C 01 give 300 in little-endian
// order and 0x2C01 in big-endian.
uint32_t GetUnsigned(const DumpState& state, size_t at, size_t size, bool big_endian) {
  uint32_t value = 0;
  for (size_t i = 0; i < size; ++i) {
    const uint32_t byte = uint8_t(state.in[at + i]);
    value |= byte << (8 * (big_endian ? size - 1 - i : i));
  }
  return value;
}

// The low bits 6 and 7 have no entry in kBaseTypes, and this keeps them from being used as an
// index.
bool IsValueTag(uint8_t tag) { return ShapeOf(tag).has_value() && (tag & 0x07) < 6; }

std::optional<Value> ReadValue(DumpState& state, bool big_endian) {
  const size_t at = state.pos;
  const uint8_t tag = uint8_t(state.in[at]);
  const BaseType& type = kBaseTypes[tag & 0x07];
  const Shape shape = *ShapeOf(tag);
  size_t cursor = at + 1;
  size_t count = shape == Shape::kSingle ? 1 : shape == Shape::kXY ? 2 : 4;
  if (shape == Shape::kArray) {
    // The element count is itself a ubyte or uint16 value.
    if (cursor >= state.in.size()) {
      state.Problem(at, "array without its element count");
      return std::nullopt;
    }
    const uint8_t count_tag = uint8_t(state.in[cursor]);
    const size_t count_size = count_tag == 0xC0 ? 1 : count_tag == 0xC1 ? 2 : 0;
    if (count_size == 0) {
      state.Problem(cursor, "array count is not a ubyte or uint16 value");
      return std::nullopt;
    }
    if (cursor + 1 + count_size > state.in.size()) {
      state.Problem(at, "array count runs past the end");
      return std::nullopt;
    }
    count = GetUnsigned(state, cursor + 1, count_size, big_endian);
    cursor += 1 + count_size;
  }
  const size_t bytes = count * type.size;
  // Compares with what is left after the cursor, so the substr and reads below stay inside the
  // input.
  if (bytes > state.in.size() - cursor) {
    state.Problem(at, std::string(type.name) + " value of " + std::to_string(bytes) + " bytes runs past the end");
    return std::nullopt;
  }
  Value value;
  value.tag = tag;
  value.count = count;
  value.raw = state.in.substr(cursor, bytes);
  std::string body;
  // An empty ubyte array also passes and prints as ubyte_array[0]("").
  if (shape == Shape::kArray && type.size == 1 && Printable(state.in.substr(cursor, count))) {
    body = std::string("\"").append(state.in.substr(cursor, count)).append("\"");
    value.first = count > 0 ? uint8_t(state.in[cursor]) : 0;
  } else {
    // Every real is checked, the shown ones or not.
    bool reported = false;
    // Past 16 elements the loop goes on for reals alone, to check them without printing.
    for (size_t i = 0; i < count && (i < kShownElements || type.is_real); ++i) {
      std::optional<int64_t> numeric;
      const uint32_t raw = GetUnsigned(state, cursor + i * type.size, type.size, big_endian);
      const std::string text = ElementText(type, raw, &numeric);
      if (i < kShownElements) body += (i ? "," : "") + text;
      if (i == 0) value.first = numeric.value_or(0);
      if (i == 1) value.second = numeric.value_or(0);
      // One report per value is enough, however many of its elements are bad.
      if (!numeric && !reported) {
        state.Problem(at, "real32 value " + text + " is not a number or beyond the integer range");
        reported = true;
      }
    }
    if (count > kShownElements) body += ",...";
  }
  // Must keep the order of Shape, whose number is the index: a pair of uint16 prints as
  // uint16_xy(300,300).
  static const char* const kShapeSuffix[] = {"", "_array", "_xy", "_box"};
  value.text = std::string(type.name) + kShapeSuffix[int(shape)];
  if (shape == Shape::kArray) value.text += std::string("[") + std::to_string(count) + "]";
  value.text += "(" + body + ")";
  state.pos = cursor + bytes;
  return value;
}

}  // namespace xldump
