// Reading a TrueType face's tables from its file image or its font data.
#include <cstring>

#include "text/truetype_source.h"

// Serves table bytes by tag and offset from a file image or a device context. Word and DWord
// assemble big-endian numbers on top of the virtual Read, so its bounds checks cover them and a
// failure leaves the output untouched. The image source finds tables through Locate, which keeps
// loca, glyf and hmtx in the font state across glyphs and the last other table in the source
// itself.
bool TrueTypeSource::Word(DWORD tag, DWORD offset, WORD* out) {
  BYTE b[2];
  if (!Read(tag, offset, b, 2)) return false;
  *out = WORD(b[0] << 8 | b[1]);
  return true;
}

bool TrueTypeSource::DWord(DWORD tag, DWORD offset, DWORD* out) {
  BYTE b[4];
  if (!Read(tag, offset, b, 4)) return false;
  *out = DWORD(b[0]) << 24 | DWORD(b[1]) << 16 | DWORD(b[2]) << 8 | b[3];
  return true;
}

// A null image or an offset past its end leaves face_ null, which makes later lookups fail.
// Otherwise size_ runs from the face to the image's end: offset 100 of 1000 bytes gives 900.
TrueTypeImageSource::TrueTypeImageSource(const BYTE* image, DWORD size, DWORD face_offset, TrueTypeFontState* state)
    : face_(image != nullptr && face_offset <= size ? image + face_offset : nullptr),
      size_(face_ != nullptr ? size - face_offset : 0),
      base_(face_offset),
      state_(state) {}

bool TrueTypeImageSource::Locate(DWORD tag, DWORD* at, DWORD* length) {
  if (face_ == nullptr) return false;
  struct Kept {
    DWORD tag;
    DWORD TrueTypeFontState::*at;
    DWORD TrueTypeFontState::*length;
  };
  static constexpr Kept kKept[] = {{kTagLoca, &TrueTypeFontState::dwLocaAt, &TrueTypeFontState::cbLoca},
                                   {kTagGlyf, &TrueTypeFontState::dwGlyfAt, &TrueTypeFontState::cbGlyf},
                                   {kTagHmtx, &TrueTypeFontState::dwHmtxAt, &TrueTypeFontState::cbHmtx}};
  for (const Kept& k : kKept) {
    if (k.tag != tag || state_ == nullptr) continue;
    // Length 0 doubles as "not found yet", so an empty table is looked up again on each call.
    if (state_->*k.length == 0) {
      DWORD found_at = 0, found_length = 0;
      if (!LocateTrueTypeTable(face_, size_, tag, base_, &found_at, &found_length)) return false;
      state_->*k.at = found_at;
      state_->*k.length = found_length;
    }
    *at = state_->*k.at;
    *length = state_->*k.length;
    return true;
  }
  // Name and cmap records are read one by one: the last table found is
  // kept, so a long record list does not walk the directory again each time.
  if (tag != last_tag_) {
    if (!LocateTrueTypeTable(face_, size_, tag, base_, &last_at_, &last_length_)) return false;
    last_tag_ = tag;
  }
  *at = last_at_;
  *length = last_length_;
  return true;
}

DWORD TrueTypeImageSource::Length(DWORD tag) {
  DWORD at = 0, length = 0;
  return Locate(tag, &at, &length) ? length : 0;
}

bool TrueTypeImageSource::Read(DWORD tag, DWORD offset, void* out, DWORD length) {
  if (face_ == nullptr) return false;
  // Tag 0 skips Locate and keeps these values, reading from the face's start with size_ as the
  // limit.
  DWORD at = 0, table_length = size_;
  if (tag != 0 && !Locate(tag, &at, &table_length)) return false;
  if (!RangeInside(offset, length, table_length)) return false;
  std::memcpy(out, face_ + at + offset, length);
  return true;
}

DWORD TrueTypeFontDataSource::Length(DWORD tag) {
  const DWORD length = GetTrueTypeTableData(dc_, nullptr, 0, tag, 0, nullptr, 0, 0);
  return length == GDI_ERROR ? 0 : length;
}

bool TrueTypeFontDataSource::Read(DWORD tag, DWORD offset, void* out, DWORD length) {
  // Must return before the call: a zero size with no buffer is how Length asks for the table's
  // size, which would not compare equal to 0.
  if (length == 0) return true;
  return GetTrueTypeTableData(dc_, nullptr, 0, tag, offset, static_cast<BYTE*>(out), length, 0) == length;
}
