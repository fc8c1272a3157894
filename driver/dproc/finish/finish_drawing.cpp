// The Finish page's owner-drawn combos, their item heights and the
// text-fit diagnostic of its help request; see dproc/finish_page.h.
#include <plat/winuser.h>

#include <dproc/clip_test.h>
#include <dproc/finish_page.h>

#include <dproc/choice_row_combo.h>
#include "finish_page_parts.h"

namespace vx::dproc {
namespace {

// Sizes and draws the page's owner-drawn combos and runs the text-fit diagnostic over its
// controls. Measuring and drawing sort the combos in the same way: five plain lists share one
// height and style, while the fold combo has taller rows and its own drawing flag. Both ignore any
// other control.
constexpr UINT kListItemHeight = 16, kFoldItemHeight = 32;

// A new plain combo has to be added here to get both its height and its drawing; the fold combo
// must stay out, as it is tested second.
bool IsListCombo(UINT control) {
  return control == kStapleCombo || control == kPunchCombo || control == kOutputModeCombo ||
         control == kOutputTrayCombo || control == kArrangementCombo;
}

}  // namespace

// An item of any other control keeps the height it came with.
void FinishPage_MeasureItem(HWND, MEASUREITEMSTRUCT* item) {
  if (item == nullptr) return;
  if (IsListCombo(item->CtlID)) item->itemHeight = kListItemHeight;
  else if (item->CtlID == kFoldCombo) item->itemHeight = kFoldItemHeight;
}

void FinishPage_DrawItem(HWND, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return;
  if (IsListCombo(item->CtlID)) DrawRowItem(item, false);
  else if (item->CtlID == kFoldCombo) DrawRowItem(item, true);
}

// The two banner calls bracket the run, TRUE to open it and FALSE to close it.
void FinishPage_ClipTest(HWND page, DWORD mode) {
  // The low word is the horizontal base unit, the average character width of the system font in
  // pixels.
  const LONG base = LONG(LOWORD(GetDialogBaseUnits()));
  ClipTestBanner(u"Finish Tab", TRUE);
  ClipTestDlgItem(page, 1131, kClipStatic, nullptr, mode);
  // The base is rounded down to an even number before 34 is added: 7 gives 40 and 8 gives 42. The
  // fold combo below adds 32 to the unrounded base.
  ClipTestComboItems(page, 1132, u"EasySet Combo", (base & ~1) + 34, mode);
  ClipTestDlgItem(page, 1133, kClipPushButton, nullptr, mode);
  ClipTestDlgItem(page, 1134, kClipPushButton, nullptr, mode);
  ClipTestDlgItem(page, 1026, kClipCheckBox, nullptr, mode);
  ClipTestComboItems(page, 1047, u"Staple Combo", 20, mode);
  ClipTestDlgItem(page, 1029, kClipCheckBox, nullptr, mode);
  ClipTestComboItems(page, 1050, u"HolePunch Combo", 20, mode);
  ClipTestDlgItem(page, 1037, kClipCheckBox, nullptr, mode);
  ClipTestComboItems(page, 1053, u"Folding Combo", base + 32, mode);
  for (int control : {1780, 1781, 1044, 1182}) ClipTestDlgItem(page, control, kClipCheckBox, nullptr, mode);
  for (int control : {1021, 1186, 1177}) ClipTestDlgItem(page, control, kClipStatic, nullptr, mode);
  ClipTestComboItems(page, 1179, u"OutputTray Combo", 20, mode);
  ClipTestDlgItem(page, 1142, kClipStatic, nullptr, mode);
  ClipTestComboItems(page, 1144, u"OutputOrder Combo", 20, mode);
  ClipTestDlgItem(page, 2117, kClipStatic, nullptr, mode);
  ClipTestComboItems(page, 2118, u"PaperArrangement Combo", 20, mode);
  for (int control : {1183, 1055, 1230}) ClipTestDlgItem(page, control, kClipCheckBox, nullptr, mode);
  for (int control : {1032, 1130, 1201}) ClipTestDlgItem(page, control, kClipPushButton, nullptr, mode);
  ClipTestBanner(u"Finish Tab", FALSE);
}

}  // namespace vx::dproc
