// PrinterViewRequest: what the settings core hands VORMEX_D's DrawPrinterView
// for each paint of the printer picture (117 bytes, packed): whether the
// selected paper source and output tray are highlighted, the device option
// rows with the DevOption block that says what is installed, and the
// selection itself. It crosses the module boundary, so its bytes are fixed.
#pragma once

#include <cstddef>

#include <plat/types.h>
#include <vx/devoption.h>

#include <vx/device_lists.h>

#pragma pack(push, 1)
struct PrinterViewRequest {
  BYTE bShowSelection;                            // 0 on the device option pages: nothing is highlighted
  const vx::DeviceOptionRow* pOptionRows;  // ends at an empty name
  const DevOption* pDevOption;                    // the chosen index per option row
  CHAR szInTray[32];                              // key of the selected input tray, e.g. "InTray2"
  LONG bOutTray258;                               // output tray 258 selected
  LONG bOutTray271;                               // output tray 271 selected
  LONG bOutTrays[10];                             // 272, 274, 276, 273, 275, 277, 278, 279, 280, 281
  LONG nFlag97;                                   // set by the settings core, not read
  BYTE zero101[8];
  LONG nFlag109;                                  // set by the settings core, not read
  LONG nFlag113;                                  // set by the settings core, not read
};
#pragma pack(pop)

static_assert(sizeof(PrinterViewRequest) == 117);
static_assert(offsetof(PrinterViewRequest, bShowSelection) == 0);
static_assert(offsetof(PrinterViewRequest, pOptionRows) == 1);
static_assert(offsetof(PrinterViewRequest, pDevOption) == 9);
static_assert(offsetof(PrinterViewRequest, szInTray) == 17);
static_assert(offsetof(PrinterViewRequest, bOutTray258) == 49);
static_assert(offsetof(PrinterViewRequest, bOutTray271) == 53);
static_assert(offsetof(PrinterViewRequest, bOutTrays) == 57);
static_assert(offsetof(PrinterViewRequest, nFlag97) == 97);
static_assert(offsetof(PrinterViewRequest, zero101) == 101);
static_assert(offsetof(PrinterViewRequest, nFlag109) == 109);
static_assert(offsetof(PrinterViewRequest, nFlag113) == 113);
