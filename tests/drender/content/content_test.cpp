// The white tests behind blank-page removal: which brush and pen mark a
// page, which pixels, palette entries and images count as white.
#include <functional>
#include <vector>

#include "content/page_content.h"
#include "state/color_source.h"
#include "test_pdev.h"
#include "xl_ops_fixture.h"
#include "textops/text_operators.h"
#include "xl/xl_encoder.h"

namespace {

// One brush and pen state with the answer IsPaintVisible must give for it. The rows use kind 255
// for unknown, 1 for null, 2 for grey, 3 for colour, 4 for a pattern and 5 for a pattern just
// defined. The white flags speak for plain colours; whether a pattern brush is white comes from
// `white_pattern`, which picks the pattern id.
struct PaintCase {
  const char* name;
  BYTE brush_kind, brush_white, pen_kind, pen_white;
  bool white_pattern, watermark;
  int visible;
};

TEST(PageContent, PaintIsVisibleOnlyWhenTheBrushOrPenMarks) {
  // Brush and pen are judged apart and one visible side is enough: an unknown brush with a black
  // pen gives 1, and so does a grey brush with an unknown pen. The watermark row has a colour
  // brush and a pen that is not white and still gives 0, so that flag overrides both.
  const PaintCase cases[] = {
      {"unknown brush and pen", 255, 0, 255, 0, false, false, 0},
      {"unknown brush, null pen", 255, 0, 1, 0, false, false, 0},
      {"unknown brush, white pen", 255, 0, 3, 1, false, false, 0},
      {"unknown brush, black pen", 255, 0, 3, 0, false, false, 1},
      {"white brush, unknown pen", 3, 1, 255, 0, false, false, 0},
      {"null brush, unknown pen", 1, 0, 255, 0, false, false, 0},
      {"grey brush, unknown pen", 2, 0, 255, 0, false, false, 1},
      {"white brush, null pen", 3, 1, 1, 0, false, false, 0},
      {"white brush, black pen", 3, 1, 3, 0, false, false, 1},
      {"colour brush, null pen", 3, 0, 1, 0, false, false, 1},
      {"colour brush while the watermark is drawn", 3, 0, 3, 0, false, true, 0},
      {"coloured pattern, null pen", 4, 0, 1, 0, false, false, 1},
      {"white pattern, null pen", 4, 0, 1, 0, true, false, 0},
      {"white pattern just defined, white pen", 5, 0, 2, 1, true, false, 0},
      {"white pattern, black pen", 4, 0, 2, 0, true, false, 1},
  };
  // Id 7 stands second, so a white pattern is found only when the search goes past the first
  // entry. Id 5, which the other rows get, is not in the list.
  SHORT white_ids[] = {3, 7};
  for (const PaintCase& c : cases) {
    TestPdev pdev;
    PdevXLState& s = pdev->XLState;
    s.byBrushKind = c.brush_kind;
    s.bBrushWhite = c.brush_white;
    s.byPenKind = c.pen_kind;
    s.bPenWhite = c.pen_white;
    s.nPatternId = c.white_pattern ? 7 : 5;
    s.pWhitePatterns = white_ids;
    s.wWhitePatternCount = 2;
    pdev->bWatermarkDrawing = c.watermark;
    EXPECT_EQ(IsPaintVisible(pdev.get()), c.visible) << c.name;
    // The state only borrows the stack array. The pointer is taken back before `pdev` is destroyed
    // at the end of the pass, so its teardown finds no list that was not allocated.
    s.pWhitePatterns = nullptr;
  }
}

// A colour brush with a null pen is visible, so the first call leaves the mask at 0 only because
// bStopBlankPaper is off. With the switch on, each visible call adds its own bit and keeps those
// already set.
TEST(PageContent, PaintingMarksOnlyWhenBlankPagesAreLeftOut) {
  TestPdev pdev;
  pdev->XLState.byBrushKind = 3;
  pdev->XLState.byPenKind = 1;
  MarkPaintContent(pdev.get(), PAGE_CONTENT_LINE_PATH);
  EXPECT_EQ(pdev->dwPageContent, 0u);
  pdev->DevMode.devmode.oem.bStopBlankPaper = 1;
  MarkPaintContent(pdev.get(), PAGE_CONTENT_LINE_PATH);
  MarkPaintContent(pdev.get(), PAGE_CONTENT_PAINT_PATH);
  EXPECT_EQ(pdev->dwPageContent, PAGE_CONTENT_LINE_PATH | PAGE_CONTENT_PAINT_PATH);
  pdev->XLState.bBrushWhite = 1;
  MarkPaintContent(pdev.get(), PAGE_CONTENT_RECTANGLE);
  // The marks of the two earlier calls are still in the mask, so only the rectangle bit is tested
  // here.
  EXPECT_EQ(pdev->dwPageContent & PAGE_CONTENT_RECTANGLE, 0u);
}

struct RowCase {
  const char* name;
  int bpp;
  std::vector<BYTE> row;
  int non_white;
};

TEST(PageContent, RowsAreWhiteOnlyInTheWhiteValuesOfTheirDepth) {
  // Of the eight triples that FE and FF can form, six count as white; FE FF FF and FF FE FE do
  // not. The FE FF FF row starts with a white pixel, so the scan must go past the first one.
  // 16-bit pixels are stored low byte first: FF 7F is 0x7FFF. A depth the function does not know
  // gives 0 even for black bytes.
  const std::vector<RowCase> cases = {
      {"the six white triples", 24,
       {0xFF, 0xFF, 0xFF, 0xFE, 0xFE, 0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0xFE, 0xFF, 0xFF, 0xFF, 0xFE, 0xFE, 0xFF, 0xFE}, 0},
      {"FE FF FF", 24, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF}, 1},
      {"FF FE FE", 24, {0xFF, 0xFE, 0xFE}, 1},
      {"32 bits: the fourth byte does not count", 32, {0xFE, 0xFE, 0xFE, 0x00, 0xFF, 0xFF, 0xFF, 0x12}, 0},
      {"32 bits: a dark pixel", 32, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF}, 1},
      {"16 bits: 0x7FFF", 16, {0xFF, 0x7F, 0xFF, 0x7F}, 0},
      {"16 bits: 0xFFFF is not white", 16, {0xFF, 0x7F, 0xFF, 0xFF}, 1},
      {"8 bits: FF and FE", 8, {0xFF, 0xFE, 0xFE}, 0},
      {"8 bits: FD", 8, {0xFF, 0xFD}, 1},
      {"1 bit: all ones", 1, {0xFF, 0xFF}, 0},
      {"1 bit: a black pixel", 1, {0xFF, 0x7F}, 1},
      {"an unknown depth", 48, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0},
  };
  TestPdev pdev;
  // The length is passed in bits: the 18 bytes of the first row make 144 bits, which is six pixels
  // of 24.
  for (const RowCase& c : cases)
    EXPECT_EQ(IsNonWhiteRow(pdev.get(), c.row.data(), c.bpp, DWORD(c.row.size() * 8)), c.non_white) << c.name;
  const BYTE tail[] = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00};  // the dark pixel lies past the row's length
  EXPECT_EQ(IsNonWhiteRow(pdev.get(), tail, 24, 24), 0);
}

