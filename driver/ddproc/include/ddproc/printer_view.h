// The printer picture of the property pages and the logos. The picture is
// composed for each paint from the module's bitmaps: the body that carries
// the installed cabinets, duplex unit and output tray, the selected paper
// source and output tray lit, and memory, memory card and hard-disk pieces
// at the bottom right. Nothing is cached; every bitmap loaded is deleted.
#pragma once

#include <plat/types.h>
#include <plat/wingdi.h>
#include <vx/printer_view.h>

namespace vx::ddproc {

// Resource ids of the picture's parts and the logos.
enum ViewBitmap : WORD {
  kMemoryPiece128 = 106,  // 106 to 114: 128, 192, 256, 384, 512, 640, 768, 896, 1024 MB
  kDiskNone = 115,
  kDiskInstalled = 116,
  kInTrayLit1 = 117,  // 117 to 120: input trays 1 to 4; 121 the manual tray
  kInTrayLitManual = 121,
  kCardNone = 128,
  kCardInstalled = 129,
  kOutTray258Lit = 520,
  kOutTray258Mask = 521,
  kOutTray271Lit = 522,
  kOutTray271Mask = 523,
  kPageLogo = 500,
  kPageLogoMask = 501,
  kVersionLogo = 502,
  kVersionLogoMask = 503,
};

// What the option rows say is installed, for one paint.
struct PrinterViewState {
  LONG nMemoryMB;   // 0, 256, 384, 512, 768 or 1024
  LONG bCardRow;    // the model has an "OpMemoryCard1" row
  LONG nCardKind;   // 0 none, 1 "CNG", 2 "COK"
  LONG bHardDisk;
  LONG bCabinet3;
  LONG bCabinet4;
  LONG bOutTray1;
  LONG bDuplex;
};

void View_ReadOptionState(const PrinterViewRequest* request, PrinterViewState* state);
// The body of the state centred on the rectangle and, with the request's
// show-selection flag, the lit input tray and output tray.
void View_DrawBodyAndTray(HDC dc, const RECT* rect, const PrinterViewRequest* request, const PrinterViewState* state);
// The memory, memory-card and hard-disk pieces stacked at the bottom right.
void View_DrawMemoryAndStorage(HDC dc, const RECT* rect, const PrinterViewRequest* request,
                               const PrinterViewState* state);
// Width and height of a bitmap; 0 × 0 when it cannot be read.
SIZE View_BitmapSize(HBITMAP bitmap);
// Loads bitmap `id`, ANDs it onto the DC centred on `centre` and deletes it.
void View_BlitCentred(HDC dc, POINT centre, WORD id);
// Lit part `image` centred on `centre`: its mask ANDed, then the image
// XOR-ed; without the mask the image is ANDed; nothing without the image.
void View_BlitMasked(HDC dc, POINT centre, WORD image, WORD mask);

// The picture for `request` in `rect` (a client rectangle from (0, 0)),
// composed off-screen when a memory DC and bitmap can be made; the result of
// the last clean-up call.
int DrawPrinterView(HDC dc, const RECT* rect, const PrinterViewRequest* request);

// The page logo above control 1074 of `page` (page kind 6 first moves control
// 1301 above control 1007); nothing when the logo or its mask is missing.
int Logo_DrawPageLogo(HDC dc, HWND page, int page_kind);
// The version logo centred on (x, y).
int Logo_DrawVersionLogo(HDC dc, int x, int y);

}  // namespace vx::ddproc
