// A recorder between the renderer and the platform spooler, for the spool
// writer's tests only: this program's WritePrinter notes the size of every
// call and, when asked, hands the spooler at most `chunk` bytes per call and
// reports that many written (a spooler that takes part of a write), then
// forwards to the platform's WritePrinter.
#pragma once

#include <vector>

#include <plat/winspool.h>

struct WritePrinterRecorder {
  std::vector<DWORD> calls;  // requested size of each call
  DWORD chunk = 0;           // 0: forward the whole request
};

WritePrinterRecorder& TestOnlyWritePrinterRecorder();
