// The operator bytes, attribute identifiers and tag table that the output
// uses, checked against the byte values of the published format, and the
// operators written as single bytes.
#include <cstring>
#include <string>

#include <vx/pclxl_vocabulary.h>

#include "test_pdev.h"
#include "xl/xl_encoder.h"
#include "xl/xl_tables.h"

namespace {

// One row pairs a value typed in by hand with the constant under test, so that a wrong constant
// cannot confirm itself.
struct Named {
  const char* name;
  BYTE code;
  BYTE constant;
};

// The name is given once and becomes both the text and the constant: OP(EndPage, 0x44) expands to
// Named{"EndPage", 0x44, xlop::EndPage}. Only the code is independent of the header, so it must
// come from the published format and not be copied from xlop.
#define OP(name, code) Named{#name, code, xlop::name}
const Named kOperators[] = {
    OP(BeginSession, 0x41), OP(EndSession, 0x42), OP(BeginPage, 0x43), OP(EndPage, 0x44),
    OP(VendorUnique, 0x46), OP(OpenDataSource, 0x48), OP(CloseDataSource, 0x49), OP(BeginFontHeader, 0x4F),
    OP(ReadFontHeader, 0x50), OP(EndFontHeader, 0x51), OP(BeginChar, 0x52), OP(ReadChar, 0x53),
    OP(EndChar, 0x54), OP(RemoveFont, 0x55), OP(BeginStream, 0x5B), OP(ReadStream, 0x5C),
    OP(EndStream, 0x5D), OP(ExecStream, 0x5E), OP(RemoveStream, 0x5F), OP(PopGS, 0x60),
    OP(PushGS, 0x61), OP(SetClipReplace, 0x62), OP(SetBrushSource, 0x63), OP(SetCharAngle, 0x64),
    OP(SetCharScale, 0x65), OP(SetCharShear, 0x66), OP(SetClipIntersect, 0x67), OP(SetClipRectangle, 0x68),
    OP(SetClipToPage, 0x69), OP(SetColorSpace, 0x6A), OP(SetCursor, 0x6B), OP(SetCursorRel, 0x6C),
    OP(SetFillMode, 0x6E), OP(SetFont, 0x6F), OP(SetLineDash, 0x70), OP(SetLineCap, 0x71),
    OP(SetLineJoin, 0x72), OP(SetPageDefaultCTM, 0x74), OP(SetPageOrigin, 0x75), OP(SetPageRotation, 0x76),
    OP(SetPageScale, 0x77), OP(SetPaintTxMode, 0x78), OP(SetPenSource, 0x79), OP(SetPenWidth, 0x7A),
    OP(SetROP, 0x7B), OP(SetSourceTxMode, 0x7C), OP(SetCharBoldValue, 0x7D), OP(SetClipMode, 0x7F),
    OP(CloseSubPath, 0x84), OP(NewPath, 0x85), OP(PaintPath, 0x86), OP(BezierPath, 0x93),
    OP(BezierRelPath, 0x95), OP(LinePath, 0x9B), OP(LineRelPath, 0x9D), OP(Rectangle, 0xA0),
    OP(RectanglePath, 0xA1), OP(Text, 0xA8), OP(BeginImage, 0xB0), OP(ReadImage, 0xB1),
    OP(EndImage, 0xB2), OP(BeginRastPattern, 0xB3), OP(ReadRastPattern, 0xB4), OP(EndRastPattern, 0xB5),
};
#undef OP

// Works like the operator macro, but takes its constants from xlattr and its codes in decimal.
#define AT(name, code) Named{#name, code, xlattr::name}
const Named kAttributes[] = {
    AT(PaletteDepth, 2), AT(ColorSpace, 3), AT(NullBrush, 4), AT(NullPen, 5), AT(PaletteData, 6),
    AT(PatternSelectID, 8), AT(GrayLevel, 9), AT(RGBColor, 11), AT(MediaSize, 37), AT(MediaSource, 38),
    AT(MediaType, 39), AT(Orientation, 40), AT(PageAngle, 41), AT(PageOrigin, 42), AT(PageScale, 43),
    AT(ROP3, 44), AT(TxMode, 45), AT(CustomMediaSize, 47), AT(CustomMediaSizeUnits, 48), AT(PageCopies, 49),
    AT(SimplexPageMode, 52), AT(DuplexPageMode, 53), AT(BoundingBox, 66), AT(DashOffset, 67), AT(EndPoint, 69),
    AT(FillMode, 70), AT(LineCapStyle, 71), AT(LineJoinStyle, 72), AT(LineDashStyle, 74), AT(PenWidth, 75),
    AT(Point, 76), AT(NumberOfPoints, 77), AT(SolidLine, 78), AT(PointType, 80), AT(ClipRegion, 83),
    AT(ClipMode, 84), AT(ColorDepth, 98), AT(BlockHeight, 99), AT(ColorMapping, 100), AT(CompressMode, 101),
    AT(DestinationSize, 103), AT(PatternPersistence, 104), AT(PatternDefineID, 105), AT(SourceHeight, 107),
    AT(SourceWidth, 108), AT(StartLine, 109), AT(DataOrg, 130), AT(Measure, 134), AT(SourceType, 136),
    AT(UnitsPerMeasure, 137), AT(StreamName, 139), AT(StreamDataLength, 140), AT(ErrorReport, 143), AT(VUExtension, 145),
    AT(VUAttr1, 147),
    AT(CharAngle, 161), AT(CharCode, 162), AT(CharDataSize, 163), AT(CharScale, 164), AT(CharShear, 165),
    AT(CharSize, 166), AT(FontHeaderLength, 167), AT(FontName, 168), AT(FontFormat, 169), AT(SymbolSet, 170),
    AT(TextData, 171), AT(XSpacingData, 175), AT(YSpacingData, 176), AT(CharBoldValue, 177),
};
#undef AT

// The constant and the name table are checked separately, since the encoder uses the first and a
// reader of the stream depends on the second. Either could be changed without the other.
TEST(XLVocabularyTest, OperatorsHaveTheirPublishedBytesAndNames) {
  for (const Named& op : kOperators) {
    SCOPED_TRACE(op.name);
    EXPECT_EQ(op.constant, op.code);
    // A code without a name ends the whole test here, so later rows are not reported until it is
    // mended.
    ASSERT_NE(XLNameOf(XLOperatorTable, op.code), nullptr);
    EXPECT_STREQ(XLNameOf(XLOperatorTable, op.code), op.name);
  }
}

TEST(XLVocabularyTest, AttributesHaveTheirPublishedIdentifiersAndNames) {
  for (const Named& attr : kAttributes) {
    SCOPED_TRACE(attr.name);
    EXPECT_EQ(attr.constant, attr.code);
    // A missing name comes back as null, which the string comparison counts as a mismatch for this
    // row, and the loop goes on to the next.
    EXPECT_STREQ(XLNameOf(kXLAttributeNames, attr.code), attr.name);
  }
}

// Position matters here and not just content. The table is not in ascending order: 0xC8 follows
// 0xE4, and 0xC5 and 0xD5 stand at the very end. Sorting it or slipping a new tag into its numeric
// place would shift the entries behind it and fail this test.
TEST(XLVocabularyTest, TagTableKeepsItsOrder) {
  const BYTE expected[26] = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xE0, 0xE1, 0xE2,
                             0xE3, 0xE4, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xFA, 0xFB, 0xF8, 0xF9, 0xC5, 0xD5};
  // Just the first 26 bytes are compared, so an entry appended after them would go unnoticed.
  EXPECT_EQ(0, std::memcmp(XLDataTypeTagTable, expected, sizeof expected));
  // A null expectation matches a null result only, so an unnamed tag must give null and not an
  // empty string.
  EXPECT_STREQ(XLNameOf(kXLTagNames, 0xC6), nullptr);
  EXPECT_STREQ(XLNameOf(kXLTagNames, 0xFA), "DataLength");
}

// The output is taken once, after the loop, and compared as a whole. An operator that wrote an
// extra byte, or none, would therefore shift everything after it. No attributes are written first,
// as the encoder call takes just the code.
TEST(XLOperatorWriteTest, EachOperatorIsOneByte) {
  TestPdev pdev;
  pdev.CollectOutput();
  std::vector<BYTE> expected;
  for (const Named& op : kOperators) {
    WriteXLOperator(pdev.get(), op.constant);
    expected.push_back(op.code);
  }
  EXPECT_EQ(pdev.Take(), expected);
}

}  // namespace
