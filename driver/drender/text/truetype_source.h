// A TrueType face's tables as the download reads them: from the font file
// image the graphics engine hands out (every read checked against the
// image's size), or through the platform's font data of a device context.
#pragma once

#include <plat/types.h>
#include <plat/wingdi.h>

#include "support/truetype_tables.h"
#include "text/truetype_font_state.h"

class TrueTypeSource {
 public:
  virtual ~TrueTypeSource() = default;
  // The length of table `tag`; 0 when the face has none.
  virtual DWORD Length(DWORD tag) = 0;
  // Copies `length` bytes from `offset` of table `tag` (tag 0: from the
  // face's table directory); false when they do not lie inside it.
  virtual bool Read(DWORD tag, DWORD offset, void* out, DWORD length) = 0;

  // Big-endian numbers inside a table; false when outside it.
  bool Word(DWORD tag, DWORD offset, WORD* out);
  bool DWord(DWORD tag, DWORD offset, DWORD* out);
};

// The face whose table directory lies at `face_offset` of an image of
// `size` bytes (table offsets count from the image's start). The places of
// cmap, loca, glyf and hmtx are kept in `state` once found.
class TrueTypeImageSource final : public TrueTypeSource {
 public:
  TrueTypeImageSource(const BYTE* image, DWORD size, DWORD face_offset, TrueTypeFontState* state);
  DWORD Length(DWORD tag) override;
  bool Read(DWORD tag, DWORD offset, void* out, DWORD length) override;

 private:
  bool Locate(DWORD tag, DWORD* at, DWORD* length);
  const BYTE* face_;
  DWORD size_;
  DWORD base_;
  TrueTypeFontState* state_;
  DWORD last_tag_ = 0;
  DWORD last_at_ = 0;
  DWORD last_length_ = 0;
};

// The face selected into a device context, through GetFontData.
class TrueTypeFontDataSource final : public TrueTypeSource {
 public:
  explicit TrueTypeFontDataSource(HDC dc) : dc_(dc) {}
  DWORD Length(DWORD tag) override;
  bool Read(DWORD tag, DWORD offset, void* out, DWORD length) override;

 private:
  HDC dc_;
};

inline constexpr DWORD kTagCmap = TrueTypeTag('c', 'm', 'a', 'p');
inline constexpr DWORD kTagHead = TrueTypeTag('h', 'e', 'a', 'd');
inline constexpr DWORD kTagMaxp = TrueTypeTag('m', 'a', 'x', 'p');
inline constexpr DWORD kTagHhea = TrueTypeTag('h', 'h', 'e', 'a');
inline constexpr DWORD kTagHmtx = TrueTypeTag('h', 'm', 't', 'x');
inline constexpr DWORD kTagLoca = TrueTypeTag('l', 'o', 'c', 'a');
inline constexpr DWORD kTagGlyf = TrueTypeTag('g', 'l', 'y', 'f');
inline constexpr DWORD kTagName = TrueTypeTag('n', 'a', 'm', 'e');
