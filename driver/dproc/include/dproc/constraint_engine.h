// The constraint engine: every page and dialog calls DoConstraints when it
// becomes active and after each change of a control. The engine binds the
// feature rows to the page's settings, refuses prohibited choices, proposes
// and applies automatic changes, enables and disables controls, marks the
// choices that are not allowed, and refreshes the stop icons and the hints.
// Its tables (stop icons, hints) are module state read by the hint and
// tooltip code; everything runs on the dialog thread.
#pragma once

#include <plat/win.h>

#include <dproc/feature_table.h>

namespace vx::dproc {

// What a call of DoConstraints gives the caller.
enum ConstraintResult : LONG {
  kConstraintNone = 0,        // no page context, or binding only
  kConstraintDeclined = 100,  // the user said No: restore the old value
  kConstraintRefused = 101,   // prohibited, warned: restore the old value
  kConstraintDone = 199,
};

LONG DoConstraints(LONG bind_only, HWND dialog, HWND tooltip, WORD changed_control, LONG feature_index);

// The automatic changes of the rules (those a page's refresh applies without
// asking) made on a record with no page, such as an application's DEVMODE
// merged into it; 1 when the record changed. The rules are evaluated as a
// page's refresh does, with the paper lists a page of the record's printer
// (its handle slot) builds; the call's rows are its own copy of the rows as
// built, so neither the module's rows nor their description are read or
// written, and the media rows bind to the record's own tray.
LONG ResolveRecordConstraints(OEMDEV* settings, DevOption* options);

// 1 when `control` ends enabled: a dialog that enables its own controls
// keeps the rules' state (a row disabled by the rules stays disabled).
LONG ApplyFeatureControlState(HWND dialog, WORD dialog_id, SHORT control, const FeatureRecord* rows, BOOL enable);

// What the Paper Setting dialog remembered when it opened (its tray and
// media type); the proposals of that dialog evaluate with the media type.
struct PaperSettingMemory {
  SHORT nDefaultSource = 0;
  SHORT nMediaType = 0;
};
PaperSettingMemory& RememberedPaperSetting();

// ---- Stop icons ------------------------------------------------------------------
inline constexpr int kStopIconEntries = 134;
inline constexpr DWORD kStopIconTextUnits = 4096;
inline constexpr int kStopIconMessages = 20;  // numbers an entry remembers

struct StopIconEntry {
  RECT rcIcon;       // in the dialog's client coordinates, stored when it opens
  LONG nCtrlId;      // 0 ends the table
  WORD wImage, wMask;
  LONG bShown;
  LONG nFlags;       // bit 0: the lead-in is in the text
  HWND hwndTip;
  WCHAR szText[kStopIconTextUnits];
  // The message numbers already in the text (engine bookkeeping).
  LONG nMessages[kStopIconMessages];
  LONG nMessageCount;
};

StopIconEntry* StopIconTable();  // kStopIconEntries rows and the end row
void StoreStopIconRect(HWND dialog, StopIconEntry* table);
// Moves the icon to its stored place and enables it when shown, else
// shrinks it to nothing and disables it.
void DrawStopInfoIcon(HWND dialog, LONG control, const DRAWITEMSTRUCT* item, StopIconEntry* table);
BOOL IsStopIconHidden(LONG control);

// ---- Hints -----------------------------------------------------------------------
inline constexpr int kHintEntries = 19;
inline constexpr LONG kHintMaxMessages = 100;
inline constexpr SIZE_T kHintListBytes = 400;
inline constexpr SIZE_T kHintLayoutBytes = 36;

struct HintEntry {
  LONG nDialogId;   // 0 ends the table
  LONG bFilled;
  HGLOBAL hMessages;  // up to 100 signed 32-bit numbers
  LONG nCount;
  HGLOBAL hLayout;  // computed flag, icon and text rectangles
};

HintEntry* HintTable();  // kHintEntries rows and the end row
void AllocateHintBlocks();
void FreeHintBlocks();

// ---- Texts -----------------------------------------------------------------------
// Appends `text` as a new line (CR LF before it unless the buffer is empty),
// cut to the room left in `capacity` characters.
void AppendTextLine(LPWSTR buffer, DWORD capacity, LPCWSTR text);
// Each backslash-n pair becomes a space and a line feed, in place.
void UnescapeNewlines(LPWSTR text);

}  // namespace vx::dproc
