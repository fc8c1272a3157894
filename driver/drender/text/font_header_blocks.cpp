// Font header data in ReadFontHeader blocks.
#include "text/font_header_blocks.h"
#include "textops/text_operators.h"

namespace {
// Cuts the data into consecutive operator-sized blocks: 70,000 bytes go as 65,535 and 4,465, and
// zero length writes nothing.
constexpr DWORD kMaxBlock = 0xFFFF;
}  // namespace

void WriteFontHeaderData(PDEV* pdev, const BYTE* data, DWORD length) {
  for (DWORD at = 0; at < length; at += kMaxBlock) {
    const DWORD block = length - at < kMaxBlock ? length - at : kMaxBlock;
    WriteXLReadFontHeader(pdev, data + at, WORD(block));
  }
}
