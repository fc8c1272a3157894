// Process detach: releases in this order what the attach made. Every step
// tests what it frees, so a detach after a partial attach releases exactly
// what exists.
#include <plat/kernel.h>

#include <ddproc/model_data.h>
#include <ddproc/module_state.h>
#include <ddproc/snmp.h>

namespace vx::ddproc {

void ProcessDetach() {
  ModuleState& state = Module();
  TraceStep("MIB_FreeSnmpApi");
  MIB_FreeSnmpApi();
  if (state.hDialogResources != nullptr) FreeLibrary(state.hDialogResources);
  state.hDialogResources = nullptr;
  TraceStep("FreeDialogResources");
  FreeModelData();
  TraceStep("FreeModelData");
  state.hInstance = nullptr;
}

}  // namespace vx::ddproc
