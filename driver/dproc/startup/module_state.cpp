// The module state.
#include <dproc/module_state.h>
#include <vx/page_services.h>

namespace vx::dproc {

ModuleState& Module() {
  static ModuleState state;
  return state;
}

HINSTANCE ThisModuleInstance() { return Module().hInstance; }

}  // namespace vx::dproc