// An indexed row with its palette. Colour space 1 has one grey byte per palette entry and 2 has
// three bytes, so the same palette size means a different number of entries. `bits` is the used
// length of the row and may end before its last byte.
struct IndexedCase {
  const char* name;
  BYTE color_space;
  std::vector<BYTE> palette;
  int kind;
  std::vector<BYTE> row;
  DWORD bits;
  int non_white;
};

TEST(PageContent, IndexedRowsMarkOnlyThroughAColouredEntry) {
  // Four RGB entries: 0 is white, 1 is black, 2 is FE FE FE and so white too, 3 is a dark red.
  const std::vector<BYTE> half_white = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFE, 0xFE, 0xFE, 0x80, 0x10, 0x10};
  // Only entries that a pixel uses count. At 4 bits the bytes 02 23 are the indices 0, 2, 2, 3,
  // and entry 3 marks the row. At 1 bit the bytes 00 01 reach entry 1 in the sixteenth pixel, so
  // 16 bits give 1 and 15 bits give 0.
  const std::vector<IndexedCase> cases = {
      {"8 bits, only white entries used", 2, half_white, XL_IMAGE_8BPP, {0, 2, 2, 0}, 32, 0},
      {"8 bits, black entry used", 2, half_white, XL_IMAGE_8BPP, {0, 2, 1, 0}, 32, 1},
      {"8 bits, a used entry past the row's bits", 2, half_white, XL_IMAGE_8BPP, {0, 2, 3}, 16, 0},
      {"4 bits, low nibble uses entry 3", 2, half_white, XL_IMAGE_4BPP, {0x02, 0x23}, 16, 1},
      {"4 bits, only white nibbles", 2, half_white, XL_IMAGE_4BPP, {0x02, 0x20}, 16, 0},
      {"1 bit, white entry 0 only", 1, {0xFF, 0x00}, XL_IMAGE_1BPP, {0x00, 0x00}, 16, 0},
      {"1 bit, the last pixel uses entry 1", 1, {0xFF, 0x00}, XL_IMAGE_1BPP, {0x00, 0x01}, 16, 1},
      {"1 bit, entry 1 past the row's bits", 1, {0xFF, 0x00}, XL_IMAGE_1BPP, {0x00, 0x01}, 15, 0},
      {"all-white palette", 2, {0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF}, XL_IMAGE_8BPP, {0, 1}, 16, 0},
      {"grey palette without white", 1, {0x00, 0x80}, XL_IMAGE_8BPP, {0, 0}, 16, 1},
      {"RGB palette FE FF FF", 2, {0xFE, 0xFF, 0xFF}, XL_IMAGE_8BPP, {0}, 8, 1},
  };
  TestPdev pdev;
  for (const IndexedCase& c : cases)
    EXPECT_EQ(IsNonWhiteIndexedImage(pdev.get(), c.row.data(), DWORD(c.row.size()), c.color_space, c.palette.data(),
                                     DWORD(c.palette.size()), c.kind, c.bits),
              c.non_white)
        << c.name;
  // This has to follow the loop: once the image bit is set the answer is 1 even for a row that
  // uses a white entry, and the rows that expect 0 would fail.
  pdev->dwPageContent = PAGE_CONTENT_IMAGE;  // an image already marked the page
  const BYTE white[] = {0xFF};
  const BYTE row[] = {0};
  EXPECT_EQ(IsNonWhiteIndexedImage(pdev.get(), row, 1, 1, white, 1, XL_IMAGE_8BPP, 8), 1);
}

