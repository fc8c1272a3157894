// PCL XL data values as the published binding encodes them. A data-type tag
// byte is a base type in its low three bits (ubyte, uint16, uint32, sint16,
// sint32, real32) and a shape in its upper bits: 0xC0 a single value, 0xC8 an
// array (an element count as a ubyte or uint16 value follows the tag), 0xD0 an
// x-y pair, 0xE0 a box of four.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dump_state.h"

namespace xldump {

struct Value {
  uint8_t tag = 0;
  size_t count = 0;          // elements
  std::string text;          // printed form, e.g. uint16_xy(600,600)
  int64_t first = 0;         // the first element, for the checks of the dump
  int64_t second = 0;        // the second element (y of an x-y pair)
  std::string_view raw;      // the elements' bytes as they stand in the input
};

// Whether `tag` is a data-type tag of the format.
bool IsValueTag(uint8_t tag);
// Reads the value whose tag is at the current position. On a malformed
// value reports the problem and returns nothing.
std::optional<Value> ReadValue(DumpState& state, bool big_endian);

// Unsigned integers of the binding, bounds checked by the caller.
uint32_t GetUnsigned(const DumpState& state, size_t at, size_t size, bool big_endian);

}  // namespace xldump
