// Row drawing of the owner-drawn file lists (report-view list views whose
// rows show a file name, a descriptive name and a location): the row's icon
// and its three columns, for the dialog's WM_DRAWITEM handler.
#pragma once

#include <plat/winuser.h>

namespace vx::dproc {

// The file-list icon (bitmaps 188 and 189 of the image module) as a 16 x 16
// square at the row's left edge, centred vertically.
void FileList_DrawIcon(const DRAWITEMSTRUCT* item);

// Sub-item 0 of the row, from 16 pixels right of the row's left edge (past
// the icon) to the end of column 0. The texts are drawn in the list's font
// and the colours of the row's state; the device context is left as found.
void FileList_DrawFirstColumn(const DRAWITEMSTRUCT* item);

// Sub-item 1 or 2 of the row over the span of its column.
void FileList_DrawSecondColumn(const DRAWITEMSTRUCT* item);
void FileList_DrawThirdColumn(const DRAWITEMSTRUCT* item);

}  // namespace vx::dproc
