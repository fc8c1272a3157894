// The colour adjustment of the second pattern (template 2103): its colour,
// checked by the constraint engine as it is chosen, and its density (-1 to
// 1); see dproc/copy_protect_colour.h.
#include <plat/winuser.h>
#include <vx/page_services.h>

#include <dproc/constraint_engine.h>
#include <dproc/copy_protect.h>
#include <dproc/copy_protect_colour.h>
#include <dproc/dialog_services.h>
#include <dproc/page_helpers.h>
#include <dproc/stamp_page.h>

#include "../finish/finish_combo.h"
#include "../stamps/own_backup_dialog.h"
#include "colour_adjust_rows.h"

namespace vx::dproc {
namespace {

constexpr DWORD kHelpContext = 5850;
constexpr int kColourCombo = 2105, kDefault = 1032, kHelp = 9;

const AdjustRow kDensity{2108, 2109, 2110, &OEMDEV::nCPE_SS_Density, -1, 1, 94};

const DWORD kHelpIds[] = {2104, 5850, 2105, 5850, 2106, 5850, 2108, 5850, 2109, 5850, 2110, 5850, 2111, 5850, 2112, 5850, 1032, 9510, 1069, DWORD(-1), 0, 0};
const int kLocked[] = {2104, 2105, 2106, 2108, 2109, 2110, 2111, 2112, 1032};

// The settings as they were when the dialog opened (see the other colour
// adjustment).
OwnBackup g_own;

void ShowSettings(HWND dialog, const OEMDEV& s) {
  ShowColourRows(dialog, kColourCombo, CopyProtectSsColorDlgRows(), s.nCPE_SS_Color);
  ShowAdjustValue(dialog, kDensity, s.nCPE_SS_Density);
}

void OnInit(HWND dialog, const PageContext* context) {
  PrepareAdjustRow(dialog, kDensity);
  if (const OEMDEV* s = GetPageSettings(context)) ShowSettings(dialog, *s);
  DisableWithoutPermission(dialog, context, kLocked);
}

void OnColourChosen(HWND dialog, OEMDEV* s) {
  LONG colour = 0;
  if (!SelectedColour(dialog, kColourCombo, &colour)) return;
  const SHORT kept = s->nCPE_SS_Color;
  s->nCPE_SS_Color = SHORT(colour);
  const LONG result = DoConstraints(0, dialog, StampPageTooltip(), kColourCombo, -1);
  if (result != kConstraintRefused && result != kConstraintDeclined) return;
  s->nCPE_SS_Color = kept;
  SelectRowByValue(dialog, kColourCombo, kept);
}

void OnOk(HWND dialog, OEMDEV* s) {
  LONG colour = 0;
  if (!AcceptColour(dialog, kColourCombo, &colour)) return;
  if (!AcceptAdjustRow(dialog, kDensity, s)) return;
  EndDialog(dialog, IDOK);
}

void OnDefault(HWND dialog, const PageContext* context, OEMDEV* s) {
  const OEMDEV* d = GetDefaultSettings(context);
  if (d == nullptr) return;
  s->nCPE_SS_Color = d->nCPE_SS_Color;
  s->nCPE_SS_Density = d->nCPE_SS_Density;
  ShowSettings(dialog, *s);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return FALSE;
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  switch (control) {
    case kColourCombo:
      if (code == CBN_SELENDOK) OnColourChosen(dialog, s);
      return TRUE;
    case 2109:
      if (code == EN_CHANGE) OnAdjustEdit(dialog, kDensity, s);
      return TRUE;
    case IDOK: OnOk(dialog, s); return TRUE;
    case IDCANCEL: OwnBackupCancel(dialog, g_own); return TRUE;
    case kDefault: OnDefault(dialog, context, s); return TRUE;
    case kHelp: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK CopyProtectSsColorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  if (OwnBackupPreProc(kCopyProtectSsColorTemplate, SsColourStrings(), g_own, dialog, message, wparam, lparam, &result))
    return result;
  switch (message) {
    case WM_INITDIALOG: OnInit(dialog, reinterpret_cast<const PageContext*>(lparam)); return FALSE;
    case WM_HSCROLL:
      OnAdjustSlider(dialog, kDensity, reinterpret_cast<HWND>(lparam), GetPageSettings(GetPageContext(dialog)));
      return TRUE;
    case WM_COMMAND: return OnCommand(dialog, wparam);
    default: return ColourDialogMessage(kColourCombo, kHelpIds, message, wparam, lparam);
  }
}

}  // namespace vx::dproc
