// Stream layout (`WriteJpegStream`): a baseline sequential JFIF stream, T.81
// Annex B with the JFIF 1.01 APP0 header, markers and lengths big-endian:
//   SOI; APP0 "JFIF" 1.01, no density units, aspect 1:1, no thumbnail;
//   one DHT with the typical tables of T.81 Annex K.3 (DC 0, AC 0, and for
//   colour DC 1, AC 1); one DQT with the quality-scaled tables in zig-zag order;
//   SOF0 with the components' sampling factors; SOS with all components; the
//   entropy-coded data (no DRI, no RST); EOI.
// Writing DHT builds the Huffman encoder tables and writing DQT the quantisation
// tables, so the tables the scan uses are the ones the stream carries.
// Each step that fails adds its status bit; a failing SOI or EOI marker only
// shows as the byte stream's own bit.
#include "jpeg_segments.h"

#include "jpeg_scan.h"
#include "jpeg_status.h"
#include "jpeg_tables.h"

namespace vx::jpeg {
namespace {

constexpr WORD kSoi = 0xFFD8, kApp0 = 0xFFE0, kDht = 0xFFC4, kDqt = 0xFFDB, kSof0 = 0xFFC0,
               kSos = 0xFFDA, kEoi = 0xFFD9;

bool WriteApp0(JpegByteStream& out) {
  static constexpr BYTE kJfif[] = {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
  return WriteStream16(out, kApp0) && WriteStream16(out, 16) &&
         WriteStreamBytes(out, kJfif, sizeof(kJfif));
}

bool WriteHuffmanDefinition(JpegByteStream& out, BYTE class_id,
                            const HuffmanDefinition& definition) {
  return WriteStreamByte(out, class_id) && WriteStreamBytes(out, definition.counts, 16) &&
         WriteStreamBytes(out, definition.symbols, definition.symbol_count);
}

// `Jpeg_WriteDht`.
bool WriteDht(JpegEncoderState& s) {
  const HuffmanDefinition* definitions[4] = {&kLuminanceDc, &kLuminanceAc, &kChrominanceDc,
                                             &kChrominanceAc};
  static constexpr BYTE kClassIds[4] = {0x00, 0x10, 0x01, 0x11};
  const int tables = s.component_count == 1 ? 2 : 4;
  WORD length = 2;
  for (int t = 0; t < tables; ++t) length += static_cast<WORD>(17 + definitions[t]->symbol_count);
  if (!WriteStream16(s.out, kDht) || !WriteStream16(s.out, length)) return false;
  for (int t = 0; t < tables; ++t) {
    JpegHuffmanTable* table = (t & 1) ? &s.ac_tables[t / 2] : &s.dc_tables[t / 2];
    if (!BuildHuffmanTable(*definitions[t], table)) return false;
    if (!WriteHuffmanDefinition(s.out, kClassIds[t], *definitions[t])) return false;
  }
  return true;
}

// `Jpeg_WriteDqt`.
bool WriteDqt(JpegEncoderState& s) {
  const int tables = s.component_count == 1 ? 1 : 2;
  if (!WriteStream16(s.out, kDqt) || !WriteStream16(s.out, static_cast<WORD>(2 + 65 * tables))) {
    return false;
  }
  for (int t = 0; t < tables; ++t) {
    JpegQuantTable& table = s.quant[t];
    BuildQuantTable(t, s.quality, &table);
    if (!WriteStreamByte(s.out, table.pq_tq)) return false;
    for (int k = 0; k < 64; ++k) {
      if (!WriteStreamByte(s.out, table.values[kZigzagToNatural[k]])) return false;
    }
  }
  return true;
}

bool WriteSof0(JpegEncoderState& s) {
  const int n = s.component_count;
  if (!WriteStream16(s.out, kSof0) || !WriteStream16(s.out, static_cast<WORD>(8 + 3 * n)) ||
      !WriteStreamByte(s.out, 8) || !WriteStream16(s.out, static_cast<WORD>(s.height)) ||
      !WriteStream16(s.out, static_cast<WORD>(s.width)) ||
      !WriteStreamByte(s.out, static_cast<BYTE>(n))) {
    return false;
  }
  for (int c = 0; c < n; ++c) {
    const JpegComponent& comp = s.components[c];
    if (!WriteStreamByte(s.out, comp.id) ||
        !WriteStreamByte(s.out, static_cast<BYTE>(comp.h_factor * 16 + comp.v_factor)) ||
        !WriteStreamByte(s.out, comp.table_id)) {
      return false;
    }
  }
  return true;
}

bool WriteSos(JpegEncoderState& s) {
  const int n = s.component_count;
  if (!WriteStream16(s.out, kSos) || !WriteStream16(s.out, static_cast<WORD>(6 + 2 * n)) ||
      !WriteStreamByte(s.out, static_cast<BYTE>(n))) {
    return false;
  }
  for (int c = 0; c < n; ++c) {
    const JpegComponent& comp = s.components[c];
    if (!WriteStreamByte(s.out, comp.id) ||
        !WriteStreamByte(s.out, static_cast<BYTE>(comp.table_id * 16 + comp.table_id))) {
      return false;
    }
  }
  static constexpr BYTE kSpectral[3] = {0, 63, 0};
  return WriteStreamBytes(s.out, kSpectral, 3);
}

// `Jpeg_WriteScan`.
bool WriteScan(JpegEncoderState& s) { return WriteSos(s) && EncodeMcus(s); }

bool Step(bool ok, WORD status_bit) {
  if (!ok) AddStatusBits(status_bit);
  return ok;
}

}  // namespace

bool WriteJpegStream(JpegEncoderState& s) {
  s.out.big_endian = true;
  return WriteStream16(s.out, kSoi) && Step(WriteApp0(s.out), JPEG_FAIL_APP0) &&
         Step(WriteDht(s), JPEG_FAIL_DHT) && Step(WriteDqt(s), JPEG_FAIL_DQT) &&
         Step(WriteSof0(s), JPEG_FAIL_SOF0) && Step(WriteScan(s), JPEG_FAIL_SCAN) &&
         WriteStream16(s.out, kEoi);
}

}  // namespace vx::jpeg
