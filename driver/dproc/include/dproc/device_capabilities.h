// What the driver can do, for DeviceCapabilities: VORMEX_D answers the
// queries that depend on installed options first (trays, duplex unit,
// stapler); the rest come from the device model, the paper positions and the
// DEVMODE. The print rates may depend on the machine chosen in the device
// option "OpMachine".
#pragma once

#include <plat/types.h>
#include <vx/devdmode.h>
#include <vx/device_model.h>
#include <vx/oemdev.h>

#include <vx/device_lists.h>

namespace vx::dproc {

// VORMEX_D's answer: TRUE when it answered and wrote `result`.
using DDProcDeviceCapabilitiesFn = BOOL (*)(DeviceModel* model, DeviceOptionRow* options, OEMDEV* settings,
                                            DevOption* devoption, WORD capability, PVOID output, LONG* result);

// The answer to query `capability`; -1 when it is not answered or a record is missing.
LONG DeviceCapabilities(DEVMODEW* devmode, OEMDEV* settings, DevDMode* printer_settings, WORD capability,
                        PVOID output);

// Rate and unit (PRINTRATEUNIT_*) of the model, or of the machine chosen in
// "OpMachine"; always 1.
LONG GetPrintRateAndUnit(const DevDMode* printer_settings, LONG* rate, LONG* unit);
// Pages per minute of the model, or of the machine chosen; always 1.
LONG GetPrintRatePPM(const DevDMode* printer_settings, LONG* rate);

}  // namespace vx::dproc
