// Reading a tool's input file whole: a named file or, for "-", standard
// input. A directory, a missing or unreadable file and a read error are
// failures with a message that names the fault.
#pragma once

#include <string>

namespace vxtool {

// Reads `path` whole into `bytes`; false with `error` ("<path>: is a
// directory", "<path>: No such file or directory", ...) when it cannot.
bool ReadInput(const std::string& path, std::string* bytes, std::string* error);

}  // namespace vxtool
