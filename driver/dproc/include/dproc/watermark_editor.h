// The watermark editor's own records: the sheet's list of TrueType faces
// that the stamp page fills and the font dialogs read, and the preview's
// drawing record with its face resolution and its trigonometry.
#pragma once

#include <cstdint>

#include <plat/wingdi.h>
#include <plat/winuser.h>
#include <plat/types.h>
#include <vx/oemdev.h>
#include <vx/page_context.h>
#include <vx/sheet_state.h>
#include <vx/wmkinfo.h>

namespace vx::dproc {

// ---- The sheet's font faces ------------------------------------------------------
inline constexpr int kFontFullNameChars = 65;

struct FontNode {
  WCHAR szFullName[kFontFullNameChars];  // the key
  LOGFONTW lf;                           // lfFaceName is what the lists show
  FontNode* pNext;
};

struct FontList {
  FontNode* pHead = nullptr;
};

// A new empty list (LocalAlloc), or null.
FontList* FontList_Create();
// Appends a copy of `font` under `full_name` (cut to 64 characters) unless a
// node of that full name exists; an allocation failure adds nothing.
void FontList_Add(FontList* list, LPCWSTR full_name, const LOGFONTW* font);
// Frees every node, head first; the list is empty after.
void FontList_Destroy(FontList* list);
// FontList_Destroy, then the list itself.
void FontList_Delete(FontList* list);
// The stamp page's fill: every TrueType family of `dc` that is not a device
// font and whose face does not begin with '@', '&' or '$'.
void FillTrueTypeFontList(HDC dc, FontList* list);

// ---- The sheet's records of the stamp page ----------------------------------------
// At the stamp page's WM_INITDIALOG: the sheet's face list when it has none
// yet, filled from the page's device context, and the page's zeroed drawing
// record. FALSE when either could not be had.
BOOL OpenWatermarkSheetRecords(HWND page, const PageContext* context);
// At its WM_DESTROY: the face list deleted with its nodes and the drawing
// record freed, both members cleared.
void CloseWatermarkSheetRecords(const PageContext* context);

// ---- The preview's drawing record -----------------------------------------------
// Every field is 4-byte aligned, so the record has no padding.
struct WatermarkDrawRecord {
  RECT rcPaper;         // {0, 0, width, length} in 0.1 mm, exchanged for landscape
  LONG nPaperWidth;     // 1/100 inch
  LONG nPaperLength;
  RECT rcPaperPoints;   // {0, 0, w, l} in points
  WCHAR szText[64];
  LOGFONTW lf;
  DWORD crColor;
  LONG nPosX;
  LONG nPosY;
  DWORD wFrame;
  RECT rcPreviewPage;   // the paper's place in the preview control, in pixels
};
static_assert(sizeof(WatermarkDrawRecord) == 292);

// The paper part, as the stamp page sets it: `width` and `length` in 0.1 mm.
void SetWatermarkPaper(WatermarkDrawRecord* record, LONG width, LONG length, BOOL landscape);
// The watermark part from `info`; nothing for a null record or record.
void BuildWatermarkDrawRecord(WatermarkDrawRecord* record, const WmkInfo* info);
// 1 regular, 2 italic, 3 bold, 4 bold italic; other styles change nothing.
void SetWatermarkFontStyle(WatermarkDrawRecord* record, LONG style);

// Draws the paper of `record` with the watermark of `settings` into the
// owner-drawn control `control` of `dialog`; nothing for a null record or
// when no device context can be had.
void DrawWatermarkPreview(WatermarkDrawRecord* record, HWND dialog, int control, const OEMDEV* settings,
                          const PageContext* context);

// ---- The preview's trigonometry ---------------------------------------------------
// Cosine and sine of a whole degree times 1,000,000, truncated toward zero;
// any angle is folded into the 361 entries of -180..180.
LONG PreviewCos(LONG degrees);
LONG PreviewSin(LONG degrees);
// (u, v) turned by `degrees` in the table arithmetic: products of the table
// value / 100, each sum / 10,000, in 64 bits.
POINT PreviewRotate(int64_t u, int64_t v, LONG degrees);

}  // namespace vx::dproc

namespace vx::dproc {

// ---- The editor's rows -------------------------------------------------------------
inline constexpr LONG kMaxSharedWatermarks = 30;
inline constexpr LONG kMaxPrivateWatermarks = 20;
inline constexpr LONG kMaxWatermarkRows = 50;

#pragma pack(push, 1)
// One row of list 1681 (LocalAlloc, zeroed; the row's item data).
struct WatermarkEditRow {
  LONG bShared;  // 1 shared, 0 private
  WmkInfo info;
};
#pragma pack(pop)

// The rows, in list order, into the sheet's three lists: the shared rows'
// records, the private rows' records and one order entry per row. A null
// row (its allocation failed) is skipped. A list that is not loaded is left
// alone, and none is written past its 30, 20 or 50 places.
void StoreWatermarkRows(PageWork* work, const WatermarkEditRow* const* rows, LONG count);

// What the enable states of the editor depend on.
struct WatermarkEditFacts {
  LONG nShared = 0;   // S: shared rows in the list
  LONG nPrivate = 0;  // P: private rows
  LONG nCurrent = 0;  // wWmkListPos
  bool admin = false;           // administers, and not a document sheet on a connection
  bool current_shared = false;
  bool built_in = false;        // the current row's key is not empty
};
struct WatermarkEnableStates {
  bool fields = false;   // the edits, combos, sliders, spins and Center
  bool sharing = false;  // 1581
  bool add = false;      // 1602
  bool remove = false;   // 1684
  bool up = false;       // 1679
  bool down = false;     // 1680
  bool switches = false; // 1056, 1054, 1234 and Default
};
WatermarkEnableStates WatermarkEnableStatesFor(const WatermarkEditFacts& facts);

// ---- The Watermark Setting dialog ---------------------------------------------------
// Template 111 of the dialog module; lParam of WM_INITDIALOG is the page
// context. Ends with IDOK (the rows written into the sheet's lists) or
// IDCANCEL (the settings record restored).
INT_PTR CALLBACK WatermarkEditDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace vx::dproc
