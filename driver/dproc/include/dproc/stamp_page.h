// The stamp page of the document sheet (page id 104, templates 104 and 190
// captioned "Overlay"): watermark and overlay form on both templates, copy
// protection, date/time and page number, header/footer and numbering on the
// full template 104. It runs on the document page frame (dproc/doc_page.h);
// VORMEX_U exports its procedure as Prc_DocWOProc. Also the device's stamp
// flags of the device's permanent settings, and the page's enabling rules.
#pragma once

#include <plat/winuser.h>
#include <vx/device_access_session.h>

#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr WORD kStampPageId = 104;
inline constexpr size_t kDeviceStampBlockSize = 2828;  // the device's kind-4 block

// The page's dialog procedure.
INT_PTR StampPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
// The enabling after every change.
void StampPage_UpdateControls(HWND page, const PageContext* context);
// The page's tooltip window, where the dialogs it opens show the warnings
// of their constraint checks.
HWND StampPageTooltip();

// The device's stamp flags and header/footer list through a session of the
// page's printer; TRUE only when both reads succeeded.
BOOL ReadDevicePermanentSettings(HWND page, const PageContext* context);
// The four stamp flags of a kind-4 block (kDeviceStampBlockSize bytes) into
// the built-in constraints' state.
void TakeDeviceStampBlock(const BYTE* block);

// ---- Enabling rules ---------------------------------------------------------
// "Edit / NewAdd" with the watermark on: refused only to a user without
// administer access on a shared row at or beyond the built-in watermarks.
bool WatermarkEditAllowed(bool admin, LONG position, LONG built_in_count, bool shared);

struct OverlayRuleFacts {
  bool nt6 = true;               // NT 6 or later
  bool connection = false;       // the printer is a printer connection
  bool interface_sheet = true;   // the sheet is the printer interface's
  bool emf_spooling = false;     // the model offers EMF spooling and DevOption has it on
  bool watermark = false;        // bWmk
  bool separator = false;        // CoverPrinter.bSeparator
};
bool CreateOverlayAllowed(const OverlayRuleFacts& facts);
bool OverlayAllowed(const OverlayRuleFacts& facts);

}  // namespace vx::dproc
