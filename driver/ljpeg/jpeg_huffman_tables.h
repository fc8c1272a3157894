// Huffman encoder tables built from the DHT data of the typical tables.
#pragma once

#include <plat/types.h>

#include "jpeg_tables.h"

namespace vx::jpeg {

// For every symbol 0-255 its code length (0 when absent) and its code.
struct JpegHuffmanTable {
  BYTE lengths[256];
  WORD codes[256];
};

// Assigns the codes of `definition`; false when the counts and symbols do not form a
// valid table (a repeated symbol, more codes than a length can hold).
bool BuildHuffmanTable(const HuffmanDefinition& definition, JpegHuffmanTable* table);

}  // namespace vx::jpeg
