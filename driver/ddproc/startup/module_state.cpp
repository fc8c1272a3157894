// The module state and the trace of the attach and detach steps.
#include <ddproc/module_state.h>

namespace vx::ddproc {
namespace {
StartupTrace g_trace;
}

ModuleState& Module() {
  static ModuleState state;
  return state;
}

const StartupTrace& LastStartupTrace() { return g_trace; }

void TraceStep(LPCSTR name) {
  if (g_trace.count < StartupTrace::kCapacity) g_trace.steps[g_trace.count++] = name;
}

void ResetStartupTrace() { g_trace = StartupTrace{}; }

}  // namespace vx::ddproc
