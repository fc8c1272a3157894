// The media-type list view (control 1844) that the Configure page and the
// paper-setting dialogs share: one row per input tray of the model with the
// paper the sheet's DevOption block records for it. The routines also keep
// the block's tray keys and ids in step with the model's tray list.
#pragma once

#include <plat/winuser.h>
#include <vx/device_query.h>
#include <vx/devoption.h>
#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr LONG kMediaTypeListControl = 1844;

void MediaTypeList_InitColumns(HWND dialog);
// The rows from the block; the number of columns per row (0: no trays).
LONG MediaTypeList_Fill(HWND dialog, const PageContext* page);
void MediaTypeList_DrawItem(HWND dialog, const DRAWITEMSTRUCT* item, LONG columns);
BOOL MediaTypeList_IsColumnShown(LPCSTR key);
// The column count of the last fill.
LONG MediaTypeList_ColumnCount();

// The model's input trays (without the automatic tray, at most 10) written
// as the block's tray keys and ids; their number.
DWORD TakeTrayKeys(DevOption* options);
// A tray's answer of the device resolved against the model's media lists.
void ApplyTrayStatus(DevOption* options, DWORD tray, const TrayStatusRecord& record);

// A masked bitmap pair of VORMEX_R at the item's top-left corner.
void DrawMaskedBitmap(const DRAWITEMSTRUCT* item, UINT image, UINT mask);

}  // namespace vx::dproc
