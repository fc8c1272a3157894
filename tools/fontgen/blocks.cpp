// Building the description and metrics blocks byte by byte.
#include "blocks.h"

#include <string>

namespace fontgen {
namespace {

// 224 codes; Widths adds a closing zero, so a table has 225 entries.
constexpr int kFirst = 0x20, kLast = 0xFF;
// IFIMETRICS, 64-bit layout: offsets of the fields written here.
constexpr size_t kIfiSize = 216;
constexpr size_t kIfiFamily = 8, kIfiStyle = 16, kIfiFace = 24, kIfiUnique = 32, kIfiItalicAngle = 52;
constexpr size_t kIfiCharSet = 72, kIfiPitch = 73, kIfiWeight = 74, kIfiInfo = 76, kIfiSelection = 80;
constexpr size_t kIfiUnitsPerEm = 84, kIfiWinAscender = 88, kIfiWinDescender = 90, kIfiTypoAscender = 98;
constexpr size_t kIfiTypoDescender = 100, kIfiTypoLineGap = 102, kIfiAveWidth = 104, kIfiMaxInc = 106;
constexpr size_t kIfiCapHeight = 108, kIfiXHeight = 110, kIfiUnderscoreSize = 128, kIfiUnderscorePos = 130;
constexpr size_t kIfiStrikeoutSize = 132, kIfiStrikeoutPos = 134, kIfiChFirst = 136, kIfiWcFirst = 140;
constexpr size_t kIfiBaseline = 148, kIfiAspect = 156, kIfiCaret = 164, kIfiFontBox = 172, kIfiVendor = 188;
constexpr size_t kIfiPanose = 200;

// Stores the low `size` bytes of v, lowest first, and grows the block with zeros if the field
// reaches past its end. 0x1234 in two bytes becomes 34 12. Higher bits are dropped, which is why
// negative values can be passed through a cast.
void Put(Bytes& b, size_t at, uint32_t v, int size) {
  if (b.size() < at + size) b.resize(at + size);
  for (int i = 0; i < size; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Append(Bytes& b, uint32_t v, int size) { Put(b, b.size(), v, size); }
// Makes one 16-bit unit of each byte, so the text has to be ASCII. With add 0xF000, "S" (0x53)
// becomes 0xF053; the terminator stays a plain 0.
void AppendWide(Bytes& b, const std::string& text, uint16_t add) {
  for (unsigned char c : text) Append(b, static_cast<uint16_t>(c + add), 2);
  Append(b, 0, 2);
}
void Align(Bytes& b, size_t to) {
  while (b.size() % to) b.push_back(0);
}

// The low four bits hold the pitch: 0x31 is fixed, 0x32 is not.
bool Fixed(const FontInput& f) { return (f.family.pitchAndFamily & 0x0F) == 1; }
bool Bold(const FontInput& f) { return f.position == 1 || f.position == 3; }
bool Italic(const FontInput& f) { return f.position >= 2; }

Bytes Widths(const FontInput& f) {
  Bytes b;
  for (int code = kFirst; code <= kLast; ++code) Append(b, f.metrics.widths[code], 2);
  Append(b, 0, 2);
  return b;
}

// Fills a fixed part of 216 bytes and appends the four names behind it. Offsets count from the
// start of this structure, not of the block that MetricsBlock puts it in.
Bytes Ifimetrics(const FontInput& f) {
  const Metrics& m = f.metrics;
  Bytes b(kIfiSize, 0);
  const uint16_t add = f.family.charset == 2 ? 0xF000 : 0;
  // The first four characters are also written at kIfiVendor. The space in "JOV " is the fourth of
  // them and separates the face name too; "ZQRV " needs a fifth for that.
  const std::string vendor = f.family.charset == 128 ? "JOV " : "ZQRV ";
  const size_t names[4] = {kIfiFamily, kIfiStyle, kIfiFace, kIfiUnique};
  const std::string texts[4] = {f.family.name, f.member.style, f.member.face, vendor + f.member.face};
  for (int i = 0; i < 4; ++i) {
    // The size before appending is where the name will start, so the first offset is 216.
    Put(b, names[i], static_cast<uint32_t>(b.size()), 4);
    AppendWide(b, texts[i], add);
  }
  Align(b, 4);
  // The size is known only now that the names and the padding are in place.
  Put(b, 0, static_cast<uint32_t>(b.size()), 4);  // cjThis
  Put(b, kIfiItalicAngle, static_cast<uint32_t>(Italic(f) ? (m.italicAngle ? m.italicAngle : -120) : 0), 4);
  Put(b, kIfiCharSet, f.family.charset, 1);
  Put(b, kIfiPitch, f.family.pitchAndFamily, 1);
  Put(b, kIfiWeight, Bold(f) ? 700 : 400, 2);
  const bool dbcs_fixed = f.family.charset == 128 && Fixed(f);
  // Courier becomes 0x00082039, HGGothic-Bold 0x00482039 and a variable-pitch font keeps
  // 0x00082038.
  Put(b, kIfiInfo, 0x00082038u | (Fixed(f) ? 0x00000001u : 0) | (dbcs_fixed ? 0x00400000u : 0), 4);
  // Bold italic sets both bits, 0x21; 0x40 is for the regular member alone.
  Put(b, kIfiSelection, (Italic(f) ? 0x01 : 0) | (Bold(f) ? 0x20 : 0) | (f.position == 0 ? 0x40 : 0), 2);
  Put(b, kIfiUnitsPerEm, 1000, 2);
  Put(b, kIfiWinAscender, m.ascender, 2);
  // Here the depth is a positive number, while the typographic descender below keeps its sign:
  // -212 is stored as 212 and then as 0xFF2C.
  Put(b, kIfiWinDescender, static_cast<uint16_t>(-m.descender), 2);
  Put(b, kIfiTypoAscender, m.ascender, 2);
  Put(b, kIfiTypoDescender, static_cast<uint16_t>(m.descender), 2);
  Put(b, kIfiTypoLineGap, static_cast<uint16_t>(m.lineGap), 2);
  Put(b, kIfiAveWidth, m.avgWidth, 2);
  Put(b, kIfiMaxInc, m.maxWidth, 2);
  Put(b, kIfiCapHeight, m.capHeight, 2);
  Put(b, kIfiXHeight, m.xHeight, 2);
  Put(b, kIfiUnderscoreSize, m.underlineSize, 2);
  Put(b, kIfiUnderscorePos, static_cast<uint16_t>(m.underlinePosition), 2);
  Put(b, kIfiStrikeoutSize, m.strikeoutSize, 2);
  Put(b, kIfiStrikeoutPos, static_cast<uint16_t>(m.strikeoutPosition), 2);
  const uint8_t chars[4] = {kFirst, kLast, static_cast<uint8_t>(f.family.charset == 2 ? 0x20 : 0x7F), 0x20};
  for (int i = 0; i < 4; ++i) Put(b, kIfiChFirst + i, chars[i], 1);
  // First, last, default and break character in UTF-16, matching the four bytes above. A symbol
  // font runs from 0xF020 to 0xF0FF; Shift-JIS ends at 0xFFE5, far beyond its single bytes.
  const uint16_t wchars[4] = {static_cast<uint16_t>(add + kFirst),
                              static_cast<uint16_t>(f.family.charset == 128 ? 0xFFE5 : add + kLast),
                              static_cast<uint16_t>(f.family.charset == 2 ? add + 0x20 : 0x7F),
                              static_cast<uint16_t>(add + 0x20)};
  for (int i = 0; i < 4; ++i) Put(b, kIfiWcFirst + 2 * i, wchars[i], 2);
  Put(b, kIfiBaseline, 1, 4), Put(b, kIfiBaseline + 4, 0, 4);
  Put(b, kIfiAspect, 300, 4), Put(b, kIfiAspect + 4, 300, 4);
  Put(b, kIfiCaret, 0, 4), Put(b, kIfiCaret + 4, 1, 4);
  Put(b, kIfiFontBox, static_cast<uint32_t>(m.boxLeft), 4), Put(b, kIfiFontBox + 4, static_cast<uint32_t>(m.boxTop), 4);
  Put(b, kIfiFontBox + 8, static_cast<uint32_t>(m.boxRight), 4);
  Put(b, kIfiFontBox + 12, static_cast<uint32_t>(m.boxBottom), 4);
  for (int i = 0; i < 4; ++i) Put(b, kIfiVendor + i, vendor[i], 1);
  Put(b, kIfiPanose + 2, Bold(f) ? 8 : 5, 1);  // bWeight; the renderer rewrites the rest
  return b;
}

}  // namespace

// Reserves the 44-byte header and fills in each offset just before the part it points to is
// appended. Moving an append without its Put would leave a wrong offset.
Bytes DescriptionBlock(const FontInput& f) {
  const Metrics& m = f.metrics;
  Bytes b(44, 0);
  Put(b, 4, 1, 2);
  Put(b, 6, f.family.pitchAndFamily, 1);
  Put(b, 7, Bold(f) ? 7 : 4, 1);
  Put(b, 8, 1000, 2);
  Put(b, 10, m.ascender, 2), Put(b, 12, static_cast<uint16_t>(m.descender), 2);
  Put(b, 14, m.avgWidth, 2), Put(b, 16, m.maxWidth, 2);
  Put(b, 18, kFirst, 1), Put(b, 19, f.family.charset, 1), Put(b, 20, kLast, 1);
  const Bytes widths = Widths(f);
  Put(b, 21, static_cast<uint32_t>(widths.size() / 2), 2);
  // Always 44 here; the 225 widths take 450 bytes, so the face name starts at 494.
  Put(b, 23, static_cast<uint32_t>(b.size()), 4);
  b.insert(b.end(), widths.begin(), widths.end());
  Put(b, 39, static_cast<uint32_t>(b.size()), 4);
  for (char c : f.member.face) b.push_back(static_cast<uint8_t>(c));
  b.push_back(0);
  const std::string pcl = f.member.pclName + f.member.suffix;
  Put(b, 27, static_cast<uint32_t>(b.size()), 4);
  // One byte is enough: 16 characters and a suffix of at most 3 make 19.
  Put(b, 31, static_cast<uint32_t>(pcl.size()), 1);
  for (char c : pcl) b.push_back(static_cast<uint8_t>(c));
  Put(b, 0, static_cast<uint32_t>(b.size()), 4);
  return b;
}

Bytes MetricsBlock(const FontInput& f) {
  Bytes b(60, 0);
  Put(b, 0, 60, 4);
  Put(b, 8, static_cast<uint32_t>(b.size()), 4);
  const Bytes ifi = Ifimetrics(f);
  b.insert(b.end(), ifi.begin(), ifi.end());
  // The IFIMETRICS is padded to a multiple of 4, so this block starts on a 4-byte boundary.
  Put(b, 12, static_cast<uint32_t>(b.size()), 4);
  const std::string pcl = f.member.pclName + f.member.suffix;
  Append(b, 0, 2), Append(b, 0, 2), Append(b, static_cast<uint32_t>(pcl.size()), 2);
  for (char c : pcl) b.push_back(static_cast<uint8_t>(c));
  // A name with the suffix "  I" has 19 characters, an odd length; the padding keeps the 16-bit
  // widths on an even offset.
  Align(b, 2);
  // For fixed pitch the offset at 20 stays 0, which says there is no table.
  if (!Fixed(f)) {
    Put(b, 20, static_cast<uint32_t>(b.size()), 4);
    const Bytes widths = Widths(f);
    b.insert(b.end(), widths.begin(), widths.end());
  }
  return b;
}

}  // namespace fontgen
