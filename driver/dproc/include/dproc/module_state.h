// What VORMEX_U prepares at process attach and releases at detach: its
// resource modules, the message tables and the device description. Built on
// the loading thread before any export runs, read-only afterwards.
#pragma once

#include <plat/types.h>
#include <vx/startup_trace.h>

#include <dproc/message_tables.h>

namespace vx::dproc {

struct ModuleState {
  HINSTANCE hInstance = nullptr;
  HMODULE hImageResources = nullptr;   // VORMEX_R: bitmaps, icons, cursors, strings
  HMODULE hDialogResources = nullptr;  // VORMEX_S: dialog templates
  HGLOBAL messageTables[kMessageTableCount] = {};
  bool deviceDescription = false;      // VORMEX_D.VPD was read
};

ModuleState& Module();

// The steps of attach and detach, in their order.
void ProcessAttach(HINSTANCE instance);
void ProcessDetach();

// Names of the start-up steps run since the last ProcessAttach, in order
// (detach steps follow); a diagnostic for tests and the benchmark.
using vx::LastStartupTrace;
using vx::ResetStartupTrace;
using vx::StartupTrace;
using vx::TraceStep;

}  // namespace vx::dproc
