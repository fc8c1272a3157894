// The Cover Page's owner-drawn combos (mode rows of 32 pixels with their
// pictures, tray rows of 16 with their mark icons), their item heights, and
// the text-fit check of the page's controls.
#include <plat/wingdi.h>
#include <vx/page_services.h>

#include <dproc/clip_test.h>
#include <dproc/page_helpers.h>

#include "cover_parts.h"

namespace vx::dproc {
namespace {

// Used as a pair: DrawModeItem passes both for a marked row and two zeros for an unmarked one.
constexpr UINT kMarkedOverlay = 779, kMarkedOverlayMask = 780;

// The picture row of a cover mode: blank covers row 1, printed ones by side.
LONG CoverModePictureRow(LONG value) {
  // The pictures are not in the order of the values: 5 takes row 2, 2 takes row 3 and 3 takes row
  // 4. Unknown values fall back to row 0.
  switch (value) {
    case 1: case 4: return 1;
    case 5: return 2;
    case 2: return 3;
    case 3: return 4;
    default: return 0;
  }
}

// Value 3 takes picture row 4, not 3; unknown values take row 0.
LONG SeparatorPictureRow(LONG value) {
  switch (value) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    default: return 0;
  }
}

LONG OhpPictureRow(LONG value) { return value == 1 || value == 2 ? value : 0; }

// Null for the item of an empty combo, which has identifier -1, and for one without data. AddRow
// stored the address of the row's head, so the cast relies on the head being the first member of
// the row.
const OptionEntry* ItemRow(const DRAWITEMSTRUCT* item) {
  return item->itemID == UINT(-1) || item->itemData == 0 ? nullptr : reinterpret_cast<const OptionEntry*>(item->itemData);
}

// The caller has checked that this is a mode combo, so the default case means the OHP combo. A
// mode combo added to IsModeCombo needs its own case here, or it would get the OHP pictures.
void DrawModeItem(const DRAWITEMSTRUCT* item, const OptionEntry& row) {
  const LONG value = row.head.nValue;
  const bool marked = row.head.nMark != 0;
  switch (item->CtlID) {
    case kCoverFrontMode:
    case kCoverBackMode: {
      // Front and back share the numbering of the picture rows but have separate bitmaps. Only
      // these two combos show the mark overlay.
      const bool front = item->CtlID == kCoverFrontMode;
      DrawItemBitmap32Text(item, front ? 178 : 181, front ? 180 : 182, CoverModePictureRow(value), row.szDisplay,
                           marked ? kMarkedOverlay : 0, marked ? kMarkedOverlayMask : 0);
      break;
    }
    case kCoverSeparatorMode:
      DrawItemMaskedBitmapText(item, 185, 186, SeparatorPictureRow(value), row.szDisplay, 32, 32);
      break;
    default: DrawItemMaskedBitmapText(item, 183, 184, OhpPictureRow(value), row.szDisplay, 32, 32); break;
  }
}

// This test and IsTrayCombo decide both height and drawing; a combo in neither is not measured or
// drawn here.
bool IsModeCombo(UINT control) {
  return control == kCoverFrontMode || control == kCoverBackMode || control == kCoverSeparatorMode ||
         control == kCoverOhpMode;
}

bool IsTrayCombo(UINT control) {
  return control == kCoverFrontTray || control == kCoverBackTray || control == kCoverOhpTray ||
         control == kCoverSeparatorTray;
}

// The focus rectangle: for an empty item and a focus action; all but the
// separator's combos also while the item has the focus in a focused combo.
bool WantsFocus(HWND page, const DRAWITEMSTRUCT* item) {
  // ODA_FOCUS is sent when the focus is lost as well as when it is gained, so both draw the
  // rectangle.
  if (item->itemID == UINT(-1) || (item->itemAction & ODA_FOCUS) != 0) return true;
  if (item->CtlID == kCoverSeparatorMode || item->CtlID == kCoverSeparatorTray) return false;
  return (item->itemState & ODS_FOCUS) != 0 && GetFocus() == GetDlgItem(page, int(item->CtlID));
}

}  // namespace

// A control in neither group keeps the height already in the structure.
void CoverPage_MeasureItem(HWND, MEASUREITEMSTRUCT* item) {
  if (item == nullptr) return;
  if (IsModeCombo(item->CtlID)) item->itemHeight = 32;
  else if (IsTrayCombo(item->CtlID)) item->itemHeight = 16;
}

// Content is painted only for a full redraw or a selection change; a pure focus action skips to
// the rectangle, which is drawn last so that the background does not cover it.
void CoverPage_DrawItem(HWND page, const DRAWITEMSTRUCT* item) {
  if (item == nullptr || (!IsModeCombo(item->CtlID) && !IsTrayCombo(item->CtlID))) return;
  const OptionEntry* row = ItemRow(item);
  if (row != nullptr && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
    DrawItemBackground(item);
    // An unmarked tray row gets icon 0. The WORD cast stops sign extension: a stored -1 becomes
    // 65535.
    if (IsModeCombo(item->CtlID)) DrawModeItem(item, *row);
    else DrawItemIconText(item, row->head.nMark != 0 ? UINT(WORD(row->head.sIcon)) : 0, row->szDisplay);
  }
  if (WantsFocus(page, item)) DrawItemFocus(item);
}

// The two banner calls enclose the checks and must stay a pair. The base is the average character
// width of the system font, so the mode combos' figures grow with it, while the tray combos use a
// fixed 20.
void CoverPage_ClipTest(HWND page, DWORD mode) {
  const LONG base = LONG(LOWORD(GetDialogBaseUnits()));
  ClipTestBanner(u"Cover Page Tab", TRUE);
  ClipTestDlgItem(page, 1131, kClipStatic, nullptr, mode);
  // The base is rounded down to an even number first: 8 and 9 both give 42.
  ClipTestComboItems(page, 1132, u"EasySet Combo", (base & ~1L) + 34, mode);
  ClipTestDlgItem(page, 1133, 1, nullptr, mode);
  ClipTestDlgItem(page, 1134, 1, nullptr, mode);
  // One cover group: its check box, mode combo, tray label and tray combo, checked in that order.
  struct Row {
    int check, combo;
    LPCWSTR combo_label;
    int label, tray;
    LPCWSTR tray_label;
  };
  const Row rows[] = {
      {1148, 1305, u"FrontCover Combo", 1308, 1311, u"FCoverTray Combo"},
      {1150, 1314, u"BackCover Combo", 1315, 1316, u"BCoverTray Combo"},
      {1149, 1317, u"SeparatePage Combo", 1156, 1327, u"SeparatePageTray Combo"},
      {1214, 1320, u"OHP_Interleave Combo", 1321, 1322, u"OHPIntTray Combo"},
  };
  for (const Row& row : rows) {
    ClipTestDlgItem(page, row.check, kClipCheckBox, nullptr, mode);
    ClipTestComboItems(page, row.combo, row.combo_label, base + 32, mode);
    ClipTestDlgItem(page, row.label, kClipStatic, nullptr, mode);
    ClipTestComboItems(page, row.tray, row.tray_label, 20, mode);
  }
  for (int control : {1032, 1130, 1201}) ClipTestDlgItem(page, control, 1, nullptr, mode);
  ClipTestBanner(u"Cover Page Tab", FALSE);
}

}  // namespace vx::dproc
