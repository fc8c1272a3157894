// What a user-interface plug-in of the platform's printer drivers is handed:
// the option items of the driver's common property sheet pages (OPTITEM, with
// its OPTTYPE list of OPTPARAM choices), the parameters of the document and
// device property calls (OEMCUIPPARAM, OEMUIPSPARAM, with their flags words),
// the sheet's item callback and its reasons, and the driver's helper interface
// IPrintOemDriverUI, whose DrvUpdateUISetting redraws an item the plug-in
// changed. Records only, with the fields the plug-in side reads and writes:
// the platform creates no such host, tests build one.
#pragma once

#include <plat/base.h>
#include <plat/winuser.h>

// OPTITEM Flags.
#define OPTIF_HIDE 0x00000002
#define OPTIF_CHANGED 0x00000008
#define OPTIF_ECB_CHECKED 0x00000040

// OPTITEM DMPubID: the public DEVMODE field an item shows.
#define DMPUB_NONE 0
#define DMPUB_COPIES_COLLATE 3
#define DMPUB_FORMNAME 9

// Flags words of the property calls.
#define DPS_NOPERMISSION 0x00000001  // device properties: no right to change
#define DM_ADVANCED 0x00000010       // document properties: the advanced page
#define DM_NOPERMISSION 0x00000020
#define DM_USER_DEFAULT 0x00000040   // document properties: the user's defaults

// Reasons of the item callback.
#define CPSUICB_REASON_SEL_CHANGED 0
#define CPSUICB_REASON_APPLYNOW 6

// DrvUpdateUISetting modes.
#define OEMCUIP_DOCPROP 1
#define OEMCUIP_PRNPROP 2

struct OPTPARAM {
  WORD cbSize;
  LPWSTR pData;  // the choice's name, or a string resource id (IS_INTRESOURCE)
};

struct OPTTYPE {
  WORD cbSize;
  WORD Count;
  OPTPARAM* pOptParam;
};

struct OPTITEM {
  WORD cbSize;
  BYTE Level;       // depth in the sheet's item tree
  DWORD Flags;      // OPTIF_*
  LPWSTR pName;     // the item's name, or a string resource id
  LONG Sel;         // the selected choice
  OPTTYPE* pOptType;
  BYTE DMPubID;     // DMPUB_*
  ULONG_PTR UserData;
};

struct OEMCUIPPARAM;

// What the sheet tells an item callback.
struct CPSUICBPARAM {
  WORD cbSize;
  WORD Reason;  // CPSUICB_REASON_*
  HWND hDlg;
  OPTITEM* pOptItem;
  WORD cOptItem;
  OPTITEM* pCurItem;
  ULONG_PTR UserData;
};
using OEMCUIPCALLBACK = LONG(CALLBACK*)(CPSUICBPARAM* param, OEMCUIPPARAM* oem);

// Document properties: the driver's option items and the sheet's callback.
struct OEMCUIPPARAM {
  DWORD cbSize;
  HANDLE hPrinter;
  LPWSTR pPrinterName;
  HANDLE hModule;
  DEVMODEW* pPublicDM;
  PVOID pOEMDM;  // the plug-in's private record
  DWORD dwFlags;  // DM_*
  OPTITEM* pDrvOptItems;
  DWORD cDrvOptItems;
  PVOID pOEMUserData;
  OEMCUIPCALLBACK OEMCUIPCallback;
};

// Property sheet pages of a plug-in: the printer, the records and the flags.
struct OEMUIPSPARAM {
  DWORD cbSize;
  HANDLE hPrinter;
  LPWSTR pPrinterName;
  HANDLE hModule;
  DEVMODEW* pPublicDM;
  PVOID pOEMDM;
  PVOID pOEMUserData;
  DWORD dwFlags;  // DM_* for document pages, DPS_* for device pages
};

// The driver's helper interface (the part a plug-in calls).
struct IPrintOemDriverUI {
  virtual HRESULT DrvUpdateUISetting(PVOID common_ui_object, PVOID opt_item, DWORD previous_selection,
                                     DWORD mode) = 0;

 protected:
  ~IPrintOemDriverUI() = default;
};
