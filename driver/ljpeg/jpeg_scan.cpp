// The scan (`Jpeg_WriteScan`, `Jpeg_EncodeMcus`): one entropy-coded segment of
// all MCUs, left to right and top to bottom, with no restart interval. Each MCU
// is fetched, subsampled (colour), and its blocks are coded component by
// component, block rows by block columns: forward DCT, quantisation in zig-zag
// order, Huffman coding. The DC predictors start at 0 and the pending bits are
// cleared before the first MCU; the pending bits are flushed after the last.
#include "jpeg_scan.h"

#include "jpeg_fdct.h"
#include "jpeg_huffman_code.h"

namespace vx::jpeg {
namespace {

bool EncodeMcu(JpegEncoderState& s, DWORD column, DWORD mcu_row, JpegMcuBuffer* mcu) {
  if (!s.fetch(s, column, mcu_row, mcu)) return false;
  if (s.subsample != nullptr) s.subsample(mcu);
  int block = 0;
  for (int c = 0; c < s.component_count; ++c) {
    JpegComponent& comp = s.components[c];
    const int blocks = comp.h_factor * comp.v_factor;
    for (int b = 0; b < blocks; ++b) {
      int coefficients[64];
      short quantised[64];
      ForwardDct(mcu->blocks[block++], coefficients);
      QuantiseBlock(coefficients, s.quant[comp.table_id], quantised);
      if (!EncodeBlock(quantised, &comp.predictor, s.dc_tables[comp.table_id],
                       s.ac_tables[comp.table_id], s.out)) {
        return false;
      }
    }
  }
  ++s.mcus_done;
  return true;
}

}  // namespace

bool EncodeMcus(JpegEncoderState& s) {
  for (int c = 0; c < s.component_count; ++c) s.components[c].predictor = 0;
  s.out.pending = 0;
  s.out.pending_bits = 0;
  s.mcus_done = 0;
  JpegMcuBuffer mcu;
  for (DWORD row = 0; row < s.mcu_rows; ++row) {
    for (DWORD column = 0; column < s.mcus_per_row; ++column) {
      if (!EncodeMcu(s, column, row, &mcu)) return false;
    }
  }
  return FlushStream(s.out);
}

}  // namespace vx::jpeg
