// The Cover Page of the document sheet (template and page id 112): front and
// back covers, separator pages and transparency interleave sheets, each with
// its tray. It runs on the document page frame (dproc/doc_page.h); VORMEX_U
// exports its procedure as Prc_DocCoverPageProc. Also the two questions the
// Layout page asks of the static duplex and N-up rows.
#pragma once

#include <plat/winuser.h>

#include <vx/page_context.h>

namespace vx::dproc {

// The page's dialog procedure.
INT_PTR CoverPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
// The enabling rules of the page, run after every change.
void UpdateCoverControls(HWND page, const PageContext* context);

// TRUE unless the static "DoubleSides" rows hold a marked "Booklet" row.
BOOL Layout_IsBookletUnmarked();
// TRUE unless one of the static N-up rows "2x2", "3x3", "4x4" is marked.
BOOL Layout_IsPosterUnmarked();

}  // namespace vx::dproc
