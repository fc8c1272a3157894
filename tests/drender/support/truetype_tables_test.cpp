// TrueType tables read from a font file image, checked against FreeType on
// the face the gdi area gives "Arial" (Liberation Sans), and images cut
// short or made hostile: nothing is read outside the image (ASan watches the
// exact-size heap copies) and nothing is copied.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <fstream>
#include <iterator>
#include <vector>

#include <plat/gdi_test.h>
#include <plat/wingdi.h>

#include "support/truetype_tables.h"

namespace {

// FreeType packs a tag with its first character in the top byte, so 0x68656164 is taken apart as
// 'h', 'e', 'a', 'd'. Going through TrueTypeTag keeps the test independent of how that function
// packs the four.
DWORD FileOrderTag(FT_ULong tag) {
  return TrueTypeTag(char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag));
}

// One font reached three ways: through a DC, as raw file bytes, and as a FreeType face over those
// same bytes. The face reads image_ in place, so the vector must keep its storage until TearDown
// has closed the face.
class TrueTypeTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = CreateCompatibleDC(nullptr);
    LOGFONTW lf{};
    lf.lfHeight = -40;
    std::u16string face = u"Arial";
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    font_ = CreateFontIndirectW(&lf);
    SelectObject(dc_, font_);
    const auto file = plat::FontFileOf(dc_);
    ASSERT_FALSE(file.empty());
    std::ifstream in(file, std::ios::binary);
    image_.assign(std::istreambuf_iterator<char>(in), {});
    ASSERT_GT(image_.size(), 12u);
    ASSERT_EQ(FT_Init_FreeType(&library_), 0);
    ASSERT_EQ(FT_New_Memory_Face(library_, image_.data(), FT_Long(image_.size()), 0, &face_), 0);
  }
  void TearDown() override {
    // gtest runs TearDown even when an ASSERT ended SetUp early, so either handle may still be
    // null. The face goes before the library, which would otherwise destroy it and leave face_
    // dangling.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
    // The font is still selected into the DC, so the DC goes first.
    DeleteDC(dc_);
    DeleteObject(font_);
  }
  DWORD Size() const { return DWORD(image_.size()); }

  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
  std::vector<BYTE> image_;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

TEST_F(TrueTypeTablesTest, EveryTableIsTheOneFreeTypeReads) {
  FT_ULong count = 0;
  // With a null tag pointer FreeType returns the number of tables instead of describing one.
  ASSERT_EQ(FT_Sfnt_Table_Info(face_, 0, nullptr, &count), 0);
  ASSERT_GT(count, 10u);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_ULong tag = 0, length = 0;
    ASSERT_EQ(FT_Sfnt_Table_Info(face_, i, &tag, &length), 0);
    FT_ULong loaded = 0;
    // A length of 0 on entry makes FreeType report the table's full size without copying; the
    // second call then reads exactly that many bytes.
    ASSERT_EQ(FT_Load_Sfnt_Table(face_, tag, 0, nullptr, &loaded), 0);
    std::vector<BYTE> want(loaded);
    ASSERT_EQ(FT_Load_Sfnt_Table(face_, tag, 0, want.data(), &loaded), 0);
    const DWORD t = FileOrderTag(tag);
    // A null buffer with length 0 is the size query. The call with a buffer below must return the
    // same number.
    EXPECT_EQ(GetTrueTypeTableData(nullptr, image_.data(), Size(), t, 0, nullptr, 0, 0), loaded) << i;
    std::vector<BYTE> got(loaded);
    EXPECT_EQ(GetTrueTypeTableData(nullptr, image_.data(), Size(), t, 0, got.data(), DWORD(loaded), 0), loaded);
    EXPECT_EQ(got, want) << "table " << i;
    // More than 8 bytes guarantees that bytes 4 to 7, the part asked for, lie inside the table.
    if (loaded > 8) {  // a part from inside the table
      std::vector<BYTE> part(4);
      GetTrueTypeTableData(nullptr, image_.data(), Size(), t, 4, part.data(), 4, 0);
      EXPECT_TRUE(std::equal(part.begin(), part.end(), want.begin() + 4)) << i;
    }
  }
  // Through the DC, the platform's GetFontData answers.
  const DWORD head = TrueTypeTag('h', 'e', 'a', 'd');
  // A head table is 54 bytes long by the font format, so the DC road can be checked without
  // reading the file.
  EXPECT_EQ(GetTrueTypeTableData(dc_, nullptr, 0, head, 0, nullptr, 0, 0), 54u);
  EXPECT_EQ(GetTrueTypeTableData(dc_, image_.data(), Size(), head, 0, nullptr, 0, 0), 0u);  // both: nothing
  EXPECT_EQ(GetTrueTypeTableData(nullptr, nullptr, 0, head, 0, nullptr, 0, 0), 0u);
}

TEST_F(TrueTypeTablesTest, HeaderTablesSizeIsTheSumOfTheirRoundedLengths) {
  DWORD sum = 0;
  // Each length is rounded up to a multiple of four before it is added: head's 54 becomes (54 + 3)
  // & ~3 = 56. A missing table adds 0.
  for (const char* name : {"cvt ", "fpgm", "gdir", "head", "maxp", "prep"}) {
    FT_ULong length = 0;
    const FT_ULong tag = FT_MAKE_TAG(name[0], name[1], name[2], name[3]);
    if (FT_Load_Sfnt_Table(face_, tag, 0, nullptr, &length) != 0) length = 0;  // "gdir" is not in the file
    sum += DWORD(length + 3) & ~3u;
  }
  // Without this, a sum of 0 from failed lookups could match a function that also returned 0.
  EXPECT_GT(sum, 0u);
  EXPECT_EQ(GetTrueTypeHeaderTablesSize(image_.data(), Size()), sum);
}

