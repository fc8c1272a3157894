// The sheet area of the platform: the common property sheet. It creates each
// page from its PROPSHEETPAGEW as a child dialog when the page is first shown,
// sends the PSN_ notifications in the real platform's order (PSN_SETACTIVE on
// showing a page; PSN_KILLACTIVE before leaving it or before applying, a TRUE
// DWLP_MSGRESULT keeping it; PSN_APPLY to every created page; PSN_RESET on
// cancel; PSN_HELP) and answers the PSM_ messages pages send. The tab control
// is a real one. A modal sheet runs the script a test registered
// (plat/sheet_driver.h).
#pragma once

#include <plat/commctrl.h>

struct PROPSHEETPAGEW;
using LPFNPSPCALLBACKW = UINT (*)(HWND window, UINT message, PROPSHEETPAGEW* page);
using PFNPROPSHEETCALLBACK = int (*)(HWND sheet, UINT message, LPARAM param);

// CreatePropertySheetPageW copies dwSize bytes from here, so a page may append private data after
// the struct and count it in dwSize. In an array passed with PSH_PROPSHEETPAGE, dwSize is also the
// distance to the next record.
struct PROPSHEETPAGEW {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  // PSP_DLGINDIRECT selects pResource, a template in memory; without it pszTemplate is looked up
  // in hInstance.
  union {
    LPCWSTR pszTemplate;
    LPCDLGTEMPLATEW pResource;
  };
  union {
    HICON hIcon;
    LPCWSTR pszIcon;
  };
  // Read only with PSP_USETITLE, as a string or as a string resource identifier in hInstance.
  // Otherwise the tab shows the caption of the dialog template.
  LPCWSTR pszTitle;
  DLGPROC pfnDlgProc;
  LPARAM lParam;
  // Called only with PSP_USECALLBACK. A zero return for PSPCB_CREATE stops the page's dialog from
  // being created.
  LPFNPSPCALLBACKW pfnCallback;
  // With PSP_USEREFPARENT, creating the page adds one to this counter and destroying it takes one
  // off, so the counter must outlive the page.
  UINT* pcRefParent;
  LPCWSTR pszHeaderTitle;
  LPCWSTR pszHeaderSubTitle;
  HANDLE hActCtx;
};
using LPPROPSHEETPAGEW = PROPSHEETPAGEW*;
using LPCPROPSHEETPAGEW = const PROPSHEETPAGEW*;
// The oldest layout callers may pass: it ends before the two header texts and hActCtx. A smaller
// dwSize is rejected, and a record of this size is padded with zeros to the full struct.
#define PROPSHEETPAGEW_V1_SIZE offsetof(PROPSHEETPAGEW, pszHeaderTitle)
// The sizes hold for 8-byte pointers: two DWORDs and eight pointer-sized fields make 72, and three
// more pointers make 96.
static_assert(PROPSHEETPAGEW_V1_SIZE == 72 && sizeof(PROPSHEETPAGEW) == 96);

struct PROPSHEETHEADERW {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  union {
    HICON hIcon;
    LPCWSTR pszIcon;
  };
  LPCWSTR pszCaption;
  UINT nPages;
  union {
    UINT nStartPage;
    LPCWSTR pStartPage;
  };
  // PSH_PROPSHEETPAGE selects ppsp, page records laid end to end; without it phpage is an array of
  // nPages handles that already exist.
  union {
    LPCPROPSHEETPAGEW ppsp;
    HPROPSHEETPAGE* phpage;
  };
  PFNPROPSHEETCALLBACK pfnCallback;
  union {
    HBITMAP hbmWatermark;
    LPCWSTR pszbmWatermark;
  };
  HPALETTE hplWatermark;
  union {
    HBITMAP hbmHeader;
    LPCWSTR pszbmHeader;
  };
};
using LPCPROPSHEETHEADERW = const PROPSHEETHEADERW*;
// CreateSheet refuses a header with a smaller dwSize, so it may read the fields before this offset
// but must not rely on the watermark and header bitmaps.
#define PROPSHEETHEADERW_V1_SIZE offsetof(PROPSHEETHEADERW, hbmWatermark)
static_assert(PROPSHEETHEADERW_V1_SIZE == 72 && sizeof(PROPSHEETHEADERW) == 96);

// hdr has to stay first, because the page receives the address of this struct as the lParam of
// WM_NOTIFY and may read it as a plain NMHDR. For PSN_APPLY, lParam is TRUE when OK is closing the
// sheet and FALSE for Apply.
struct PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam;
};
using LPPSHNOTIFY = PSHNOTIFY*;

#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USEHICON 0x00000002
#define PSP_USEICONID 0x00000004
#define PSP_USETITLE 0x00000008
#define PSP_RTLREADING 0x00000010
#define PSP_HASHELP 0x00000020
#define PSP_USEREFPARENT 0x00000040
#define PSP_USECALLBACK 0x00000080
#define PSP_PREMATURE 0x00000400
#define PSPCB_ADDREF 0
#define PSPCB_RELEASE 1
#define PSPCB_CREATE 2

