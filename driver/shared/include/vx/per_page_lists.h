// The default per-page lists: the table "PerPageSetting" of ten rows
// "PerPageList1" ... "PerPageList10" (values 1 to 10, the information icon)
// whose display names the device description gives, and the default a list
// without a stored name receives. Every module that compiles this in keeps
// its own table.
#pragma once

#include <plat/types.h>
#include <vx/inter_sheet_list.h>
#include <vx/option_entry.h>

namespace vx {

inline constexpr DWORD kPerPageListCount = 10;
inline constexpr SHORT kPerPageListIcon = 32516;  // the system information icon

// The ten rows and the end row (144-byte OptionEntry rows).
OptionEntry* PerPageDefaultLists();

// A list without a name (its first unit 0) gets the first 16 characters of
// the display name of the row whose value is `number` (empty when no row has
// it) and the module's default tab paper; count and entries stay. FALSE,
// with nothing changed, when the list has a name or is null.
BOOL PerPageList_InitDefault(InterSheetListRecord* list, int number);

}  // namespace vx
