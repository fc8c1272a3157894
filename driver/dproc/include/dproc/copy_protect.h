// Copy protection: the choice lists of its dialogs, the stamp texts the
// device has registered, the list routines the dialogs share, and the
// dialogs themselves: the simple dialog (template 198) of type-3 models and
// the tabbed dialog (2124) with its print-item page (2126), pattern page
// (2145, or 192 on type-2 models) and the two colour adjustments (2090,
// 2103).
#pragma once

#include <cstddef>

#include <plat/winuser.h>
#include <vx/device_access_session.h>
#include <vx/dlg_disp_string.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>
#include <vx/page_context.h>

namespace vx::dproc {

// Templates and dialog ids.
inline constexpr WORD kCopyProtectSimpleTemplate = 198;
inline constexpr WORD kCopyProtectFrameTemplate = 2124;
inline constexpr WORD kCopyProtectPrintItemTemplate = 2126;
inline constexpr WORD kCopyProtectPatternTemplate = 2145;
inline constexpr WORD kCopyProtectPatternType2Template = 192;
inline constexpr WORD kCopyProtectCpColorTemplate = 2090;
inline constexpr WORD kCopyProtectSsColorTemplate = 2103;

// The frame asks its current page to store its controls into the settings
// (the page answers 0), or to show the settings in its controls.
inline constexpr UINT kCopyProtectStore = WM_APP + 1000;  // 33768
inline constexpr UINT kCopyProtectShow = WM_APP + 1001;   // 33769

// Controls the dialogs share.
inline constexpr int kCopyProtectStampCombo = 2129;
inline constexpr int kCopyProtectPatternCombo = 2155;

inline constexpr int kStampTextRows = 17;         // 8 fixed, 8 registered and the end row
inline constexpr int kBackPatternRows = 9;        // 8 patterns and the end row
inline constexpr int kRegisteredTextChars = 31;   // a device text shown in a row, at most
inline constexpr size_t kRegisteredTextBlockSize = 388;  // the device's kind-6 block
inline constexpr int kRegisteredTextEntries = 8;

#pragma pack(push, 1)
// A row of the stamp-text and background-pattern lists (146 bytes): the
// choice row, whether it names a text registered on the device, and whether
// the device reported a text for it at the last reading. Rows after the
// first lie at odd addresses: their names are moved with memcpy.
struct CopyProtectEntry {
  OptionEntry entry;
  BYTE bRegistered;
  BYTE bDevice;
};
#pragma pack(pop)
static_assert(sizeof(CopyProtectEntry) == 146);

// ---- Lists ----------------------------------------------------------------
// The stamp texts (list "CPE_String"), the kept copy the names are restored
// from ("CPE_String#2"), and the background patterns ("CPE_CP_Pattern").
CopyProtectEntry* CopyProtectStampTexts();
CopyProtectEntry* CopyProtectStampTextsKept();
CopyProtectEntry* CopyProtectBackPatterns();
// The plain lists, each ending at an empty keyword.
OptionEntry* CopyProtectTextSizeRows();      // "CPE_TextSize"
OptionEntry* CopyProtectTextAngleRows();     // "CPE_TextAngle"
OptionEntry* CopyProtectEffectRows();        // "CPE_CP_Effect"
OptionEntry* CopyProtectPlacementRows();     // "CPE_CP_Placement"
OptionEntry* CopyProtectCpColorRows();       // "CPE_CP_Color", the pattern page's
OptionEntry* CopyProtectCpColorDlgRows();    // "CPE_CP_Color#2", the colour dialog's copy
OptionEntry* CopyProtectSsPlacementRows();   // "CPE_SS_Placement"
OptionEntry* CopyProtectSsColorRows();       // "CPE_SS_Color"
OptionEntry* CopyProtectSsColorDlgRows();    // "CPE_SS_Color#2"
// Every list back as built (names empty, flags clear); for tests.
void ResetCopyProtectLists();

// The string sets: "Dlg_CopyProtectEdit" for the tabbed dialog and its
// pages, "Dlg_CopyProtectEdit#2" (the second reading) for dialog 198.
DlgDispString* CopyProtectEditStrings();
DlgDispString* CopyProtectSimpleStrings();

// ---- Registered texts -----------------------------------------------------
// Names and device flags of all stamp-text rows back from the kept copy, then
// each entry of the kind-6 `block` (kRegisteredTextBlockSize bytes) that
// holds a text names the registered row of its number.
void LoadRegisteredStampTexts(const BYTE* block);
// Reads the block through `session` (its result recorded there) and loads
// it; a failed call loads a zero block, which only restores the names.
void ReadRegisteredStampTexts(DeviceAccessSession* session);
// Opens a session for `dialog` on the page's printer and reads; without a
// session the list stays as it is.
void QueryRegisteredStampTexts(HWND dialog, const PageContext* context);

// ---- List routines ----------------------------------------------------------
void FillInvalidCopyCombo(HWND dialog);
void FillCopyProtectPatternCombo(HWND dialog);
void CopyProtect_SelectStamp(HWND dialog, const PageContext* context);
void CopyProtect_SelectBackPattern(HWND dialog, const PageContext* context);
BOOL CopyProtect_GetStamp(HWND dialog, const PageContext* context);
BOOL CopyProtect_GetBackPattern(HWND dialog, const PageContext* context);

// ---- Dialogs ----------------------------------------------------------------
// The second page's template: 192 while a type-2 model's frame is open,
// else 2145.
WORD CopyProtectPatternPageTemplate();

// The simple dialog (198); lParam of WM_INITDIALOG is the page context.
INT_PTR CALLBACK CopyProtectSimpleDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// The tabbed frame (2124) and its print-item page (2126).
INT_PTR CALLBACK CopyProtectEditDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK CopyProtectPrintItemDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// The pattern page (2145 or 192) and the colour adjustments (2090, 2103).
INT_PTR CALLBACK CopyProtectPatternDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK CopyProtectCpColorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK CopyProtectSsColorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace vx::dproc
