// The module state.
#include <ddproc/module_state.h>
#include <vx/page_services.h>

namespace vx::ddproc {

ModuleState& Module() {
  static ModuleState state;
  return state;
}

}  // namespace vx::ddproc

namespace vx {

HINSTANCE ThisModuleInstance() { return ddproc::Module().hInstance; }

}  // namespace vx
