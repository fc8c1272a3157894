// The state and text operators as request sequences: what a run of requests
// writes, read back as the stream dumper's operator lines, and the exact
// bytes of the records the dumper does not show (data framing, glyph
// headers, pattern rows).
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "state/color_source.h"
#include "state/raster_pattern.h"
#include "state/state_operators.h"
#include "xl_ops_fixture.h"
#include "textops/text_operators.h"
#include <vx/pclxl_vocabulary.h>

namespace {

// Runs short lists of drawing requests against one device and compares the operators they write,
// so the rules for leaving out a repeated setting become visible. A sequence clears what the
// previous one left, applies its job settings, prepares the state, discards the output so far and
// then makes its requests. The resulting lines must match the expected list in order, so an extra
// operator fails as surely as a missing one. The later tests look at the palette flag and the
// pattern id list in the state itself, and at raw bytes where a dumped line gives just a count.
struct Sequence {
  const char* name;
  std::function<void(XLOpsTest&)> setup;  // job settings before the cache is prepared
  std::function<void(PDEV*)> requests;
  std::vector<std::string> lines;
};

const BYTE kRed[3] = {255, 0, 0};
const BYTE kGrey[1] = {0x80};

void NoSetup(XLOpsTest&) {}

// The members are made public because the setup lambdas receive a plain XLOpsTest reference and
// cast it down to reach job(). The cast is valid because the loop passes the running test itself,
// whose class derives from this one.
class StateSequences : public XLOpsTest {
 public:
  using XLOpsTest::job;
  using XLOpsTest::Prepare;
};

TEST_F(StateSequences, RequestsWriteOnlyWhatTheCacheDoesNotHold) {
  // The two dash arrays have the same count and first value, so telling them apart takes a
  // comparison of the whole array.
  const SHORT dash_a[] = {60, 30};
  const SHORT dash_b[] = {60, 90};
  const BYTE palette[6] = {0, 0, 0, 255, 255, 255};
  // Differs from the first palette in its last byte alone, which a comparison that stops early
  // would miss.
  const BYTE other_palette[6] = {0, 0, 0, 255, 255, 254};
  const SHORT zero_offsets[2] = {0, 0};
  const SHORT offsets[2] = {12, 0};
  const std::vector<Sequence> sequences = {
      {"the same colour twice", NoSetup,
       [](PDEV* p) {
         // Brush and pen are remembered separately: the pen's red is still written although the
         // brush has just been given the same red.
         WriteXLSetBrushSource(p, kRed, 0, 0, 0, 0, FALSE);
         WriteXLSetBrushSource(p, kRed, 0, 0, 0, 0, FALSE);
         WriteXLSetPenSource(p, kRed, FALSE);
         WriteXLSetPenSource(p, kRed, FALSE);
       },
       {"SetBrushSource RGBColor=ubyte_array[3](255,0,0)", "SetPenSource RGBColor=ubyte_array[3](255,0,0)"}},
      {"the same grey twice on a grey device", [](XLOpsTest& t) { static_cast<StateSequences&>(t).job().nColorMode = 1; },
       [](PDEV* p) {
         // kGrey has a single byte, so this row depends on the grey mode chosen by its setup; in
         // the RGB rows a colour is written as three bytes.
         WriteXLSetBrushSource(p, kGrey, 0, 0, 0, 0, FALSE);
         WriteXLSetBrushSource(p, kGrey, 0, 0, 0, 0, FALSE);
         WriteXLSetPenSource(p, kGrey, FALSE);
         WriteXLSetPenSource(p, kGrey, FALSE);
       },
       {"SetBrushSource GrayLevel=ubyte(128)", "SetPenSource GrayLevel=ubyte(128)"}},
      {"the colour in force after a reset", NoSetup,
       [](PDEV* p) {
         WriteXLSetBrushSource(p, kRed, 0, 0, 0, 0, FALSE);
         // Preparing the state forgets the colour, so the same red is written again. The
         // preparation itself adds no line to the list.
         PrepareXLState(p);
         WriteXLSetBrushSource(p, kRed, 0, 0, 0, 0, FALSE);
       },
       {"SetBrushSource RGBColor=ubyte_array[3](255,0,0)", "SetBrushSource RGBColor=ubyte_array[3](255,0,0)"}},
      {"null brush and pen twice", NoSetup,
       [](PDEV* p) {
         for (int i = 0; i < 2; ++i) {
           WriteXLSetBrushSource(p, nullptr, 0, 0, 0, 0, TRUE);
           WriteXLSetPenSource(p, nullptr, TRUE);
         }
       },
       {"SetBrushSource NullBrush=ubyte(0)", "SetPenSource NullPen=ubyte(0)"}},
      {"pen widths 300, 44, 44", NoSetup,
       [](PDEV* p) {
         // 300 is 0x012C and 44 is 0x002C. They share a low byte, so comparing one byte would
         // wrongly drop the second width.
         WriteXLSetPenWidth(p, 300);
         WriteXLSetPenWidth(p, 44);
         WriteXLSetPenWidth(p, 44);
       },
       {"SetPenWidth PenWidth=uint16(300)", "SetPenWidth PenWidth=uint16(44)"}},
      {"dashes {60,30}, {60,90}, {60,90}, solid twice", NoSetup,
       [&](PDEV* p) {
         WriteXLSetLineDash(p, dash_a, 2);
         WriteXLSetLineDash(p, dash_b, 2);
         WriteXLSetLineDash(p, dash_b, 2);
         // A null array with a count of -1 asks for a solid line, which is remembered like a dash
         // array: the repeat writes nothing.
         WriteXLSetLineDash(p, nullptr, -1);
         WriteXLSetLineDash(p, nullptr, -1);
       },
       {"SetLineDash LineDashStyle=uint16_array[2](60,30) DashOffset=uint16(0)",
        "SetLineDash LineDashStyle=uint16_array[2](60,90) DashOffset=uint16(0)", "SetLineDash SolidLine=ubyte(0)"}},
      {"SetCursor (-40000, 10)", NoSetup, [](PDEV* p) { WriteXLSetCursor(p, -40000, 10); },
       {"SetCursor Point=sint16_xy(-32768,0)", "SetCursorRel Point=sint16_xy(-7232,10)"}},
      {"SetCursor (5, -32768) and (-32769, -70000)", NoSetup,
       [](PDEV* p) {
         WriteXLSetCursor(p, 5, -32768);
         // An x of -32769 is one below the signed 16-bit range, so it takes SetCursor at -32768
         // and then SetCursorRel by -1. The call before sits exactly on the limit in y and needs
         // one operator.
         WriteXLSetCursor(p, -32769, -70000);
       },
       {"SetCursor Point=sint16_xy(5,-32768)", "SetCursor Point=sint16_xy(-32768,-32768)",
        "SetCursorRel Point=sint16_xy(-1,28304)"}},
      {"a dash-dot pen at 1200 dpi", NoSetup,
       [](PDEV* p) {
         p->nXLResoX = 1200;
         WriteXLDashStyle(p, 3, nullptr, 0);
       },
       {"SetLineDash LineDashStyle=uint16_array[4](30,60,120,60) DashOffset=uint16(0)"}},
      {"a dot pen at 300 dpi, then a solid pen", NoSetup,
       [](PDEV* p) {
         // Dash lengths follow the resolution. A quarter of the 30 and 60 seen at 1200 dpi is 7.5
         // and 15, and the expected array holds 7 and 15, so the fraction is cut off.
         p->nXLResoX = 300;
         WriteXLDashStyle(p, 2, nullptr, 0);
         WriteXLDashStyle(p, 0, nullptr, 0);
       },
       {"SetLineDash LineDashStyle=uint16_array[2](7,15) DashOffset=uint16(0)", "SetLineDash SolidLine=ubyte(0)"}},
      {"a pen style with the caller's dashes", NoSetup, [&](PDEV* p) { WriteXLDashStyle(p, 1, dash_b, 2); },
       {"SetLineDash LineDashStyle=uint16_array[2](60,90) DashOffset=uint16(0)"}},
      {"palettes: the same twice, then another, then none twice", NoSetup,
       [&](PDEV* p) {
         WriteXLSetColorSpace(p, 2, palette, 6);
         WriteXLSetColorSpace(p, 2, palette, 6);
         WriteXLSetColorSpace(p, 2, other_palette, 6);
         // Dropping the palette counts as a change even though the colour space stays 2, so the
         // operator is written once more without palette attributes.
         WriteXLSetColorSpace(p, 2, nullptr, 0);
         WriteXLSetColorSpace(p, 2, nullptr, 0);
       },
       {"SetColorSpace ColorSpace=ubyte(2) PaletteDepth=ubyte(2) PaletteData=ubyte_array[6](0,0,0,255,255,255)",
        "SetColorSpace ColorSpace=ubyte(2) PaletteDepth=ubyte(2) PaletteData=ubyte_array[6](0,0,0,255,255,254)",
        "SetColorSpace ColorSpace=ubyte(2)"}},
      {"a pattern brush defined once, then selected", NoSetup,
       [](PDEV* p) {
         const BYTE bits[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
         // The 8 rows of one byte are each padded to 4 bytes, which gives the 32 data bytes in the
         // expected line.
         WriteXLSetBrushSource(p, bits, 8, 8, 8, 7, FALSE);
         // Sets the state's id to the pattern just defined. The two calls after it then write no
         // second definition, and the three calls together give two selections.
         p->XLState.nPatternId = 7;
         WriteXLSetBrushSource(p, bits, 8, 8, 8, 7, FALSE);
         WriteXLSetBrushSource(p, bits, 8, 8, 8, 7, FALSE);
       },
       {"BeginRastPattern ColorMapping=ubyte(1) ColorDepth=ubyte(0) SourceWidth=uint16(8) SourceHeight=uint16(8) "
        "DestinationSize=uint16_xy(8,8) PatternDefineID=sint16(7) PatternPersistence=ubyte(1)",
        "ReadRastPattern StartLine=uint16(0) BlockHeight=uint16(8) CompressMode=ubyte(0) data=32", "EndRastPattern",
        "SetBrushSource PatternSelectID=sint16(7)", "SetBrushSource PatternSelectID=sint16(7)"}},
      {"a colour pattern brush in blocks", [](XLOpsTest& t) { static_cast<StateSequences&>(t).job().nColorPattern = 1; },
       [](PDEV* p) {
         const BYTE rows[8] = {};
         // The destination is four times the source, 4 x 2 becoming 16 x 8, while the one-bit
         // pattern above keeps its 8 x 8.
         BeginBrushPattern(p, 4, 2, 3, 1);
         // The compression argument is translated, not copied: -2 comes out as CompressMode 3. The
         // 8 bytes are two rows of 4.
         WriteXLReadRastPattern(p, rows, 0, 2, 8, -2);
         // No brush call follows, yet the list ends with a selection of pattern 1: ending a
         // pattern begun this way also makes it the current brush.
         WriteXLEndRastPattern(p);
       },
       {"BeginRastPattern ColorMapping=ubyte(1) ColorDepth=ubyte(2) SourceWidth=uint16(4) SourceHeight=uint16(2) "
        "DestinationSize=uint16_xy(16,8) PatternDefineID=sint16(1) PatternPersistence=ubyte(1)",
        "ReadRastPattern StartLine=uint16(0) BlockHeight=uint16(2) CompressMode=ubyte(3) data=8", "EndRastPattern",
        "SetBrushSource PatternSelectID=sint16(1)"}},
      {"SetCharScale (1, 1) twice, then SetCharAngle (0)", NoSetup,
       [](PDEV* p) {
         WriteXLSetCharScale(p, 1.0f, 1.0f);
         WriteXLSetCharScale(p, 1.0f, 1.0f);
         // Angle 0 is written here because a character scale went out before it. Without that
         // scale, as in the next row, the same request writes nothing.
         WriteXLSetCharAngle(p, 0);
         WriteXLSetCharAngle(p, 0);
       },
       {"SetCharScale CharScale=real32_xy(1,1)", "SetCharAngle CharAngle=sint16(0)"}},
      {"after a reset without N-up, zero shear, bold and angle", NoSetup,
       [](PDEV* p) {
         // A reset without N-up leaves shear, bold and angle known as zero, so these three
         // requests are silent. The 0.5 at the end shows that a real change still gets through.
         WriteXLSetCharShear(p, 0, 0);
         WriteXLSetCharBoldValue(p, 0);
         WriteXLSetCharAngle(p, 0);
         WriteXLSetCharBoldValue(p, 0.5f);
       },
       {"SetCharBoldValue CharBoldValue=real32(0.5)"}},
      {"after a reset in an N-up job, zero shear", [](XLOpsTest& t) {
         auto& job = static_cast<StateSequences&>(t).job();
         job.bNup = 1;
         job.nNup = 2;
       },
       [](PDEV* p) {
         // In an N-up job the reset does not take the shear as known, so the first zero is written
         // and just the second is dropped.
         WriteXLSetCharShear(p, 0, 0);
         WriteXLSetCharShear(p, 0, 0);
       },
       {"SetCharShear CharShear=real32_xy(0,0)"}},
      {"spacing arrays", NoSetup,
       [&](PDEV* p) {
         // A text of one character goes out without spacing arrays, although both arrays passed
         // here start with 12.
         WriteXLText(p, FALSE, FALSE, FALSE, "a", offsets, offsets, 1);
         // An array of zeros is left out like a null one, and x and y are decided separately.
         WriteXLText(p, FALSE, FALSE, FALSE, "ab", zero_offsets, offsets, 2);
         WriteXLText(p, FALSE, FALSE, FALSE, "ab", offsets, nullptr, 2);
         // 0x8140 is above the signed 16-bit range and must appear as 33088, not as a negative
         // number.
         const WORD wide[2] = {0x41, 0x8140};
         WriteXLText(p, TRUE, FALSE, TRUE, wide, offsets, zero_offsets, 2);
       },
       {"Text TextData=ubyte_array[1](\"a\")", "Text TextData=ubyte_array[2](\"ab\") YSpacingData=sint16_array[2](12,0)",
        "Text TextData=ubyte_array[2](\"ab\") XSpacingData=sint16_array[2](12,0)",
        "Text TextData=uint16_array[2](65,33088) XSpacingData=sint16_array[2](12,0)"}},
      {"a font selection", NoSetup,
       [](PDEV* p) {
         XLFontSelection font{};
         std::strcpy(font.szName, "Courier       Bd");
         font.wCharSize = 120;
         font.wSymbolSet = 629;
         // Font selections are not compared with the previous one: the same font is written both
         // times.
         WriteXLSetFont(p, &font);
         WriteXLSetFont(p, &font);
       },
       {"SetFont FontName=ubyte_array[16](\"Courier       Bd\") CharSize=uint16(120) SymbolSet=uint16(629)",
        "SetFont FontName=ubyte_array[16](\"Courier       Bd\") CharSize=uint16(120) SymbolSet=uint16(629)"}},
      {"the watermark screen's fill stays transparent, the next call is opaque", NoSetup,
       [](PDEV* p) {
         UpdateXLRop(p, 0xF0);  // an earlier drawing call of the page
         WriteXLScreenTxModes(p);
         // The mark left by WriteXLScreenTxModes makes this call keep the transparent modes and is
         // used up by it, so the next call writes the opaque ones again. The ROP is unchanged
         // since the first call and is not repeated.
         UpdateXLRop(p, 0xF0);  // the screen's own drawing call
         UpdateXLRop(p, 0xF0);  // the next drawing call
         UpdateXLRop(p, 0xF0);
       },
       {"SetPaintTxMode TxMode=ubyte(0)", "SetSourceTxMode TxMode=ubyte(0)", "SetROP ROP3=ubyte(240)",
        "SetPaintTxMode TxMode=ubyte(1)", "SetSourceTxMode TxMode=ubyte(1)", "SetPaintTxMode TxMode=ubyte(0)",
        "SetSourceTxMode TxMode=ubyte(0)"}},
      {"the watermark screen as the page's first drawing", NoSetup,
       [](PDEV* p) {
         WriteXLScreenTxModes(p);
         // The mark holds back the transparency modes but not the ROP, which is new to the page
         // and is written here.
         UpdateXLRop(p, 0xCC);
         UpdateXLRop(p, 0xCC);
       },
       {"SetPaintTxMode TxMode=ubyte(1)", "SetSourceTxMode TxMode=ubyte(1)", "SetROP ROP3=ubyte(204)",
        "SetPaintTxMode TxMode=ubyte(0)", "SetSourceTxMode TxMode=ubyte(0)"}},
      {"a reset forgets the watermark screen's mark", NoSetup,
       [](PDEV* p) {
         WriteXLScreenTxModes(p);
         // Had the mark survived the reset, the next call would leave the modes at 1 instead of
         // writing 0.
         PrepareXLState(p);
         UpdateXLRop(p, 0xF0);
       },
       {"SetPaintTxMode TxMode=ubyte(1)", "SetSourceTxMode TxMode=ubyte(1)", "SetPaintTxMode TxMode=ubyte(0)",
        "SetSourceTxMode TxMode=ubyte(0)", "SetROP ROP3=ubyte(240)"}},
  };
  for (const Sequence& s : sequences) {
    // The rows share one device, so copies kept for the previous row are released before the state
    // is prepared again.
    FreeXLStateCopies(pdev_.get());
    // Clears the whole settings block, so a grey mode or N-up setting from an earlier row cannot
    // reach this one.
    pdev_->DevMode.devmode.oem = OEMDEV{};
    s.setup(*this);
    Prepare();
    // Discards whatever was written up to here, leaving the output of the requests alone to be
    // compared.
    pdev_.Take();
    s.requests(pdev_.get());
    EXPECT_EQ(Lines(), s.lines) << s.name;
  }
}

TEST_F(StateSequences, PaletteVisibilityAndTheWhitePatternList) {
  const BYTE two_white[6] = {255, 255, 255, 255, 255, 255};
  const BYTE black_white[6] = {0, 0, 0, 255, 255, 255};
  const BYTE grey_white[2] = {255, 254};
  // In colour space 2 an entry takes three bytes, so these six are two white entries and nothing
  // in the palette would show on paper.
  EXPECT_EQ(PaletteHasVisibleEntry(2, two_white, 6), 0);
  EXPECT_EQ(PaletteHasVisibleEntry(2, black_white, 6), 1);
  EXPECT_EQ(PaletteHasVisibleEntry(1, grey_white, 2), 1);  // only FF is white in a palette
  EXPECT_EQ(PaletteHasVisibleEntry(1, nullptr, 0), 0);
  WriteXLSetColorSpace(pdev_.get(), 2, two_white, 6);
  EXPECT_EQ(pdev_->XLState.bPaletteVisible, 0);
  WriteXLSetColorSpace(pdev_.get(), 2, black_white, 6);
  EXPECT_EQ(pdev_->XLState.bPaletteVisible, 1);
  // Setting a colour space without a palette clears the flag that the black and white palette has
  // just raised.
  WriteXLSetColorSpace(pdev_.get(), 1, nullptr, 0);
  EXPECT_EQ(pdev_->XLState.bPaletteVisible, 0);

  PDEV* p = pdev_.get();
  // Id 0 is refused and not stored; the count of 2 further down comes from 4 and 9 alone.
  EXPECT_EQ(UpdatePatternIdList(p, 0, TRUE), 0);
  EXPECT_TRUE(UpdatePatternIdList(p, 4, FALSE));  // absent from an empty list
  EXPECT_TRUE(UpdatePatternIdList(p, 4, TRUE));
  EXPECT_TRUE(UpdatePatternIdList(p, 9, TRUE));
  EXPECT_TRUE(UpdatePatternIdList(p, 4, TRUE));  // already there
  ASSERT_EQ(p->XLState.wWhitePatternCount, 2);
  // TRUE adds an id and FALSE removes it. Removing the first one moves 9 to the front, so the list
  // stays without gaps.
  EXPECT_TRUE(UpdatePatternIdList(p, 4, FALSE));
  ASSERT_EQ(p->XLState.wWhitePatternCount, 1);
  const SHORT* ids = p->XLState.pWhitePatterns;
  EXPECT_EQ(ids[0], 9);
}

TEST_F(StateSequences, RecordsTheDumperDoesNotShowHaveTheirExactBytes) {
  PDEV* p = pdev_.get();
  const BYTE bits[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  WriteXLRastPattern(p, 3, bits, 8, 8, 8);
  std::vector<BYTE> out = pdev_.Take();
  ASSERT_GT(out.size(), 36u);  // ReadRastPattern, 0xFB 0x20, 32 bytes of rows, EndRastPattern
  const auto read = out.end() - 36;
  EXPECT_EQ(*read, xlop::ReadRastPattern);
  // 0xFB is followed by a one-byte length, 0x20 for 32. Each row byte is then followed by three
  // zeros that pad it to 4 bytes.
  EXPECT_EQ(std::vector<BYTE>(read + 1, read + 11), Bytes({0xFB, 0x20, 1, 0, 0, 0, 2, 0, 0, 0}));
  EXPECT_EQ(out.back(), xlop::EndRastPattern);

  std::vector<BYTE> header(300, 0x11);
  WriteXLReadFontHeader(p, header.data(), 300);
  out = pdev_.Take();
  // 300 does not fit in one byte, so 0xFA and a four-byte length with the low byte first are used:
  // 44 + 1 * 256. The five bytes skipped are the attribute ahead of the operator.
  EXPECT_EQ(std::vector<BYTE>(out.begin() + 5, out.begin() + 11), Bytes({int(xlop::ReadFontHeader), 0xFA, 44, 1, 0, 0}));
  EXPECT_EQ(out.size(), 11u + 300);
}

struct GlyphCase {
  const char* name;
  bool bitmap;
  // The first two values go out as they lie in memory, 0x0102 as 02 01, but the last goes high
  // byte first, 0x1234 as 12 34. A nonzero third value makes the last one go out as zero.
  XLTrueTypeGlyph truetype;
  XLBitmapGlyph glyph;
  std::vector<BYTE> data;
  // Counts the bytes after padding, not those in data. A 24-bit cell of 2 rows takes 3 * 2 = 6
  // bytes, while 9 bits a row occupy 2 bytes each, 4 in all. Adding the 10-byte header gives the
  // 16 in the framing.
  WORD length;
  std::vector<BYTE> after_readchar;  // the framing, the 10-byte header and the data
};

TEST_F(StateSequences, GlyphsCarryTheirHeaderAndCellRows) {
  const std::vector<GlyphCase> cases = {
      {"a bitmap glyph padded to its cell", true, {}, {-2, 12, 24, 2, 9}, {0xFF, 0x80, 0x7F, 0x00}, 6,
       {0xFB, 16, 0, 0, 0xFF, 0xFE, 0x00, 0x0C, 0x00, 0x18, 0x00, 0x02, 0xFF, 0x80, 0x00, 0x7F, 0x00, 0x00}},
      {"a bitmap glyph as wide as its cell", true, {}, {0, 1, 8, 2, 8}, {0x81, 0x42}, 2,
       {0xFB, 12, 0, 0, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x02, 0x81, 0x42}},
      {"a TrueType glyph", false, {0x0102, 0x0304, 0, 0, 0x1234}, {}, {0xAB, 0xCD}, 2,
       {0xFA, 12, 0, 0, 0, 1, 1, 0x00, 0x0A, 0x02, 0x01, 0x04, 0x03, 0x12, 0x34, 0xAB, 0xCD}},
      {"a TrueType glyph without a character code", false, {0x0102, 0x0304, 7, 0, 0x1234}, {}, {0xAB}, 1,
       {0xFA, 11, 0, 0, 0, 1, 1, 0x00, 0x09, 0x02, 0x01, 0x04, 0x03, 0x00, 0x00, 0xAB}},
  };
  for (const GlyphCase& c : cases) {
    // Marks the download as already open, so no BeginChar is written ahead of the glyph.
    pdev_->XLState.bBeginCharOpen = 1;
    WriteXLReadChar(pdev_.get(), "F1", c.data.data(), c.length, 0x41, &c.truetype, &c.glyph, c.bitmap);
    const std::vector<BYTE> out = pdev_.Take();
    ASSERT_GT(out.size(), c.after_readchar.size()) << c.name;
    // Counts back from the end, with one more byte for the operator, so the attributes before it
    // need not be known.
    const auto read = out.end() - long(c.after_readchar.size()) - 1;
    EXPECT_EQ(*read, xlop::ReadChar) << c.name;
    EXPECT_EQ(std::vector<BYTE>(read + 1, out.end()), c.after_readchar) << c.name;
  }
  // With no outline data the header is still sent, and the size is its 10 bytes alone. The bitmap
  // glyph may be null because the last argument selects the TrueType one.
  WriteXLReadChar(pdev_.get(), "F1", nullptr, 0, 0x41, &cases[2].truetype, nullptr, FALSE);
  EXPECT_EQ(Lines()[0], "ReadChar CharCode=uint16(65) CharDataSize=uint32(10) data=10");

  // A bitmap glyph of 300 bytes takes the 32-bit length; BeginChar opens
  // the download once.
  pdev_->XLState.bBeginCharOpen = 0;
  const std::vector<BYTE> big(300, 0x5A);
  // 16 bits make 2 bytes a row, and 150 rows make the 300 bytes of data.
  const XLBitmapGlyph glyph{0, 0, 16, 150, 16};
  WriteXLReadChar(pdev_.get(), "F2", big.data(), 300, 0x42, nullptr, &glyph, TRUE);
  WriteXLReadChar(pdev_.get(), "F2", big.data(), 300, 0x43, nullptr, &glyph, TRUE);
  const std::vector<BYTE> out = pdev_.Take();
  const std::string text(out.begin(), out.end());
  // With the header the length is 310, or 0x0136, written low byte first. The brace list keeps the
  // zero bytes in the search string, where a C string would end at the first.
  EXPECT_NE(text.find(std::string{char(xlop::ReadChar), char(0xFA), char(0x36), char(0x01), 0, 0}), std::string::npos);
  const std::vector<std::string> lines = LinesOf(out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "BeginChar FontName=ubyte_array[2](\"F2\")");
  EXPECT_EQ(pdev_->XLState.bBeginCharOpen, 1);
}

}  // namespace
