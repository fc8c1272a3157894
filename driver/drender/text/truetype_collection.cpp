// The face of a TrueType collection that a font object stands for: the face
// whose Windows family name (platform 3, encoding 1, name 1, in a language of
// the font's character set) equals the font's family name in full. The
// collection header and every face's name table are read only as far as
// the image holds them.
#include <algorithm>
#include <set>

#include "text/truetype_download.h"

namespace {

constexpr DWORD kNameBytes = 64;
constexpr DWORD kFaceCountAt = 8;
constexpr DWORD kFaceOffsetsAt = 12;
constexpr DWORD kNameRecordsAt = 6;
constexpr DWORD kNameRecordSize = 12;


DWORD Read32(const BYTE* p) { return DWORD(p[0]) << 24 | DWORD(p[1]) << 16 | DWORD(p[2]) << 8 | p[3]; }

// Whether a name record's language may name the family of a font of
// character set `charset`.
bool LanguageFits(WORD language, BYTE charset) {
  static constexpr WORD kAlways[] = {0x040C, 0x0407, 0x0410, 0x0C0A, 0x0405, 0x040E, 0x0415, 0x0816,
                                     0x041B, 0x0406, 0x041D, 0x040B, 0x0814, 0x0413, 0x0418};
  for (WORD l : kAlways)
    if (l == language) return true;
  switch (language) {
    case 0x0409: case 0x0809: return charset == 0;
    case 0x0411: return charset == 128;
    case 0x0804: case 0x1004: return charset == 134;
    case 0x0404: case 0x0C04: case 0x1404: return charset == 136;
    case 0x0412: return charset == 130;
    case 0x040D: return charset == 177;
    case 0x0419: return charset == 204;
    case 0x3801: return charset == 178;
    default: return false;
  }
}

struct Family {
  BYTE bytes[kNameBytes] = {};  // UTF-16 little-endian
  DWORD length = 0;
  BYTE charset = 0;
};

// The font's family name from its IFIMETRICS, at most 64 bytes.
bool FamilyOf(FONTOBJ* font, Family* family) {
  const IFIMETRICS* ifi = FONTOBJ_pifi(font);
  if (ifi == nullptr || ifi->dpwszFamilyName <= 0 || ULONG(ifi->dpwszFamilyName) >= ifi->cjThis) return false;
  const auto* name = reinterpret_cast<const BYTE*>(ifi) + ifi->dpwszFamilyName;
  const DWORD room = std::min<DWORD>(kNameBytes, (ifi->cjThis - ULONG(ifi->dpwszFamilyName)) & ~1u);
  while (family->length + 2 <= room && (name[family->length] != 0 || name[family->length + 1] != 0)) {
    family->bytes[family->length] = name[family->length];
    family->bytes[family->length + 1] = name[family->length + 1];
    family->length += 2;
  }
  family->charset = ifi->jWinCharSet;
  return true;
}

// Whether the first qualifying family record of the face at `face` names
// `family`, byte for byte and in full.
bool FaceNamed(const BYTE* image, DWORD size, DWORD face, const Family& family) {
  TrueTypeImageSource source(image, size, face, nullptr);
  WORD count = 0, strings = 0;
  if (!source.Word(kTagName, 2, &count) || !source.Word(kTagName, 4, &strings)) return false;
  for (DWORD i = 0; i < count; ++i) {
    BYTE r[kNameRecordSize];
    if (!source.Read(kTagName, kNameRecordsAt + i * kNameRecordSize, r, sizeof r)) return false;
    const WORD platform = WORD(r[0] << 8 | r[1]), encoding = WORD(r[2] << 8 | r[3]);
    const WORD language = WORD(r[4] << 8 | r[5]), name_id = WORD(r[6] << 8 | r[7]);
    if (platform != 3 || encoding != 1 || name_id != 1 || !LanguageFits(language, family.charset)) continue;
    const DWORD length = std::min<DWORD>(WORD(r[8] << 8 | r[9]), kNameBytes) & ~1u;
    BYTE text[kNameBytes];
    if (!source.Read(kTagName, DWORD(strings) + WORD(r[10] << 8 | r[11]), text, length)) return false;
    if (length != family.length) return false;
    for (DWORD b = 0; b < length; b += 2)
      if (text[b] != family.bytes[b + 1] || text[b + 1] != family.bytes[b]) return false;
    return true;
  }
  return false;
}

}  // namespace

DWORD FindTrueTypeCollectionFace(PDEV*, FONTOBJ* font, const BYTE* image, DWORD image_size) {
  Family family;
  if (image == nullptr || !FamilyOf(font, &family)) return 0;
  if (!RangeInside(kFaceCountAt, 4, image_size)) return 0;
  const DWORD faces = Read32(image + kFaceCountAt);
  DWORD first = 0;
  std::set<DWORD> tried;  // a damaged header may name one face many times
  for (DWORD i = 0; i < faces; ++i) {
    const ULONGLONG at = kFaceOffsetsAt + ULONGLONG(i) * 4;
    if (!RangeInside(at, 4, image_size)) break;
    const DWORD face = Read32(image + at);
    if (i == 0) first = face;
    if (face >= image_size || !tried.insert(face).second) continue;
    if (FaceNamed(image, image_size, face, family)) return face;
  }
  return first;
}
