// Process detach: releases in this order what the attach made. Every step
// tests what it frees, so a detach after a partial attach releases exactly
// what exists.
#include <plat/kernel.h>
#include <plat/memory.h>

#include <dproc/constraint_engine.h>
#include <dproc/constraint_rules.h>
#include <dproc/dev_header_footer.h>
#include <dproc/device_procedures.h>
#include <dproc/device_vpd.h>
#include <dproc/feature_table.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_state.h>
#include <dproc/settings_transfer.h>


namespace vx::dproc {
namespace {

void FreeMessageTables(ModuleState& state) {
  for (HGLOBAL& table : state.messageTables) {
    if (table != nullptr) GlobalFree(table);
    table = nullptr;
  }
}

void FreeResourceModule(HMODULE& module) {
  if (module != nullptr) FreeLibrary(module);
  module = nullptr;
}

}  // namespace

void ProcessDetach() {
  ModuleState& state = Module();
  FreeMessageTables(state);
  TraceStep("FreeMessageTables");
  FreeHintBlocks();
  TraceStep("FreeHintRowBlocks");
  DestroyStopIconTooltips();
  TraceStep("DestroyStopIconTooltips");
  FreeResourceModule(state.hImageResources);
  TraceStep("FreeImageResources");
  FreeConstraintTables();
  FreeRuleFeatureIndex();
  TraceStep("FreeRuleFeatureIndex");
  FreeDeviceData();
  FreeFeatureRecords();
  TraceStep("FreeFeatureRecords");
  SPRINST_FreeErrorTexts();
  TraceStep("SPRINST_FreeErrorTexts");
  ResetDevHeaderFooter();
  UnbindDeviceProcedures();
  TraceStep("UnbindDeviceProcedures");
  // The dialog templates are needed up to here; nothing frees them later.
  FreeResourceModule(state.hDialogResources);
  TraceStep("FreeDialogResources");
  state.hInstance = nullptr;
}

}  // namespace vx::dproc
