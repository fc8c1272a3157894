// What the printer settings say is installed: the choice the DevOption block
// holds for each device option row. Read by the device capabilities and the
// printer picture.
#pragma once

#include <plat/types.h>
#include <vx/devoption.h>

#include <dproc/device_lists.h>

namespace vx::ddproc {

using vx::dproc::DeviceOptionRow;

// The keyword of the choice that `block` holds for row `position` of `rows`;
// null when there is none: no block, no choice list, a row past the block's
// 64 slots, or a stored index at or beyond the end of the row's choice list.
LPCSTR ChosenChoice(const DeviceOptionRow* rows, DWORD position, const DevOption* block);

// The position of the row named `name` (letter case ignored); -1 when the
// list (ending at an empty name) has none.
LONG FindOptionRow(const DeviceOptionRow* rows, LPCSTR name);

// The chosen keyword of the row named `option`, null as ChosenChoice.
LPCSTR ChosenChoiceOf(const DeviceOptionRow* rows, LPCSTR option, const DevOption* block);

// True when the row `option` exists and its chosen choice is `choice` (case ignored).
bool IsChosen(const DeviceOptionRow* rows, LPCSTR option, LPCSTR choice, const DevOption* block);

// True when `text` begins with `prefix`, letter case ignored.
bool StartsWithNoCase(LPCSTR text, LPCSTR prefix);

}  // namespace vx::ddproc
