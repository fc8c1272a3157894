// The steps the document pages' message frame ran, each with the message it
// ran for: a diagnostic for the tests of the frame and of the pages built on
// it, as the start-up trace is for attach. The trace keeps the latest
// kCapacity steps of the dialog thread.
#pragma once

#include <plat/types.h>

namespace vx::dproc {

struct PageStep {
  LPCSTR name;
  UINT message;   // the page message the step ran for
  DWORD detail;   // what the step reports besides (the flags of a preview draw)
};

struct PageStepTrace {
  static constexpr DWORD kCapacity = 512;
  PageStep steps[kCapacity] = {};
  DWORD count = 0;  // stops growing at kCapacity; later steps are dropped
};

const PageStepTrace& LastPageSteps();
void ResetPageSteps();
void TracePageStep(LPCSTR name, DWORD detail = 0);

// The message the frame runs now; steps called inside it are traced with it.
// Nested frames (a message sent from inside a step) restore the outer one.
class PageMessageScope {
 public:
  explicit PageMessageScope(UINT message);
  ~PageMessageScope();
  PageMessageScope(const PageMessageScope&) = delete;
  PageMessageScope& operator=(const PageMessageScope&) = delete;

 private:
  UINT outer_;
};

}  // namespace vx::dproc
