// Damaged font images handed to the download: each runs through the whole
// road (the refusal test, the font header, glyphs by code and by index, the
// collection's face lookup) in a buffer of exactly its size, so that the
// sanitizers see any read outside it, and what is sent stays inside the
// image and the rules for glyphs that do not hold together.
#include <fstream>
#include <functional>

#include <plat/engine_test.h>

#include "font_stream.h"
#include "freetype_face.h"
#include "text/download_fonts.h"

namespace {

using namespace font_test;

const char* kFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

std::vector<BYTE> FileBytes(const char* file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

// at() throws on a bad offset, so a mistaken patch fails the test instead of writing outside the
// image.
void Put16(std::vector<BYTE>& b, size_t at, WORD v) {
  b.at(at) = BYTE(v >> 8);
  b.at(at + 1) = BYTE(v);
}
void Put32(std::vector<BYTE>& b, size_t at, DWORD v) {
  Put16(b, at, WORD(v >> 16));
  Put16(b, at + 2, WORD(v));
}

// Where a table of the single-face image lies, and where its directory record is.
struct Place {
  // `record` is the start of the 16-byte directory entry. The cases patch its offset at +8 and its
  // length at +12.
  DWORD at = 0, length = 0, record = 0;
};
Place TableOf(const std::vector<BYTE>& b, const char* tag) {
  const DWORD count = Be16(&b[4]);
  for (DWORD i = 0; i < count; ++i) {
    const DWORD r = 12 + 16 * i;
    if (std::memcmp(&b[r], tag, 4) == 0) return {Be32(&b[r + 8]), Be32(&b[r + 12]), r};
  }
  // A missing table gives all zeros. The helpers below use the result unchecked, so they rely on
  // the font having the table and on being called while the directory is intact.
  return {};
}

// The first format-4 subtable of cmap.
DWORD Format4At(const std::vector<BYTE>& b) {
  const Place cmap = TableOf(b, "cmap");
  for (DWORD i = 0; i < Be16(&b[cmap.at + 2]); ++i) {
    // Encoding records are 8 bytes each from byte 4 of cmap, with the subtable's offset, counted
    // from the start of cmap, in their last four.
    const DWORD at = cmap.at + Be32(&b[cmap.at + 4 + 8 * i + 4]);
    if (Be16(&b[at]) == 4) return at;
  }
  return 0;
}

// Loca entry `id` as a byte offset into glyf, and setting it (long or short loca).
bool LongLoca(const std::vector<BYTE>& b) { return Be16(&b[TableOf(b, "head").at + 50]) != 0; }
DWORD LocaOf(const std::vector<BYTE>& b, DWORD id) {
  const Place loca = TableOf(b, "loca");
  // Short entries store half the offset, so 0x0100 means byte 512.
  return LongLoca(b) ? Be32(&b[loca.at + 4 * id]) : 2u * Be16(&b[loca.at + 2 * id]);
}
void SetLoca(std::vector<BYTE>& b, DWORD id, DWORD value) {
  const Place loca = TableOf(b, "loca");
  if (LongLoca(b)) Put32(b, loca.at + 4 * id, value);
  else Put16(b, loca.at + 2 * id, WORD(value / 2));
}

// The glyf offset of glyph `id` (long or short loca).
DWORD GlyphAt(const std::vector<BYTE>& b, WORD id) {
  const Place head = TableOf(b, "head"), loca = TableOf(b, "loca"), glyf = TableOf(b, "glyf");
  const bool long_loca = Be16(&b[head.at + 50]) != 0;
  // Unlike LocaOf, this adds the start of glyf and gives a position in the whole image.
  return glyf.at + (long_loca ? Be32(&b[loca.at + 4 * id]) : 2u * Be16(&b[loca.at + 2 * id]));
}

struct Result {
  bool refused = false;
  DWORD face = 0;
  std::vector<XLOp> ops;
  std::vector<Char> chars;
};

struct DamageCase {
  const char* what;
  // The image is passed by value, so each case damages its own copy and original_ stays whole for
  // the next.
  std::function<std::vector<BYTE>(std::vector<BYTE>)> damage;
  std::function<void(const Result&)> check;
};

class DamagedImage : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = FileBytes(kFile);
    font_ = plat::CreateTestFont(kFile, 0, 60);
    ASSERT_NE(font_, nullptr);
    FreeTypeFace ft(kFile, 0);
    e_acute_ = WORD(FT_Get_Char_Index(ft.get(), u'é'));
    e_grave_ = WORD(FT_Get_Char_Index(ft.get(), u'è'));
    a_ = WORD(FT_Get_Char_Index(ft.get(), u'a'));
  }
  void TearDown() override { plat::DeleteTestFont(font_); }

