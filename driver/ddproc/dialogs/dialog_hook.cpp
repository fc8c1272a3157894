// The dispatch table of the dialog hook and the media-type button.
#include <plat/prsht.h>
#include <vx/device_model.h>

#include <ddproc/dialog_hook.h>
#include <ddproc/media_dialog.h>
#include <ddproc/module_state.h>
#include <ddproc/ui_module.h>
#include <vx/page_context.h>

#include "colour_setting_procs.h"

namespace vx::ddproc {
namespace {

// Routes the messages of hooked dialogs by template id. DDProc_DispatchDialog handles the
// configure page itself, reacting there only to the media-type button, and sends other ids through
// FindColourDialogProc to a colour dialog procedure. The device model steers two choices: which
// procedure serves template 123, and which media-type dialog the button opens. An id without a
// procedure yields 0.
struct HookRow {
  DWORD templateId;
  HookedDialogProc proc;
};

constexpr HookRow kColourDialogs[] = {
    {122, ColorSetting122Proc},
    {123, ColorSetting123Proc},
    {124, ColorSetting124Proc},
    {125, ColorSetting125Proc},
    {128, ColorSetting128Proc},
    {2505, ColorSetting2505Proc},
    {2506, ColorSetting2506Proc},
    {2507, ColorSetting2507Proc},
    {2508, ColorSetting2508Proc},
    {2529, ColorSetting2529Proc},
    {2530, ColorSetting2530Proc},
};

constexpr LONG kColourSettingType3 = 3;

// Without a device model the type is 1, so template 123 then gets its ordinary procedure from the
// table.
LONG ColourSettingType() {
  const DeviceModel* model = ModuleDeviceModel();
  return model == nullptr ? 1 : model->nDlgColorSettingType;
}

struct MediaTypeDialog {
  WORD templateId;
  DLGPROC proc;
};

// By the model's media-type dialog type 1 to 3; template 0 for any other.
MediaTypeDialog MediaTypeDialogOf(const DeviceModel* model) {
  switch (model == nullptr ? 1 : model->nDlgMediaType) {
    case 1: return {155, MediaTypeSetting155Proc};
    case 2: return {165, MediaTypeSetting165Proc};
    case 3: return {166, MediaTypeSetting166Proc};
    default: return {0, nullptr};
  }
}

}  // namespace

// The type 3 test has to come before the table search, because the table also has a row for 123
// and would return the ordinary procedure.
HookedDialogProc FindColourDialogProc(DWORD template_id) {
  if (template_id == 123 && ColourSettingType() == kColourSettingType3) return ColorSetting123Type3Proc;
  for (const HookRow& row : kColourDialogs) {
    if (row.templateId == template_id) return row.proc;
  }
  return nullptr;
}

INT_PTR DDProc_DispatchDialog(DWORD template_id, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam,
                              LONG* handled) {
  if (template_id == IDD_CONFIGURE_PAGE) {
    // The whole DWORD is compared, so the notification code in the high word must be 0, which is
    // BN_CLICKED; other notifications of the button are ignored.
    if (message != WM_COMMAND || DWORD(wparam) != DWORD(IDC_MEDIA_TYPE_SETTING)) return 0;
    const LONG_PTR page = GetWindowLongPtrW(dialog, DWLP_USER);
    return page == 0 ? 0 : DDProc_OpenMediaTypeDialog(dialog, page);
  }
  HookedDialogProc proc = FindColourDialogProc(template_id);
  return proc == nullptr ? 0 : proc(dialog, message, wparam, lparam, handled);
}

INT_PTR DDProc_OpenMediaTypeDialog(HWND page_window, LPARAM page_context) {
  SetWindowLongPtrW(page_window, DWLP_USER, page_context);
  // A reference of the opener's own, apart from the one the dialog takes
  // into the binding and gives back when it is destroyed: MyDialogBox runs
  // inside VORMEX_U until the dialog is over.
  HMODULE ui = LoadUiModuleReference();
  if (ui == nullptr) return 0;
  auto dialog_box = BoundExport<MyDialogBoxFn>(ui, "MyDialogBox");
  const MediaTypeDialog chosen = MediaTypeDialogOf(ModuleDeviceModel());
  INT_PTR result = 0;
  // Template 0 marks a model without a media-type dialog; result then stays 0 and the page is not
  // marked as changed.
  if (dialog_box != nullptr && chosen.templateId != 0)
    result = dialog_box(HINSTANCE(Module().hDialogResources), page_window, chosen.templateId, chosen.proc,
                        page_context);
  FreeLibrary(ui);
  // Only OK tells the property sheet that the page has changed, which enables its Apply button.
  if (result == IDOK) SendMessageW(GetParent(page_window), PSM_CHANGED, WPARAM(page_window), 0);
  return 0;
}

}  // namespace vx::ddproc
