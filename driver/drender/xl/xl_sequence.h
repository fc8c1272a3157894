// XLSequence: composes a fixed-size run of PCL XL elements (values,
// attributes, an operator) in a small buffer so that it reaches the sink in
// one write. Each append is named for what it writes; values are little-endian.
// The buffer lives on the caller's stack, so composing is re-entrant.
#pragma once

#include <bit>
#include <cassert>
#include <cstring>

#include <vx/pdev.h>

#include "xl/xl_tables.h"

class XLSequence {
 public:
  static constexpr DWORD kCapacity = 64;  // the longest sequence is 35 bytes

  XLSequence& Byte(BYTE b) {
    assert(length_ < kCapacity && "a fixed sequence outgrew its buffer");
    if (length_ < kCapacity) bytes_[length_++] = b;
    return *this;
  }
  XLSequence& Word(WORD w) { return Byte(BYTE(w)).Byte(BYTE(w >> 8)); }
  XLSequence& DWord(DWORD d) { return Word(WORD(d)).Word(WORD(d >> 16)); }
  XLSequence& Float(float f) { return DWord(std::bit_cast<DWORD>(f)); }

  XLSequence& UByte(BYTE v) { return Byte(XLTag(XLT_UBYTE)).Byte(v); }
  XLSequence& UInt16(WORD v) { return Byte(XLTag(XLT_UINT16)).Word(v); }
  XLSequence& UInt32(DWORD v) { return Byte(XLTag(XLT_UINT32)).DWord(v); }
  XLSequence& SInt16(SHORT v) { return Byte(XLTag(XLT_SINT16)).Word(WORD(v)); }
  XLSequence& UInt16XY(WORD x, WORD y) { return Byte(XLTag(XLT_UINT16_XY)).Word(x).Word(y); }
  XLSequence& SInt16XY(SHORT x, SHORT y) { return Byte(XLTag(XLT_SINT16_XY)).Word(WORD(x)).Word(WORD(y)); }
  XLSequence& UInt16Box(WORD l, WORD t, WORD r, WORD b) {
    return Byte(XLTag(XLT_UINT16_BOX)).Word(l).Word(t).Word(r).Word(b);
  }
  XLSequence& SInt16Box(SHORT l, SHORT t, SHORT r, SHORT b) {
    return Byte(XLTag(XLT_SINT16_BOX)).Word(WORD(l)).Word(WORD(t)).Word(WORD(r)).Word(WORD(b));
  }
  XLSequence& Real32(float v) { return Byte(XLTag(XLT_REAL32)).Float(v); }
  XLSequence& Real32XY(float x, float y) { return Byte(XLTag(XLT_REAL32_XY)).Float(x).Float(y); }
  XLSequence& Attr(BYTE id) { return Byte(XLTag(XLT_ATTR_UBYTE)).Byte(id); }
  XLSequence& Op(BYTE op) { return Byte(op); }
  // The framing of an embedded data block of `length` bytes.
  XLSequence& DataLength(DWORD length) {
    if (length < 256) return Byte(XLTag(XLT_DATA_LENGTH_BYTE)).Byte(BYTE(length));
    return Byte(XLTag(XLT_DATA_LENGTH)).DWord(length);
  }

  const BYTE* data() const { return bytes_; }
  DWORD size() const { return length_; }
  // Hands the sequence to the output sink.
  BOOL Write(PDEV* pdev) const;

 private:
  BYTE bytes_[kCapacity] = {};
  DWORD length_ = 0;
};
