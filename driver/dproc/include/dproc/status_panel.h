// The function status panel of every document page (control 1123): a grid of
// five columns and three rows of picture pairs of VORMEX_R, one cell per
// function the model offers, showing whether it is on and in which mode, each
// cell a tool of the page's tooltip window whose text comes from
// "ViewTipsStr". The panel only reads the settings.
#pragma once

#include <plat/wingdi.h>
#include <plat/winuser.h>
#include <vx/oemdev.h>

namespace vx::dproc {

inline constexpr int kPanelColumns = 5, kPanelRows = 3;
// Each cell's tool on the page window has a fixed id, so that a repaint
// replaces the tools of the last one instead of piling new ones on them.
inline constexpr UINT_PTR kPanelToolBase = 112300;
constexpr UINT_PTR PanelCellToolId(int row, int column) { return kPanelToolBase + UINT_PTR(row * kPanelColumns + column); }

// Paints the panel into `rect` (the item rectangle) of `dc` through an
// off-screen bitmap copied in one SRCCOPY, and makes each drawn cell a tool
// of `tooltip` (none when it is null). A rectangle too small for the grid
// shows no cell; when no memory DC or bitmap can be made nothing is drawn
// and no tool changes.
void DrawFunctionStatusPanel(HDC dc, const RECT* rect, HWND page, HWND tooltip);

// One picture pair fitted into `rect`: a larger picture shrunk with its
// ratio kept and centred, a smaller one at the top-left corner unscaled;
// the mask with SRCAND, then the picture with SRCINVERT. `rect` returns the
// rectangle covered. A missing bitmap draws nothing.
void DrawStatusBitmap(HDC dc, RECT* rect, HBITMAP picture, HBITMAP mask);

// The composite cells, each at its fixed place: `rect` is its cell.
void DrawOutputMethodCell(HDC dc, const RECT* rect, HWND page, HWND tooltip, const OEMDEV* settings);
void DrawFinishingCell(HDC dc, const RECT* rect, HWND page, HWND tooltip, const OEMDEV* settings);
void DrawCoverCell(HDC dc, const RECT* rect, HWND page, HWND tooltip, const OEMDEV* settings);
void DrawSeparatorCell(HDC dc, const RECT* rect, HWND page, HWND tooltip, const OEMDEV* settings);
void DrawWatermarkOverlayCell(HDC dc, const RECT* rect, HWND page, HWND tooltip, const OEMDEV* settings);
void DrawColorCell(HDC dc, const RECT* rect, HWND page, HWND tooltip, const OEMDEV* settings);

}  // namespace vx::dproc