// A bottom-up 24-bit raster of `rows` rows of 2 pixels, padded to 8 bytes,
// as the JPEG encoder takes it.
struct Raster {
  std::vector<BYTE> bytes;
  // Holds a pointer into `bytes`, so a copied Raster would still point at the pixels of the first
  // one.
  JpegEncodeParams params{};
  Raster(DWORD rows, LONG stride) : bytes(rows * 8, 0xFE) {
    // Two 24-bit pixels fill 6 of the 8 bytes. The other two are dark, so a scan that took the
    // whole stride for pixels would report a white raster as marked.
    for (DWORD r = 0; r < rows; ++r) bytes[r * 8 + 6] = bytes[r * 8 + 7] = 0x00;  // padding
    params.pbPixels = bytes.data();
    params.cbPixels = DWORD(bytes.size());
    params.dwWidth = 2;
    params.dwHeight = rows;
    params.lStride = stride;
  }
};

TEST(PageContent, ImagesAreScannedWholeWithinTheirBuffer) {
  TestPdev pdev;
  Raster raster(3, -8);
  EXPECT_EQ(IsNonWhiteImage(pdev.get(), &raster.params, 24), 0) << "FE FE FE pixels with dark padding";
  // Offset 19 lies in the last row in memory, so a scan that stops after two rows misses it. That
  // is what the 16-byte buffer below relies on: its two rows of 8 bytes are white.
  raster.bytes[2 * 8 + 3] = 0xFF;  // the top row's second pixel becomes FF FE FE
  EXPECT_EQ(IsNonWhiteImage(pdev.get(), &raster.params, 24), 1);
  EXPECT_EQ(IsNonWhiteImage(pdev.get(), &raster.params, 8), 0) << "not a direct-colour depth";
  raster.params.cbPixels = 16;  // a buffer that holds two rows: the third is not read
  EXPECT_EQ(IsNonWhiteImage(pdev.get(), &raster.params, 24), 0);

  // Two 16-bit pixels of 0x7FFF take 4 bytes and the zeros after them are padding. Changing byte 1
  // to 7E below makes the first pixel 0x7EFF, which is not white.
  std::vector<BYTE> words = {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x00};
  raster.params.pbPixels = words.data();
  raster.params.cbPixels = 8;
  raster.params.dwHeight = 1;
  EXPECT_EQ(IsNonWhiteImage(pdev.get(), &raster.params, 16), 0);
  words[1] = 0x7E;
  EXPECT_EQ(IsNonWhiteImage(pdev.get(), &raster.params, 16), 1);
}

