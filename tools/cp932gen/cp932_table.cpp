// Enumerates every single-byte and double-byte code through iconv.
#include "cp932_table.h"

#include <iconv.h>

#include <stdexcept>

namespace cp932gen {
namespace {

// The UTF-16 unit one code decodes to, or 0 when it decodes to none or to more.
bool Decode(iconv_t cd, const unsigned char* bytes, size_t count, uint16_t& unit) {
  char in[2] = {static_cast<char>(bytes[0]), static_cast<char>(count > 1 ? bytes[1] : 0)};
  char out[8];
  char* in_p = in;
  char* out_p = out;
  size_t in_left = count, out_left = sizeof out;
  // Resets the conversion state, so a code that failed before cannot affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &in_p, &in_left, &out_p, &out_left) == static_cast<size_t>(-1) || in_left != 0) return false;
  // One UTF-16 unit is exactly two bytes; a surrogate pair or two characters would give four and
  // are refused.
  if (sizeof out - out_left != 2) return false;
  // The low byte comes first: 0x42, 0x30 gives 0x3042.
  unit = static_cast<uint16_t>(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
  return true;
}

bool IsLead(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

std::map<uint16_t, std::vector<uint16_t>> DecodeTable() {
  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP932");
  std::map<uint16_t, std::vector<uint16_t>> table;
  uint16_t unit;
  for (unsigned b = 0; b < 256; ++b) {
    const unsigned char one[1] = {static_cast<unsigned char>(b)};
    // A lead byte alone is only half a code, so it is left to the loop below. Running single bytes
    // first and then rising pairs keeps each list in ascending order.
    if (!IsLead(b) && Decode(cd, one, 1, unit)) table[unit].push_back(static_cast<uint16_t>(b));
  }
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    // Passes over 0xA0-0xDF, which are not lead bytes.
    if (!IsLead(lead)) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const unsigned char two[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
      if (Decode(cd, two, 2, unit)) table[unit].push_back(static_cast<uint16_t>(lead << 8 | trail));
    }
  }
  iconv_close(cd);
  return table;
}

bool InRepertoire(uint16_t unit) {
  return !(unit <= 0x1F || unit == 0x7F || unit == 0x80 || (unit >= 0xE000 && unit <= 0xE757) ||
           (unit >= 0xF8F0 && unit <= 0xF8F3));
}

// Compares rank first and then the code itself: {0xED40, 0xFA5C} gives 0xFA5C although it is
// higher, while {0x81CA, 0xEEF9, 0xFA54} gives 0x81CA. An empty list gives 0.
uint16_t GlyphCode(const std::vector<uint16_t>& codes) {
  uint16_t best = 0;
  bool have = false;
  auto rank = [](uint16_t code) {
    const unsigned lead = code >> 8;
    return (lead == 0xED || lead == 0xEE) ? 1 : 0;
  };
  for (uint16_t code : codes) {
    if (!have || rank(code) < rank(best) || (rank(code) == rank(best) && code < best)) best = code;
    have = true;
  }
  return best;
}

}  // namespace cp932gen