TEST_F(TrueTypeTablesTest, WholeImageBytesWithTagZero) {
  std::vector<BYTE> got(12);
  // With tag 0 the offset counts from the start of the image, so these are the file's first 12
  // bytes.
  EXPECT_EQ(GetTrueTypeTableData(nullptr, image_.data(), Size(), 0, 0, got.data(), 12, 0), 12u);
  EXPECT_TRUE(std::equal(got.begin(), got.end(), image_.begin()));
  // A null buffer is a size query only when the length is 0 too; with 12 it gives 0.
  EXPECT_EQ(GetTrueTypeTableData(nullptr, image_.data(), Size(), 0, 0, nullptr, 12, 0), 0u);
  // Four bytes remain but eight are asked for: the answer is 0, not a shortened copy.
  EXPECT_EQ(GetTrueTypeTableData(nullptr, image_.data(), Size(), 0, Size() - 4, got.data(), 8, 0), 0u);
}

// A hand-made image: the offset table, `records` directory records, then
// the tables' bytes.
struct Record {
  const char* tag;
  DWORD offset;
  DWORD length;
};
// `count` is separate from the records passed, so a header can claim 1000 tables and hold one.
// Bytes not written stay 0x11, which is also what table data looks like. One record ends at 12 +
// 16 = 28, where most cases put their table.
std::vector<BYTE> Image(WORD count, const std::vector<Record>& records, size_t size) {
  std::vector<BYTE> image(size, 0x11);
  auto be32 = [&](size_t at, DWORD v) {
    // Writes stop at the end of the image, so a record can be cut. At size 40 the second record
    // starts at 28, keeps its tag and offset, and loses its length at 40.
    for (int i = 0; i < 4 && at + i < size; ++i) image[at + i] = BYTE(v >> (24 - 8 * i));
  };
  if (size > 5) {
    image[4] = BYTE(count >> 8);
    image[5] = BYTE(count);
  }
  for (size_t r = 0; r < records.size(); ++r) {
    const size_t at = 12 + 16 * r;
    for (int i = 0; i < 4 && at + i < size; ++i) image[at + i] = BYTE(records[r].tag[i]);
    be32(at + 8, records[r].offset);
    be32(at + 12, records[r].length);
  }
  return image;
}

TEST(TrueTypeImageBoundsTest, CutShortAndHostileImagesGiveNothing) {
  const DWORD head = TrueTypeTag('h', 'e', 'a', 'd');
  // `offset` and `length` are the request within the table; `base` is subtracted from the
  // directory's offsets, so 128 with base 100 means byte 28. A successful call returns the table's
  // whole length, hence 8 even when 2 bytes are asked for. The wrapping cases pick numbers whose
  // 32-bit sum looks small: 0xFFFFFFFC + 8 is 4, and 28 + 0xFFFFFFFF is 27.
  const struct {
    const char* id;
    std::vector<BYTE> image;
    DWORD offset, length, base;
    DWORD result;  // with a buffer
  } cases[] = {
      {"well formed", Image(1, {{"head", 28, 8}}, 36), 0, 8, 0, 8},
      {"part of the table", Image(1, {{"head", 28, 8}}, 36), 6, 2, 0, 8},
      {"image in a larger file", Image(1, {{"head", 128, 8}}, 36), 0, 8, 100, 8},
      {"no room for the count", Image(1, {}, 5), 0, 4, 0, 0},
      {"directory past the end", Image(1000, {{"maxp", 28, 4}}, 30), 0, 4, 0, 0},
      {"record cut by the end", Image(2, {{"maxp", 44, 4}, {"head", 44, 4}}, 40), 0, 4, 0, 0},
      {"table past the end", Image(1, {{"head", 28, 9}}, 36), 0, 9, 0, 0},
      {"table offset past the end", Image(1, {{"head", 0xFFFFFFF0, 32}}, 36), 0, 4, 0, 0},
      {"length that wraps", Image(1, {{"head", 28, 0xFFFFFFFF}}, 36), 0, 4, 0, 0},
      {"bytes asked past the table", Image(1, {{"head", 28, 8}}, 36), 4, 8, 0, 0},
      {"offset that wraps", Image(1, {{"head", 28, 8}}, 36), 0xFFFFFFFC, 8, 0, 0},
      {"table before the base", Image(1, {{"head", 28, 8}}, 36), 0, 8, 100, 0},
      {"missing tag", Image(1, {{"maxp", 28, 8}}, 36), 0, 8, 0, 0},
  };
  for (const auto& c : cases) {
    // An exact-size heap copy, so that ASan sees any read past its end.
    std::vector<BYTE> image(c.image);
    // 0xAA differs from the image's 0x11 filler, so one look at the buffer tells whether anything
    // was copied.
    std::vector<BYTE> buffer(16, 0xAA);
    const DWORD got =
        GetTrueTypeTableData(nullptr, image.data(), DWORD(image.size()), head, c.offset, buffer.data(), c.length, c.base);
    EXPECT_EQ(got, c.result) << c.id;
    if (c.result == 0)
      EXPECT_EQ(buffer, std::vector<BYTE>(16, 0xAA)) << c.id << ": something was copied";
    else
      EXPECT_EQ(buffer[0], 0x11) << c.id;
    // The result is ignored; the call is here so that ASan watches this function's reads on the
    // same images.
    GetTrueTypeHeaderTablesSize(image.data(), DWORD(image.size()));
  }
  // A single 6-byte head counts as 8 after rounding.
  EXPECT_EQ(GetTrueTypeHeaderTablesSize(Image(1, {{"head", 28, 6}}, 36).data(), 36), 8u);
  EXPECT_EQ(GetTrueTypeHeaderTablesSize(Image(1000, {}, 20).data(), 20), 0u);
}

}  // namespace
