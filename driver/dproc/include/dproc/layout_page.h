// The Layout page of the document sheet (template and page id 101): N-up and
// posters, the combination layout, rotation, blank pages, chapters, one- and
// two-sided and booklet printing, adhesive binding, the binding edge and
// margin, image shift and the print position. It runs on the document page
// frame (dproc/doc_page.h); VORMEX_U exports its procedure as
// Prc_DocPaper2Proc.
#pragma once

#include <plat/winuser.h>
#include <vx/option_entry.h>

#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr WORD kLayoutPageId = 101;

// The page's dialog procedure.
INT_PTR LayoutPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
// The page kind's tooltip window, one per module, created at WM_INITDIALOG;
// the Booklet and Print Position dialogs use it too.
HWND& LayoutTooltip();

// Selects in combo 1025 of `dialog` the row whose value is nNup, or no row
// (the Style dialog's N-up combo too).
void Layout_SelectNup(HWND dialog, const PageContext* context);
// The chapter start pages of edit 1147 checked and written back normalised;
// a refusal shows its message. TRUE when Chapter Division is off.
BOOL ValidateChapterPageList(HWND page, const PageContext* context);
// The text-fit report of the page; FALSE when the check is off.
BOOL ClipTestLayoutTab(HWND page, HANDLE printer);

// TRUE when the combination mode's keyword is allowed on a portrait
// (`portrait` TRUE) or a landscape sheet.
BOOL IsCombinationModeAllowed(LPCSTR keyword, BOOL portrait);

}  // namespace vx::dproc
