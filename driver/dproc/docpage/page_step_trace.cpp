// The document pages' step trace; see dproc/page_step_trace.h.
#include <dproc/page_step_trace.h>

namespace vx::dproc {
namespace {

// Records the named steps that page code passes through, each with the message being handled at
// that moment. The buffer is fixed: once full, further steps are dropped until a reset.
PageStepTrace g_trace;
UINT g_message = 0;

}  // namespace

const PageStepTrace& LastPageSteps() { return g_trace; }

void ResetPageSteps() { g_trace.count = 0; }

// Stores only the pointer to the name, so the text must outlive the trace; string literals do.
void TracePageStep(LPCSTR name, DWORD detail) {
  if (g_trace.count < PageStepTrace::kCapacity) g_trace.steps[g_trace.count++] = PageStep{name, g_message, detail};
}

// Scopes nest: the previous message is kept here and put back by the destructor, so steps traced
// after a nested message carry the outer one again.
PageMessageScope::PageMessageScope(UINT message) : outer_(g_message) { g_message = message; }
PageMessageScope::~PageMessageScope() { g_message = outer_; }

}  // namespace vx::dproc
