// Hex dump of bytes.
#include "hex_dump.h"

namespace vxspool {

// Prints rows of sixteen bytes and pads a short last row so that its ASCII column still lines up;
// a size of zero prints nothing.
void HexDump(std::FILE* out, const unsigned char* data, size_t size) {
  for (size_t line = 0; line < size; line += 16) {
    std::fprintf(out, "%08zx ", line);
    for (size_t i = line; i < line + 16; ++i) {
      // The extra space before bytes 0 and 8 splits the row into two groups.
      if (i % 8 == 0) std::fputc(' ', out);
      if (i < size) std::fprintf(out, "%02x ", data[i]);
      else std::fputs("   ", out);
    }
    std::fputs(" |", out);
    for (size_t i = line; i < line + 16 && i < size; ++i)
      std::fputc(data[i] >= 0x20 && data[i] < 0x7f ? data[i] : '.', out);
    std::fputs("|\n", out);
  }
}

}  // namespace vxspool
