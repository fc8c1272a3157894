// What the parts of the Paper Setting dialog share: its controls, the
// module-wide state kept while it is open (one dialog at a time), the model's
// input trays without the automatic tray, and the per-tray list 1848;
// private to the dialog.
#pragma once

#include <plat/winuser.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>

namespace vx::dproc {

enum PaperSettingControl : int {
  kDeviceGroup = 1845,
  kSettingGroup = 1846,
  kTrayList = 1848,
  kDevStatusCopy = 1899,
};
inline constexpr LONG kAutomaticTrayValue = 7;
inline constexpr int kPaperSettingRows = 10;

struct PaperSettingState {
  SHORT savedSource = 0;
  SHORT savedMedia = 0;
  int currentRow = -1;
  WNDPROC trayListPrevious = nullptr;
  WNDPROC deviceListPrevious = nullptr;
  LONG deviceColumns = 0;
  int trayColumns = 0;
  // Module-wide beyond one opening: the change counter and the prohibited
  // flag; the Up-key flag is cleared at every opening.
  LONG counter = 0;
  LONG upKey = 0;
  LONG prohibited = 0;
};
PaperSettingState& PaperSetting();

// The n-th input tray of the model other than the automatic tray, or null.
const InTrayEntry* NthInputTray(int n);
// The input tray (other than the automatic one) of this display name, case ignored.
const InTrayEntry* InputTrayNamed(LPCWSTR name);
// The list row of the first tray to select at opening, or -1.
int FirstPaperSettingRow(SHORT default_source);
// The selected row of list 1848, or -1.
int SelectedTrayRow(HWND dialog);
void SelectTrayRow(HWND dialog, int row);

void PaperSettingDlg_InitTrayList(HWND dialog);
void PaperSettingDlg_FillRow(HWND dialog, int row, BOOL insert);
void PaperSettingDlg_DrawTrayRow(HWND dialog, const DRAWITEMSTRUCT* item);
void PaperSettingDlg_UpdateControls(HWND dialog);
LRESULT CALLBACK PaperSettingListSubclassProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace vx::dproc
