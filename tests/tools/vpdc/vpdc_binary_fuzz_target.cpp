// Fuzz target of the data-file compiler's binary reader: the bytes are a
// file, dumped as the dumper may read it (by its own tag, as a container, as
// a command file and as constraint rules). The reader never fails; it notes
// damage and prints what it could read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "constraint_source.h"
#include "vpd_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  std::vector<std::string> notes;
  for (const std::optional<vpdc::Variant> variant :
       {std::optional<vpdc::Variant>(), std::optional(vpdc::Variant::kContainer),
        std::optional(vpdc::Variant::kCommand)})
    vpdc::PrintSource(vpdc::ReadBinary(bytes, variant, &notes));
  vpdc::PrintConstraintSource(vpdc::ReadConstraintBinary(bytes, &notes));
  vpdc::HasConstraintFormatTag(bytes);
  return 0;
}
