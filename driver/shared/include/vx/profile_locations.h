// The model's "Prof_Location" list: the places where the printer keeps its
// colour profiles, each with its keyword ("Prof_HDD"), value and display name.
#pragma once

#include <plat/types.h>

namespace vx {

// TRUE and the value of the first row whose keyword is `key` (the whole
// text, case counts); FALSE when none, or without a model or a key.
BOOL FindLocationValue(LPCSTR key, LONG* value);
// TRUE and the display name of the first row of `value`, cut to
// `capacity` - 1 units; FALSE and an empty buffer when none.
BOOL GetLocationDisplayName(LONG value, LPWSTR out, DWORD capacity);

}  // namespace vx
