// What the parts of the stamp page share: its controls, its module-wide
// state, the watermark and overlay lists and the fit check.
#pragma once

#include <plat/winuser.h>
#include <vx/oemdev.h>
#include <vx/wmkinfo.h>

#include <vx/page_context.h>

namespace vx::dproc {

enum StampControl : int {
  kStampWatermark = 1208,
  kStampWatermarkList = 1280,
  kStampWatermarkEdit = 1255,
  kStampOverlay = 1205,
  kStampCreateForm = 1276,
  kStampOverlayList = 1326,
  kStampOverlayInfo = 1279,
  kStampCopyProtect = 1164,
  kStampCopyProtectSetting = 1166,
  kStampDateTime = 2113,
  kStampPageNumber = 2114,
  kStampDateTimeSetting = 2115,
  kStampHeaderFooter = 1202,
  kStampDevSetting = 2116,
  kStampHeaderFooterSetting = 1162,
  kStampNumbering = 2338,
  kStampNumberingSetting = 2339,
  kStampCopyProtectIcon = 2191,
  kStampDateTimeIcon = 2192,
  kStampPageNumberIcon = 2193,
  kStampHeaderFooterIcon = 2194,
  kStampOverlayIcon = 1219,
  kStampDefault = 1032,
};

// One copy per process, shared by every sheet.
struct StampPageState {
  HWND tooltip = nullptr;
  BOOL admin = FALSE;          // administer access to the printer
  LONG built_in_count = 0;     // rows of the built-in watermarks
};
StampPageState& StampState();

bool StampFormFileMode();
bool StampHasHeaderFooter();   // "HeaderFooterNumber" is "HeaderFooter"
void StampCheck(HWND page, int control, BOOL checked);
BOOL StampIsChecked(HWND page, int control);
// The watermark list filled and synchronised, and the watermark, header and
// footer, copy-protect and numbering boxes checked from `settings`.
void StampShowSwitches(HWND page, const PageContext* context, const OEMDEV& settings);
// Refresh: the controls updated and the page invalidated.
void StampRefresh(HWND page, const PageContext* context);
void StampRebuildDrawRecord(const PageContext* context);
void StampInvalidatePanel(HWND page);

// ---- Watermark list (1280) ----------------------------------------------------
void StampFillWatermarkList(HWND page, const PageContext* context);
// The record of list position `position` and whether it is shared; null for
// none.
const WmkInfo* StampFindWatermark(HWND page, const PageContext* context, LONG position, bool* shared);
BOOL StampReadWatermarkSelection(HWND page, const PageContext* context);
void StampSyncWatermark(HWND page, const PageContext* context);
void StampDrawWatermarkRow(HWND page, const DRAWITEMSTRUCT* item);
// The fit check of the selected watermark; TRUE when a size had to shrink at
// the current vertical resolution.
BOOL StampCheckWatermarkFit(HWND page, const PageContext* context);

// ---- Overlay list (1326) ------------------------------------------------------
LONG StampFillOverlayList(HWND page, const PageContext* context);
void StampSelectOverlayPosition(HWND page, const PageContext* context);
BOOL StampReadOverlaySelection(HWND page, const PageContext* context);
void StampCheckStoredOverlay(HWND page, const PageContext* context);

// ---- Steps ----------------------------------------------------------------------
void StampFillDevSettingCombo(HWND page);
void StampSelectDevSetting(HWND page, const OEMDEV& settings);
BOOL StampPage_OnCommand(HWND page, WPARAM wparam, LPARAM lparam);
void StampPage_Default(HWND page, const PageContext* context);

}  // namespace vx::dproc
