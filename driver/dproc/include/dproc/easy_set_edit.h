// The Edit Easy Set dialog (template 168) that the selector's Edit button
// opens: the sheet's presets as working copies, reordered, renamed,
// re-commented, re-iconed, shared or unshared, deleted, imported from and
// exported to preset files, with their restore items set in the Easy Set
// Option dialog (template 170); only OK gives the copies back to the sheet
// and its stores. The preset files go through the system's file dialog with
// the child panel of template 169.
#pragma once

#include <plat/commdlg.h>
#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>
#include <vx/oemdev.h>
#include <vx/page_context.h>

#include <dproc/easy_set.h>
#include <dproc/settings_sections.h>

namespace vx::dproc {

inline constexpr WORD kEasySetFilePanelTemplate = 169;
inline constexpr WORD kEasySetOptionTemplate = 170;

// Controls of the Edit dialog.
inline constexpr int kEditEasyFrame = 1199, kEditEasySummary = 1235, kEditEasyListLabel = 1917,
                     kEditEasyCount = 1918, kEditEasyList = 1907, kEditEasyUp = 1908, kEditEasyDown = 1909,
                     kEditEasyDelete = 1910, kEditEasyImport = 1911, kEditEasyExport = 1912,
                     kEditEasyImportStop = 1929, kEditEasyNameLabel = 1900, kEditEasyName = 1901,
                     kEditEasyIcon = 1902, kEditEasyIconList = 1903, kEditEasySharingStop = 1927,
                     kEditEasySharing = 1904, kEditEasyCommentLabel = 1905, kEditEasyComment = 1906,
                     kEditEasyOption = 1913, kEditEasyPanelToggle = 1914;
// The private message of a row selection: an item drawn selected that is
// not the current row.
inline constexpr UINT kEditEasySelectRow = WM_USER + 0x300;

// One row of list 1907, its item data. The node comes first: the preset
// drawing (mode 0), the built-in stop icons and the hints read the node
// through the item.
struct EasySetEditItem {
  EasySetNode* pNode;        // the working copy
  LONG bWasCurrent;          // the sheet's current preset when the dialog opened
  SettingsBundle* pBundle;   // the setting list's source, read over `Settings`
  OEMDEV Settings;           // the copy of the live record taken with the row
};

// The node of row `index` of list 1907 of `dialog`, or null.
const EasySetNode* EasySetEdit_RowNode(HWND dialog, LONG index);

// The page context is the creation parameter; IDOK when the sheet's presets
// were replaced.
INT_PTR CALLBACK EditEasySetDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
DlgDispString* EditEasySetStrings();

// ---- Easy Set Option dialog ----------------------------------------------------
inline constexpr int kEasyOptGroup = 1919, kEasyOptFirstBox = 1920, kEasyOptShareBox = 1926,
                     kEasyOptColorProfile = 1928, kEasyOptSelectAll = 1034, kEasyOptDefault = 1032;
inline constexpr int kEasyOptShownFlags = 7;  // flags 0 to 6 have boxes; flag 7 none

struct EasySetOptionParam {
  const PageContext* pPage;
  BYTE* pRestore;  // the eight restore flags of the row's header
};
// IDOK after the flags were written.
INT_PTR CALLBACK EasySetOptionDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
DlgDispString* EasySetOptionStrings();

// ---- Preset files ------------------------------------------------------------------
inline constexpr LONG kEasySetFileImport = 1, kEasySetFileExport = 0;

struct EasySetFileRequest {
  LONG nMode;  // kEasySetFileImport or kEasySetFileExport
  HWND hOwner;  // the Edit dialog: the file dialog's owner, and the list the import check searches
  WCHAR szPath[MAX_PATH];
  WCHAR szName[kEasySetNameUnits];
  WCHAR szComment[kEasySetCommentUnits];
  HANDLE hPrinter;
};

// The open (import) or save (export) dialog with the panel of template 169;
// non-zero when a file was confirmed, its path then in the request.
BOOL EasySetFileDialog(EasySetFileRequest* request);
// The panel's procedure (the file dialog's hook).
UINT_PTR CALLBACK EasySetFilePanelProc(HWND panel, UINT message, WPARAM wparam, LPARAM lparam);
DlgDispString* ImportEasySetStrings();
DlgDispString* ExportEasySetStrings();

}  // namespace vx::dproc
