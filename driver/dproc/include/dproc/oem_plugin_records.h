// The few records of the platform's OEM user-interface plug-in interface that
// the option-item host touches: option items with their parameters, the two
// plug-in parameter blocks, the common property sheet's callback record and
// the host's IPrintOemDriverUI. Only the members these pages read or write
// are named; the headless platform has no plug-in host of its own.
#pragma once

#include <plat/types.h>

#define DM_ADVANCED 0x10
#define DM_NOPERMISSION 0x20
#define DM_USER_DEFAULT 0x40
#define DPS_NOPERMISSION 0x1

#define OPTIF_HIDE 0x00000002
#define OPTIF_CHANGED 0x00000008
#define OPTIF_ECB_CHECKED 0x00000040

#define DMPUB_COPIES_COLLATE 3
#define DMPUB_FORMNAME 9

#define CPSUICB_REASON_APPLYNOW 6
#define OEMCUIP_DOCPROP 1

struct OPTPARAM {
  WORD cbSize;
  BYTE Flags;
  BYTE Style;
  LPWSTR pData;  // the parameter's name: a text, or a resource id
  ULONG_PTR IconID;
  LPARAM lParam;
  ULONG_PTR dwReserved[2];
};

struct OPTTYPE {
  WORD cbSize;
  BYTE Type;
  BYTE Flags;
  WORD Count;
  WORD BegCtrlID;
  OPTPARAM* pOptParam;
  WORD Style;
  WORD wReserved[3];
  ULONG_PTR dwReserved[3];
};

struct OPTITEM {
  WORD cbSize;
  BYTE Level;
  BYTE DlgPageIdx;
  DWORD Flags;
  ULONG_PTR UserData;
  LPWSTR pName;  // a text, or a resource id
  LONG Sel;
  void* pExtChkBox;
  OPTTYPE* pOptType;
  DWORD HelpIndex;
  BYTE DMPubID;
  BYTE UserItemID;
  WORD wReserved;
  void* pOIExt;
  ULONG_PTR dwReserved[3];
};

struct OEMCUIPPARAM;
struct CPSUICBPARAM {
  WORD cbSize;
  WORD Reason;
  HWND hDlg;
  OPTITEM* pOptItem;
  WORD cOptItem;
  WORD Flags;
  OPTITEM* pCurItem;
  LONG OldSel;
  ULONG_PTR UserData;
  ULONG_PTR Result;
};
using OEMCUIPCALLBACK = LONG (*)(CPSUICBPARAM* param, OEMCUIPPARAM* oem);

struct OEMCUIPPARAM {
  DWORD cbSize;
  void* poemuiobj;
  HANDLE hPrinter;
  LPWSTR pPrinterName;
  HANDLE hModule;
  HANDLE hOEMHeap;
  DEVMODEW* pPublicDM;
  PVOID pOEMDM;
  DWORD dwFlags;
  OPTITEM* pDrvOptItems;
  DWORD cDrvOptItems;
  OPTITEM* pOEMOptItems;
  DWORD cOEMOptItems;
  PVOID pOEMUserData;
  OEMCUIPCALLBACK OEMCUIPCallback;
};

struct OEMUIPSPARAM {
  DWORD cbSize;
  void* poemuiobj;
  HANDLE hPrinter;
  LPWSTR pPrinterName;
  HANDLE hModule;
  HANDLE hOEMHeap;
  DEVMODEW* pPublicDM;
  PVOID pOEMDM;
  PVOID pOEMUserData;
  DWORD dwFlags;
  PVOID pOemEntry;
};

// The host's helper interface; only the call that redraws an item.
struct IPrintOemDriverUI {
  virtual HRESULT DrvUpdateUISetting(PVOID oem_object, PVOID option_item, DWORD previous_selection,
                                     DWORD mode) = 0;

 protected:
  ~IPrintOemDriverUI() = default;
};