  // Sends one damaged image down the whole road and returns what came out. The refusal is only
  // recorded: the header and glyph calls follow regardless, so each of them has to hold up on a
  // bad image by itself.
  Result Run(const std::vector<BYTE>& damaged) {
    // A damage function may shrink or grow its vector and leave spare capacity, where an overrun
    // could go unseen; the fresh copy avoids that.
    const std::vector<BYTE> image(damaged);  // exactly its size
    Result r;
    TestPdev pdev;
    pdev.CollectOutput();
    const DWORD size = DWORD(image.size());
    // Only a collection needs the face lookup. For a plain font the face offset stays 0.
    if (size >= 4 && std::memcmp(image.data(), "ttcf", 4) == 0)
      r.face = FindTrueTypeCollectionFace(pdev.get(), font_, image.data(), size);
    r.refused = IsTrueTypeImageRefused(image.data(), size, r.face);
    WriteDownloadFontHeader(pdev.get(), font_, "BPd", image.data(), size, r.face, FALSE);
    // The last argument tells the two loops apart: FALSE passes a character to be looked up in
    // cmap, TRUE passes a glyph index directly.
    for (char16_t ch : std::u16string(u"aéè 1"))
      DownloadTrueTypeGlyph(pdev.get(), font_, "BPd", ch, 0, FALSE, image.data(), size, r.face, FALSE);
    for (WORD id : {WORD(0), e_acute_, e_grave_, WORD(0xFFFE)})
      DownloadTrueTypeGlyph(pdev.get(), font_, "BPd", id, 0, FALSE, image.data(), size, r.face, TRUE);
    // The cases share one font object, so whatever the driver keeps for it must go before the next
    // image arrives under the same font.
    DrvDestroyFont(font_);
    r.ops = ParseOps(pdev.Take());
    r.chars = Chars(r.ops);
    return r;
  }
  // For these glyphs values[3] is the glyph index. The count shows how often a glyph was sent,
  // whether by character or by index.
  static size_t CountGlyph(const Result& r, WORD id) {
    size_t n = 0;
    for (const Char& c : r.chars) n += c.values[3] == id;
    return n;
  }

  std::vector<BYTE> original_;
  FONTOBJ* font_ = nullptr;
  WORD e_acute_ = 0, e_grave_ = 0, a_ = 0;
};

