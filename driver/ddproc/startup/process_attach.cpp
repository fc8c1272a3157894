// Process attach, in this order: the instance, the SNMP layer, the
// dialog-template module from the module's own folder, the model data. No
// step fails the attach; a missing library or file leaves what needs it empty.
#include <plat/kernel.h>
#include <vx/vpd_version.h>

#include <ddproc/model_data.h>
#include <ddproc/module_state.h>
#include <ddproc/snmp.h>

namespace vx::ddproc {

void ProcessAttach(HINSTANCE instance) {
  ResetStartupTrace();
  ModuleState& state = Module();
  state.hInstance = instance;
  TraceStep("KeepInstance");
  TraceStep("MIB_LoadSnmpApi");
  MIB_LoadSnmpApi();
  WCHAR path[MAX_PATH];
  state.hDialogResources = VpdDataFilePath(instance, u"VORMEX_S.DLL", path, MAX_PATH) ? LoadLibraryW(path) : nullptr;
  TraceStep("LoadDialogResources");
  DDProc_LoadModelData(instance);
  TraceStep("LoadModelData");
}

}  // namespace vx::ddproc