#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_USEICONID 0x00000004
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARD 0x00000020
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400
#define PSH_RTLREADING 0x00000800
#define PSH_NOCONTEXTHELP 0x02000000
#define PSCB_INITIALIZED 1
#define PSCB_PRECREATE 2

// Unsigned arithmetic wraps, so the codes count down from 4294967096; PSN_APPLY, for example, is
// 4294967094.
#define PSN_FIRST (0U - 200)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_WIZBACK (PSN_FIRST - 6)
#define PSN_WIZNEXT (PSN_FIRST - 7)
#define PSN_WIZFINISH (PSN_FIRST - 8)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)
#define PSN_GETOBJECT (PSN_FIRST - 10)
#define PSN_TRANSLATEACCELERATOR (PSN_FIRST - 12)
#define PSN_QUERYINITIALFOCUS (PSN_FIRST - 13)
#define PSNRET_NOERROR 0
// The sheet stops applying and switches to the page that gave this answer.
#define PSNRET_INVALID 1
// The sheet stops applying as well, but the current page stays in front.
#define PSNRET_INVALID_NOCHANGEPAGE 2

// The frame's procedure recognises sheet messages by the range from PSM_SETCURSEL to
// PSM_RECALCPAGESIZES, WM_USER + 101 to + 136. A message numbered outside it would not reach
// OnSheetMessage.
#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_REMOVEPAGE (WM_USER + 102)
#define PSM_ADDPAGE (WM_USER + 103)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_RESTARTWINDOWS (WM_USER + 105)
#define PSM_REBOOTSYSTEM (WM_USER + 106)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_APPLY (WM_USER + 110)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETCURSELID (WM_USER + 114)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_ISDIALOGMESSAGE (WM_USER + 117)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_INSERTPAGE (WM_USER + 119)
#define PSM_SETTITLEW (WM_USER + 120)
#define PSM_SETFINISHTEXTW (WM_USER + 121)
#define PSM_INDEXTOHWND (WM_USER + 129)
#define PSM_HWNDTOINDEX (WM_USER + 130)
#define PSM_PAGETOINDEX (WM_USER + 131)
#define PSM_INDEXTOPAGE (WM_USER + 132)
#define PSM_IDTOINDEX (WM_USER + 133)
#define PSM_INDEXTOID (WM_USER + 134)
#define PSM_GETRESULT (WM_USER + 135)
#define PSM_RECALCPAGESIZES (WM_USER + 136)
// These values index a table in the PSM_PRESSBUTTON handler, so the numbers and the table must
// change together.
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6
#define ID_PSRESTARTWINDOWS 0x2
// The value is 3 and contains the restart bit. Requests are combined with OR, so a reboot wins
// over a restart whichever is asked for first.
#define ID_PSREBOOTSYSTEM (ID_PSRESTARTWINDOWS | 0x1)
// The sheet's own controls.
#define IDC_PSHEET_TAB 0x3020
#define IDC_PSHEET_APPLY 0x3021

#define PropSheet_Changed(sheet, page) SendMessageW(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0)
#define PropSheet_UnChanged(sheet, page) SendMessageW(sheet, PSM_UNCHANGED, reinterpret_cast<WPARAM>(page), 0)
#define PropSheet_GetTabControl(sheet) reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0))
#define PropSheet_GetCurrentPageHwnd(sheet) reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0))
// A non-null page handle takes precedence over the index.
#define PropSheet_SetCurSel(sheet, page, index) \
  SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(page))
#define PropSheet_QuerySiblings(sheet, wp, lp) SendMessageW(sheet, PSM_QUERYSIBLINGS, wp, lp)
// Posted, not sent: the call returns before the sheet has handled the message.
// PropSheet_PressButton works the same way.
#define PropSheet_CancelToClose(sheet) PostMessageW(sheet, PSM_CANCELTOCLOSE, 0, 0)
#define PropSheet_RebootSystem(sheet) SendMessageW(sheet, PSM_REBOOTSYSTEM, 0, 0)
#define PropSheet_RestartWindows(sheet) SendMessageW(sheet, PSM_RESTARTWINDOWS, 0, 0)
#define PropSheet_Apply(sheet) SendMessageW(sheet, PSM_APPLY, 0, 0)
#define PropSheet_PressButton(sheet, button) PostMessageW(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0)

extern "C" {
// The caller owns the handle until a sheet takes it over; that sheet then destroys the page
// together with its window.
HPROPSHEETPAGE CreatePropertySheetPageW(LPCPROPSHEETPAGEW page);
BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page);
// Modal: the sheet's result (positive after OK, 0 after cancel, -1 on
// failure, ID_PSREBOOTSYSTEM/ID_PSRESTARTWINDOWS when a page asked for it).
// With PSH_MODELESS: the sheet window.
INT_PTR PropertySheetW(LPCPROPSHEETHEADERW header);
}
