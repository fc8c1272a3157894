// Huffman code assignment (`Jpeg_WriteDht` builds the tables with it), as T.81
// Annex C prescribes (Figures C.1 to C.3): the code starts at 0 for the shortest
// length, each symbol of a length takes the current code and increments it, and
// the code is doubled when the length grows by one. The table is checked as it
// is built: a code that no longer fits its length, or a symbol listed twice,
// fails the build.
#include "jpeg_huffman_tables.h"

#include <cstring>

namespace vx::jpeg {

bool BuildHuffmanTable(const HuffmanDefinition& definition, JpegHuffmanTable* table) {
  std::memset(table, 0, sizeof(*table));
  unsigned code = 0;
  int next = 0;
  for (int length = 1; length <= 16; ++length) {
    for (int i = 0; i < definition.counts[length - 1]; ++i) {
      if (next >= definition.symbol_count || code >= (1u << length)) return false;
      const BYTE symbol = definition.symbols[next++];
      if (table->lengths[symbol] != 0) return false;
      table->lengths[symbol] = static_cast<BYTE>(length);
      table->codes[symbol] = static_cast<WORD>(code++);
    }
    code <<= 1;
  }
  return next == definition.symbol_count;
}

}  // namespace vx::jpeg
