// The Basic page of the document sheet (template and page id 100): paper
// and output size, zoom, orientation, tray and paper type, the output
// method, copies and collation, job offset and the paper options, with the
// buttons of the user setting, authentication and paper setting dialogs.
// It runs on the document page frame (dproc/doc_page.h); VORMEX_U exports
// its procedure as Prc_DocPaper1Proc.
#pragma once

#include <plat/winuser.h>

#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr WORD kBasicPageId = 100;

// The page's dialog procedure.
INT_PTR BasicPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);

// The page's WM_COMMAND: 1 when it handled the command, 0 otherwise and for
// every command while the page has no context.
LRESULT BasicPage_OnCommand(HWND page, WPARAM wparam, LPARAM lparam);

// The enabling rules of the page, run after every change.
void UpdateBasicControls(HWND page, const PageContext* context);
// The sheet's paper, output paper and margins from the paper codes, with the
// public DEVMODE's paper length and width.
void BasicPage_UpdatePaperDims(const PageContext* context);

// The transparency-interleave question of an option-item host when copies
// without collation would print several transparencies; FALSE when the user
// answered No. Under the printer interface's sheet always TRUE.
BOOL ConfirmOhpInterleave(HWND page, const PageContext* context, LONG control);
// After a preset: interleaving is turned off when copies without collation
// make it meaningless (option-item hosts only).
void ClearOhpInterleaveForCopies(HWND page, const PageContext* context);

}  // namespace vx::dproc
