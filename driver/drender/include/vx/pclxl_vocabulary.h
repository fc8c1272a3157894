// The PCL XL vocabulary: data-type tags, operators and attribute identifiers
// as the published binary format defines them, with their names, and the
// enumerated values this driver writes. One header for everything that speaks
// PCL XL: the encoder takes its bytes from here, the stream dumper and the
// fuzz targets their names (each decodes by its own logic).
//
// The name tables mirror the byte space: one slot per byte value in rows of
// 16, a free slot where the format assigns nothing, and a compile-time check
// that every slot's value equals its position.
#pragma once

#include <cstddef>

#include <plat/types.h>

// Data-type tags: the byte before every value, attribute and data block.
namespace xltag {
// Ties PCL XL bytes to constants and, through the tables further down, to their names. A constant
// stands in its enum and again as a slot of its group's table, where one macro makes both byte and
// text from the same identifier. A static_assert proves that each slot sits at its own position,
// which lets XLNameOf find a byte by subtracting the table's first code. A new tag, operator or
// attribute therefore takes two edits: the enum entry, and its free slot exchanged for a named
// one. The values in xlenum have no table.
enum : BYTE {
  UByte = 0xC0,
  UInt16 = 0xC1,
  UInt32 = 0xC2,
  SInt16 = 0xC3,
  SInt32 = 0xC4,
  Real32 = 0xC5,
  // The value tags follow a pattern: the six scalar types start at 0xC0, and the same type is 8
  // higher as an array, 0x10 higher as an XY pair and 0x20 higher as a box. UInt16 is 0xC1, so its
  // array is 0xC9, its pair 0xD1 and its box 0xE1.
  UByteArray = 0xC8,
  UInt16Array = 0xC9,
  UInt32Array = 0xCA,
  SInt16Array = 0xCB,
  SInt32Array = 0xCC,
  Real32Array = 0xCD,
  UByteXY = 0xD0,
  UInt16XY = 0xD1,
  UInt32XY = 0xD2,
  SInt16XY = 0xD3,
  SInt32XY = 0xD4,
  Real32XY = 0xD5,
  UByteBox = 0xE0,
  UInt16Box = 0xE1,
  UInt32Box = 0xE2,
  SInt16Box = 0xE3,
  SInt32Box = 0xE4,
  Real32Box = 0xE5,
  // From here on the tags introduce something other than a typed value: an attribute identifier or
  // the length of a data block. The identifiers in xlattr are single bytes, so they belong with
  // this tag and not with AttrUInt16.
  AttrUByte = 0xF8,
  AttrUInt16 = 0xF9,
  // The two data tags differ in the width of the length that follows: four bytes here, one byte
  // for DataLengthByte, which therefore suits blocks of at most 255 bytes.
  DataLength = 0xFA,
  DataLengthByte = 0xFB,
};
}  // namespace xltag
// Operators: one byte after their attributes.
namespace xlop {
// Operators lie between 0x41 and 0xB9, below the first data-type tag at 0xC0, so where either may
// come the byte alone tells them apart. They do overlap the attribute identifiers: 0x42 is
// EndSession here and BoundingBox in xlattr, and only the attribute tag before it decides which is
// meant.
enum : BYTE {
  BeginSession = 0x41,
  EndSession = 0x42,
  BeginPage = 0x43,
  EndPage = 0x44,
  VendorUnique = 0x46,
  Comment = 0x47,
  OpenDataSource = 0x48,
  CloseDataSource = 0x49,
  EchoComment = 0x4A,
  Query = 0x4B,
  Diagnostic3 = 0x4C,
  BeginFontHeader = 0x4F,
  ReadFontHeader = 0x50,
  EndFontHeader = 0x51,
  BeginChar = 0x52,
  ReadChar = 0x53,
  EndChar = 0x54,
  RemoveFont = 0x55,
  SetCharAttributes = 0x56,
  BeginStream = 0x5B,
  ReadStream = 0x5C,
  EndStream = 0x5D,
  ExecStream = 0x5E,
  RemoveStream = 0x5F,
  // Pop comes before Push in the numbering, the reverse of the Begin and End pairs, where the
  // opening operator has the lower code.
  PopGS = 0x60,
  PushGS = 0x61,
  SetClipReplace = 0x62,
  SetBrushSource = 0x63,
  SetCharAngle = 0x64,
  SetCharScale = 0x65,
  SetCharShear = 0x66,
  SetClipIntersect = 0x67,
  SetClipRectangle = 0x68,
  SetClipToPage = 0x69,
  SetColorSpace = 0x6A,
  SetCursor = 0x6B,
  SetCursorRel = 0x6C,
  SetHalftoneMethod = 0x6D,
  SetFillMode = 0x6E,
  SetFont = 0x6F,
  SetLineDash = 0x70,
  SetLineCap = 0x71,
  SetLineJoin = 0x72,
  SetMiterLimit = 0x73,
  SetPageDefaultCTM = 0x74,
  SetPageOrigin = 0x75,
  SetPageRotation = 0x76,
  SetPageScale = 0x77,
  SetPaintTxMode = 0x78,
  SetPenSource = 0x79,
  SetPenWidth = 0x7A,
  SetROP = 0x7B,
  SetSourceTxMode = 0x7C,
  SetCharBoldValue = 0x7D,
  SetClipMode = 0x7F,
  SetPathToClip = 0x80,
  SetCharSubMode = 0x81,
  CloseSubPath = 0x84,
  NewPath = 0x85,
  PaintPath = 0x86,
  ArcPath = 0x91,
  BezierPath = 0x93,
  BezierRelPath = 0x95,
  // Shapes with two forms have the Path form one code above the plain one, as Chord 0x96 and
  // ChordPath 0x97. The plain form paints at once, while the Path form adds to the current path.
  // Arcs, Beziers and lines have only path forms here, and the relative ones sit two codes above
  // the absolute ones.
  Chord = 0x96,
  ChordPath = 0x97,
  Ellipse = 0x98,
  EllipsePath = 0x99,
  LinePath = 0x9B,
  LineRelPath = 0x9D,
  Pie = 0x9E,
  PiePath = 0x9F,
  Rectangle = 0xA0,
  RectanglePath = 0xA1,
  RoundRectangle = 0xA2,
  RoundRectanglePath = 0xA3,
  Text = 0xA8,
  TextPath = 0xA9,
  // An image is a bracket: BeginImage gives its size and format, one or more ReadImage blocks
  // carry the rows, and EndImage closes it. WriteXLImage sends its row data in this order.
  BeginImage = 0xB0,
  ReadImage = 0xB1,
  EndImage = 0xB2,
  BeginRastPattern = 0xB3,
  ReadRastPattern = 0xB4,
  EndRastPattern = 0xB5,
  // The closing operator is two codes up, with 0xB7 free between them, so it cannot be had by
  // adding one as with images and raster patterns.
  BeginScan = 0xB6,
  EndScan = 0xB8,
  ScanLineRel = 0xB9,
};
}  // namespace xlop
// Attribute identifiers: the byte after the attribute tag 0xF8.
namespace xlattr {
// The BYTE base type holds each identifier to the one byte that follows the tag. The enums are
// unscoped and convert to integers silently, so the compiler does not notice an operator passed
// where an attribute belongs; the namespace prefix at the point of use is what keeps them apart.
enum : BYTE {
  PaletteDepth = 0x02,
  ColorSpace = 0x03,
  NullBrush = 0x04,
  NullPen = 0x05,
  PaletteData = 0x06,
  PatternSelectID = 0x08,
  GrayLevel = 0x09,
  RGBColor = 0x0B,
  PatternOrigin = 0x0C,
  NewDestinationSize = 0x0D,
  PrimaryArray = 0x0E,
  PrimaryDepth = 0x0F,
  AllObjectTypes = 0x1D,
  TextObjects = 0x1E,
  VectorObjects = 0x1F,
  RasterObjects = 0x20,
  DeviceMatrix = 0x21,
  DitherMatrixDataType = 0x22,
  DitherOrigin = 0x23,
  MediaDestination = 0x24,
  MediaSize = 0x25,
  MediaSource = 0x26,
  MediaType = 0x27,
  Orientation = 0x28,
  PageAngle = 0x29,
  PageOrigin = 0x2A,
  PageScale = 0x2B,
  ROP3 = 0x2C,
  // One attribute serves two operators, SetSourceTxMode and SetPaintTxMode, so the operator that
  // follows decides which transparency mode is set.
  TxMode = 0x2D,
  CustomMediaSize = 0x2F,
  CustomMediaSizeUnits = 0x30,
  PageCopies = 0x31,
  DitherMatrixSize = 0x32,
  DitherMatrixDepth = 0x33,
  SimplexPageMode = 0x34,
  DuplexPageMode = 0x35,
  DuplexPageSide = 0x36,
  ArcDirection = 0x41,
  BoundingBox = 0x42,
  DashOffset = 0x43,
  EllipseDimension = 0x44,
  EndPoint = 0x45,
  FillMode = 0x46,
  LineCapStyle = 0x47,
  LineJoinStyle = 0x48,
  MiterLength = 0x49,
  LineDashStyle = 0x4A,
  PenWidth = 0x4B,
  Point = 0x4C,
  NumberOfPoints = 0x4D,
  SolidLine = 0x4E,
  StartPoint = 0x4F,
  PointType = 0x50,
  ControlPoint1 = 0x51,
  ControlPoint2 = 0x52,
  ClipRegion = 0x53,
  ClipMode = 0x54,
  ColorDepth = 0x62,
  // Together with StartLine and CompressMode this describes one ReadImage block: how many rows it
  // holds, the row it starts at, and how they are packed. ImageBlocks keeps the same three values
  // as rows_, start_ and compression_.
  BlockHeight = 0x63,
  ColorMapping = 0x64,
  CompressMode = 0x65,
  DestinationBox = 0x66,
  DestinationSize = 0x67,
  PatternPersistence = 0x68,
  PatternDefineID = 0x69,
  // Height has the lower code here, while WriteXLBeginImage takes the width first; take care not
  // to exchange the two when pairing values with identifiers.
  SourceHeight = 0x6B,
  SourceWidth = 0x6C,
  StartLine = 0x6D,
  PadBytesMultiple = 0x6E,
  BlockByteLength = 0x6F,
  NumberOfScanLines = 0x73,
  CommentData = 0x81,
  DataOrg = 0x82,
  Measure = 0x86,
  SourceType = 0x88,
  UnitsPerMeasure = 0x89,
  QueryKey = 0x8A,
  StreamName = 0x8B,
  StreamDataLength = 0x8C,
  ErrorReport = 0x8F,
  IOReadTimeOut = 0x90,
  VUExtension = 0x91,  // the extension a VendorUnique operator names
  VUAttr1 = 0x93,      // the first value a VendorUnique operator carries for its extension
  CharAngle = 0xA1,
  CharCode = 0xA2,
  CharDataSize = 0xA3,
  CharScale = 0xA4,
  CharShear = 0xA5,
  CharSize = 0xA6,
  FontHeaderLength = 0xA7,
  FontName = 0xA8,
  FontFormat = 0xA9,
  SymbolSet = 0xAA,
  TextData = 0xAB,
  CharSubModeArray = 0xAC,
  WritingMode = 0xAD,
  BitmapCharScale = 0xAE,
  XSpacingData = 0xAF,
  YSpacingData = 0xB0,
  CharBoldValue = 0xB1,
};
}  // namespace xlattr
// Enumerated attribute values that the driver writes.
namespace xlenum {
// A value has meaning only beside its attribute, because numbering starts afresh for each: eRGB,
// e8BitPalette, e8Bit and eTransparent's neighbours in other groups reuse the same small numbers.
// The comment after each line names the attribute it belongs to, and nothing in the types enforces
// the pairing.
enum : BYTE {
  eGray = 1, eRGB = 2,                                          // ColorSpace
  e8BitPalette = 2,                                             // PaletteDepth
  eDirectPixel = 0, eIndexedPixel = 1,                          // ColorMapping
  // These are codes and not bit counts: 8 bits per pixel is written as 2. They also differ from
  // the kind that KindOf returns in the image writer, where 8 bits is 3.
  e1Bit = 0, e4Bit = 1, e8Bit = 2,                              // ColorDepth
  // ImageBlocks stores one of these with each block and sends it as it stands. The XL_COMPRESS_
  // names in the image writer are the driver's own setting, which is turned into one of these
  // values only when a row is added.
  eNoCompression = 0, eRLECompression = 1,                      // CompressMode
  eJPEGCompression = 2, eDeltaRowCompression = 3,
  ePagePattern = 1,                                             // PatternPersistence
  eOpaque = 0, eTransparent = 1,                                // TxMode
  eNonZeroWinding = 0, eEvenOdd = 1,                            // FillMode, ClipMode
  eRoundCap = 1,                                                // LineCapStyle
  eRoundJoin = 1,                                               // LineJoinStyle
  eInterior = 0,                                                // ClipRegion
  // Numbers may be skipped because only values the driver writes are listed; 0 and 2 are absent
  // here.
  eSByte = 1, eSInt16 = 3,                                      // PointType
  ePortraitOrientation = 0, eLandscapeOrientation = 1,          // Orientation
  eReversePortrait = 2, eReverseLandscape = 3,
  eSimplexFrontSide = 0,                                        // SimplexPageMode
  eDuplexHorizontalBinding = 0, eDuplexVerticalBinding = 1,     // DuplexPageMode
  eTenthsOfAMillimeter = 2,                                     // CustomMediaSizeUnits
  eInch = 0,                                                    // Measure
  eErrorPage = 2,                                               // ErrorReport
  eDefaultDataSource = 0,                                       // SourceType
  // Multi-byte values go low byte first, the order in which ImageBlocks::Add writes its row
  // counts: 300 becomes 0x2C 0x01.
  eBinaryLowByteFirst = 1,                                      // DataOrg
};
}  // namespace xlenum

