// UTF-16 <-> UTF-8 for host-facing text (file names, tool output).
#include <plat/text.h>

#include "utf8_codec.h"

namespace plat {

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  // DecodeOne takes at least one unit, so the loop ends on malformed text too; an unpaired
  // surrogate comes out as U+FFFD.
  while (!text.empty()) {
    utf8::Decoded d = utf8::DecodeOne(text);
    utf8::Append(out, d.code);
    text.remove_prefix(d.length);
  }
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  // Enough for any input: no sequence gives more UTF-16 units than it has bytes.
  out.reserve(text.size());
  while (!text.empty()) {
    utf8::Decoded d = utf8::DecodeOne(text);
    utf8::Append(out, d.code);
    text.remove_prefix(d.length);
  }
  return out;
}

}  // namespace plat