// A drawing to run on a freshly reset PDEV and the whole mask it must leave. The mask is compared
// for equality, so a stray extra bit fails too.
struct BlankPageCase {
  const char* name;
  std::function<void(PDEV*)> drawing;
  DWORD content;
};

const BYTE kWhite[3] = {0xFF, 0xFF, 0xFF};
const BYTE kLightGrey[3] = {0xF0, 0xF0, 0xF0};
const BYTE kRed[3] = {0xFF, 0x00, 0x00};

// A filled area with the brush and no pen, as the fill hooks paint it.
void Fill(PDEV* p, const BYTE* colour) {
  // Both sources go first because the mark is decided from the brush and pen current at that
  // moment. With a null pen the brush alone decides.
  WriteXLSetBrushSource(p, colour, 0, 0, 0, 0, FALSE);
  WriteXLSetPenSource(p, nullptr, TRUE);
  MarkPaintContent(p, PAGE_CONTENT_RECTANGLE);
}

// The image bit as the row writer sets it: on the first non-white row.
void Image(PDEV* p, const std::vector<BYTE>& row) {
  // The row check only answers; the bit is set here. It does not look at the watermark flag, which
  // is why an image still marks the page while the watermark is drawn.
  if (IsNonWhiteRow(p, row.data(), 24, DWORD(row.size() * 8))) p->dwPageContent |= PAGE_CONTENT_IMAGE;
}

// The last argument counts characters, not bytes; Text16 likewise passes the number of WORDs.
void Text8(PDEV* p, const char* text) { WriteXLText(p, FALSE, FALSE, FALSE, text, nullptr, nullptr, DWORD(strlen(text))); }

void Text16(PDEV* p, std::vector<WORD> text, BOOL double_byte = FALSE) {
  WriteXLText(p, TRUE, FALSE, double_byte, text.data(), nullptr, nullptr, DWORD(text.size()));
}

class BlankPages : public XLOpsTest {};

