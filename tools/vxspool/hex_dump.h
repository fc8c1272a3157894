// A hex dump: offset, sixteen bytes in hex, the same bytes as ASCII.
#pragma once

#include <cstddef>
#include <cstdio>

namespace vxspool {
void HexDump(std::FILE* out, const unsigned char* data, size_t size);
}  // namespace vxspool
