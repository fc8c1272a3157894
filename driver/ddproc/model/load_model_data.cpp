// DDProc_LoadModelData: the one pass over VORMEX_D.VPD at attach, in its
// fixed order, and the release of what it built.
#include <vx/device_model.h>
#include <vx/vpd_version.h>

#include <ddproc/model_data.h>
#include <ddproc/snmp.h>

namespace vx::ddproc {

void DDProc_LoadModelData(HINSTANCE instance) {
  WCHAR path[MAX_PATH];
  VpdFile* file = VpdDataFilePath(instance, u"VORMEX_D.VPD", path, MAX_PATH) ? VpdOpen(path) : nullptr;
  LoadSnmpCommunity(file);
  if (file == nullptr) return;
  ModuleDeviceModel() = BuildDeviceModel(file);
  VpdClose(file);
}

void FreeModelData() { FreeDeviceModel(); }

}  // namespace vx::ddproc
