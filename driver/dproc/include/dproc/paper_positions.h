// Paper positions: the one ordered list of papers that the device
// capabilities and the DEVMODE procedures see. The model's "PaperSize" rows
// (up to the first code 0), then the printer's custom papers (when the
// record's printer handle slot is set and "CustomPaperData" can be read),
// then the spooler forms the paper filter accepts (when the printer settings
// area is given, its "UseServerForm" is on and the handle slot is set), a
// form's code being 0x1000 plus its 1-based place in the whole enumeration.
// Custom papers and forms are read from the spooler at every call.
#pragma once

#include <string>
#include <vector>

#include <plat/types.h>
#include <vx/devdmode.h>
#include <vx/device_model.h>
#include <vx/oemdev.h>

namespace vx::dproc {

struct PaperPosition {
  LONG code;
  LONG width;   // 0.1 mm
  LONG length;  // 0.1 mm
  std::u16string name;
  bool within_limits = false;  // a spooler form within the user-paper limits
};

// Every position, read once.
std::vector<PaperPosition> ReadPaperPositions(const DeviceModel* model, const OEMDEV* settings,
                                              const DevDMode* printer_settings);

// The first position of `code` in a list read once, or -1.
LONG FindPaperPositionIn(const std::vector<PaperPosition>& positions, LONG code);

LONG CountPaperPositions(const OEMDEV* settings, const DevDMode* printer_settings);
// The code at `position`; the record's nPaperSize beyond the list.
LONG GetPaperPositionCode(const OEMDEV* settings, const DevDMode* printer_settings, LONG position);
// Width and length in 0.1 mm (code 256 from sizInUserDefPaperMM); FALSE and
// nothing written for a position outside the list.
BOOL GetPaperPositionSize(const OEMDEV* settings, const DevDMode* printer_settings, LONG position, LONG size[2]);
// The name, at most capacity - 1 characters; FALSE outside the list.
BOOL GetPaperPositionName(const OEMDEV* settings, const DevDMode* printer_settings, LONG position, LPWSTR name,
                          DWORD capacity);
// The first position of `code`, or -1.
LONG FindPaperPosition(const OEMDEV* settings, const DevDMode* printer_settings, LONG code);

}  // namespace vx::dproc
