// Calls of the document pages into parts of the module that are not built
// yet. Each is called at its place in the page frame and does nothing but
// note that it ran (the page step trace); the code that builds such a part
// replaces its function here.
#pragma once

#include <plat/wingdi.h>
#include <plat/winuser.h>
#include <vx/oemdev.h>

#include <vx/page_context.h>

namespace vx::dproc {

// The easy-set selector of every document page (the Save Easy Set dialog
// and the preset comment tooltip with it); its answer is not used.
LRESULT EasySet_PageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
// The settings match no preset any more.
void EasySet_MarkUntitled(HWND page, OEMDEV* settings);
// The authentication reminder, once per sheet (sets bAuthChecked).
void CheckAuthenticationSet(HWND page, WPARAM wparam, LPARAM lparam);
// The device's header and footer settings.
void LoadDevHeaderFooterList(HWND page, const PageContext* context);
// Layers of the paper view drawn over the sheet: the page numbers in the
// page frame's rectangle, then the finishing marks (the booklet page and its
// finishing icon on the sheet picture's rectangle, the others on the content
// area). Each gets the view's memory DC, the record with the pending
// overrides and the sheet's landscape flag.
void PaperView_DrawPageNumbers(HDC dc, const RECT* frame, const OEMDEV* settings, BOOL landscape);
void PaperView_DrawBookletPage(HDC dc, const RECT* sheet, const OEMDEV* settings, BOOL landscape);
void PaperView_DrawBindingEdge(HDC dc, const RECT* area, const OEMDEV* settings, BOOL landscape);
void PaperView_DrawPunch(HDC dc, const RECT* area, const OEMDEV* settings, BOOL landscape);
void PaperView_DrawStaple(HDC dc, const RECT* area, const OEMDEV* settings, BOOL landscape);
void PaperView_DrawPageTurn(HDC dc, const RECT* area, const OEMDEV* settings, BOOL landscape);
void PaperView_DrawBookletIcon(HDC dc, const RECT* sheet, const OEMDEV* settings, BOOL landscape);

// ---- The sub-dialogs of the Quality pages ------------------------------------
// Font Setting (template 121), Color Adjustment (197) and ICM setting (129):
// each ends its dialog with IDOK on button 1 and IDCANCEL on button 2 and
// does nothing else.
INT_PTR CALLBACK FontSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK ColorAdjustT1DlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK IcmSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace vx::dproc
