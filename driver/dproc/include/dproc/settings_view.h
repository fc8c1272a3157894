// The preview area (control 1235) of the document pages: the paper view, the
// quality view or VORMEX_D's printer picture, chosen by the sheet's view
// toggle, with the request the printer picture is drawn from and the sunken
// frame around it.
#pragma once

#include <plat/wingdi.h>
#include <plat/winuser.h>
#include <vx/printer_view.h>

#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr LONG kPreviewControl = 1235;
// The flag a page passes while a sub-dialog is open: the paper and quality
// views draw from the snapshot taken when it opened.
inline constexpr DWORD kSettingViewSnapshot = 0x10000;
// Pages whose preview alternates with the quality view, not the paper view.
BOOL IsQualityViewPage(WORD page_id);

// Draws the preview of page `page_id` into `rect` of `dc`.
void DrawSettingView(WORD page_id, HWND page, HDC dc, const RECT* rect, const PageContext* context, DWORD flags);
// The flags a document page passes: the snapshot flag while a sub-dialog is open.
DWORD SettingViewFlags(const PageContext* context);
// Fills a zeroed request: nothing without the page's DevOption block; bytes
// 0, 1 and 9, and with `show_choices` the tray, output tray and folding of
// the live settings or their pending overrides.
void BuildPrinterViewRequest(BYTE show_choices, const PageContext* context, PrinterViewRequest* request);
// A sunken frame on the rectangle's own edges, 4 pixels wide.
void DrawViewFrame(HDC dc, const RECT* rect);

}  // namespace vx::dproc
