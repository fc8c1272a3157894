// The colour adjustment of the unauthorized-copy pattern (template 2090):
// its colour, density (-1 to 1) and contrast (-2 to 2), without a constraint
// check; see dproc/copy_protect_colour.h.
#include <plat/winuser.h>
#include <vx/page_services.h>

#include <dproc/copy_protect.h>
#include <dproc/copy_protect_colour.h>
#include <dproc/dialog_services.h>
#include <dproc/page_helpers.h>

#include "../stamps/own_backup_dialog.h"
#include "colour_adjust_rows.h"

namespace vx::dproc {
namespace {

constexpr DWORD kHelpContext = 5800;
constexpr int kColourCombo = 2092, kDefault = 1032, kHelp = 9;

const AdjustRow kDensity{2094, 2095, 2096, &OEMDEV::nCPE_CP_Density, -1, 1, 94};
const AdjustRow kContrast{2100, 2101, 2102, &OEMDEV::nCPE_CP_Contrast, -2, 2, 95};

const DWORD kHelpIds[] = {2091, 5800, 2092, 5800, 2093, 5800, 2094, 5800, 2095, 5800, 2096, 5800, 2097, 5800, 2098, 5800, 2099, 5800, 2100, 5800, 2101, 5800, 2102, 5800, 2120, 5800, 2121, 5800, 1032, 9510, 1069, DWORD(-1), 0, 0};
const int kLocked[] = {2091, 2092, 2093, 2094, 2095, 2096, 2097, 2098, 2099, 2100, 2101, 2102, 2120, 2121, 1032};

// The settings as they were when the dialog opened: the pattern page's frame
// keeps the page's backup for its own Cancel.
OwnBackup g_own;

void ShowSettings(HWND dialog, const OEMDEV& s) {
  ShowColourRows(dialog, kColourCombo, CopyProtectCpColorDlgRows(), s.nCPE_CP_Color);
  ShowAdjustValue(dialog, kDensity, s.nCPE_CP_Density);
  ShowAdjustValue(dialog, kContrast, s.nCPE_CP_Contrast);
}

void OnInit(HWND dialog, const PageContext* context) {
  PrepareAdjustRow(dialog, kDensity);
  PrepareAdjustRow(dialog, kContrast);
  if (const OEMDEV* s = GetPageSettings(context)) ShowSettings(dialog, *s);
  DisableWithoutPermission(dialog, context, kLocked);
}

void OnOk(HWND dialog, OEMDEV* s) {
  LONG colour = 0;
  if (!AcceptColour(dialog, kColourCombo, &colour)) return;
  s->nCPE_CP_Color = SHORT(colour);
  if (!AcceptAdjustRow(dialog, kDensity, s) || !AcceptAdjustRow(dialog, kContrast, s)) return;
  EndDialog(dialog, IDOK);
}

void OnDefault(HWND dialog, const PageContext* context, OEMDEV* s) {
  const OEMDEV* d = GetDefaultSettings(context);
  if (d == nullptr) return;
  s->nCPE_CP_Color = d->nCPE_CP_Color;
  s->nCPE_CP_Density = d->nCPE_CP_Density;
  s->nCPE_CP_Contrast = d->nCPE_CP_Contrast;
  ShowSettings(dialog, *s);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return FALSE;
  const int control = LOWORD(wparam);
  if (HIWORD(wparam) == EN_CHANGE) {
    if (control == kDensity.edit) OnAdjustEdit(dialog, kDensity, s);
    if (control == kContrast.edit) OnAdjustEdit(dialog, kContrast, s);
    return TRUE;
  }
  switch (control) {
    case IDOK: OnOk(dialog, s); return TRUE;
    case IDCANCEL: OwnBackupCancel(dialog, g_own); return TRUE;
    case kDefault: OnDefault(dialog, context, s); return TRUE;
    case kHelp: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK CopyProtectCpColorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  if (OwnBackupPreProc(kCopyProtectCpColorTemplate, CpColourStrings(), g_own, dialog, message, wparam, lparam, &result))
    return result;
  switch (message) {
    case WM_INITDIALOG: OnInit(dialog, reinterpret_cast<const PageContext*>(lparam)); return FALSE;
    case WM_HSCROLL: {
      OEMDEV* s = GetPageSettings(GetPageContext(dialog));
      const HWND slider = reinterpret_cast<HWND>(lparam);
      if (!OnAdjustSlider(dialog, kDensity, slider, s)) OnAdjustSlider(dialog, kContrast, slider, s);
      return TRUE;
    }
    case WM_COMMAND: return OnCommand(dialog, wparam);
    default: return ColourDialogMessage(kColourCombo, kHelpIds, message, wparam, lparam);
  }
}

}  // namespace vx::dproc
