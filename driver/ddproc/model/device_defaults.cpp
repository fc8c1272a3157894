// This module's form of the device-model loader and its device defaults.
#include <vx/default_settings.h>
#include <vx/device_lists.h>

#include <ddproc/model_data.h>

namespace vx::ddproc {

DeviceModelHost ModelHost() {
  DeviceModelHost host = CurrentModelHost();
  host.bJALocaleSmoothing = FALSE;
  host.bBindingEdgeValuesZero = TRUE;
  return host;
}

// The settings core's device defaults with no paper keyword: every default is
// the section's default item.
void LoadDeviceDefaults(VpdFile* file) { vx::ApplyDeviceDefaults(file, nullptr, &vx::ModuleDefaults().devoption); }

}  // namespace vx::ddproc