TEST_F(DamagedImage, Table) {
  auto nothing_sent = [](const Result& r) {
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(r.ops.empty());
  };
  // Lambdas cannot capture members by value, so the cases capture these local copies.
  const WORD acute = e_acute_, grave = e_grave_, a = a_;
  const DamageCase cases[] = {
      {"truncated directory", [](std::vector<BYTE> b) { b.resize(12 + 16 * 3); return b; }, nothing_sent},
      {"glyf past the end",
       [](std::vector<BYTE> b) {
         // The table now starts 10 bytes before the end of the image while its length is
         // unchanged, so it runs past the end.
         Put32(b, TableOf(b, "glyf").record + 8, DWORD(b.size()) - 10);
         return b;
       },
       nothing_sent},
      {"header tables past the end, glyphs still readable",
       [](std::vector<BYTE> b) {
         // Two kinds of damage: prep gets a length far beyond the image, and fpgm an offset so
         // high that adding a length can wrap.
         Put32(b, TableOf(b, "prep").record + 12, 0x7FFFFFF0);
         Put32(b, TableOf(b, "fpgm").record + 8, 0xFFFFFFF0);
         return b;
       },
       [](const Result& r) {
         EXPECT_FALSE(r.refused);
         const std::vector<BYTE> h = HeaderBytes(r.ops);
         // The header is 8 descriptor bytes, then a 6-byte segment head, a 12-byte offset table
         // and six 16-byte records: 6 + 12 + 96 = 114. The size check keeps the reads below inside
         // it.
         ASSERT_GT(h.size(), 8u + 114u);
         for (int i : {1, 5}) EXPECT_EQ(Be32(&h[8 + 18 + 16 * i + 12]), 0u) << i;  // fpgm, prep absent
         EXPECT_FALSE(r.chars.empty());
       }},
      {"cmap subtable longer than cmap: characters take the engine's glyph",
       [](std::vector<BYTE> b) {
         // Bytes 2 and 3 of the subtable are its length. Run does not ask for the glyph of 'a' by
         // index, so a count of 0 shows that the character lookup gave the subtable up.
         Put16(b, Format4At(b) + 2, 0xFFF0);
         return b;
       },
       [a](const Result& r) {
         EXPECT_FALSE(r.refused);
         EXPECT_EQ(CountGlyph(r, a), 0u);
         EXPECT_GT(CountGlyph(r, 0), 0u);
       }},
      {"segCountX2 beyond the subtable",
       [](std::vector<BYTE> b) {
         // 0xFFFE claims 32767 segments. Their four arrays would need 4 * 65534 = 262136 bytes,
         // more than a 16-bit subtable length can express.
         Put16(b, Format4At(b) + 6, 0xFFFE);
         return b;
       },
       [a](const Result& r) { EXPECT_EQ(CountGlyph(r, a), 0u); }},
      {"idRangeOffsets outside the subtable",
       [](std::vector<BYTE> b) {
         const DWORD at = Format4At(b), seg_x2 = Be16(&b[at + 6]);
         // The idRangeOffset array follows a 14-byte header, three arrays of seg_x2 bytes and 2
         // bytes of padding; with seg_x2 = 8 it starts at 16 + 24 = 40. Each value counts from its
         // own entry, so 0xFFFE points far beyond it.
         for (DWORD j = 0; j < seg_x2 / 2; ++j) Put16(b, at + 16 + 3 * seg_x2 + 2 * j, 0xFFFE);
         return b;
       },
       [a](const Result& r) { EXPECT_EQ(CountGlyph(r, a), 0u); }},
      {"loca of a glyph outside glyf",
       [a](std::vector<BYTE> b) {
         // A glyph ends where the next one starts, so entry a + 1 sets the end of 'a'. 0x1FFFE is
         // the largest offset a short loca can hold, stored as 0xFFFF.
         SetLoca(b, a + 1, LongLoca(b) ? 0x7FFFFFFE : 0x1FFFE);
         return b;
       },
       [a](const Result& r) {
         EXPECT_EQ(CountGlyph(r, a), 0u);
         EXPECT_FALSE(r.chars.empty());
       }},
      {"loca decreasing",
       [a](std::vector<BYTE> b) {
         // The end now lies 2 bytes before the start, and an unsigned subtraction would give a
         // length of 0xFFFFFFFE. An even step survives the halving in a short loca.
         SetLoca(b, a + 1, LocaOf(b, a) - 2);
         return b;
       },
       [a](const Result& r) { EXPECT_EQ(CountGlyph(r, a), 0u); }},
      {"a composite naming itself",
       [acute](std::vector<BYTE> b) {
         // A glyph header takes 10 bytes and the component's flags 2, so the component's glyph
         // index is at byte 12.
         Put16(b, GlyphAt(b, acute) + 12, acute);
         return b;
       },
       [acute](const Result& r) { EXPECT_EQ(CountGlyph(r, acute), 2u); }},  // for é and by its index, once each
      {"two composites naming each other",
       [acute, grave](std::vector<BYTE> b) {
         // Neither glyph names itself, so a check for direct self-reference would not stop this
         // loop; both must still be sent.
         Put16(b, GlyphAt(b, acute) + 12, grave);
         Put16(b, GlyphAt(b, grave) + 12, acute);
         return b;
       },
       [acute, grave](const Result& r) {
         EXPECT_GT(CountGlyph(r, acute), 0u);
         EXPECT_GT(CountGlyph(r, grave), 0u);
       }},
      {"component records past the glyph's data",
       [acute](std::vector<BYTE> b) {
         // 14 bytes cover the glyph header, the flags and the component's index but not its
         // arguments.
         SetLoca(b, acute + 1, LocaOf(b, acute) + 14);  // the glyph ends inside its first record
         return b;
       },
       [acute](const Result& r) { EXPECT_EQ(CountGlyph(r, acute), 0u); }},
      {"a collection claiming 1,000,000 faces",
       [](std::vector<BYTE> b) {
         std::vector<BYTE> c = {'t', 't', 'c', 'f', 0, 1, 0, 0};
         c.resize(16);
         // The face count is at byte 8 and the first face's offset at 12. Only that one offset is
         // written; what follows it is already the font.
         Put32(c, 8, 1000000);
         Put32(c, 12, 16);
         c.insert(c.end(), b.begin(), b.end());
         const DWORD count = Be16(&c[16 + 4]);
         // Table offsets in a collection count from the start of the file, so each moves by the 16
         // bytes put in front.
         for (DWORD i = 0; i < count; ++i) Put32(c, 16 + 12 + 16 * i + 8, Be32(&c[16 + 12 + 16 * i + 8]) + 16);
         return c;
       },
       [](const Result& r) {
         EXPECT_EQ(r.face, 16u);
         EXPECT_FALSE(r.refused);
         EXPECT_FALSE(r.chars.empty());
       }},
      {"name strings outside the table",
       [](std::vector<BYTE> b) {
         const Place name = TableOf(b, "name");
         // Name records are 12 bytes each after a 6-byte header, with the string's offset in the
         // last two.
         for (DWORD i = 0; i < Be16(&b[name.at + 2]); ++i) Put16(b, name.at + 6 + 12 * i + 10, 0xFFF0);
         std::vector<BYTE> c = {'t', 't', 'c', 'f', 0, 1, 0, 0};
         c.resize(20);
         Put32(c, 8, 2);
         Put32(c, 12, 20);
         // The second face lies outside the image and the first has no readable name, yet the
         // lookup must settle on the first, at 20.
         Put32(c, 16, 0xFFFFFFF0);
         c.insert(c.end(), b.begin(), b.end());
         const DWORD count = Be16(&c[20 + 4]);
         for (DWORD i = 0; i < count; ++i) Put32(c, 20 + 12 + 16 * i + 8, Be32(&c[20 + 12 + 16 * i + 8]) + 20);
         return c;
       },
       [](const Result& r) { EXPECT_EQ(r.face, 20u); }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    // An ASSERT inside a check returns only from that lambda, so the remaining cases still run,
    // each named by its trace.
    c.check(Run(c.damage(original_)));
  }
}

}  // namespace
