// What the parts of the Custom Paper Setting dialog share: its controls, the
// module-wide edited row and tooltip (one dialog at a time per process), the
// working copy in the page work area and the rows of the list, each owning a
// copy of its entry.
#pragma once

#include <plat/winuser.h>
#include <vx/custom_paper.h>
#include <vx/page_context.h>

#include <dproc/printer_pages.h>

namespace vx::dproc {

enum CustomPaperControl : LONG {
  kPaperListLabel = 1546,
  kPaperList = 1547,
  kPaperFullIcon = 1548,
  kPaperAdd = 1549,
  kPaperDelete = 1550,
  kPaperName = 1553,
  kPaperWidth = 1555,
  kPaperWidthSpin = 1556,
  kPaperWidthRange = 1557,
  kPaperLength = 1559,
  kPaperLengthSpin = 1560,
  kPaperLengthRange = 1561,
  kPaperUnitMm = 1240,
  kPaperUnitInch = 1241,
};

inline constexpr int kPaperNameChars = kCustomPaperNameUnits - 1;  // 19
inline constexpr LONG kSpinDrivenChange = 0x01;                    // bit of the page flags word

// The index of the row whose values the edits show, -1 none.
LONG& EditedPaperRow();
HWND& CustomPaperTooltip();

CustomPaperData* WorkingPapers(const PageContext* page);
int PaperRowCount(HWND dialog);
CustomPaperEntry* PaperRowEntry(HWND dialog, LONG row);
CustomPaperEntry* EditedPaper(HWND dialog);
// The dialog's format: the edited entry's unit, else the user's measurement system.
LONG PaperFormat(HWND dialog);
BOOL FinePaperSizes();
PaperSizeLimits PaperWidthLimits();
PaperSizeLimits PaperLengthLimits();

// Rows.
LONG AddPaperRow(HWND dialog, const CustomPaperEntry& entry);
void RebuildPaperRow(HWND dialog, LONG row);
void DeletePaperRow(HWND dialog, LONG row);
void FreePaperRows(HWND dialog);
// The working copy's slots from the rows in order (at most ten), the rest cleared.
void WritePaperRows(HWND dialog, CustomPaperData* working);

// Showing the edited entry.
void ShowPaperRanges(HWND dialog);
void ShowPaperUnit(HWND dialog);
void ShowPaperName(HWND dialog);
void ShowPaperSize(HWND dialog, LONG edit);
void ShowEditedPaper(HWND dialog);
void UpdatePaperControls(HWND dialog);
// Stores the typed text of a size edit into the edited entry (the imageable
// area's far edge follows).
void StorePaperSize(HWND dialog, LONG edit);
void StorePaperName(HWND dialog);
// After a unit change: the size shown in the new unit, kept within the
// limits, written back and stored from the text.
void ReexpressPaperSize(HWND dialog, LONG edit);

// Checks.
BOOL ValidateEditedPaper(HWND dialog);
// The constraint pass on the edited entry with its size in 0.1 mm.
LONG CheckEditedPaperSize(HWND dialog, WORD control);
// TRUE when a spooler form of the printer has this name (case ignored) and
// is not one of the working copy's papers.
bool IsForeignFormName(HANDLE printer, const CustomPaperData& working, LPCWSTR name);

}  // namespace vx::dproc
