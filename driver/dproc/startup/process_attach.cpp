// Process attach: everything the exports need, prepared once, in this order.
// No step fails the attach; a missing library, file or export leaves only
// what needs it empty.
#include <plat/kernel.h>
#include <vx/credential_key_file.h>
#include <vx/vpd_version.h>

#include <dproc/constraint_engine.h>
#include <dproc/constraint_rules.h>
#include <vx/default_settings.h>
#include <dproc/device_procedures.h>
#include <dproc/device_vpd.h>
#include <dproc/feature_table.h>
#include <dproc/module_state.h>


namespace vx::dproc {
namespace {

// A library beside the module, loaded by full path; null when absent.
HMODULE LoadSibling(HINSTANCE instance, LPCWSTR name) {
  WCHAR path[MAX_PATH];
  if (!VpdDataFilePath(instance, name, path, MAX_PATH)) return nullptr;
  return LoadLibraryW(path);
}

void AllocateMessageTables(ModuleState& state) {
  for (HGLOBAL& table : state.messageTables) table = AllocateMessageTable();
}

}  // namespace

void ProcessAttach(HINSTANCE instance) {
  ResetStartupTrace();
  ModuleState& state = Module();
  state.hInstance = instance;
  TraceStep("KeepInstance");
  InitCredentialKeys(instance);
  TraceStep("InitCredentialKeys");
  state.hImageResources = LoadSibling(instance, u"VORMEX_R.DLL");
  TraceStep("LoadImageResources");
  state.hDialogResources = LoadSibling(instance, u"VORMEX_S.DLL");
  TraceStep("LoadDialogResources");
  AllocateMessageTables(state);
  TraceStep("AllocateMessageTables");
  AllocateHintBlocks();
  TraceStep("AllocateHintRowBlocks");
  ResetFeatureRowNumbers();
  LoadDeviceVpd(instance);
  LoadConstraintVpd(instance, nullptr);
  BindDeviceProcedures(instance);
  TraceStep("BindDeviceProcedures");
  BuildModuleFeatureRecords();
  SelectBindingEdgeFeatureList(&ModuleDefaults().oemdev);
  TraceStep("SelectBindingEdgeFeatureList");
  const ConstraintSet& rules = ModuleConstraints();
  BuildRuleFeatureIndex(rules.pRules, rules.nRules, ModuleFeatureRecords(), ModuleDeviceModel());
  TraceStep("BuildRuleFeatureIndex");
  ReadDriverVersionString(instance);
  ReadCommandFileVersion(instance);
  TraceStep("ReadVersionTexts");
  ReadConstraintFileVersion();
}

}  // namespace vx::dproc
