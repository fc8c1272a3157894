// The parts of the Overlay Information dialog kept apart from its
// procedure: the information text of a form file and the form list's rows.
#pragma once

#include <plat/winuser.h>

#include <dproc/form_lists.h>

namespace vx::dproc {

inline constexpr int kOverlayInfoList = 1326, kOverlayInfoText = 1436;

// One tab stop in the information edit at the widest of its seven labels.
void OverlayInfo_SetTabStop(HWND dialog);
// The seven lines of `node`'s information into the edit; empty without a node.
void OverlayInfo_ShowText(HWND dialog, const FormFileNode* node);

// Refills the list box from the sheet's list (redraw held meanwhile).
void OverlayInfo_FillFormFiles(HWND dialog, const FormFileList* list);
void OverlayInfo_FillDevForms(HWND dialog, const DevFormList* list);
// Selects the row whose item data is `entry`; no row when none is.
void OverlayInfo_SelectEntry(HWND dialog, const void* entry);
// The item data of the selected row, or null; its index in `*index` (-1).
void* OverlayInfo_SelectedEntry(HWND dialog, LONG* index);

}  // namespace vx::dproc
