// The settings record of the sample printer, built field by field: a valid
// driver DEVMODE for the sample model (A4, portrait, 600 dpi, margins of
// 4.3 mm) and its printer settings area. The stand-in printer interface
// module resets records to the same values.
#pragma once

#include <cstring>

#include <vx/devmode_check.h>

namespace entry_test {

inline void BuildSettings(DriverDevModeCopy& r, SHORT paper = 9, LONG width = 2100, LONG length = 2970) {
  std::memset(&r, 0, sizeof r);
  DEVMODEW& dm = r.devmode.dm;
  const char16_t name[] = u"Sample Printer";
  std::memcpy(dm.dmDeviceName, name, sizeof name);
  dm.dmSpecVersion = DRIVER_DEVMODE_SPEC_VERSION;
  dm.dmDriverVersion = DRIVER_DEVMODE_DRIVER_VERSION;
  dm.dmSize = DRIVER_DEVMODE_PUBLIC_SIZE;
  dm.dmDriverExtra = DRIVER_DEVMODE_EXTRA;
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DUPLEX;
  dm.dmOrientation = 1;
  dm.dmPaperSize = paper;
  dm.dmCopies = 1;
  dm.dmDuplex = 1;
  OEMDEV& o = r.devmode.oem;
  o.dwSize = OEMDEV_SIZE;
  std::memcpy(o.chSignature, OEMDEV_SIGNATURE, sizeof o.chSignature);
  o.dwVersion = OEMDEV_VERSION;
  o.dwSize2 = OEMDEV_SIZE;
  std::strcpy(o.szModelCode, "VS9Q58");
  std::strcpy(o.szPDLName, "PCLXL");
  o.nOrientation = 1;
  o.nPaperSize = paper;
  o.sizPaper = {SHORT(width), SHORT(length)};
  o.rcMargin = {43, 43, 43, 43};
  o.nOutPaperSize = 356;
  o.nDefaultSource = 7;
  o.nMediaType = 1;
  o.nCopies = 1;
  o.nDuplex = 1;
  o.nBinding = 14;
  o.nResoH = o.nResoV = 600;
  o.nResoHV = 1;
  r.DevDMode.HTFlags = 2;
  r.DevDMode.HTPatternSize = 7;
  r.DevDMode.DevOption.OptionCount = 13;
  SealDriverDevMode(&r.devmode);
}

}  // namespace entry_test
