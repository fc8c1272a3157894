// A stand-in for the bidirectional-communication library VORMEX_N, which is
// not part of the system: it records the texts BdcSetNotifyPrint is given.
#include <string>

#include <plat/types.h>
#include <vx/export.h>

namespace {
std::string notices;
}

VX_EXPORT int BdcSetNotifyPrint(LPCSTR job_id, LPCSTR printer_name) {
  notices += std::string(job_id ? job_id : "(null)") + "|" + (printer_name ? printer_name : "(null)") + "\n";
  return 1;
}

// For the tests: every notice so far, one "identifier|printer" a line.
VX_EXPORT const char* NotifiedPrints() { return notices.c_str(); }
VX_EXPORT BOOL DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
