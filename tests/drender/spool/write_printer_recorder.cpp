// The recording WritePrinter of the spool writer's tests. Being defined in
// the test program, it takes the place of the platform's for the renderer
// code linked into it; the platform's is found with dlsym(RTLD_NEXT).
#include "write_printer_recorder.h"

#include <dlfcn.h>

#include <algorithm>

WritePrinterRecorder& TestOnlyWritePrinterRecorder() {
  static WritePrinterRecorder recorder;
  return recorder;
}

extern "C" BOOL WritePrinter(HANDLE printer, LPVOID data, DWORD size, LPDWORD written) {
  using Real = BOOL (*)(HANDLE, LPVOID, DWORD, LPDWORD);
  static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "WritePrinter"));
  WritePrinterRecorder& recorder = TestOnlyWritePrinterRecorder();
  recorder.calls.push_back(size);
  if (recorder.chunk) size = std::min(size, recorder.chunk);
  return real(printer, data, size, written);
}
