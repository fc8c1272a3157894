// Huffman coding of quantised blocks into the output's bits.
#pragma once

#include <plat/types.h>

#include "jpeg_huffman_tables.h"
#include "jpeg_stream.h"

namespace vx::jpeg {

// Codes one block (quantised coefficients in natural order, coded in zig-zag order) with the
// component's DC predictor and tables, and appends the finished bytes to `out`; the bits of an
// unfinished byte stay pending in `out`. False when the bytes pass the capacity.
bool EncodeBlock(const short* quantised, short* predictor, const JpegHuffmanTable& dc,
                 const JpegHuffmanTable& ac, JpegByteStream& out);

}  // namespace vx::jpeg
