// A stand-in printer interface module: its _UdcResetSelfDMode resets a
// record to the sample printer's settings and notes each call (printer
// handle and name) in the file VX_RESET_LOG names. Built once with the
// export and once without it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <vx/export.h>

#include "settings_fixture.h"

#ifdef VX_WITH_RESET_EXPORT
VX_EXPORT BOOL _UdcResetSelfDMode(DriverDevModeCopy* record, HANDLE printer, LPCWSTR name) {
  entry_test::BuildSettings(*record);
  record->devmode.oem.nCopies = 3;  // tells the reset's settings from the stored ones
  if (const char* log = std::getenv("VX_RESET_LOG")) {
    if (FILE* f = std::fopen(log, "a")) {
      std::string text;
      for (const char16_t* c = name; c != nullptr && *c != 0; ++c) text += char(*c);
      std::fprintf(f, "%p %s\n", static_cast<void*>(printer), text.c_str());
      std::fclose(f);
    }
  }
  return TRUE;
}
#endif

VX_EXPORT int StandInConfigModule() { return 1; }
