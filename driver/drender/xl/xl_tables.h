// The data-type tag table of the encoder: the 26 tags that encoders take their
// tag bytes from, indexed by XLTagIndex in the order the renderer has always
// kept them. Operator and attribute bytes come straight from the vocabulary.
#pragma once

#include <vx/pclxl_vocabulary.h>

enum XLTagIndex : BYTE {
  XLT_UBYTE, XLT_UINT16, XLT_UINT32, XLT_SINT16, XLT_SINT32,
  XLT_UBYTE_XY, XLT_UINT16_XY, XLT_UINT32_XY, XLT_SINT16_XY, XLT_SINT32_XY,
  XLT_UBYTE_BOX, XLT_UINT16_BOX, XLT_UINT32_BOX, XLT_SINT16_BOX, XLT_SINT32_BOX,
  XLT_UBYTE_ARRAY, XLT_UINT16_ARRAY, XLT_UINT32_ARRAY, XLT_SINT16_ARRAY, XLT_SINT32_ARRAY,
  XLT_DATA_LENGTH, XLT_DATA_LENGTH_BYTE, XLT_ATTR_UBYTE, XLT_ATTR_UINT16,
  XLT_REAL32, XLT_REAL32_XY,
  XLT_COUNT
};

inline constexpr BYTE XLDataTypeTagTable[XLT_COUNT] = {
  xltag::UByte, xltag::UInt16, xltag::UInt32, xltag::SInt16, xltag::SInt32,
  xltag::UByteXY, xltag::UInt16XY, xltag::UInt32XY, xltag::SInt16XY, xltag::SInt32XY,
  xltag::UByteBox, xltag::UInt16Box, xltag::UInt32Box, xltag::SInt16Box, xltag::SInt32Box,
  xltag::UByteArray, xltag::UInt16Array, xltag::UInt32Array, xltag::SInt16Array, xltag::SInt32Array,
  xltag::DataLength, xltag::DataLengthByte, xltag::AttrUByte, xltag::AttrUInt16,
  xltag::Real32, xltag::Real32XY,
};
static_assert(sizeof(XLDataTypeTagTable) == 26);

inline constexpr BYTE XLTag(XLTagIndex index) { return XLDataTypeTagTable[index]; }
