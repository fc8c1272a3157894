// What every document page of VORMEX_U shares: the message frame each page
// procedure runs with a description of its page, the common pre-handler
// (view toggle, device web page, the address and header/footer list at
// initialisation), the view toggle's caption and the web button's enabling,
// and the changed step of every accepted change.
#pragma once

#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>

#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr LONG kViewToggleButton = 1130;
inline constexpr LONG kDeviceWebButton = 1201;
inline constexpr LONG kLogoAnchor = 1074;

// A row of a page's help table; the table ends at control 0, context -1 is
// no help.
struct PageHelpEntry {
  LONG nControl;
  LONG nContext;
};

// A document page as the frame runs it. Every handler may be null.
struct DocPageDescription {
  WORD wPageId;                    // the page's template id
  BOOL bCommonBeforeLists;         // step 3 before step 4 (Basic, Cover Page, Other)
  const DlgDispString* pStrings;   // the page's own string set, or null
  int nLogoKind;                   // DrawLogoImage's page kind
  const PageHelpEntry* pHelp;      // WM_HELP and WM_CONTEXTMENU
  DWORD dwHelpContext;             // PSN_HELP
  HWND* pTooltip;                  // the page kind's module-wide tooltip window
  // WM_INITDIALOG after the common set-up.
  void (*pfnInit)(HWND page, const PageContext* context);
  // PSN_SETACTIVE after the common steps: refill and reselect every control
  // from the settings and refresh the enabling.
  void (*pfnRefresh)(HWND page, const PageContext* context);
  // PSN_KILLACTIVE: reads the controls into the settings; 0 when all is
  // well, else the control whose check failed (focus moves there), or -1
  // when the failure showed its own message and the focus stays.
  LONG (*pfnKillActive)(HWND page, const PageContext* context);
  // PSN_APPLY: the page's final computations.
  void (*pfnApply)(HWND page, const PageContext* context);
  // PSN_HELP: the text-fit diagnostic of pages that have one.
  void (*pfnClipTest)(HWND page, DWORD mode);
  // WM_COMMAND: TRUE when handled.
  BOOL (*pfnCommand)(HWND page, WPARAM wparam, LPARAM lparam);
  // WM_DRAWITEM of the controls besides 1015 and 1235, and WM_MEASUREITEM.
  void (*pfnDrawItem)(HWND page, const DRAWITEMSTRUCT* item);
  void (*pfnMeasureItem)(HWND page, MEASUREITEMSTRUCT* item);
  // WM_DESTROY, after the paper lists are freed.
  void (*pfnDestroy)(HWND page);
  // Every other message; its answer is the page's.
  INT_PTR (*pfnOther)(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
  // PSN_SETACTIVE before the common constraint pass: the state that pass
  // starts from (the Finish page clears its finishing marks).
  void (*pfnBeforeActive)(HWND page, const PageContext* context);
  // PSN_SETACTIVE runs none of the model's normalisers (the Other page).
  BOOL bNoNormalisers;
};

// The whole message sequence of a document page.
INT_PTR RunDocPage(const DocPageDescription& page, HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Step 3: the view toggle, the device web page, and at WM_INITDIALOG the
// device address once per sheet and the device's header/footer list.
void DocPage_CommonMsg(WORD page_id, HWND page, UINT message, WPARAM wparam, LPARAM lparam);
// Button 1130 names the view a click switches to.
void SetViewToggleCaption(WORD page_id, HWND page, LONG printer_view_shown);
// Button 1201 enabled while the sheet has an address a web page can be
// opened from; a hidden button stays hidden.
void UpdateDeviceWebButton(HWND page, const PageContext* context);
// TRUE for an address the web button opens: letters, digits, '.' and '-'
// only (a host name or an IPv4 address), not empty, and terminated within
// the field's bytes.
BOOL IsWebAddressUsable(LPCSTR address);

// The page's whole PSN_SETACTIVE handling run again, as the sheet would:
// the constraint pass, the normalisers and the refill.
void SendPageSetActive(HWND page);
// PSM_CHANGED to the sheet, the preset kept.
void NotifySheetChanged(HWND page);
// The changed step: PSM_CHANGED to the sheet, then the settings match no
// preset any more.
void MarkPageChanged(HWND page);

}  // namespace vx::dproc
