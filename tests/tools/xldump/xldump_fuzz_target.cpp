// Fuzz target of the stream dumper: the bytes are dumped as a whole job and
// as a fragment with the path points and the raster checks on.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  xldump::DumpStream(bytes, xldump::Scope::kWholeJob);
  xldump::DumpOptions options;
  options.path_points = true;
  options.check_rasters = true;
  xldump::DumpStream(bytes, xldump::Scope::kFragment, options);
  return 0;
}
