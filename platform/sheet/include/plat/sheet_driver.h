// The test driver's part for property sheets: scripts for modal sheets, the
// buttons a person presses, page switches, and what the sheet recorded
// (PSM_CHANGED per page).
#pragma once

#include <plat/prsht.h>
#include <plat/ui_driver.h>

namespace plat::ui {

// The next modal PropertySheetW runs these steps (each gets the sheet window).
void OnPropertySheet(std::vector<Step> steps);
// Opens a sheet without a modal loop (as PSH_MODELESS), for tests that drive
// it step by step.
HWND OpenSheet(const PROPSHEETHEADERW& header);

// The next CommonPropertySheetUIW refuses the page its provider adds as
// number `index` (from 0), as a host out of room does.
void RefuseSheetPage(int index);

bool PressApply(HWND sheet);
bool PressOk(HWND sheet);
bool PressCancel(HWND sheet);
bool PressHelp(HWND sheet);
bool SwitchPage(HWND sheet, int index);  // a click on the page's tab

HWND CurrentPage(HWND sheet);
HWND PageWindow(HWND sheet, int index);  // null until the page is created
// The pages that sent PSM_CHANGED, by index, in the order the messages came.
std::vector<int> ChangedPages(HWND sheet);
bool IsApplyEnabled(HWND sheet);
// Whether the sheet ended (OK or Cancel) and its result.
bool SheetEnded(HWND sheet);
INT_PTR SheetResult(HWND sheet);

}  // namespace plat::ui
