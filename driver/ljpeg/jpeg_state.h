// `JpegEncoderState`: everything one call of the encoder works with. It lives on
// the stack of the call; the encoder allocates nothing.
#pragma once

#include <vx/jpeg_encode.h>

#include "jpeg_convert.h"
#include "jpeg_huffman_tables.h"
#include "jpeg_quantise.h"
#include "jpeg_stream.h"

namespace vx::jpeg {

constexpr int kMaxMcuSide = 16;
constexpr int kMaxBlocksPerMcu = 6;  // 4:2:0: four Y, one Cb, one Cr

// One MCU as fetched: colour planes of MCU width x height (row length = MCU
// width), then the 8 x 8 blocks in coding order. Grey MCUs go straight to block 0.
struct JpegMcuBuffer {
  BYTE planes[3][kMaxMcuSide * kMaxMcuSide];
  BYTE blocks[kMaxBlocksPerMcu][64];
};

struct JpegComponent {
  BYTE id;          // 1 Y, 2 Cb, 3 Cr
  BYTE h_factor;    // blocks across per MCU
  BYTE v_factor;    // blocks down per MCU
  BYTE table_id;    // quantisation and Huffman tables: 0 for Y, 1 for Cb and Cr
  short predictor;  // DC predictor of the scan
};

struct JpegEncoderState;
// Fills the MCU at (column, MCU row) into the buffer; false when the pixels lie
// outside the input.
using JpegFetchFn = bool (*)(const JpegEncoderState& state, DWORD column, DWORD mcu_row,
                             JpegMcuBuffer* mcu);
// Turns the fetched colour planes into the chroma-subsampled blocks.
using JpegSubsampleFn = void (*)(JpegMcuBuffer* mcu);

struct JpegEncoderState {
  int component_count;  // 1 (grey) or 3 (Y, Cb, Cr)
  int mcu_width;
  int mcu_height;
  JpegComponent components[3];
  DWORD width;
  DWORD height;
  DWORD stride;  // bytes per source row, a multiple of 4
  int bytes_per_pixel;
  int quality;
  int mode;
  DWORD mcus_per_row;
  DWORD mcu_rows;
  ULONGLONG total_mcus;
  ULONGLONG mcus_done;
  JpegFetchFn fetch;
  ConvertRowsFn convert;      // null for grey
  JpegSubsampleFn subsample;  // null for grey
  JpegInputStream in;
  JpegByteStream out;
  JpegQuantTable quant[2];        // 0 luminance, 1 chrominance
  JpegHuffmanTable dc_tables[2];  // by table id
  JpegHuffmanTable ac_tables[2];
};

}  // namespace vx::jpeg
