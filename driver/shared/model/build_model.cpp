// Building the device model from the device description in its fixed order,
// and freeing it with every list.
#include <cstring>

#include <plat/win.h>
#include <vx/device_model.h>
#include <vx/model_lists.h>
#include <vx/user_locale.h>

#include "list_build.h"
#include "list_fields.h"
#include "model_alloc.h"

namespace {

// Null until a caller stores a model through ModuleDeviceModel().
DeviceModel* g_module_model = nullptr;

// Each row owns its attribute block, so those go before the table that points to them. nMachines
// must match the rows in the table.
void FreeMachineTable(DeviceModel* model) {
  MachineInfoEntry* table = model->pMachineInfo;
  if (table == nullptr) return;
  for (LONG i = 0; i < model->nMachines; ++i) vx::model::ModelFree(table[i].pAttributes);
  vx::model::ModelFree(table);
}

void ReadLists(VpdFile* file, DeviceModel* model, std::initializer_list<LPCSTR> sections) {
  for (LPCSTR section : sections) ReadOptionList(file, model, section);
}

void ReadTrayChoiceLists(VpdFile* file, DeviceModel* model) {
  for (LPCSTR section : kTrayChoiceListNames) ReadTrayChoiceList(file, model, section);
}

}  // namespace

// If the version query fails, dwOsMajor keeps its initial value and the build still goes on.
DeviceModelHost CurrentModelHost() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  DeviceModelHost host{};
  if (GetVersionExW(&version)) host.dwOsMajor = version.dwMajorVersion;
  host.nLocaleCountry = vx::GetUserCountryCode();
  host.bJALocaleSmoothing = TRUE;
  return host;
}

DeviceModel* BuildDeviceModel(VpdFile* file) { return BuildDeviceModel(file, CurrentModelHost()); }

// Gives null only when the model itself can't be allocated; a missing section, such as Resolution,
// just leaves its list unset. The caller owns the result and releases it with
// FreeDeviceModel(model).
DeviceModel* BuildDeviceModel(VpdFile* file, const DeviceModelHost& host) {
  auto* model = static_cast<DeviceModel*>(vx::model::ModelAlloc(1, sizeof(DeviceModel)));
  if (model == nullptr) return nullptr;
  ReadFeatureSettings(file, model, host);
  ReadModelRanges(file, model);
  ReadDensityList(file, model);
  ReadDeviceInfo(file, model);
  ReadMachineInfo(file, model);
  ReadPaperSizeFigure(file, model);
  ReadPaperSizeList(file, model);
  ReadOutPaperSizeList(file, model);
  ReadMediaTypeList(file, model);
  // The input tray steps stay ahead of ReadTrayChoiceLists, which looks codes up in the input tray
  // table that the build updates.
  ReadInTrayList(file, model);
  // Takes no model, so its result lies outside it; BuildDeviceModelOnce therefore repeats this
  // call when it hands out a copy of a kept model.
  ReadAllInTray(file);
  ReadMediaTypeListTray(file, model);
  ReadLists(file, model, {"OutputTray", "MediaWeight", "MediaColor"});
  ReadResolutionList(file, model);
  ReadCountry(file, model);
  ReadLists(file, model, {"Combination", "Folding", "HolePunch", "OutputOrder", "PerPageListPrintType",
                          "MediaPrePunched", "Staple", "PerPageListStaple"});
  model->nReserved795 = 0;
  ReadLists(file, model, {"OutputMethod", "OvlForm_Location", "Prof_Location"});
  ReadTrayChoiceLists(file, model);
  ReadTabPaperList(file, model);
  ReadCollateList(file, model);
  ReadLists(file, model, {"OHP_Interleave", "PaperArrangement"});
  ReadLevelList(file, model, "Smoothing_op");
  ReadLevelList(file, model, "Thinning_op");
  ReadColourRanges(file, model);
  ReadBindingEdgeList(file, model, host.bBindingEdgeValuesZero);
  return model;
}

void FreeDeviceModel(DeviceModel* model) {
  if (model == nullptr) return;
  // A new list pointer in DeviceModel must be added to kListFields, or it is neither freed here
  // nor copied by BuildDeviceModelOnce. The machine table is handled apart because its rows own
  // further blocks.
  for (size_t field : vx::model::kListFields) vx::model::ModelFree(vx::model::GetListField(model, field));
  FreeMachineTable(model);
  vx::model::ModelFree(model);
}

// Returns a reference so that callers can set the pointer. Storing a new model doesn't free the
// old one.
DeviceModel*& ModuleDeviceModel() { return g_module_model; }

void FreeDeviceModel() {
  FreeDeviceModel(g_module_model);
  // Cleared so that a second call finds null and does nothing.
  g_module_model = nullptr;
}
