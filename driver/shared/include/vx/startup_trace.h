// The names of a module's attach and detach steps in the order they ran: a
// diagnostic for the tests of each module's start-up. Each module that
// compiles this in keeps its own trace.
#pragma once

#include <plat/types.h>

namespace vx {

struct StartupTrace {
  static constexpr DWORD kCapacity = 96;
  LPCSTR steps[kCapacity] = {};
  DWORD count = 0;
};

// The steps since the last ResetStartupTrace (the start of an attach).
const StartupTrace& LastStartupTrace();
void TraceStep(LPCSTR name);
void ResetStartupTrace();

}  // namespace vx
