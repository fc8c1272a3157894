// The option tooltip list: texts that the constraint engine leaves for single
// choices of a combo box, keyed by the combo box's id and the choice's option
// value, and that the drop-down list shows beside the highlighted item. The
// text may carry the two characters backslash and n for a line break.
// Module-wide, used on the dialog thread only.
#pragma once

#include <plat/types.h>

namespace vx::dproc {

inline constexpr DWORD kOptionTooltipUnits = 4096;

struct OptionTooltip {
  LONG nCtrlId;
  LONG nValue;
  WCHAR szText[kOptionTooltipUnits];
  OptionTooltip* pNext;
};

// Appends an entry (its text cut at 4,095 characters); FALSE when memory is short.
BOOL AppendOptionTooltip(LONG control, LONG value, LPCWSTR text);
// The first entry for (control, value), or null.
OptionTooltip* FindOptionTooltip(LONG control, LONG value);
// Frees every entry.
void ClearOptionTooltips();

}  // namespace vx::dproc
