// LoadModelDatabase and ReleaseModelDatabase: the model and its device option
// list are read once, when the first holder asks, and freed when the last
// holder lets go.
#include <vx/bound_export.h>
#include <vx/credential_keys.h>
#include <vx/vpd_version.h>

#include "model/renderer_model.h"
#include "model/settings_core_module.h"

namespace {

constexpr DWORD kPaperKeySize = 32;
// The export's own type: it answers the keyword's length plus 1.
using GetDefaultInPaperKeyFn = DWORD (*)(LPSTR buffer, DWORD size);

// The default input paper keyword of the settings core, when its module and
// export are there. The module stays loaded for the renderer's later needs.
bool DefaultPaperKeyword(CHAR (&keyword)[kPaperKeySize]) {
  HMODULE settings = SettingsCoreModule();
  if (!settings) return false;
  auto get = vx::BoundExport<GetDefaultInPaperKeyFn>(settings, "Prc_GetDefaultInPaperKey");
  bool found = get && get(keyword, kPaperKeySize) != 0;
  keyword[kPaperKeySize - 1] = 0;
  return found;
}

BOOL BuildModel(RendererModelState& state) {
  WCHAR path[MAX_PATH] = {};
  if (!VpdDataFilePath(state.hModule, u"VORMEX_D.VPD", path, MAX_PATH)) return FALSE;
  VpdFile* file = VpdOpen(path, VPD_OPEN_WHOLE_FILE);
  if (!file) return FALSE;
  DeviceModel* model = BuildDeviceModel(file);
  if (!model) {
    VpdClose(file);
    return FALSE;
  }
  CHAR keyword[kPaperKeySize] = {};
  const bool have_keyword = DefaultPaperKeyword(keyword);
  SHORT paper = 0;
  if (FindPaperSizeOption(file, model, have_keyword ? keyword : nullptr, &paper)) state.nDefaultInPaper = paper;
  DevOption defaults{};  // the choices of a new printer; the PDEV's own are read from its settings
  ModuleDeviceModel() = model;
  state.pDeviceOptions = vx::BuildDeviceOptionList(file, model, &defaults);
  if (state.pDeviceOptions == nullptr) {
    FreeDeviceModel();
    VpdClose(file);
    return FALSE;
  }
  ReadVendorName(file);
  vx::ReadUIEncryption(file);
  VpdClose(file);
  return TRUE;
}

}  // namespace

RendererModelState& RendererModel() {
  static RendererModelState state;
  return state;
}

void SetRendererModule(HMODULE module) {
  if (RendererModel().hModule != module) ReleaseSettingsCoreModule();
  RendererModel().hModule = module;
}

BOOL LoadModelDatabase() {
  RendererModelState& state = RendererModel();
  if (ModuleDeviceModel() == nullptr && !BuildModel(state)) return FALSE;
  ++state.nReferences;
  return TRUE;
}

void ReleaseModelDatabase() {
  RendererModelState& state = RendererModel();
  if (state.nReferences <= 0) return;
  if (state.nReferences == 1) {
    FreeDeviceModel();
    vx::FreeDeviceOptionList(state.pDeviceOptions);
    state.pDeviceOptions = nullptr;
  }
  --state.nReferences;
}