// A slot of a name table: the byte value and its name, or no name where the
// format assigns nothing.
struct XLName {
  // Repeats what the slot's position already says, and that is its use: XLNamesInPlace compares
  // the two and so catches a slot left out or entered twice.
  BYTE code;
  // Points to a string literal, so it lives as long as the program and must not be freed. It is
  // null in a free slot, so test it before printing.
  const char* name;
};
// The text comes from the identifier itself, so name and byte cannot drift apart: XL_NAME(xlop,
// Pie) becomes XLName{xlop::Pie, "Pie"}. Renaming a constant also changes the name that lookups
// return.
#define XL_NAME(ns, id) XLName{ns::id, #id}
// A free slot still carries its code, so the position check covers it like a named one. The braces
// refuse narrowing, so a constant above 0xFF would not compile.
#define XL_FREE(code) XLName{code, nullptr}

// Taking the array by reference lets the compiler deduce N; a plain pointer would not match. If
// the slot for 0xC6 were dropped from the tag table, 0xC7 would move to index 6, where 0xC0 + 6 is
// expected, and the result would be false.
template <std::size_t N>
constexpr bool XLNamesInPlace(const XLName (&table)[N], unsigned first) {
  for (std::size_t i = 0; i < N; ++i)
    if (table[i].code != first + i) return false;
  return true;
}

