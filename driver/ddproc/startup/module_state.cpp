// The module state.
#include <ddproc/module_state.h>

namespace vx::ddproc {

ModuleState& Module() {
  static ModuleState state;
  return state;
}

}  // namespace vx::ddproc
