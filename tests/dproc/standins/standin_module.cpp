// A stand-in sibling module for the start-up tests: its entry point appends
// "<name> attach" or "<name> detach" to the file named by VX_DPROC_SIBLING_LOG.
#include <cstdio>
#include <cstdlib>

#ifndef STANDIN_NAME
#define STANDIN_NAME "module"
#endif

extern "C" __attribute__((visibility("default"))) int DllMain(void* instance, unsigned reason, void* reserved) {
  const char* log = std::getenv("VX_DPROC_SIBLING_LOG");
#ifdef STANDIN_QUIET
  log = nullptr;  // the stand-in instance of VORMEX_U keeps no log
#endif
  if (log == nullptr || (reason != 0 && reason != 1)) return 1;
  if (std::FILE* file = std::fopen(log, "a")) {
    std::fprintf(file, "%s %s\n", STANDIN_NAME, reason == 1 ? "attach" : "detach");
    std::fclose(file);
  }
  return 1;
}
