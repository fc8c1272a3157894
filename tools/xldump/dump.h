// Dumps a PJL + PCL XL byte stream as text: "PJL" lines for the PJL
// commands, the stream header, then one line per PCL XL operator with its
// attributes, their values and the length of any embedded data. Every
// problem found is a line starting with "!" and is counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace xldump {

struct DumpResult {
  std::string text;
  int problems = 0;
  int operators = 0;
};

DumpResult DumpStream(std::string_view bytes);

}  // namespace xldump
