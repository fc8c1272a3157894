// The Quality pages of the document sheet: the colour page (template 105,
// colour mode, matching, resolution, pattern, compression, luster, colour
// separation, toner save and edge strength) and the monochrome page (template
// 2531, the one the printer interface's sheet shows), with the list, owner
// draw and watermark-fit routines both share. Every change is written into
// the live settings at once and judged by the constraint engine.
#pragma once

#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>

#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr WORD kQualityPageId = 105;
inline constexpr WORD kMonoQualityPageId = 2531;

// Controls of the two templates.
enum QualityControl : int {
  kQcColorGroup = 1292, kQcColor = 1060, kQcGrayscale = 1061, kQcColorModeIcon = 2220,
  kQcColorModeLabel = 1832, kQcColorModeList = 1833, kQcColorModeListIcon = 2280,
  kQcTwoColorsLabel = 1834, kQcTwoColorsList = 1835,
  kQcMatchLabel = 1019, kQcMatchList = 1028, kQcMatchIcon = 1117,
  kQcResolutionLabel = 1165, kQcResolutionList = 1013, kQcResolutionIcon = 1297,
  kQcPatternLabel = 1304, kQcPatternList = 1307,
  kQcCompressionLabel = 1299, kQcCompressionList = 1300,
  kQcLuster = 1298, kQcLusterIcon = 2213,
  kQcSeparation = 1310, kQcSeparationIcon = 1168,
  kQcTonerSave = 1009, kQcTonerSaveIcon = 1167,
  kQcPoint4Char = 2256, kQcPoint4CharIcon = 2257,
  kQcDiminBarcode = 2258, kQcDiminBarcodeIcon = 2259,
  kQcEdge = 2347, kQcEdgeIcon = 2346, kQcEdgeList = 2348,
  kQcColorAdjustButton = 1295, kQcSettingButton = 1007, kQcSettingIcon = 1119, kQcFontButton = 1301,
  kQcFontsLabel = 1129, kQcPreview = 1235, kQcDefault = 1032,
};

// Templates of the sub-dialogs.
inline constexpr WORD kColorAdjustTemplate = 197, kFontSettingTemplate = 121, kIcmSettingTemplate = 129;
// "MessageStr" entries of the resolution warning: caption, text, one line per
// resolution the watermark does not fit at (a format with one number).
inline constexpr DWORD kWmkWarningCaption = 7, kWmkWarningText = 253, kWmkWarningLine = 254;
// Rows of the Resolution list that get a fitting size and a watermark mark.
inline constexpr DWORD kWmkFitRows = 36;

// The page procedures (exported as Prc_DocQualityProc and
// Prc_DocQualityPrnMonoProc).
INT_PTR QualityPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR MonoQualityPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);

// The string set "Property_6" of both pages.
DlgDispString* QualityPageStrings();

// ---- The lists the pages share -----------------------------------------------
// The static choice rows the pages show, by feature name.
OptionEntry* QualityChoiceRows(LPCWSTR feature);
// The print-black modes ("PrnBk_TextAndGraphics" 0, "PrnBk_All" 1), named
// from the section "PrintWithBlack_op".
OptionEntry* PrintBlackModeRows();
// Empties `control` (a combo box) and adds every row of `rows` with the row as
// item data.
void Quality_FillOptionCombo(HWND page, int control, const OptionEntry* rows);
// Selects the row of `value` in combo `control`; none when no row has it.
void Quality_SelectOption(HWND page, int control, LONG value);
// The value of the selected row of combo `control`; FALSE (nothing written)
// without a selection.
BOOL Quality_ReadOption(HWND page, int control, LONG* value);

// List 1028: every colour-matching row; the row of nColorMatch selected (none
// when absent); the selection read back (under an option-item host the ICM
// method item follows it).
void Quality_FillColorMatchList(HWND page);
void Quality_SelectColorMatch(HWND page, const OEMDEV* settings);
void Quality_GetColorMatch(HWND page, const PageContext* context);
// TRUE when list 1028 holds a row of value 7 or 8 (a setting dialog exists).
BOOL Quality_HasDetailRows(HWND page);

void Quality_FillResolutionCombo(HWND page, const PageContext* context);
void Quality_FillCompressionCombo(HWND page);
void Quality_FillPatternCombo(HWND page);
void Quality_SelectResolution(HWND page, const OEMDEV* settings);
void Quality_SelectCompression(HWND page, const OEMDEV* settings);
void Quality_SelectPattern(HWND page, const OEMDEV* settings);
// byResolution, nResoH, nResoV and nResoBit from the selected row; under an
// option-item host also the host DEVMODE's print quality and Y resolution
// and its print-quality item.
void Quality_GetResolution(HWND page, const PageContext* context);
void Quality_GetCompression(HWND page, OEMDEV* settings);
void Quality_GetPattern(HWND page, OEMDEV* settings);
void Quality_SetTonerSaveCheck(HWND page, const OEMDEV* settings);
void Quality_GetTonerSave(HWND page, OEMDEV* settings);

// The largest watermark size (not above WmkInfo.wSize) the watermark text
// measures at, per row of the Resolution list, into the page work area.
void Quality_CheckWatermarkSizes(const PageContext* context);

// ---- Owner drawing ---------------------------------------------------------------
// A resolution row: the icon when its constraint or watermark mark is set.
void Quality_DrawResolutionItem(const DRAWITEMSTRUCT* item);
// A colour-matching row of list 1028.
void Quality_DrawMatchingItem(HWND page, const DRAWITEMSTRUCT* item);

// ---- Steps both pages take ------------------------------------------------------
using QualityRefresh = void (*)(HWND page, const PageContext* context);
// The resolution change of list 1013 with its watermark warning.
void Quality_OnResolutionChange(HWND page, WORD page_id, HWND tooltip, QualityRefresh update);
// Buttons 1295, 1007 and 1301; TRUE when `control` is one of them.
BOOL Quality_OnDialogButton(HWND page, int control, QualityRefresh update);
// The page's tooltip window, for the colour page and the monochrome page.
HWND& QualityTooltip();
HWND& MonoQualityTooltip();

}  // namespace vx::dproc