TEST_F(BlankPages, OnlyVisibleDrawingMarksThePage) {
  // What counts as blank depends on the kind of text: a tab is blank in 8-bit text but marks the
  // page in 16-bit text, and 0x8140 is blank only as a double-byte code.
  const std::vector<BlankPageCase> cases = {
      {"a white fill", [](PDEV* p) { Fill(p, kWhite); }, 0},
      {"a light grey fill", [](PDEV* p) { Fill(p, kLightGrey); }, PAGE_CONTENT_RECTANGLE},
      {"a white grey level on a grey device",
       [](PDEV* p) {
         p->DevMode.devmode.oem.nColorMode = 1;
         Fill(p, kWhite);
       },
       0},
      {"a clip path set while the brush is red",
       [](PDEV* p) {
         // No fill is needed for the mark: a visible brush being current is enough.
         WriteXLSetBrushSource(p, kRed, 0, 0, 0, 0, FALSE);
         MarkPaintContent(p, PAGE_CONTENT_LINE_PATH);
       },
       PAGE_CONTENT_LINE_PATH},
      {"an FE FF FF image", [](PDEV* p) { Image(p, {0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF}); }, PAGE_CONTENT_IMAGE},
      {"an FE FE FE image", [](PDEV* p) { Image(p, {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE}); }, 0},
      {"a half-white palette used only at white entries",
       [](PDEV* p) {
         const BYTE palette[6] = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00};
         const BYTE row[4] = {0, 0, 0, 0};
         if (IsNonWhiteIndexedImage(p, row, 4, 2, palette, 6, XL_IMAGE_8BPP, 32)) p->dwPageContent |= PAGE_CONTENT_IMAGE;
       },
       0},
      {"tabs and spaces in 8-bit text", [](PDEV* p) { Text8(p, "\t \t\r\n  "); }, 0},
      {"tabs and spaces in 16-bit text", [](PDEV* p) { Text16(p, {9, 32, 9}); }, PAGE_CONTENT_TEXT},
      {"spaces and returns in 16-bit text", [](PDEV* p) { Text16(p, {32, 13, 32}); }, 0},
      {"ideographic spaces in double-byte text", [](PDEV* p) { Text16(p, {0x8140, 0x0D0A, 32}, TRUE); }, 0},
      {"ideographic spaces in single-byte wide text", [](PDEV* p) { Text16(p, {0x8140}); }, PAGE_CONTENT_TEXT},
      {"a blank forced to count", [](PDEV* p) { WriteXLText(p, FALSE, TRUE, FALSE, " ", nullptr, nullptr, 1); },
       PAGE_CONTENT_TEXT},
      {"text in a white brush",
       [](PDEV* p) {
         WriteXLSetBrushSource(p, kWhite, 0, 0, 0, 0, FALSE);
         Text8(p, "Hello");
       },
       0},
      {"text in a red brush",
       [](PDEV* p) {
         WriteXLSetBrushSource(p, kRed, 0, 0, 0, 0, FALSE);
         Text8(p, "Hello");
       },
       PAGE_CONTENT_TEXT},
      {"fills and text while the watermark is drawn",
       [](PDEV* p) {
         p->bWatermarkDrawing = 1;
         Fill(p, kRed);
         Text8(p, "CONFIDENTIAL");
       },
       0},
      {"an image while the watermark is drawn",
       [](PDEV* p) {
         p->bWatermarkDrawing = 1;
         Image(p, {0x00, 0x00, 0x00});
       },
       PAGE_CONTENT_IMAGE},
  };
  for (const BlankPageCase& c : cases) {
    FreeXLStateCopies(pdev_.get());
    // Clears what an earlier case set, such as the grey colour mode. It also clears
    // bStopBlankPaper, so that switch must be set after it.
    pdev_->DevMode.devmode.oem = OEMDEV{};
    pdev_->DevMode.devmode.oem.bStopBlankPaper = 1;
    pdev_->bWatermarkDrawing = 0;
    pdev_->dwPageContent = 0;
    Prepare();
    c.drawing(pdev_.get());
    EXPECT_EQ(pdev_->dwPageContent, c.content) << c.name;
    pdev_.Take();
  }
  // Without blank-page removal nothing is tracked.
  pdev_->DevMode.devmode.oem.bStopBlankPaper = 0;
  // The last case left this flag at 1, which by itself keeps text from marking. Without the reset
  // the check below would pass whatever bStopBlankPaper does.
  pdev_->bWatermarkDrawing = 0;
  pdev_->dwPageContent = 0;
  Text8(pdev_.get(), "Hello");
  EXPECT_EQ(pdev_->dwPageContent, 0u);
}

}  // namespace
