// The module-wide state and the entry point's attach and detach.
#include <vx/access_messages.h>
#include <vx/credential_key_file.h>

#include <duicore/module.h>

#include <plat/commctrl.h>

namespace vx::duicore {
namespace {

constexpr DWORD kThemeEverything = 7;  // non-client area, controls, web content
using SetThemeAppPropertiesFn = void (*)(DWORD flags);

// The activation context must be current while the library loads. A missing library or export just
// leaves the host's theming unchanged.
void ThemeTheHost() {
  const ModuleActivation active;
  HMODULE theme = LoadLibraryW(u"UxTheme.dll");
  if (theme == nullptr) return;
  auto set = BoundExport<SetThemeAppPropertiesFn>(theme, "SetThemeAppProperties");
  if (set != nullptr) set(kThemeEverything);
  FreeLibrary(theme);
}

}  // namespace

ModuleState& Module() {
  static ModuleState state;
  return state;
}

// Order matters: hModule comes first because the activation context and the sibling path are built
// from it, and the context must exist before ThemeTheHost activates it.
void ProcessAttach(HINSTANCE instance) {
  ModuleState& state = Module();
  state.hModule = instance;
  InitCredentialKeys(instance);
  CreateModuleActCtx();
  InitCommonControls();
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  ThemeTheHost();
  // A failed load does not stop the attach; it is only recorded here.
  state.modelLoaded = LoadModelData() != FALSE;
}

// Releases the context last, after the UI library that was loaded under it.
void ProcessDetach() {
  ModuleState& state = Module();
  FreeModelData();
  if (state.hUiProc != nullptr) FreeLibrary(state.hUiProc);
  state.hUiProc = nullptr;
  state.modelLoaded = false;
  ReleaseModuleActCtx();
}

}  // namespace vx::duicore
