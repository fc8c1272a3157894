// The scripted device of the test VORMEX_D (test_d_standin.cpp): what each of
// its query exports answers, and what it was asked. A test takes the
// scenario through the export "StandinDeviceScenario" and changes it in place.
#pragma once

#include <plat/types.h>

namespace duicoretest {

struct ScriptedAnswer {
  char key[32];       // option or tray keyword
  char answer[6][32]; // option: [0]; tray: size, orientation, type, weight, colour, hole
};

struct DeviceScenario {
  char address[64] = "192.0.2.77";  // empty: DDProc_GetPrinterIPAddress fails
  BOOL usb_status = TRUE;            // DDProc_GetPrinterStatus_USB gives a block
  BOOL support_model = TRUE;
  BOOL enable_bdc = TRUE;
  BOOL communicate = TRUE;
  INT model_ok = 1;
  BOOL option_ok = TRUE;
  BOOL tray_ok = TRUE;
  ScriptedAnswer answers[24] = {};
  int answer_count = 0;
  // What was asked.
  DWORD options_asked = 0;
  DWORD trays_asked = 0;
  char first_tray_asked[32] = {};
  char last_tray_asked[32] = {};
  int status_blocks = 0;  // given and not yet deleted
  bool usb_queries = false;
};

using StandinDeviceScenarioFn = DeviceScenario* (*)();

}  // namespace duicoretest
