// What VORMEX_D prepares at process attach and releases at detach: its own
// instance, the dialog-template module and the model data of the device
// description (ddproc/model_data.h). Built on the loading thread before any
// export runs; read-only afterwards.
#pragma once

#include <plat/types.h>

namespace vx::ddproc {

struct ModuleState {
  HINSTANCE hInstance = nullptr;       // source of the module's own bitmaps
  HMODULE hDialogResources = nullptr;  // VORMEX_S: dialog templates; null when absent
};

ModuleState& Module();

// The steps of attach and detach, in their order.
void ProcessAttach(HINSTANCE instance);
void ProcessDetach();

// Names of the steps run since the last ProcessAttach, in order (detach
// steps follow); a diagnostic for tests.
struct StartupTrace {
  static constexpr DWORD kCapacity = 32;
  LPCSTR steps[kCapacity] = {};
  DWORD count = 0;
};
const StartupTrace& LastStartupTrace();
void TraceStep(LPCSTR name);

}  // namespace vx::ddproc
