// The colour adjustment of the second pattern (template 2103): its colour,
// checked by the constraint engine as it is chosen, and its density (-1 to
// 1); see dproc/copy_protect_colour.h.
#include <iterator>

#include <plat/winuser.h>

#include <dproc/copy_protect.h>
#include <dproc/copy_protect_colour.h>

#include "cp_colour_rows.h"

namespace vx::dproc {
namespace {

const AdjustRow kDensity{2108, 2109, 2110, &OEMDEV::nCPE_SS_Density, -1, 1, 94};
const AdjustRow* const kRows[] = {&kDensity};

const DWORD kHelpIds[] = {2104, 5850, 2105, 5850, 2106, 5850, 2108, 5850, 2109, 5850, 2110, 5850, 2111, 5850, 2112, 5850, 1032, 9510, 1069, DWORD(-1), 0, 0};
const int kLocked[] = {2104, 2105, 2106, 2108, 2109, 2110, 2111, 2112, 1032};

// The settings as they were when the dialog opened (see the other colour
// adjustment).
OwnBackup g_own;

const ColourDialog kDialog{kCopyProtectSsColorTemplate,
                           SsColourStrings,
                           &g_own,
                           2105,
                           &OEMDEV::nCPE_SS_Color,
                           CopyProtectSsColorDlgRows,
                           kRows,
                           std::size(kRows),
                           kHelpIds,
                           5850,
                           kLocked,
                           std::size(kLocked),
                           true};

}  // namespace

INT_PTR CALLBACK CopyProtectSsColorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return ColourDialogProc(kDialog, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
