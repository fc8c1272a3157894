// Texts in fixed-size fields: the presets, the preset editor and selector,
// and the settings transfer copy and compare them with these.
#pragma once

#include <plat/types.h>

namespace vx::dproc {

// At most units - 1 characters of `text` (null: empty) into a field of
// `units`, the rest cleared.
void CopyText(WCHAR* field, LPCWSTR text, DWORD units);
// Exact equality of two texts within `units` characters.
bool SameText(const WCHAR* a, const WCHAR* b, DWORD units);
// Equality without regard to ASCII case within `units` characters.
bool SameTextNoCase(const WCHAR* a, const WCHAR* b, DWORD units);
bool SameTextNoCase(const CHAR* a, const CHAR* b, DWORD units);

}  // namespace vx::dproc
