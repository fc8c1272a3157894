// DDProc_LoadModelData: the one pass over VORMEX_D.VPD at attach, in its
// fixed order, and the release of what it built.
#include <vx/device_model.h>
#include <vx/model_lists.h>
#include <vx/vpd_version.h>

#include <vx/default_settings.h>
#include <vx/device_lists.h>

#include <ddproc/colour_tables.h>
#include <ddproc/model_data.h>
#include <ddproc/snmp.h>
#include <ddproc/string_sets.h>

namespace vx::ddproc {
namespace {

// What stands before the data file is read, and stays without it.
void ResetModelData() {
  FreeModelData();
  ResetInTrayTable();
  vx::ResetModuleDefaults();
  ResetColourTables(&ModuleColourTables());
  ResetStringSets();
}

}  // namespace

void LoadModelDataFrom(VpdFile* file, HINSTANCE instance) {
  ResetModelData();
  LoadSnmpCommunity(file);
  if (file == nullptr) return;
  DeviceModel*& model = ModuleDeviceModel();
  model = BuildDeviceModelOnce(file, ModelHost());
  if (model == nullptr) return;
  // The builder sees the colour tables' built-in content: they are read below.
  vx::BuildDefaultOEMDEV(file, model, TRUE, nullptr, instance, u"VORMEX_F.DLL",
                            DefaultLookupTables(ModuleColourTables()), &vx::ModuleDefaults());
  LoadDeviceDefaults(file);
  LoadDialogStrings(file);
  LoadColourChoiceTables(file, &ModuleColourTables());
  LoadPaperSourceTrayStrings(file);
  vx::ModuleMediaTypeLists() = vx::BuildMediaTypeLists(file, model);
  LoadDestinationTables(file, &ModuleColourTables());
}

void DDProc_LoadModelData(HINSTANCE instance) {
  WCHAR path[MAX_PATH];
  VpdFile* file = VpdDataFilePath(instance, u"VORMEX_D.VPD", path, MAX_PATH) ? VpdOpen(path) : nullptr;
  LoadModelDataFrom(file, instance);
  if (file != nullptr) VpdClose(file);
}

void FreeModelData() {
  FreeDeviceModel();
  vx::FreeMediaTypeLists(vx::ModuleMediaTypeLists());
  vx::ModuleMediaTypeLists() = nullptr;
}

}  // namespace vx::ddproc
