// A driver DEVMODE built from scratch, field by field, the way the printer
// interface builds one for a new printer, with its checksum stored.
#pragma once

#include <cstring>

#include <vx/devmode_check.h>

namespace records_test {

inline constexpr char kModel[] = "VS9Q58";

inline void BuildDevMode(DriverDevMode& d) {
  // Clears reserved bytes and fields not set below as well, so two builds give the same bytes and
  // a test can rely on zero in whatever is not assigned here.
  std::memset(&d, 0, sizeof d);
  const char16_t name[] = u"Vormex Test Printer";
  std::memcpy(d.dm.dmDeviceName, name, sizeof name);
  d.dm.dmSpecVersion = DRIVER_DEVMODE_SPEC_VERSION;
  d.dm.dmDriverVersion = DRIVER_DEVMODE_DRIVER_VERSION;
  d.dm.dmSize = DRIVER_DEVMODE_PUBLIC_SIZE;
  d.dm.dmDriverExtra = DRIVER_DEVMODE_EXTRA;
  d.dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE;
  d.dm.dmOrientation = DMORIENT_PORTRAIT;
  d.dm.dmPaperSize = 9;
  d.dm.dmCopies = 1;

  OEMDEV& o = d.oem;
  o.dwSize = OEMDEV_SIZE;
  // Copies exactly the field's four bytes; a string copy would also write a terminator into
  // dwVersion, which follows directly.
  std::memcpy(o.chSignature, OEMDEV_SIGNATURE, sizeof o.chSignature);
  o.dwVersion = OEMDEV_VERSION;
  o.dwSize2 = OEMDEV_SIZE;
  std::strcpy(o.szModelCode, kModel);
  std::strcpy(o.szPDLName, OEMDEV_PDL_NAME);
  o.nOrientation = 1;
  o.nPaperSize = 9;
  o.sizPaper = {2100, 2970};
  o.nCopies = 1;
  o.nDuplex = 1;
  o.WmkInfo.wSize = 72;
  o.WmkInfo.crColor = 255;
  o.nFormListPos = -1;
  o.nColorMode = 1;
  o.nJpegCompressRatio = 95;
  o.nDeviceFontCount = 128;
  const char16_t host[] = u"APP.EXE";
  std::memcpy(o.szHostExeName, host, sizeof host);
  o.dwHostVersion = 12;

  // Has to stay after the last field write. A test that changes oem afterwards must call
  // OemDev_StoreChecksum again, or the stored checksum no longer matches the record.
  SealDriverDevMode(&d);
}

}  // namespace records_test
