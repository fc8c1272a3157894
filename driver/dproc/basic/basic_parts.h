// What the parts of the Basic page share: its controls, its tooltip window,
// the combo boxes' rows, the readers that take a control into the settings
// and their DEVMODE mirrors, and the refill of every control.
#pragma once

#include <initializer_list>

#include <dproc/consistency_rules.h>
#include <plat/winuser.h>
#include <vx/custom_paper.h>
#include <vx/device_model.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>

#include <vx/page_context.h>

namespace vx::dproc {

enum BasicControl : int {
  kBasicPaperSize = 1000,
  kBasicMediaType = 1003,
  kBasicMediaLabel = 1005,
  kBasicTray = 1006,
  kBasicCopies = 1011,
  kBasicCopiesSpin = 1012,
  kBasicCollate = 1014,
  kBasicJobOffset = 1018,
  kBasicPortrait = 1020,
  kBasicLandscape = 1023,
  kBasicDefault = 1032,
  kBasicZoom = 1033,
  kBasicOutPaperSize = 1040,
  kBasicTrayLink = 1108,
  kBasicCopiesRange = 1126,
  kBasicStoreJob = 1138,
  kBasicOutPaperPicture = 1141,
  kBasicJobOffsetPicture = 1145,
  kBasicPaperOption1 = 1193,
  kBasicPaperOption1Stop = 1195,
  kBasicPaperOption2 = 1194,
  kBasicPaperOption2Stop = 1196,
  kBasicCollatePicture = 1203,
  kBasicZoomSpin = 1206,
  kBasicOrientationPicture = 1211,
  kBasicZoomAuto = 1227,
  kBasicZoomManual = 1228,
  kBasicUserSetting = 1285,
  kBasicPaperSetting = 1287,
  kBasicAutoPaperSetting = 1898,
  kBasicAuthentication = 2170,
  kBasicJobOffsetStop = 2242,
  kBasicFullBleed = 2500,
  kBasicAuthenticationStop = 2504,
};

inline constexpr SHORT kAutomaticTray = 7;
inline constexpr BYTE kOutputSecuredJob = 3;

// The page kind's tooltip window, made again at each WM_INITDIALOG.
HWND& BasicTooltip();

// The five output-method rows ("JobRetention"), ending at an empty keyword.
OptionEntry* OutputMethodRows();
// The document paper list row of a code, or null.
const PaperListEntry* FindInPaperRow(const PageContext* context, LONG code);

// ---- Controls -------------------------------------------------------------------
// The row behind the selected item of a combo box, or null.
const OptionHead* SelectedRow(HWND page, int control);
// Selects the item whose row carries `value`; FALSE (selection unchanged)
// when no item does.
BOOL SelectComboValue(HWND page, int control, LONG value);
void CheckControl(HWND page, int control, BOOL checked);
// FALSE for a control the template lacks.
BOOL IsControlChecked(HWND page, int control);
// The number an edit shows; `ok` FALSE when it shows none.
LONG EditNumber(HWND page, int control, BOOL is_signed, BOOL* ok);
// The page writes an edit and its spin: their change notifications are
// not the user's and no handler runs for them.
void ShowEditNumber(HWND page, int edit, int spin, LONG value);
BOOL IsFillingEdit();
void SetOrientationRadios(HWND page, BYTE orientation);
void SetZoomRadios(HWND page, BYTE auto_zoom);
// The page repainted without erasing, and the pictures given.
void InvalidatePage(HWND page, std::initializer_list<int> pictures = {});
// UpdateBasicControls, then the page invalidated: the end of every handler.
void FinishBasicChange(HWND page, const PageContext* context, std::initializer_list<int> pictures = {});

// ---- Readers: a control into the settings and the DEVMODE mirror ---------------
BOOL BasicPage_GetPaperSize(HWND page, const PageContext* context);
void BasicPage_GetOutputSize(HWND page, const PageContext* context);
void BasicPage_GetScaleAuto(HWND page, const PageContext* context);
// While the page validates: FALSE (with the message) outside 25-400.
BOOL BasicPage_GetZoom(HWND page, const PageContext* context);
void BasicPage_GetOrientation(HWND page, const PageContext* context);
BOOL BasicPage_GetPaperType(HWND page, const PageContext* context);
void BasicPage_GetTray(HWND page, const PageContext* context);
BOOL BasicPage_GetCopies(HWND page, const PageContext* context);
BOOL BasicPage_GetCollate(HWND page, const PageContext* context);
BOOL BasicPage_GetStoreJob(HWND page, const PageContext* context);
// The server-paper size of a spooler form or custom paper from its row.
void RefreshServerPaper(const PageContext* context);
// Writes the paper size's mirror into the DEVMODE and the server-paper size.
void MirrorPaperSize(const PageContext* context);
// The fit-to-paper zoom written into the zoom edit when it is above 0 (and,
// with `only_if_different`, differs from what the edit shows).
void ShowFitZoom(HWND page, const PageContext* context, BOOL only_if_different);
// The custom size in inches again from its millimetres.
void RecomputeInchSize(const DeviceModel* model, const OemSize16& mm, SIZE* inches);

// ---- Set-up and refill ------------------------------------------------------------
void BasicPage_Init(HWND page, const PageContext* context);
// PSN_SETACTIVE after the common steps: every control filled and selected.
void BasicPage_Refill(HWND page, const PageContext* context);
// The paper type of the current tray on models with paper settings per tray.
void SelectTrayPaperType(HWND page, const PageContext* context);
LONG BasicPage_KillActive(HWND page, const PageContext* context);
void BasicPage_Apply(HWND page, const PageContext* context);

// ---- Drawing ----------------------------------------------------------------------
void BasicPage_DrawItem(HWND page, const DRAWITEMSTRUCT* item);
void BasicPage_MeasureItem(HWND page, MEASUREITEMSTRUCT* item);

// ---- Handlers ----------------------------------------------------------------------
void OnPaperSize(HWND page, const PageContext* context);
void OnOutputSize(HWND page, const PageContext* context);
void OnTray(HWND page, const PageContext* context);
// FALSE when a declined question ends the handler.
BOOL OnPaperType(HWND page, const PageContext* context);
void OnStoreJob(HWND page, const PageContext* context);
BOOL OnCopies(HWND page, const PageContext* context);
BOOL OnCollate(HWND page, const PageContext* context);
void OnSwitch(HWND page, const PageContext* context, int control);
void OnFullBleed(HWND page, const PageContext* context);
void OnOrientation(HWND page, const PageContext* context, int control);
void OnZoomAuto(HWND page, const PageContext* context);
void OnZoomManual(HWND page, const PageContext* context);
void OnZoomValue(HWND page, const PageContext* context);
void OnZoomCheck(HWND page, const PageContext* context);
void OnDefault(HWND page, const PageContext* context);
void OnUserSetting(HWND page, const PageContext* context);
void OnAuthentication(HWND page, const PageContext* context);
void OnAutoPaperSetting(HWND page, const PageContext* context);
void OnPaperSetting(HWND page, const PageContext* context);

}  // namespace vx::dproc
