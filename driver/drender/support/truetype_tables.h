// Tables of a TrueType font: from a DC through the platform's GetFontData, or
// straight from a font file image that the graphics host hands over. An image
// is outside input, so every read stays inside the image's size: directory
// records are read only where they lie inside it, and a table is copied only
// when the bytes asked for lie inside both the table and the image.
#pragma once

#include <plat/types.h>
#include <plat/wingdi.h>

// A table tag as its four bytes stand in the file ('h','e','a','d' from the
// lowest byte up), the form GetFontData takes.
constexpr DWORD TrueTypeTag(char a, char b, char c, char d) {
  return DWORD(BYTE(a)) | DWORD(BYTE(b)) << 8 | DWORD(BYTE(c)) << 16 | DWORD(BYTE(d)) << 24;
}

// The tables a downloaded font's header carries, in the order it carries them.
inline constexpr DWORD kTrueTypeHeaderTables[] = {
    TrueTypeTag('c', 'v', 't', ' '), TrueTypeTag('f', 'p', 'g', 'm'), TrueTypeTag('g', 'd', 'i', 'r'),
    TrueTypeTag('h', 'e', 'a', 'd'), TrueTypeTag('m', 'a', 'x', 'p'), TrueTypeTag('p', 'r', 'e', 'p')};

// With a DC and no image: GetFontData(dc, tag, offset, buffer, length). With
// an image of `image_size` bytes and no DC: for a non-zero tag the table's
// length, copying `length` bytes from `offset` inside the table when a buffer
// is given (table offsets in the directory count from `base`, the place of
// the image in its file); 0 when the tag is missing, when the table does not
// lie inside the image, or when the bytes asked for do not lie inside the
// table. For tag 0: `length` bytes from `offset` of the image, returning
// `length` (0 without a buffer, or when they do not lie inside the image).
// With both a DC and an image, or neither: 0.
DWORD GetTrueTypeTableData(HDC dc, const BYTE* image, DWORD image_size, DWORD tag, DWORD offset, BYTE* buffer,
                           DWORD length, DWORD base);

// The size of the TrueType header segment of a downloaded font: the lengths
// of the tables "cvt ", "fpgm", "gdir", "head", "maxp" and "prep", each
// rounded up to a multiple of 4; a missing table, or one outside the image,
// counts 0. `base` as for GetTrueTypeTableData.
DWORD GetTrueTypeHeaderTablesSize(const BYTE* image, DWORD image_size, DWORD base = 0);

// Where table `tag` lies in an image of `image_size` bytes whose directory
// starts at `image`: its offset from `image` (the directory's offset less
// `base`) and its length. FALSE when the tag is missing or the table does not
// lie wholly inside the image.
BOOL LocateTrueTypeTable(const BYTE* image, DWORD image_size, DWORD tag, DWORD base, DWORD* offset, DWORD* length);
