// Whether middle-server authentication is in force.
#include <dproc/device_access.h>

namespace vx::dproc {

BOOL IsInterServerAuthEnabled(const DeviceModel* model, const DevOption* devoption, const DeviceOptionRow* options) {
  return model != nullptr && model->nInterimAuthenticSetting != 0 &&
         IsDeviceOptionValueSelected(devoption, options, "DevUserAuthentication", "DevUserAuthentic_InterSV");
}

}  // namespace vx::dproc
