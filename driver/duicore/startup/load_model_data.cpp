// LoadModelData: the one pass over VORMEX_D.VPD at attach, and its release.
#include <cstring>

#include <vx/access_messages.h>
#include <vx/credential_keys.h>
#include <vx/device_model.h>
#include <vx/vpd_version.h>

#include <vx/device_lists.h>

#include <duicore/module.h>

namespace vx::duicore {

// The default vendor word is stored before anything can fail, so it is there even without a file.
// A null file ends the work before the existing lists and model are touched.
BOOL LoadModelDataFrom(VpdFile* file) {
  ModuleState& state = Module();
  std::memcpy(state.szVendorWord, kDefaultVendorWord, sizeof kDefaultVendorWord);
  if (file == nullptr) return FALSE;
  vx::FreeDeviceOptionList(vx::ModuleDeviceOptionList());
  // Cleared at once because a failed model build returns early, which would leave a pointer to the
  // freed list.
  vx::ModuleDeviceOptionList() = nullptr;
  DeviceModel*& model = ModuleDeviceModel();
  FreeDeviceModel();
  model = BuildDeviceModel(file);
  if (model == nullptr) return FALSE;
  // Reset first so no default from an earlier load survives; the next two calls share this struct.
  state.deviceDefaults = DevOption{};
  vx::ModuleDeviceOptionList() = vx::BuildDeviceOptionList(file, model, &state.deviceDefaults);
  vx::ApplyDeviceDefaults(file, nullptr, &state.deviceDefaults);
  ReadUIEncryption(file);
  model->nExcelJobCtrlDefault = 0;
  ReadVendorName(file, state.szVendorWord, kVendorWordChars + 1);
  vx::FreeMediaTypeLists(vx::ModuleMediaTypeLists());
  vx::ModuleMediaTypeLists() = vx::BuildMediaTypeLists(file, model);
  LoadMessageStrTable(file);
  return TRUE;
}

BOOL LoadModelData() {
  WCHAR path[MAX_PATH] = {};
  // A path or open failure passes null on, so the vendor word still gets its default.
  VpdFile* file = SiblingPath(u"VORMEX_D.VPD", path, MAX_PATH) ? VpdOpen(path, VPD_OPEN_WHOLE_FILE) : nullptr;
  const BOOL loaded = LoadModelDataFrom(file);
  if (file != nullptr) VpdClose(file);
  return loaded;
}

// Both list pointers are cleared after release, so a later load cannot free the same list again.
void FreeModelData() {
  vx::FreeDeviceOptionList(vx::ModuleDeviceOptionList());
  vx::ModuleDeviceOptionList() = nullptr;
  FreeDeviceModel();
  vx::FreeMediaTypeLists(vx::ModuleMediaTypeLists());
  vx::ModuleMediaTypeLists() = nullptr;
  FreeMessageStrTable();
}

}  // namespace vx::duicore
