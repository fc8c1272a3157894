// The Finish page (template 110) with its two dialogs, Perfect Binding
// Setting (template 2308) and TAB image shift (template 2322): the page's
// procedure and the functions the Layout page and the dialogs share with it.
#pragma once

#include <plat/commctrl.h>
#include <plat/winuser.h>
#include <vx/oemdev.h>

#include <dproc/dialog_ranges.h>
#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr WORD kFinishPageId = 110;
inline constexpr WORD kPerfectBindingDialogId = 2308;
inline constexpr WORD kTabShiftDialogId = 2322;

// The page's dialog procedure (exported as Prc_DocFinishingProc_T2).
INT_PTR CALLBACK FinishPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);

// ORs into the Staple and HolePunch rows of the model the masks the rule
// tables give their keywords for the effective binding edge (15, 16 or 17),
// then repaints the dialog; nothing on a model with four binding edges.
BOOL Finishing_MarkConstraints(HWND dialog, const PageContext* context, LPARAM ignored);
// Enabled states of the controls that depend on others, then the permission.
void UpdateFinishControls(HWND page, const PageContext* context);

// Row selection of each combo from its field (none when no row has the
// value), and the selection read back (FALSE, no write, without one).
void Finishing_SelectStaple(HWND page, const OEMDEV* settings);
void Finishing_SelectPunch(HWND page, const OEMDEV* settings);
void Finishing_SelectFold(HWND page, const OEMDEV* settings);
void Finishing_SelectOutputTray(HWND page, const OEMDEV* settings);
void Finishing_SelectOutputMode(HWND page, const OEMDEV* settings);
void Finishing_SelectPaperArrangement(HWND page, const OEMDEV* settings);
BOOL Finishing_GetStaple(HWND page, OEMDEV* settings);
BOOL Finishing_GetPunch(HWND page, OEMDEV* settings);
BOOL Finishing_GetFold(HWND page, OEMDEV* settings);
BOOL Finishing_GetOutputTray(HWND page, OEMDEV* settings);
BOOL Finishing_GetOutputMode(HWND page, OEMDEV* settings);
BOOL Finishing_GetPaperArrangement(HWND page, OEMDEV* settings);
// The division count in edit 1184 and spin 1185, and read back; while the
// page is being left a count outside the range is refused with its message.
void Finishing_ShowDivisionCount(HWND page, const OEMDEV* settings);
BOOL Finishing_GetDivisionCount(HWND page, OEMDEV* settings);
void Finishing_ShowPerfectBinding(HWND page, const OEMDEV* settings);
void Finishing_ShowTabImageShift(HWND page, const OEMDEV* settings);
// The division-count range: the device description's, else 1 to 9999.
IntLimits DivisionCountRange();

// ---- The width dialogs --------------------------------------------------------
// A range in 0.1 mm as thousandths of an inch, never reaching outside it.
IntLimits MmRangeToInch(LONG minimum, LONG maximum);
// "mm[1.0...30.0]" or "inch[0.040...1.181]" into `out` (at most 260 units);
// empty when both bounds are 0.
void FormatWidthRangeLabel(LONG unit, LONG minimum, LONG maximum, LPWSTR out, DWORD capacity);
// UDN_DELTAPOS of a width spin: the clipped value written into its buddy in
// the unit of the radios; TRUE.
BOOL WidthSpin_OnDeltaPos(HWND dialog, const PageContext* context, const NMUPDOWN* change);

INT_PTR CALLBACK PerfectBindingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// The spine-width range in 0.1 mm: the device description's, else 10 to 300.
IntLimits PerfectBindingWidthRange();
BOOL PerfectBinding_ReadWidth(HWND dialog, const PageContext* context, BOOL clamp);
void PerfectBinding_SetWidthRange(HWND dialog, const PageContext* context);
void PerfectBinding_RangeMessage(HWND dialog, const PageContext* context);
void UpdatePerfectBindingControls(HWND dialog, const PageContext* context);

INT_PTR CALLBACK TabImageShiftDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// The shift range in 0.1 mm: the device description's, else 100 to 150.
IntLimits TabShiftWidthRange();
BOOL TabShift_ReadWidth(HWND dialog, const PageContext* context, BOOL clamp);
void TabShift_SetWidthRange(HWND dialog, const PageContext* context);
void TabShift_RangeMessage(HWND dialog, const PageContext* context);
void UpdateTabShiftControls(HWND dialog, const PageContext* context);

}  // namespace vx::dproc
