// The colour adjustment of the unauthorized-copy pattern (template 2090):
// its colour, density (-1 to 1) and contrast (-2 to 2), without a constraint
// check; see dproc/copy_protect_colour.h.
#include <iterator>

#include <plat/winuser.h>

#include <dproc/copy_protect.h>
#include <dproc/copy_protect_colour.h>

#include "cp_colour_rows.h"

namespace vx::dproc {
namespace {

const AdjustRow kDensity{2094, 2095, 2096, &OEMDEV::nCPE_CP_Density, -1, 1, 94};
const AdjustRow kContrast{2100, 2101, 2102, &OEMDEV::nCPE_CP_Contrast, -2, 2, 95};
const AdjustRow* const kRows[] = {&kDensity, &kContrast};

const DWORD kHelpIds[] = {2091, 5800, 2092, 5800, 2093, 5800, 2094, 5800, 2095, 5800, 2096, 5800, 2097, 5800, 2098, 5800, 2099, 5800, 2100, 5800, 2101, 5800, 2102, 5800, 2120, 5800, 2121, 5800, 1032, 9510, 1069, DWORD(-1), 0, 0};
const int kLocked[] = {2091, 2092, 2093, 2094, 2095, 2096, 2097, 2098, 2099, 2100, 2101, 2102, 2120, 2121, 1032};

// The settings as they were when the dialog opened: the pattern page's frame
// keeps the page's backup for its own Cancel.
OwnBackup g_own;

const ColourDialog kDialog{kCopyProtectCpColorTemplate,
                           CpColourStrings,
                           &g_own,
                           2092,
                           &OEMDEV::nCPE_CP_Color,
                           CopyProtectCpColorDlgRows,
                           kRows,
                           std::size(kRows),
                           kHelpIds,
                           5800,
                           kLocked,
                           std::size(kLocked),
                           false};

}  // namespace

INT_PTR CALLBACK CopyProtectCpColorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return ColourDialogProc(kDialog, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
