// The module's trace of its attach and detach steps.
#include <vx/startup_trace.h>

namespace vx {
namespace {
StartupTrace g_trace;
}

const StartupTrace& LastStartupTrace() { return g_trace; }

void TraceStep(LPCSTR name) {
  if (g_trace.count < StartupTrace::kCapacity) g_trace.steps[g_trace.count++] = name;
}

void ResetStartupTrace() { g_trace = StartupTrace{}; }

}  // namespace vx
