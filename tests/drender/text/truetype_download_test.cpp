// TrueType downloads checked against FreeType reading the same file: the
// "GT" segment carries the face's own tables, glyph ids, metrics and
// outlines are FreeType's, composite glyphs are followed by their
// components, and the cmap lookup agrees with FreeType for every BMP code.
#include <map>
#include <set>

#include <plat/engine_test.h>
#include <plat/gdi_test.h>

#include "dump.h"
#include "font_stream.h"
#include "freetype_face.h"
#include "text/download_fonts.h"

namespace {

using namespace font_test;

// One face to test: `name` becomes part of the test's name, and `index` selects the face within
// `file` for the test font and for FreeType alike.
struct FontCase {
  const char* name;
  const char* file;
  long index;
  bool composite_accents;  // its accented letters are composite glyphs
};

// The last entry is the second face of a collection, so its tables are reached through a face
// offset other than 0; the others are single-font files.
const FontCase kFonts[] = {
    {"LiberationSans", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 0, true},
    {"DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, true},
    {"IPAGothic", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", 0, false},
    {"WenQuanYiMicroHeiMono", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 1, false},
};

// Latin, accented, Cyrillic letters built from Latin ones, and CJK text.
const std::u16string kText = u"Hamburgefonstiv àéîõüÅçñŒ ёйЁЇ 漢字日本語中文";

// Opens one face twice, as the driver's font object with its file image and as FreeType's face, so
// that each test can send something through the first and compare it with the second. The output
// is collected in `pdev_` instead of being printed.
class Download : public ::testing::TestWithParam<FontCase> {
 protected:
  void SetUp() override {
    font_ = plat::CreateTestFont(GetParam().file, GetParam().index, 100);
    ASSERT_NE(font_, nullptr) << GetParam().file;
    image_ = static_cast<const BYTE*>(FONTOBJ_pvTrueTypeFontFile(font_, &size_));
    // Only a collection needs its face looked up; for a single font `face_` stays 0, the start of
    // the file.
    if (size_ >= 4 && std::string(reinterpret_cast<const char*>(image_), 4) == "ttcf")
      face_ = FindTrueTypeCollectionFace(pdev_.get(), font_, image_, size_);
    pdev_.CollectOutput();
  }
  void TearDown() override {
    // The driver's state hangs on the font object, so it is released before that object is
    // deleted, and the pointer to it must be null afterwards.
    DrvDestroyFont(font_);
    EXPECT_EQ(font_->pvConsumer, nullptr);
    plat::DeleteTestFont(font_);
  }
  // The glyph test takes the first character of each result as the one just sent, so it relies on
  // each call giving only what was written since the last.
  std::vector<XLOp> Ops() { return ParseOps(pdev_.Take()); }

  TestPdev pdev_;
  FONTOBJ* font_ = nullptr;
  const BYTE* image_ = nullptr;
  ULONG size_ = 0;
  DWORD face_ = 0;
  FreeTypeFace ft_{GetParam().file, GetParam().index};
};

TEST_P(Download, HeaderCarriesTheFacesOwnTablesAndReadsBack) {
  ASSERT_FALSE(IsTrueTypeImageRefused(image_, size_, face_));
  ASSERT_TRUE(WriteDownloadFontHeader(pdev_.get(), font_, "BP00000001Face", image_, size_, face_, FALSE));
  const std::vector<BYTE> raw = pdev_.Take();
  // The dumper reads a stream that starts with a PJL line and a stream header, so both are put
  // before the bare font header.
  const std::string stream = "@PJL ENTER LANGUAGE=PCLXL\n) HP-PCL XL;2;1\n" + std::string(raw.begin(), raw.end());
  const xldump::DumpResult dump = xldump::DumpStream(stream, xldump::Scope::kFragment);
  EXPECT_EQ(dump.problems, 0) << dump.text;

  const std::vector<XLOp> ops = ParseOps(raw);
  ASSERT_GE(ops.size(), 3u);
  EXPECT_EQ(ops.front().op, xlop::BeginFontHeader);
  EXPECT_EQ(ops.front().Text(xlattr::FontName), "BP00000001Face");
  EXPECT_EQ(ops.back().op, xlop::EndFontHeader);
  const std::vector<BYTE> h = HeaderBytes(ops);
  // The least possible size is the 8-byte font header plus 114: 6 bytes of segment tag and length,
  // a 12-byte table directory and six records of 16.
  ASSERT_GE(h.size(), 8u + 114u);
  EXPECT_EQ(std::vector<BYTE>(h.begin(), h.begin() + 8), (std::vector<BYTE>{0, 0, 0, 0, 1, 0, 4, 0}));
  const BYTE* gt = h.data() + 8;
  ASSERT_EQ(std::string(reinterpret_cast<const char*>(gt), 2), "GT");
  const DWORD segment = Be32(gt + 2);
  // After the "GT" data come 12 bytes of the "GC" segment and the 6-byte end mark, and nothing
  // else.
  ASSERT_EQ(h.size(), 8u + 6 + segment + 12 + 6);
  EXPECT_EQ(Be16(gt + 6 + 4), 6);
  EXPECT_EQ(Be16(gt + 6 + 6), 0x60);
  // Offsets count from the table directory at gt + 6, so the first table starts right after the
  // directory and its records: 12 + 6 × 16 = 108.
  DWORD expected_at = 108;
  for (int i = 0; i < 6; ++i) {
    const BYTE* record = gt + 18 + 16 * i;
    const DWORD tag = kTrueTypeHeaderTables[i];
    // The tag keeps its first letter in the lowest byte, so on this host its memory can be
    // compared directly with the record's letters.
    EXPECT_EQ(std::memcmp(record, &tag, 4), 0);
    const std::vector<BYTE> want = ft_.Table(tag);
    const DWORD at = Be32(record + 8), length = Be32(record + 12);
    SCOPED_TRACE(std::string(reinterpret_cast<const char*>(record), 4));
    // A table the face lacks keeps its record, with offset and length 0, and takes no room, so
    // `expected_at` does not move.
    if (want.empty()) {
      EXPECT_EQ(at, 0u);
      EXPECT_EQ(length, 0u);
      continue;
    }
    EXPECT_EQ(at, expected_at);
    ASSERT_EQ(length, want.size());
    // Checked before the comparison below reads the table's bytes, so a wrong offset or length
    // stops the test instead of reading past the segment.
    ASSERT_LE(6 + at + length, segment + 6);
    EXPECT_EQ(std::vector<BYTE>(gt + 6 + at, gt + 6 + at + length), want);
    // Tables start on multiples of four while the record keeps the true length: one of 54 bytes
    // moves the next offset by 56.
    expected_at += (length + 3) & ~3u;
  }
  // The segment's length includes the padding after the last table.
  EXPECT_EQ(expected_at, segment);
  const BYTE* tail = gt + 6 + segment;
  EXPECT_EQ(std::vector<BYTE>(tail, tail + 18),
            (std::vector<BYTE>{'G', 'C', 0, 0, 0, 6, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0}));
}

// The glyph ids FreeType gives the components of `id`, depth first, each once.
void ExpectedComponents(FT_Face face, FT_UInt id, std::set<FT_UInt>& seen, std::vector<WORD>& out) {
  // With FT_LOAD_NO_RECURSE FreeType leaves a composite glyph as a list of subglyphs instead of
  // merging their outlines.
  ASSERT_EQ(FT_Load_Glyph(face, id, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_RECURSE), 0);
  if (face->glyph->format != FT_GLYPH_FORMAT_COMPOSITE) return;
  // The ids are copied out before descending, because each recursive load overwrites the face's
  // single glyph slot.
  std::vector<FT_UInt> parts;
  for (FT_UInt i = 0; i < face->glyph->num_subglyphs; ++i) {
    FT_Int index = 0, a1 = 0, a2 = 0;
    FT_UInt flags = 0;
    FT_Matrix m;
    FT_Get_SubGlyph_Info(face->glyph, i, &index, &flags, &a1, &a2, &m);
    parts.push_back(FT_UInt(index));
  }
  for (FT_UInt part : parts) {
    // A component already met is skipped along with its own parts. The caller puts the starting
    // glyph into `seen`, so that one is never listed as its own component.
    if (!seen.insert(part).second) continue;
    out.push_back(WORD(part));
    ExpectedComponents(face, part, seen, out);
  }
}

TEST_P(Download, GlyphsCarryFreeTypesIdsMetricsOutlinesAndComponents) {
  FT_Face face = ft_.get();
  int composites = 0, mapped = 0;
  for (char16_t ch : kText) {
    const FT_UInt id = FT_Get_Char_Index(face, ch);
    // Characters the font does not map are passed over, since no single font here need cover all
    // of the text; the counts at the end make sure enough was tested.
    if (id == 0 || ch == u' ') continue;
    ++mapped;
    DownloadTrueTypeGlyph(pdev_.get(), font_, "BPtest", ch, id, FALSE, image_, size_, face_, FALSE);
    const std::vector<Char> chars = Chars(Ops());
    ASSERT_FALSE(chars.empty()) << int(ch);
    const Char& c = chars[0];
    SCOPED_TRACE("U+" + std::to_string(int(ch)) + " glyph " + std::to_string(id));
    EXPECT_EQ(c.code, ch);
    EXPECT_EQ(c.format, 1);
    EXPECT_EQ(c.klass, 1);
    // The length word counts itself and the three words after it, 4 × 2 = 8 bytes, besides the
    // glyph data.
    EXPECT_EQ(c.values[0], c.glyph.size() + 8);
    EXPECT_EQ(c.values[3], id);
    ASSERT_EQ(FT_Load_Glyph(face, id, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_RECURSE), 0);
    // The side bearing can be negative, so the unsigned word is read as signed; the advance is
    // not.
    EXPECT_EQ(SHORT(c.values[1]), face->glyph->metrics.horiBearingX);
    EXPECT_EQ(c.values[2], face->glyph->metrics.horiAdvance);
    // Both lists start afresh for each character, so every composite must bring all its
    // components, even those sent with an earlier letter.
    std::set<FT_UInt> seen{id};
    std::vector<WORD> want;
    ExpectedComponents(face, id, seen, want);
    std::vector<WORD> got;
    for (size_t i = 1; i < chars.size(); ++i) {
      // A component has no character code of its own and is sent under 0xFFFF; its glyph id
      // identifies it.
      EXPECT_EQ(chars[i].code, 0xFFFF);
      got.push_back(chars[i].values[3]);
    }
    EXPECT_EQ(got, want);
    if (!want.empty()) ++composites;
    // A composite glyph as the printer assembles it from what was sent:
    // every component where FreeType places it.
    std::map<WORD, std::vector<BYTE>> sent;
    for (const Char& part : chars) sent.emplace(part.values[3], part.glyph);
    // Loaded again without FT_LOAD_NO_RECURSE, so that FreeType assembles the composite itself.
    // This replaces the slot the metrics were read from, which is why they are checked first.
    ASSERT_EQ(FT_Load_Glyph(face, id, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
    EXPECT_EQ(DecodeGlyph(c.glyph, sent), FreeTypeOutline(face));
  }
  // Guards against a pass in which nearly every character was skipped or no composite was met.
  EXPECT_GT(mapped, 10);
  if (GetParam().composite_accents) {
    EXPECT_GT(composites, 0);
  }
}

TEST_P(Download, CmapLookupEqualsFreeTypeForEveryBmpCode) {
  // The download is made for its side effect: it leaves the state on the font object, with the
  // cmap the lookup needs.
  DownloadTrueTypeGlyph(pdev_.get(), font_, "BPtest", u'A', 0, FALSE, image_, size_, face_, FALSE);
  const auto* state = static_cast<const TrueTypeFontState*>(font_->pvConsumer);
  ASSERT_NE(state, nullptr);
  ASSERT_NE(state->pCmap, nullptr);
  // Every mismatch is counted, but only the first four are printed.
  int differ = 0;
  // The counter is wider than the codes: a WORD would wrap from 0xFFFF to 0 and the loop would not
  // end.
  for (DWORD code = 0; code <= 0xFFFF; ++code)
    if (LookupCmapFormat4(*state, WORD(code)) != FT_Get_Char_Index(ft_.get(), code) && ++differ < 5)
      ADD_FAILURE() << "U+" << std::hex << code;
  EXPECT_EQ(differ, 0);
}

// gtest accepts only letters, digits and underscores in these names, so the names in `kFonts` must
// keep to them.
INSTANTIATE_TEST_SUITE_P(Fonts, Download, ::testing::ValuesIn(kFonts),
                         [](const auto& info) { return std::string(info.param.name); });

// wqy-microhei.ttc: face 0 "WenQuanYi Micro Hei", face 1 "WenQuanYi Micro
// Hei Mono"; their cvt, head and prep differ. Text in the Mono face finds face
// 1 and sends its tables (checked against FreeType above); here, that the
// face found is face 1 and not the first face whose name begins the same.
TEST(Collection, TheMonoFaceIsFoundByItsFullName) {
  const char* file = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  FONTOBJ* mono = plat::CreateTestFont(file, 1, 100);
  FONTOBJ* plain = plat::CreateTestFont(file, 0, 100);
  ASSERT_NE(mono, nullptr);
  ULONG size = 0;
  const auto* image = static_cast<const BYTE*>(FONTOBJ_pvTrueTypeFontFile(mono, &size));
  // The collection's face count is at byte 8 and the offsets of its faces follow from byte 12,
  // four bytes each: face 0 at 12, face 1 at 16.
  ASSERT_GT(Be32(image + 8), 1u);
  EXPECT_EQ(FindTrueTypeCollectionFace(nullptr, mono, image, size), Be32(image + 16));
  EXPECT_EQ(FindTrueTypeCollectionFace(nullptr, plain, image, size), Be32(image + 12));
  FreeTypeFace face0(file, 0), face1(file, 1);
  // The two faces must really differ in these tables; otherwise sending the wrong face's tables
  // would go unnoticed.
  for (char a : {'c', 'h', 'p'}) {
    const DWORD tag = a == 'c' ? TrueTypeTag('c', 'v', 't', ' ') : a == 'h' ? TrueTypeTag('h', 'e', 'a', 'd')
                                                                            : TrueTypeTag('p', 'r', 'e', 'p');
    EXPECT_NE(face0.Table(tag), face1.Table(tag)) << a;
  }
  plat::DeleteTestFont(mono);
  plat::DeleteTestFont(plain);
}

// The font-data road, given a DC with the same face selected, sends the same
// characters as the file-image road; without a DC it sends nothing.
TEST(FontDataRoad, SendsWhatTheImageRoadSends) {
  FONTOBJ* font = plat::CreateTestFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, 100);
  ULONG size = 0;
  const auto* image = static_cast<const BYTE*>(FONTOBJ_pvTrueTypeFontFile(font, &size));
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTW log{};
  // A negative height asks for the em size rather than the cell height, matching the size 100 of
  // the test font.
  log.lfHeight = -100;
  const std::u16string face = u"DejaVu Sans";
  std::copy(face.begin(), face.end(), log.lfFaceName);
  HFONT hfont = CreateFontIndirectW(&log);
  SelectObject(dc, hfont);
  // Both roads must read the same file, or comparing their bytes would mean nothing.
  ASSERT_EQ(plat::FontFileOf(dc), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

  TestPdev by_image, by_data;
  by_image.CollectOutput();
  by_data.CollectOutput();
  DownloadTrueTypeGlyphFromFontData(by_data.get(), "BPx", u'A', TRUE, 0, FALSE);
  EXPECT_TRUE(by_data.Take().empty());
  SetTrueTypeFontDataDc(dc);
  // 'A' alone is sent with the flag set on both roads; the accented letters may bring components
  // along.
  for (char16_t ch : std::u16string(u"Aé Ŵ漢g")) {
    DownloadTrueTypeGlyph(by_image.get(), font, "BPx", ch, 0, ch == u'A', image, size, 0, FALSE);
    DownloadTrueTypeGlyphFromFontData(by_data.get(), "BPx", ch, ch == u'A', 0, FALSE);
  }
  // The last argument makes 36 a glyph index instead of a character code.
  DownloadTrueTypeGlyph(by_image.get(), font, "BPx", 36, 0, FALSE, image, size, 0, TRUE);
  DownloadTrueTypeGlyphFromFontData(by_data.get(), "BPx", 36, FALSE, 0, TRUE);
  const std::vector<BYTE> want = by_image.Take();
  // Two empty outputs would be equal as well, so the image road must have sent more than five
  // characters.
  EXPECT_GT(Chars(ParseOps(want)).size(), 5u);
  EXPECT_EQ(by_data.Take(), want);
  WriteTrueTypeHeaderSegment(by_image.get(), image, size, 0);
  WriteTrueTypeHeaderSegmentFromFontData(by_data.get());
  EXPECT_EQ(by_data.Take(), by_image.Take());
  // The DC is withdrawn before it is deleted so that the download does not keep a dead handle, and
  // the font is deleted after the DC it was selected into.
  SetTrueTypeFontDataDc(nullptr);
  DeleteDC(dc);
  DeleteObject(hfont);
  DrvDestroyFont(font);
  plat::DeleteTestFont(font);
}

}  // namespace
