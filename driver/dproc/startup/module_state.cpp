// The module state.
#include <dproc/module_state.h>

namespace vx::dproc {

ModuleState& Module() {
  static ModuleState state;
  return state;
}

}  // namespace vx::dproc
