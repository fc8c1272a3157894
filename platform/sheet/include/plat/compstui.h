// The common property sheet interface of the printer dialogs ("compstui.dll"):
// CommonPropertySheetUIW asks a provider function for its pages and shows
// them in one modal property sheet (PropertySheetW of plat/prsht.h, so a
// test's sheet script drives it). The provider is called with the reasons
// INIT (it adds its pages through pfnComPropSheet), GET_INFO_HEADER (title,
// icon, flags), SET_RESULT (once for every CPSFUNC_SET_RESULT a page sends,
// with that result) and DESTROY (at the end). A provider whose INIT fails or
// adds no page gets no sheet: the pages it added are destroyed unshown,
// DESTROY is sent and the call answers a negative ERR_CPSUI_ code. Records
// are the platform's 64-bit layouts.
#pragma once

#include <cstddef>

#include <plat/prsht.h>
#include <plat/winddiui.h>

#define PROPSHEETUI_REASON_INIT 0
#define PROPSHEETUI_REASON_GET_INFO_HEADER 1
#define PROPSHEETUI_REASON_DESTROY 2
#define PROPSHEETUI_REASON_SET_RESULT 3

#define PROPSHEETUI_INFO_VERSION 0x0100

#define CPSFUNC_ADD_HPROPSHEETPAGE 0
#define CPSFUNC_SET_RESULT 9

#define CPSUI_CANCEL 0
#define CPSUI_OK 1
#define CPSUI_RESTARTWINDOWS 2
#define CPSUI_REBOOTSYSTEM 3

#define ERR_CPSUI_GETLASTERROR (-1)
#define ERR_CPSUI_NO_PROPSHEETPAGE (-20)

#define PSUIHDRF_OBSOLETE 0x0001
#define PSUIHDRF_NOAPPLYNOW 0x0002
#define PSUIHDRF_PROPTITLE 0x0004
#define PSUIHDRF_USEHICON 0x0008
#define PSUIHDRF_DEFTITLE 0x0010
#define PSUIHDRF_EXACT_PTITLE 0x0020

// What a provider's pages and the provider call back with: the sheet's
// handle, a CPSFUNC_ code and its two arguments.
using PFNCOMPROPSHEET = LONG_PTR (*)(HANDLE sheet, UINT function, LPARAM param1, LPARAM param2);

struct PROPSHEETUI_INFO {
  WORD cbSize;          // 48
  WORD Version;
  WORD Flags;
  WORD Reason;          // PROPSHEETUI_REASON_*
  HANDLE hComPropSheet;
  PFNCOMPROPSHEET pfnComPropSheet;
  LPARAM lParamInit;    // the caller's parameter of CommonPropertySheetUIW
  ULONG_PTR UserData;   // the provider's own
  ULONG_PTR Result;     // CPSUI_* the call hands back in *pResult
};
using PPROPSHEETUI_INFO = PROPSHEETUI_INFO*;

// GET_INFO_HEADER: what the provider fills in. A title or icon given as an
// identifier is looked up in hInst, else among the host's own.
struct PROPSHEETUI_INFO_HEADER {
  WORD cbSize;          // 40
  WORD Flags;           // PSUIHDRF_*
  LPWSTR pTitle;
  HWND hWndParent;
  HINSTANCE hInst;
  union {
    HICON hIcon;
    ULONG_PTR IconID;
  };
};
using PPROPSHEETUI_INFO_HEADER = PROPSHEETUI_INFO_HEADER*;

// SET_RESULT: the page handle that set it and the result.
struct SETRESULT_INFO {
  WORD cbSize;          // 24
  WORD wReserved;
  HANDLE hSetResult;
  LRESULT Result;
};
using PSETRESULT_INFO = SETRESULT_INFO*;

static_assert(sizeof(PROPSHEETUI_INFO) == 48 && offsetof(PROPSHEETUI_INFO, hComPropSheet) == 8);
static_assert(offsetof(PROPSHEETUI_INFO, lParamInit) == 24 && offsetof(PROPSHEETUI_INFO, Result) == 40);
static_assert(sizeof(PROPSHEETUI_INFO_HEADER) == 40 && offsetof(PROPSHEETUI_INFO_HEADER, IconID) == 32);
static_assert(sizeof(SETRESULT_INFO) == 24 && offsetof(SETRESULT_INFO, Result) == 16);

// The host's own texts and icon for the identifiers providers commonly pass.
#define IDS_CPSUI_PRINTER_PROPERTIES 64717
#define IDI_CPSUI_PRINTER 64062

extern "C" {
// Shows the provider's sheet, owned by `owner`. Answers CPSUI_OK or
// CPSUI_CANCEL by how the sheet ended (CPSUI_RESTARTWINDOWS/REBOOTSYSTEM when
// a page asked for it) and stores the provider's Result in *result; a
// negative ERR_CPSUI_ code, *result untouched, when there was no sheet.
LONG CommonPropertySheetUIW(HWND owner, PFNPROPSHEETUI provider, LPARAM param, LPDWORD result);
}
