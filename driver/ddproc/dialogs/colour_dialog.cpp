// The message handling of the colour-setting dialogs, one engine for every
// template (see ddproc/colour_dialog.h).
#include <cstring>

#include <plat/winuser.h>

#include <ddproc/colour_dialog.h>
#include <ddproc/ui_module.h>
#include <vx/page_services.h>

#include "colour_dialog_internal.h"

namespace vx::ddproc {
namespace {

using namespace colour_dialog;

// Runs a colour dialog from its template, whose lists name the steps for opening, activation,
// changes and OK, so dialogs differ by data and not by code. Edits go straight into the live
// record: opening copies it to the backup, Cancel copies it back, and OK runs the final store
// steps and keeps it. The UI module bound on opening serves the icon drawing and the download
// manager check until WM_DESTROY frees it. A null list counts as empty, and id lists end at the
// first entry that isn't positive.
template <typename Id>
bool Listed(const Id* list, UINT id) {
  for (size_t i = 0; list != nullptr && list[i] > 0; ++i) {
    if (UINT(list[i]) == id) return true;
  }
  return false;
}

void CopyRecord(const OEMDEV* from, OEMDEV* to) {
  if (from != nullptr && to != nullptr) std::memcpy(to, from, sizeof(OEMDEV));
}

// Without change permission every listed control that exists is disabled.
void ApplyPermission(const ColourDialogTemplate& t, HWND dialog, const vx::PageContext* page) {
  if (vx::HasChangePermission(page)) return;
  for (size_t i = 0; t.disableList != nullptr && t.disableList[i] > 0; ++i) {
    if (HWND control = GetDlgItem(dialog, t.disableList[i])) EnableWindow(control, FALSE);
  }
}

void DownloadManagerStep(HWND dialog) {
  auto installed = BoundExport<IsInstalledDLManagerFn>(DialogBinding().hUiModule, "IsInstalledDLManager");
  // The button is disabled only when the export exists and answers no; if the export can't be
  // found, the button stays as it is.
  if (installed != nullptr && !installed()) EnableWindow(GetDlgItem(dialog, IDC_DOWNLOAD_MANAGER), FALSE);
}

INT_PTR InitDialog(const ColourDialogTemplate& t, HWND dialog, LPARAM page_context, LONG* handled) {
  // Activate takes a non-zero value here as the sign that the dialog has its page context.
  SetWindowLongPtrW(dialog, DWLP_USER, page_context);
  DialogBinding().wDialogId = t.dialogId;
  DialogBinding().hTooltip = nullptr;
  BindUiModule(dialog, page_context);
  const vx::PageContext* page = vx::GetPageContext(dialog);
  // The backup has to be taken before the init steps: selecting a control can store a fallback
  // value, and a later copy would keep Cancel from undoing it.
  CopyRecord(vx::GetPageSettings(page), vx::GetPageSettingsBackup(page));
  RunSteps(dialog, t.init);
  if (t.downloadManager) DownloadManagerStep(dialog);
  // This comes after the other steps so that the disabling has the last word on the listed
  // controls.
  ApplyPermission(t, dialog, page);
  SetHandled(handled);
  return 0;
}

INT_PTR Activate(const ColourDialogTemplate& t, HWND dialog, WPARAM wparam, LONG* handled) {
  if (t.activate == nullptr) return 0;
  // Losing activation, or an activation before the page context is stored, runs no steps but still
  // counts as handled.
  if (LOWORD(wparam) != WA_INACTIVE && GetWindowLongPtrW(dialog, DWLP_USER) != 0) {
    CheckConstraints(dialog, 0);
    ShowHints(dialog);
    RunSteps(dialog, t.activate);
  }
  SetHandled(handled);
  return 0;
}

INT_PTR DrawItem(const ColourDialogTemplate& t, HWND dialog, const DRAWITEMSTRUCT* item, LONG* handled) {
  if (item == nullptr) return FALSE;
  if (Listed(t.stopIcons, item->CtlID)) {
    auto draw = BoundExport<ReqDrawStopInfoIconExpFn>(DialogBinding().hUiModule, "ReqDrawStopInfoIconExp");
    if (draw == nullptr) return FALSE;
    draw(dialog, int(item->CtlID), item);
    SetHandled(handled);
    return TRUE;
  }
  if (!Listed(t.ownerDrawnCombos, item->CtlID)) return FALSE;
  if (handled != nullptr) {
    DrawColourComboItem(dialog, item);
    *handled = 1;
  }
  return TRUE;
}

// The change step a command key names: BN_CLICKED of a check box, or
// CBN_SELENDOK of a combo.
const ColourStep* ChangeOf(const ColourDialogTemplate& t, DWORD key) {
  for (size_t i = 0; t.changes != nullptr && t.changes[i].id != 0; ++i) {
    const ColourStep& step = t.changes[i];
    const DWORD code = IsColourCombo(step.id) ? CBN_SELENDOK : BN_CLICKED;
    // The id is in the low word and the notification in the high word: combo 1525 with
    // CBN_SELENDOK (9) gives 0x000905F5. BN_CLICKED is 0, so a check box's key is its plain id.
    if (key == (DWORD(step.id) | (code << 16))) return &step;
  }
  return nullptr;
}

INT_PTR Command(const ColourDialogTemplate& t, HWND dialog, WPARAM wparam, LONG* handled) {
  // The whole command word is compared, so the button cases below match only with notification
  // code 0.
  const DWORD key = DWORD(wparam);
  const vx::PageContext* page = vx::GetPageContext(dialog);
  switch (key) {
    case IDOK:
      // The controls are read while the dialog is still open, before EndDialog.
      RunSteps(dialog, t.okStore);
      SetHandled(handled);
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL:
      // This undoes every change made to the live record since opening, including fallback values
      // stored by select steps.
      CopyRecord(vx::GetPageSettingsBackup(page), vx::GetPageSettings(page));
      SetHandled(handled);
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case IDHELP:
      vx::ShowDriverHelp(dialog, HELP_CONTEXT, t.helpContext);
      SetHandled(handled);
      return 0;
    case vx::IDC_DEFAULT_BUTTON:
      return DefaultStep(t, dialog, handled);
    case IDC_DOWNLOAD_MANAGER:
    case IDC_MANAGE_PROFILES:
      return TRUE;  // the settings core's own handlers run them
    default: break;
  }
  const ColourStep* change = ChangeOf(t, key);
  // A command that is neither a button above nor a listed change returns 0 and leaves handled
  // untouched.
  return change == nullptr ? 0 : ColorControlChanged(dialog, change->id, change->variant, handled);
}

}  // namespace

INT_PTR RunColourDialog(const ColourDialogTemplate& t, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam,
                        LONG* handled) {
  switch (message) {
    case WM_INITDIALOG: return InitDialog(t, dialog, lparam, handled);
    case WM_ACTIVATE: return Activate(t, dialog, wparam, handled);
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      // Windows can send this message before WM_INITDIALOG, so the answer uses only the template
      // and no page context.
      if (measure == nullptr || !Listed(t.ownerDrawnCombos, measure->CtlID)) return FALSE;
      measure->itemHeight = 16;
      SetHandled(handled);
      return TRUE;
    }
    case WM_DRAWITEM: return DrawItem(t, dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam), handled);
    case WM_HELP: {
      const auto* info = reinterpret_cast<const HELPINFO*>(lparam);
      vx::ShowDriverHelp(info == nullptr ? nullptr : HWND(info->hItemHandle), HELP_WM_HELP,
                            reinterpret_cast<DWORD_PTR>(t.helpIds));
      SetHandled(handled);
      return 0;
    }
    case WM_CONTEXTMENU:
      vx::ShowDriverHelp(HWND(wparam), HELP_CONTEXTMENU, reinterpret_cast<DWORD_PTR>(t.helpIds));
      SetHandled(handled);
      return 0;
    case WM_COMMAND: return Command(t, dialog, wparam, handled);
    case WM_COLOUR_PROFILES_CHANGED:
      // A template without this list ignores the message and leaves handled untouched.
      if (t.profilesChanged == nullptr) return 0;
      RunSteps(dialog, t.profilesChanged);
      SetHandled(handled);
      return TRUE;
    case WM_DESTROY:
      FreeUiModule();
      SetHandled(handled);
      return 0;
    default: return 0;
  }
}

}  // namespace vx::ddproc
