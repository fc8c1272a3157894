// The paper lists of the property pages: the model's papers, the printer's
// custom papers and, where the device settings allow, usable spooler forms
// (input list); the model's output papers, the custom papers and the forms
// within the user-paper limits (output list). Each page builds them when it
// opens and frees them when it closes; the lists live in the sheet's page
// work area. Rows are PaperListEntry (vx/custom_paper.h), each list one
// LocalAlloc block ending with a zero row.
#pragma once

#include <plat/winspool.h>
#include <vx/custom_paper.h>

#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr SHORT kPaperListIcon = 32515;  // the exclamation icon

// Zeroes `out` and reads the printer's "CustomPaperData" into it; TRUE when
// the spooler returned the value (a missing value leaves count 0).
BOOL ReadCustomPaperData(HANDLE printer, CustomPaperData* out);
// TRUE when a spooler form may be offered as a paper of the module's model;
// `within_limits` (may be null) is 1 when it lies within the user-paper
// limits.
BOOL IsUsableSpoolerForm(const CustomPaperData* customs, const FORM_INFO_1W* form, LONG* within_limits);
// Rows filled and the new list, or 0 and no list. Without a printer name or
// with `with_forms` FALSE no spooler forms are offered.
int BuildInputPaperList(LPCWSTR printer_name, const CustomPaperData* customs, BOOL with_forms,
                        PaperListEntry** out);
int BuildOutputPaperList(const CustomPaperData* customs, const PaperListEntry* input, PaperListEntry** out);

// The WM_INITDIALOG step of every property page: TRUE when it built the
// lists, FALSE when they were built already or the page has no work area.
BOOL InitPagePaperLists(const PageContext* page);
// The WM_DESTROY step: frees the page's lists and gives the model's lists
// back to the paper features.
void FreePagePaperLists(HWND dialog);
// Both steps for a page procedure: the lists built at WM_INITDIALOG (lParam
// the page context) and freed at WM_DESTROY; other messages do nothing.
void PagePaperListStep(HWND page, UINT message, LPARAM lparam);

}  // namespace vx::dproc
