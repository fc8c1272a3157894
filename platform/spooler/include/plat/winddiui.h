// What the spooler and the print dialogs hand a printer's configuration
// module: the modes of DrvConvertDevMode, the headers of the document and
// device property requests, and the printer events. Packed little-endian
// records, as they cross from the platform into the module.
#pragma once

#include <cstddef>

#include <plat/base.h>

// ---- DrvConvertDevMode ------------------------------------------------------
#define CDM_CONVERT 0x01
#define CDM_CONVERT351 0x02
#define CDM_DRIVER_DEFAULT 0x04

// ---- DrvPrinterEvent --------------------------------------------------------
#define PRINTER_EVENT_CONFIGURATION_CHANGE 0
#define PRINTER_EVENT_ADD_CONNECTION 1
#define PRINTER_EVENT_DELETE_CONNECTION 2
#define PRINTER_EVENT_INITIALIZE 3
#define PRINTER_EVENT_DELETE 4
#define PRINTER_EVENT_CACHE_REFRESH 5
#define PRINTER_EVENT_CACHE_DELETE 6
#define PRINTER_EVENT_ATTRIBUTES_CHANGED 7
#define PRINTER_EVENT_FLAG_NO_UI 0x00000001

#pragma pack(push, 1)
// The request of DocumentPropertiesW and of the document property sheet.
struct DOCUMENTPROPERTYHEADER {
  WORD cbSize;         // 48
  WORD Reserved;
  BYTE pad4[4];
  HANDLE hPrinter;
  LPWSTR pszPrinterName;
  DEVMODEW* pdmIn;
  DEVMODEW* pdmOut;
  DWORD cbOut;
  DWORD fMode;
};
// The request of the printer's device property sheet.
struct DEVICEPROPERTYHEADER {
  WORD cbSize;         // 24
  WORD Flags;
  BYTE pad4[4];
  HANDLE hPrinter;
  LPWSTR pszPrinterName;
};
#pragma pack(pop)
using PDOCUMENTPROPERTYHEADER = DOCUMENTPROPERTYHEADER*;
using PDEVICEPROPERTYHEADER = DEVICEPROPERTYHEADER*;
static_assert(sizeof(DOCUMENTPROPERTYHEADER) == 48 && offsetof(DOCUMENTPROPERTYHEADER, pdmOut) == 32);
static_assert(offsetof(DOCUMENTPROPERTYHEADER, cbOut) == 40 && offsetof(DOCUMENTPROPERTYHEADER, fMode) == 44);
static_assert(sizeof(DEVICEPROPERTYHEADER) == 24 && offsetof(DEVICEPROPERTYHEADER, pszPrinterName) == 16);


// The provider of a common property sheet; the sheet's own records are in
// the common property sheet interface.
struct PROPSHEETUI_INFO;
using PFNPROPSHEETUI = LONG (*)(PROPSHEETUI_INFO* info, LPARAM parameter);