// Data-type tags, 0xC0 to 0xFF: one slot per byte, rows of 16.
inline constexpr XLName kXLTagNames[] = {
  // 0xC0
  XL_NAME(xltag, UByte), XL_NAME(xltag, UInt16), XL_NAME(xltag, UInt32), XL_NAME(xltag, SInt16),
  XL_NAME(xltag, SInt32), XL_NAME(xltag, Real32), XL_FREE(0xC6), XL_FREE(0xC7),
  XL_NAME(xltag, UByteArray), XL_NAME(xltag, UInt16Array), XL_NAME(xltag, UInt32Array), XL_NAME(xltag, SInt16Array),
  XL_NAME(xltag, SInt32Array), XL_NAME(xltag, Real32Array), XL_FREE(0xCE), XL_FREE(0xCF),
  // 0xD0
  XL_NAME(xltag, UByteXY), XL_NAME(xltag, UInt16XY), XL_NAME(xltag, UInt32XY), XL_NAME(xltag, SInt16XY),
  XL_NAME(xltag, SInt32XY), XL_NAME(xltag, Real32XY), XL_FREE(0xD6), XL_FREE(0xD7),
  XL_FREE(0xD8), XL_FREE(0xD9), XL_FREE(0xDA), XL_FREE(0xDB),
  XL_FREE(0xDC), XL_FREE(0xDD), XL_FREE(0xDE), XL_FREE(0xDF),
  // 0xE0
  XL_NAME(xltag, UByteBox), XL_NAME(xltag, UInt16Box), XL_NAME(xltag, UInt32Box), XL_NAME(xltag, SInt16Box),
  XL_NAME(xltag, SInt32Box), XL_NAME(xltag, Real32Box), XL_FREE(0xE6), XL_FREE(0xE7),
  XL_FREE(0xE8), XL_FREE(0xE9), XL_FREE(0xEA), XL_FREE(0xEB),
  XL_FREE(0xEC), XL_FREE(0xED), XL_FREE(0xEE), XL_FREE(0xEF),
  // 0xF0
  XL_FREE(0xF0), XL_FREE(0xF1), XL_FREE(0xF2), XL_FREE(0xF3),
  XL_FREE(0xF4), XL_FREE(0xF5), XL_FREE(0xF6), XL_FREE(0xF7),
  XL_NAME(xltag, AttrUByte), XL_NAME(xltag, AttrUInt16), XL_NAME(xltag, DataLength), XL_NAME(xltag, DataLengthByte),
  XL_FREE(0xFC), XL_FREE(0xFD), XL_FREE(0xFE), XL_FREE(0xFF),
};
// Four rows of 16 make 64 slots, which end exactly at 0xFF. The check proves the order of the
// slots that are present but not their number, so keep the rows complete when editing: replace a
// free slot where it stands and do not insert beside it.
static_assert(XLNamesInPlace(kXLTagNames, 0xC0));
// Operators, 0x40 to 0xBF: one slot per byte, rows of 16. The operator
// bytes the encoder writes are the xlop constants, each checked to sit in its
// own slot here.
inline constexpr XLName XLOperatorTable[] = {
  // 0x40
  XL_FREE(0x40), XL_NAME(xlop, BeginSession), XL_NAME(xlop, EndSession), XL_NAME(xlop, BeginPage),
  XL_NAME(xlop, EndPage), XL_FREE(0x45), XL_NAME(xlop, VendorUnique), XL_NAME(xlop, Comment),
  XL_NAME(xlop, OpenDataSource), XL_NAME(xlop, CloseDataSource), XL_NAME(xlop, EchoComment), XL_NAME(xlop, Query),
  XL_NAME(xlop, Diagnostic3), XL_FREE(0x4D), XL_FREE(0x4E), XL_NAME(xlop, BeginFontHeader),
  // 0x50
  XL_NAME(xlop, ReadFontHeader), XL_NAME(xlop, EndFontHeader), XL_NAME(xlop, BeginChar), XL_NAME(xlop, ReadChar),
  XL_NAME(xlop, EndChar), XL_NAME(xlop, RemoveFont), XL_NAME(xlop, SetCharAttributes), XL_FREE(0x57),
  XL_FREE(0x58), XL_FREE(0x59), XL_FREE(0x5A), XL_NAME(xlop, BeginStream),
  XL_NAME(xlop, ReadStream), XL_NAME(xlop, EndStream), XL_NAME(xlop, ExecStream), XL_NAME(xlop, RemoveStream),
  // 0x60
  XL_NAME(xlop, PopGS), XL_NAME(xlop, PushGS), XL_NAME(xlop, SetClipReplace), XL_NAME(xlop, SetBrushSource),
  XL_NAME(xlop, SetCharAngle), XL_NAME(xlop, SetCharScale), XL_NAME(xlop, SetCharShear), XL_NAME(xlop, SetClipIntersect),
  XL_NAME(xlop, SetClipRectangle), XL_NAME(xlop, SetClipToPage), XL_NAME(xlop, SetColorSpace), XL_NAME(xlop, SetCursor),
  XL_NAME(xlop, SetCursorRel), XL_NAME(xlop, SetHalftoneMethod), XL_NAME(xlop, SetFillMode), XL_NAME(xlop, SetFont),
  // 0x70
  XL_NAME(xlop, SetLineDash), XL_NAME(xlop, SetLineCap), XL_NAME(xlop, SetLineJoin), XL_NAME(xlop, SetMiterLimit),
  XL_NAME(xlop, SetPageDefaultCTM), XL_NAME(xlop, SetPageOrigin), XL_NAME(xlop, SetPageRotation), XL_NAME(xlop, SetPageScale),
  XL_NAME(xlop, SetPaintTxMode), XL_NAME(xlop, SetPenSource), XL_NAME(xlop, SetPenWidth), XL_NAME(xlop, SetROP),
  XL_NAME(xlop, SetSourceTxMode), XL_NAME(xlop, SetCharBoldValue), XL_FREE(0x7E), XL_NAME(xlop, SetClipMode),
  // 0x80
  XL_NAME(xlop, SetPathToClip), XL_NAME(xlop, SetCharSubMode), XL_FREE(0x82), XL_FREE(0x83),
  XL_NAME(xlop, CloseSubPath), XL_NAME(xlop, NewPath), XL_NAME(xlop, PaintPath), XL_FREE(0x87),
  XL_FREE(0x88), XL_FREE(0x89), XL_FREE(0x8A), XL_FREE(0x8B),
  XL_FREE(0x8C), XL_FREE(0x8D), XL_FREE(0x8E), XL_FREE(0x8F),
  // 0x90
  XL_FREE(0x90), XL_NAME(xlop, ArcPath), XL_FREE(0x92), XL_NAME(xlop, BezierPath),
  XL_FREE(0x94), XL_NAME(xlop, BezierRelPath), XL_NAME(xlop, Chord), XL_NAME(xlop, ChordPath),
  XL_NAME(xlop, Ellipse), XL_NAME(xlop, EllipsePath), XL_FREE(0x9A), XL_NAME(xlop, LinePath),
  XL_FREE(0x9C), XL_NAME(xlop, LineRelPath), XL_NAME(xlop, Pie), XL_NAME(xlop, PiePath),
  // 0xA0
  XL_NAME(xlop, Rectangle), XL_NAME(xlop, RectanglePath), XL_NAME(xlop, RoundRectangle), XL_NAME(xlop, RoundRectanglePath),
  XL_FREE(0xA4), XL_FREE(0xA5), XL_FREE(0xA6), XL_FREE(0xA7),
  XL_NAME(xlop, Text), XL_NAME(xlop, TextPath), XL_FREE(0xAA), XL_FREE(0xAB),
  XL_FREE(0xAC), XL_FREE(0xAD), XL_FREE(0xAE), XL_FREE(0xAF),
  // 0xB0
  XL_NAME(xlop, BeginImage), XL_NAME(xlop, ReadImage), XL_NAME(xlop, EndImage), XL_NAME(xlop, BeginRastPattern),
  XL_NAME(xlop, ReadRastPattern), XL_NAME(xlop, EndRastPattern), XL_NAME(xlop, BeginScan), XL_FREE(0xB7),
  XL_NAME(xlop, EndScan), XL_NAME(xlop, ScanLineRel), XL_FREE(0xBA), XL_FREE(0xBB),
  XL_FREE(0xBC), XL_FREE(0xBD), XL_FREE(0xBE), XL_FREE(0xBF),
};
// With 128 slots from 0x40, the index is the byte less 0x40: SetCursor, 0x6B, is slot 43. The
// table ends at 0xBF, so a data-type tag looked up here gives null.
static_assert(XLNamesInPlace(XLOperatorTable, 0x40));
// Attribute identifiers, 0x00 to 0xBF: one slot per byte, rows of 16.
inline constexpr XLName kXLAttributeNames[] = {
  // 0x00
  XL_FREE(0x00), XL_FREE(0x01), XL_NAME(xlattr, PaletteDepth), XL_NAME(xlattr, ColorSpace),
  XL_NAME(xlattr, NullBrush), XL_NAME(xlattr, NullPen), XL_NAME(xlattr, PaletteData), XL_FREE(0x07),
  XL_NAME(xlattr, PatternSelectID), XL_NAME(xlattr, GrayLevel), XL_FREE(0x0A), XL_NAME(xlattr, RGBColor),
  XL_NAME(xlattr, PatternOrigin), XL_NAME(xlattr, NewDestinationSize), XL_NAME(xlattr, PrimaryArray), XL_NAME(xlattr, PrimaryDepth),
  // 0x10
  XL_FREE(0x10), XL_FREE(0x11), XL_FREE(0x12), XL_FREE(0x13),
  XL_FREE(0x14), XL_FREE(0x15), XL_FREE(0x16), XL_FREE(0x17),
  XL_FREE(0x18), XL_FREE(0x19), XL_FREE(0x1A), XL_FREE(0x1B),
  XL_FREE(0x1C), XL_NAME(xlattr, AllObjectTypes), XL_NAME(xlattr, TextObjects), XL_NAME(xlattr, VectorObjects),
  // 0x20
  XL_NAME(xlattr, RasterObjects), XL_NAME(xlattr, DeviceMatrix), XL_NAME(xlattr, DitherMatrixDataType), XL_NAME(xlattr, DitherOrigin),
  XL_NAME(xlattr, MediaDestination), XL_NAME(xlattr, MediaSize), XL_NAME(xlattr, MediaSource), XL_NAME(xlattr, MediaType),
  XL_NAME(xlattr, Orientation), XL_NAME(xlattr, PageAngle), XL_NAME(xlattr, PageOrigin), XL_NAME(xlattr, PageScale),
  XL_NAME(xlattr, ROP3), XL_NAME(xlattr, TxMode), XL_FREE(0x2E), XL_NAME(xlattr, CustomMediaSize),
  // 0x30
  XL_NAME(xlattr, CustomMediaSizeUnits), XL_NAME(xlattr, PageCopies), XL_NAME(xlattr, DitherMatrixSize), XL_NAME(xlattr, DitherMatrixDepth),
  XL_NAME(xlattr, SimplexPageMode), XL_NAME(xlattr, DuplexPageMode), XL_NAME(xlattr, DuplexPageSide), XL_FREE(0x37),
  XL_FREE(0x38), XL_FREE(0x39), XL_FREE(0x3A), XL_FREE(0x3B),
  XL_FREE(0x3C), XL_FREE(0x3D), XL_FREE(0x3E), XL_FREE(0x3F),
  // 0x40
  XL_FREE(0x40), XL_NAME(xlattr, ArcDirection), XL_NAME(xlattr, BoundingBox), XL_NAME(xlattr, DashOffset),
  XL_NAME(xlattr, EllipseDimension), XL_NAME(xlattr, EndPoint), XL_NAME(xlattr, FillMode), XL_NAME(xlattr, LineCapStyle),
  XL_NAME(xlattr, LineJoinStyle), XL_NAME(xlattr, MiterLength), XL_NAME(xlattr, LineDashStyle), XL_NAME(xlattr, PenWidth),
  XL_NAME(xlattr, Point), XL_NAME(xlattr, NumberOfPoints), XL_NAME(xlattr, SolidLine), XL_NAME(xlattr, StartPoint),
  // 0x50
  XL_NAME(xlattr, PointType), XL_NAME(xlattr, ControlPoint1), XL_NAME(xlattr, ControlPoint2), XL_NAME(xlattr, ClipRegion),
  XL_NAME(xlattr, ClipMode), XL_FREE(0x55), XL_FREE(0x56), XL_FREE(0x57),
  XL_FREE(0x58), XL_FREE(0x59), XL_FREE(0x5A), XL_FREE(0x5B),
  XL_FREE(0x5C), XL_FREE(0x5D), XL_FREE(0x5E), XL_FREE(0x5F),
  // 0x60
  XL_FREE(0x60), XL_FREE(0x61), XL_NAME(xlattr, ColorDepth), XL_NAME(xlattr, BlockHeight),
  XL_NAME(xlattr, ColorMapping), XL_NAME(xlattr, CompressMode), XL_NAME(xlattr, DestinationBox), XL_NAME(xlattr, DestinationSize),
  XL_NAME(xlattr, PatternPersistence), XL_NAME(xlattr, PatternDefineID), XL_FREE(0x6A), XL_NAME(xlattr, SourceHeight),
  XL_NAME(xlattr, SourceWidth), XL_NAME(xlattr, StartLine), XL_NAME(xlattr, PadBytesMultiple), XL_NAME(xlattr, BlockByteLength),
  // 0x70
  XL_FREE(0x70), XL_FREE(0x71), XL_FREE(0x72), XL_NAME(xlattr, NumberOfScanLines),
  XL_FREE(0x74), XL_FREE(0x75), XL_FREE(0x76), XL_FREE(0x77),
  XL_FREE(0x78), XL_FREE(0x79), XL_FREE(0x7A), XL_FREE(0x7B),
  XL_FREE(0x7C), XL_FREE(0x7D), XL_FREE(0x7E), XL_FREE(0x7F),
  // 0x80
  XL_FREE(0x80), XL_NAME(xlattr, CommentData), XL_NAME(xlattr, DataOrg), XL_FREE(0x83),
  XL_FREE(0x84), XL_FREE(0x85), XL_NAME(xlattr, Measure), XL_FREE(0x87),
  XL_NAME(xlattr, SourceType), XL_NAME(xlattr, UnitsPerMeasure), XL_NAME(xlattr, QueryKey), XL_NAME(xlattr, StreamName),
  XL_NAME(xlattr, StreamDataLength), XL_FREE(0x8D), XL_FREE(0x8E), XL_NAME(xlattr, ErrorReport),
  // 0x90
  XL_NAME(xlattr, IOReadTimeOut), XL_NAME(xlattr, VUExtension), XL_FREE(0x92), XL_NAME(xlattr, VUAttr1),
  XL_FREE(0x94), XL_FREE(0x95), XL_FREE(0x96), XL_FREE(0x97),
  XL_FREE(0x98), XL_FREE(0x99), XL_FREE(0x9A), XL_FREE(0x9B),
  XL_FREE(0x9C), XL_FREE(0x9D), XL_FREE(0x9E), XL_FREE(0x9F),
  // 0xA0
  XL_FREE(0xA0), XL_NAME(xlattr, CharAngle), XL_NAME(xlattr, CharCode), XL_NAME(xlattr, CharDataSize),
  XL_NAME(xlattr, CharScale), XL_NAME(xlattr, CharShear), XL_NAME(xlattr, CharSize), XL_NAME(xlattr, FontHeaderLength),
  XL_NAME(xlattr, FontName), XL_NAME(xlattr, FontFormat), XL_NAME(xlattr, SymbolSet), XL_NAME(xlattr, TextData),
  XL_NAME(xlattr, CharSubModeArray), XL_NAME(xlattr, WritingMode), XL_NAME(xlattr, BitmapCharScale), XL_NAME(xlattr, XSpacingData),
  // 0xB0
  XL_NAME(xlattr, YSpacingData), XL_NAME(xlattr, CharBoldValue), XL_FREE(0xB2), XL_FREE(0xB3),
  XL_FREE(0xB4), XL_FREE(0xB5), XL_FREE(0xB6), XL_FREE(0xB7),
  XL_FREE(0xB8), XL_FREE(0xB9), XL_FREE(0xBA), XL_FREE(0xBB),
  XL_FREE(0xBC), XL_FREE(0xBD), XL_FREE(0xBE), XL_FREE(0xBF),
};
// This table starts at zero, so index and identifier are equal, and its 192 slots end at 0xBF. It
// is the last user of the slot macros, which are undefined next so that their names do not reach
// the files that include this header.
static_assert(XLNamesInPlace(kXLAttributeNames, 0x00));
#undef XL_NAME
#undef XL_FREE

// The name of a byte in one of the tables above; null for a free slot or a
// byte outside the table's range.
template <std::size_t N>
constexpr const char* XLNameOf(const XLName (&table)[N], unsigned code) {
  // The range starts at whatever code the first slot holds, so no separate base has to be passed.
  // That works only for a table without gaps, which is what the static_asserts above establish for
  // the three tables.
  const unsigned first = table[0].code;
  // The lower bound is tested before the unsigned subtraction, which would otherwise wrap. In the
  // operator table 0xB9 gives index 121 and "ScanLineRel", 0xC0 gives 128, which is past the end,
  // and 0x10 is below the start; the last two return null. Pass the byte as an unsigned value:
  // 0xB9 held in a signed char would arrive as a huge number and find nothing.
  return code >= first && code - first < N ? table[code - first].name : nullptr;
}
