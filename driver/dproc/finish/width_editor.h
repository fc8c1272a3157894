// The width edit that the Perfect Binding Setting and TAB image shift dialogs
// share: a number in 0.1 mm or 0.001 inch in an edit with its spin and range
// label, the unit radios 1240 (mm) and 1241 (inch), and the two fields of the
// settings that always hold the same width in both units.
#pragma once

#include <plat/winuser.h>
#include <vx/oemdev.h>

#include <dproc/dialog_ranges.h>
#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr int kUnitMmRadio = 1240;
inline constexpr int kUnitInchRadio = 1241;
inline constexpr DWORD kWidthTextUnits = 64;

struct WidthEditor {
  int edit, spin, label;
  SHORT OEMDEV::*mm;    // 0.1 mm
  SHORT OEMDEV::*inch;  // 0.001 inch
  BYTE OEMDEV::*unit;   // 0 mm, 1 inch
  IntLimits (*range)();  // in 0.1 mm
  DWORD mm_message, inch_message;  // message-table entries of the range message
};

// The bounds of `unit` (1 inch, else mm).
IntLimits WidthBounds(const WidthEditor& editor, LONG unit);
// Edit limit, spin range and label for the settings' unit.
void SetWidthRange(HWND dialog, const WidthEditor& editor, const OEMDEV& settings);
void ShowWidthUnit(HWND dialog, LONG unit);
// The width of the current unit in the edit and as the spin's position.
void ShowWidth(HWND dialog, const WidthEditor& editor, const OEMDEV& settings);
// The edit's width stored in both fields; FALSE (nothing stored) for an
// empty text or, without `clamp`, a width outside the bounds.
BOOL ReadWidth(HWND dialog, const WidthEditor& editor, OEMDEV* settings, BOOL clamp);
// The range message of the current unit.
void ShowWidthRangeMessage(HWND dialog, const WidthEditor& editor, const OEMDEV& settings);
// WM_INITDIALOG: edit limit, buddy, base and the millimetre range of the spin.
void PrepareWidthSpin(HWND dialog, const WidthEditor& editor);
// EN_UPDATE of the edit: the text cut at its first non-numeric character,
// the spin following typed text, and the width stored when it is valid.
void OnWidthTyped(HWND dialog, const PageContext* context, const WidthEditor& editor);
// A unit radio: the typed width kept in the old unit, the new unit judged by
// the engine (the old one back on a refusal), range and width shown again.
void OnWidthUnitClicked(HWND dialog, const PageContext* context, const WidthEditor& editor, HWND tooltip,
                        WORD radio, WORD hint_dialog);
// A dialog around a width editor, for WidthDialogCommand: the hints' dialog,
// the Help button's context, the dialog's tooltip, and its own steps after a
// unit change and for the Default button.
struct WidthDialog {
  const WidthEditor* editor;
  WORD hint_dialog;
  DWORD help_context;
  HWND* tooltip;
  void (*after_unit)(HWND dialog, const PageContext* context);
  void (*on_default)(HWND dialog, const PageContext* context);
};
// The commands of the width edit (EN_UPDATE), the unit radios (BN_CLICKED),
// Default (1032), OK (the width read and the dialog ended, else the range
// message and the edit focused), Cancel and Help (9): TRUE when one of them
// was handled, FALSE for any other command.
INT_PTR WidthDialogCommand(const WidthDialog& d, HWND dialog, const PageContext* context, int control, int code);
// The live settings into the page's backup copy, once the dialog has shown
// them (showing the width stores it in both units).
void KeepBackup(const PageContext* context);
// The thousandths of an inch of a width in 0.1 mm, and the other way.
LONG MmToInchWidth(LONG tenths);
LONG InchToMmWidth(LONG thousandths);

}  // namespace vx::dproc
