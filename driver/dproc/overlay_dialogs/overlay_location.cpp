// The display name of an overlay storage location of the model.
#include <vx/device_model.h>

#include <dproc/module_state.h>
#include <dproc/overlay_dialogs.h>

namespace vx::dproc {

BOOL GetOverlayLocationName(LONG location, LPWSTR name, DWORD units) {
  if (name == nullptr || units == 0) return FALSE;
  name[0] = 0;
  const DeviceModel* model = ModuleDeviceModel();
  if (model == nullptr) return FALSE;
  for (const OptionWideTextEntry* row = model->pOvlFormLocation; row != nullptr && OptionIsRow(&row->head); ++row) {
    if (row->head.nValue != location) continue;
    lstrcpynW(name, row->szDisplay, int(units < 48 ? units : 48));
    return TRUE;
  }
  return FALSE;
}

}  // namespace vx::dproc
