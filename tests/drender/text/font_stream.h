// Reads back what the font download wrote: the PCL XL operators with their
// attributes' raw value bytes and their embedded data, the font header's
// blocks joined, and the characters of ReadChar with their 10-byte headers
// decoded.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <vx/pclxl_vocabulary.h>

#include "test_pdev.h"

namespace font_test {

// Turns the collected bytes back into a list of operators, from which tests pick header blocks and
// characters. The stream is postfix: a value comes before its attribute id, attributes come before
// their operator, and embedded data follows the operator it belongs to. ParseOps therefore holds
// the last value and a pending operator while it reads, and HeaderBytes and Chars work on its
// result. Mismatched lengths are reported as failures of the calling test.
struct XLOp {
  BYTE op = 0;
  std::map<BYTE, std::vector<BYTE>> attrs;  // attribute id -> the value's bytes (little-endian, arrays' elements)
  std::vector<BYTE> data;
  // Builds the value from its last byte down, so {0x34, 0x12} gives 0x1234. A missing attribute
  // gives 0xFFFFFFFF, which a real 32-bit value could also equal.
  DWORD Number(BYTE attr) const {
    DWORD v = 0;
    auto it = attrs.find(attr);
    if (it == attrs.end()) return 0xFFFFFFFF;
    for (size_t i = it->second.size(); i-- > 0;) v = v << 8 | it->second[i];
    return v;
  }
  std::string Text(BYTE attr) const {
    auto it = attrs.find(attr);
    return it == attrs.end() ? "" : std::string(it->second.begin(), it->second.end());
  }
};

inline size_t ElementSize(BYTE tag) {
  // The low three bits select the element type alike for scalars, arrays, pairs and boxes: 0xC1
  // and 0xD1 both give index 1, two bytes. The caller's ranges keep the index at 5 or below.
  static const size_t sizes[] = {1, 2, 4, 2, 4, 4};
  return sizes[tag & 0x07];
}

inline std::vector<XLOp> ParseOps(const std::vector<BYTE>& s) {
  std::vector<XLOp> ops;
  std::vector<BYTE> value;
  XLOp pending;
  size_t at = 0;
  auto take = [&](size_t n) {
    EXPECT_LE(at + n, s.size());
    std::vector<BYTE> out(s.begin() + long(at), s.begin() + long(std::min(s.size(), at + n)));
    at += n;
    return out;
  };
  while (at < s.size()) {
    const BYTE tag = s[at++];
    if (tag >= 0xC0 && tag <= 0xC5) {
      value = take(ElementSize(tag));
    } else if (tag >= 0xC8 && tag <= 0xCD) {
      // An array carries its own tagged count: C8 C0 03 41 42 43 is three one-byte elements, and
      // any length tag other than C0 is read as a two-byte count.
      const BYTE length_tag = s[at++];
      const std::vector<BYTE> n = take(length_tag == 0xC0 ? 1 : 2);
      const size_t count = n.size() == 1 ? n[0] : size_t(n[0] | n[1] << 8);
      value = take(count * ElementSize(tag));
    } else if (tag >= 0xD0 && tag <= 0xD5) {
      value = take(2 * ElementSize(tag));
    } else if (tag >= 0xE0 && tag <= 0xE5) {
      value = take(4 * ElementSize(tag));
    } else if (tag == 0xF8) {
      pending.attrs[s[at++]] = value;
    } else if (tag == 0xFA || tag == 0xFB) {
      const std::vector<BYTE> n = take(tag == 0xFB ? 1 : 4);
      const size_t length = tag == 0xFB ? n[0] : size_t(n[0] | n[1] << 8 | n[2] << 16 | size_t(n[3]) << 24);
      EXPECT_FALSE(ops.empty());
      // Data belongs to the operator already stored, not to the pending one.
      if (!ops.empty()) ops.back().data = take(length);
    } else {
      pending.op = tag;
      ops.push_back(pending);
      // Starting afresh keeps one operator's attributes from showing up on the next.
      pending = XLOp{};
    }
  }
  return ops;
}

// The data of every ReadFontHeader, joined.
inline std::vector<BYTE> HeaderBytes(const std::vector<XLOp>& ops) {
  std::vector<BYTE> out;
  for (const XLOp& op : ops)
    if (op.op == xlop::ReadFontHeader) {
      EXPECT_EQ(op.Number(xlattr::FontHeaderLength), op.data.size());
      out.insert(out.end(), op.data.begin(), op.data.end());
    }
  return out;
}

struct Char {
  WORD code = 0;
  BYTE format = 0, klass = 0;
  WORD values[4] = {};           // big-endian 16-bit values after format and class
  std::vector<BYTE> glyph;       // the data after the 10-byte header
};

inline std::vector<Char> Chars(const std::vector<XLOp>& ops) {
  std::vector<Char> out;
  for (const XLOp& op : ops) {
    if (op.op != xlop::ReadChar) continue;
    EXPECT_EQ(op.Number(xlattr::CharDataSize), op.data.size());
    EXPECT_GE(op.data.size(), 10u);
    // EXPECT does not stop the loop, so short data is skipped here before the header bytes are
    // indexed.
    if (op.data.size() < 10) continue;
    Char c;
    c.code = WORD(op.Number(xlattr::CharCode));
    c.format = op.data[0];
    c.klass = op.data[1];
    // The values lie at bytes 2 to 9, so i = 3 joins bytes 8 and 9.
    for (int i = 0; i < 4; ++i) c.values[i] = WORD(op.data[2 + 2 * i] << 8 | op.data[3 + 2 * i]);
    c.glyph.assign(op.data.begin() + 10, op.data.end());
    out.push_back(c);
  }
  return out;
}

inline WORD Be16(const BYTE* p) { return WORD(p[0] << 8 | p[1]); }
// The casts come before the shifts because a byte of 0x80 or more, promoted to int, would reach
// the sign bit when shifted by 24.
inline DWORD Be32(const BYTE* p) { return DWORD(p[0]) << 24 | DWORD(p[1]) << 16 | DWORD(p[2]) << 8 | p[3]; }

}  // namespace font_test
