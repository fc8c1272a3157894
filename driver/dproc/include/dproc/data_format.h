// Format texts that come from the device description file (message tables).
// Such a text is filled with the caller's values only when its conversions
// match them: no more conversions than values, each of the kind of its value
// in order (%d, %ld, %i or %u, with flags, width and precision in digits, for
// a number; %s for a text). A format may leave trailing values unused, as a
// one-name message of a box that passes two texts does. Any other text is
// shown as it stands, so no text of the file can make the formatter read an
// argument that was not given or read a number as a text.
#pragma once

#include <initializer_list>

#include <plat/win.h>

namespace vx::dproc {

struct FormatValue {
  FormatValue(LONG value) : number(value) {}  // NOLINT: numbers and texts side by side
  FormatValue(LPCWSTR value) : text(value != nullptr ? value : u""), is_text(true) {}  // NOLINT
  LONG number = 0;
  LPCWSTR text = nullptr;
  bool is_text = false;
};

// Writes into `out` (capacity in characters, always terminated when not 0)
// and returns TRUE when the format was filled, FALSE when it was copied as it
// stands (or cut to the capacity).
BOOL FillDataFormat(LPWSTR out, DWORD capacity, LPCWSTR format, std::initializer_list<FormatValue> values);

}  // namespace vx::dproc
