// The module state.
#include <dproc/module_state.h>
#include <vx/page_services.h>

namespace vx::dproc {

ModuleState& Module() {
  static ModuleState state;
  return state;
}

}  // namespace vx::dproc

namespace vx {

HINSTANCE ThisModuleInstance() { return dproc::Module().hInstance; }

}  // namespace vx
