// LoadDeviceVpd: the one pass over VORMEX_D.VPD at module start, in its fixed
// order, and the release of what it built.
#include <vx/access_messages.h>
#include <vx/credential_keys.h>
#include <vx/device_model.h>
#include <vx/devmode_check.h>
#include <vx/vpd_reader.h>
#include <vx/vpd_version.h>

#include <vx/colour_lists.h>
#include <vx/default_paper.h>
#include <vx/default_settings.h>
#include <vx/device_lists.h>
#include <dproc/device_texts.h>
#include <dproc/device_vpd.h>
#include <dproc/edit_fields.h>
#include <dproc/feature_table.h>
#include <dproc/module_state.h>
#include <dproc/settings_transfer.h>
#include <dproc/tab_tips.h>


namespace vx::dproc {

// Fills the module's shared state from a single opening of the device description and later
// releases what was built. The load resets defaults, colour lists and settings first, so a file
// that cannot be opened or a model that cannot be built returns early with those reset values in
// place. After that the order matters, since the stored model feeds the defaults, the text targets
// and the media lists.
void LoadDeviceVpd(HINSTANCE instance) {
  ResetModuleDefaults();
  ResetColourLists(&ModuleColourLists());
  ResetDeviceSettings(&ModuleDeviceSettings());
  WCHAR path[MAX_PATH];
  VpdFile* file = VpdDataFilePath(instance, u"VORMEX_D.VPD", path, MAX_PATH) ? VpdOpen(path) : nullptr;
  TraceStep("OpenDeviceVpd");
  if (file == nullptr) return;
  ModuleDeviceModel() = BuildDeviceModelOnce(file, CurrentModelHost());
  TraceStep("BuildDeviceModel");
  if (ModuleDeviceModel() == nullptr) {
    // Nothing closes the handle automatically, so this early return has to do it.
    VpdClose(file);
    return;
  }
  // Set only once a model exists; FreeDeviceData clears it again.
  Module().deviceDescription = true;
  ReadDataFileVersions(file);
  TraceStep("ReadDataFileVersions");
  LoadEditFieldDefs(file);
  CHAR paper[kPaperKeywordCapacity];
  GetDefaultPaperKeyword(ModuleDeviceModel(), paper);
  BuildDefaultOEMDEV(file, ModuleDeviceModel(), TRUE, paper, instance, u"VORMEX_F.DLL", StaticColourLookupTables(),
                     &ModuleDefaults());
  TraceStep("BuildDefaultOEMDEV");
  ApplyDeviceDefaults(file, paper, &ModuleDefaults().devoption);
  TraceStep("ApplyDeviceDefaults");
  SelectBindingEdgeFeatureList(&ModuleDefaults().oemdev);
  TraceStep("SelectBindingEdgeFeatureList");
  MergeFinisherPositions(ModuleDeviceModel());
  TraceStep("MergeFinisherPositions");
  // ModuleTextTargets adds the model's own lists and the option targets only when the model
  // pointer is set, so it is called after the model is built.
  LoadTextSections(file, ModuleTextTargets());
  TraceStep("LoadTextSections");
  LoadMessageTables(file, Module().messageTables);
  TraceStep("LoadMessageTables");
  ReadDeviceSettings(file, &ModuleDeviceSettings());
  TraceStep("ReadVendorSettings");
  if (ModuleDeviceModel()->nDlgColorSettingType == 3) {
    for (LONG kind : {1, 2, 4}) LoadColorDestinationList(file, kind, &ModuleColourLists());
  }
  TraceStep("RebuildColourDestinationLists");
  PropSheet_LoadTabTipTexts(file);
  TraceStep("PropSheet_LoadTabTipTexts");
  SPRINST_LoadErrorTexts(file);
  TraceStep("SPRINST_LoadErrorTexts");
  ReadUIEncryption(file);
  TraceStep("ReadUIEncryption");
  // Releases lists left by an earlier load before the pointer is overwritten, which would
  // otherwise leak them.
  FreeMediaTypeLists(ModuleMediaTypeLists());
  ModuleMediaTypeLists() = BuildMediaTypeLists(file, ModuleDeviceModel());
  TraceStep("BuildMediaTypeLists");
  LoadMessageStrTable(file);
  TraceStep("LoadMessageStrTable");
  VpdClose(file);
  TraceStep("CloseDeviceVpd");
  CompleteDefaultSettings(ModuleDeviceModel(), CurrentUserLocale(), &ModuleDefaults());
  TraceStep("CompleteDefaultSettings");
}

void FreeDeviceData() {
  FreeDeviceModel();
  FreeDeviceOptionList(ModuleDeviceOptionList());
  ModuleDeviceOptionList() = nullptr;
  TraceStep("FreeDeviceOptionList");
  FreeEditFieldDefs();
  FreeMediaTypeLists(ModuleMediaTypeLists());
  // LoadDeviceVpd frees this pointer before rebuilding, so a stale value here would release the
  // same lists twice.
  ModuleMediaTypeLists() = nullptr;
  TraceStep("FreeMediaTypeLists");
  FreeMessageStrTable();
  TraceStep("FreeMessageStrTable");
  Module().deviceDescription = false;
  TraceStep("FreeDeviceData");
}

void SetConstraintFileVersion(LPCSTR key, LPCSTR value) {
  if (key == nullptr || value == nullptr || !VpdKeyEquals(key, "Ver_Cst")) return;
  // The conversion gets a length without the terminator and so writes none; the zero fill supplies
  // it, and the last unit is kept out of the conversion's reach.
  WCHAR text[kVersionTextCapacity] = {};
  DWORD length = 0;
  while (value[length] != 0 && length + 1 < kVersionTextCapacity) ++length;
  // An empty value skips the call, because MultiByteToWideChar fails on a zero length, and so
  // clears the stored version. A failed conversion leaves the stored version unchanged.
  if (length > 0 && MultiByteToWideChar(CP_ACP, 0, value, int(length), text, int(kVersionTextCapacity - 1)) == 0)
    return;
  auto& version = ModuleVersionTexts().szCst;
  for (DWORD i = 0; i < kVersionTextCapacity; ++i) version[i] = text[i];
}

}  // namespace vx::dproc
