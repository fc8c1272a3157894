// What the Overlay Information and form file management dialogs share: the
// model's overlay mode, the printer's names for the per-user form list, the
// default location, a device form's row texts and marking the page changed.
#pragma once

#include <plat/winuser.h>
#include <vx/page_context.h>

#include <dproc/form_lists.h>

namespace vx::dproc {

inline constexpr DWORD kOverlayNameUnits = 260;

// TRUE when the model keeps its forms as files on the computer.
bool OverlayUsesFormFiles();

// The registry vendor word, the printer's name and its driver name: the
// three names of the per-user form list's key.
struct OverlayPrinterNames {
  WCHAR vendor[kOverlayNameUnits] = {};
  WCHAR printer[kOverlayNameUnits] = {};
  WCHAR driver[kOverlayNameUnits] = {};
};
OverlayPrinterNames ReadOverlayPrinterNames(const PageContext* page);

// The location of the default settings (the model's default OvlForm_Location).
LONG DefaultOverlayLocation(const PageContext* page);

// The entry's texts as wide text: its file name and its form name.
void DevFormFileName(const DevFormEntry& entry, LPWSTR text, DWORD units);
void DevFormFormName(const DevFormEntry& entry, LPWSTR text, DWORD units);

// The file name with extension of a path: what follows its last separator.
LPCWSTR PathFilePart(LPCWSTR path);

// PSM_CHANGED for the page the dialog was opened from (the sheet's current
// page), and the settings no longer match a preset.
void MarkOverlayPageChanged(HWND dialog);

// The sheet's form list, as the mode keeps it (null when none is open).
FormFileList* SheetFormFiles(const PageContext* page);
DevFormList* SheetDevForms(const PageContext* page);

}  // namespace vx::dproc
