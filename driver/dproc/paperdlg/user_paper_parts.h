// What the parts of the User Defined Paper dialog share: its controls, the
// edited side of the settings (document or output paper) and the showing of
// its values; private to the dialog.
#pragma once

#include <plat/winuser.h>
#include <vx/oemdev.h>

#include <dproc/paper_dialogs.h>

namespace vx::dproc {

enum UserPaperControl : int {
  kUserPaperWidth = 1336,
  kUserPaperLength = 1337,
  kUserPaperWidthSpin = 1338,
  kUserPaperLengthSpin = 1339,
  kUserPaperWidthRange = 1273,
  kUserPaperLengthRange = 1411,
  kUserPaperMm = 1240,
  kUserPaperInch = 1241,
  kUserPaperDefault = 1032,
};

// The fields of one side of OEMDEV.
struct UserPaperSide {
  BYTE* unit;
  OemSize16* mm;
  SIZE* inch;
  bool output;
};
// The side the dialog edits (the page's mode bits); null fields without settings.
UserPaperSide EditedSide(const PageContext* context);
BOOL IsMfpModel();
UserPaperLimits WidthLimits();
UserPaperLimits LengthLimits();

// The edit's value shown in the side's unit, with the spin at the same number.
void ShowUserPaperSize(HWND dialog, const PageContext* context, int edit);
void ShowUserPaperUnit(HWND dialog, const PageContext* context);
// The number the spin counts for a typed text in the unit of the radios.
LONG SpinNumberOfText(HWND dialog, LPCWSTR text);
// Writes a spin number into its buddy edit in the radios' unit.
void WriteSpinNumber(HWND dialog, int edit, LONG number);
// The range message of the width or the length (MessageStr 2 and 12-15).
void ShowUserPaperRangeMessage(HWND dialog, const PageContext* context, int edit);

}  // namespace vx::dproc
