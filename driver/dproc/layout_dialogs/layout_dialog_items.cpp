// The owner-drawn items and previews of the Style and Booklet Setting
// dialogs; see layout_dialog_items.h.
#include "layout_dialog_items.h"

#include <vx/sheet_geometry.h>
#include <vx/sheet_state.h>

#include <dproc/choice_table.h>
#include <dproc/cover_page.h>
#include <dproc/page_helpers.h>
#include <dproc/settings_view.h>
#include <dproc/ui_helpers.h>

namespace vx::dproc {
namespace {

// Fills, measures and draws the picture combos of the two dialogs and paints their previews.
// FillRows stores a pointer to each choice row as item data; SelectedValue and DrawComboItem later
// read the value and name through it, so the rows must outlive the combo's contents. When drawing,
// a row function turns the settings and the row's value into a picture index in a bitmap strip.
constexpr LONG kPictureSize = 32;
constexpr WORD kStyleDialogId = 116, kLayoutPageId = 101;

// The name lies kOptionNameOffset bytes from the start of the row; the result points into the row
// itself.
LPCWSTR RowName(const OptionHead* row) {
  return reinterpret_cast<LPCWSTR>(reinterpret_cast<const BYTE*>(row) + kOptionNameOffset);
}

bool IsPosterKind(LONG value) { return value >= 7 && value <= 9; }

// The N-up strip: as on the Layout page, but the poster rows move by 6
// whenever a poster row is marked, whatever bNup is.
LONG NupRow(const OEMDEV& s, LONG value) {
  // Pictures come in pairs, portrait first: value 3 in landscape gives 1 + 6 = 7.
  const LONG o = s.nOrientation == DMORIENT_PORTRAIT ? 0 : 1;
  if (value >= 0 && value <= 5) return o + 2 * value;
  // Poster pictures start at 16, or at 22 with a marked row: value 8 in portrait gives 18 or 24.
  if (IsPosterKind(value)) return o + (Layout_IsPosterUnmarked() ? 0 : 6) + 16 + 2 * (value - 7);
  return 0;
}

// The page-order strip by layout class; -1 for no picture.
LONG OrderRow(const OEMDEV& s, LONG value) {
  switch (GetNupLayoutClass(&s)) {
    case 0: return value == 1 ? 3 : 1;
    case 1: return value == 3 ? 2 : 0;
    case 2: {
      const BYTE k = GetNupKind(s);
      const bool portrait = s.nOrientation == DMORIENT_PORTRAIT;
      // The N-up kind and the orientation together choose which of the two picture sets fits. In
      // portrait, value 6 gives picture 6 for kind 4 but 7 for kind 3.
      const bool first = portrait ? (k == 2 || k == 4 || k == 5) : (k == 1 || k == 3);
      static constexpr LONG kFirst[] = {4, 8, 6, 10}, kSecond[] = {5, 9, 7, 11};
      if (value < 4 || value > 7) return 0;
      return first ? kFirst[value - 4] : kSecond[value - 4];
    }
    default: return -1;
  }
}

LONG BorderRow(const OEMDEV& s, LONG value) {
  // Follows the orientation of the sheet, which is computed from the settings, and not
  // nOrientation alone. Value 1 uses pictures 0 and 1, other values 2 and 3.
  const bool portrait = GetSheetOrientation(ModuleDeviceModel(), s.nOrientation, &s) == DMORIENT_PORTRAIT;
  return (portrait ? 0 : 1) + (value != 1 ? 2 : 0);
}

void DrawComboItem(const DRAWITEMSTRUCT* item, UINT image, UINT mask, const OEMDEV& s,
                   LONG (*row_of)(const OEMDEV&, LONG)) {
  DrawOwnerDrawnRow(item, [&] {
    // An item without a row has no data and draws no content. A negative picture index leaves out
    // the name as well as the picture.
    if (const auto* row = reinterpret_cast<const OptionHead*>(item->itemData)) {
      const LONG picture = row_of(s, row->nValue);
      if (picture >= 0)
        DrawItemMaskedBitmapText(item, image, mask, picture, RowName(row), kPictureSize, kPictureSize);
    }
  });
}

LONG BookletRow(const OEMDEV&, LONG) { return 0; }

}  // namespace

void FillRows(HWND dialog, int control, const OptionEntry* rows) {
  HWND combo = GetDlgItem(dialog, control);
  if (combo == nullptr) return;
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  // Index -1 sets the height of the closed combo's selection field; the rows of the list get
  // theirs one by one below.
  SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), kPictureSize);
  for (const OptionEntry* row = rows; row != nullptr && OptionIsRow(&row->head); ++row) {
    const LRESULT index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RowName(&row->head)));
    // A row the combo could not add is skipped, so no other item receives its data.
    if (index < 0) continue;
    SendMessageW(combo, CB_SETITEMDATA, WPARAM(index), reinterpret_cast<LPARAM>(&row->head));
    SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(index), kPictureSize);
  }
}

LONG SelectedValue(HWND dialog, int control) {
  HWND combo = GetDlgItem(dialog, control);
  const LRESULT index = combo != nullptr ? SendMessageW(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (index == CB_ERR) return -1;
  const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(index), 0);
  // Since 0 is a valid row value, failure is -1 and callers test for a negative result.
  return data == CB_ERR || data == 0 ? -1 : reinterpret_cast<const OptionHead*>(data)->nValue;
}

BOOL MeasurePictureRow(MEASUREITEMSTRUCT* item) {
  if (item == nullptr || item->CtlType != ODT_COMBOBOX) return FALSE;
  item->itemHeight = kPictureSize;
  return TRUE;
}

void NupStyle_DrawItem(HWND dialog, const PageContext* context, const DRAWITEMSTRUCT* item) {
  const OEMDEV* s = GetPageSettings(context);
  if (item == nullptr || s == nullptr) return;
  switch (item->CtlID) {
    case kStyleNupCombo: DrawComboItem(item, 6050, 6051, *s, NupRow); return;
    case kStyleOrderCombo: DrawComboItem(item, 5191, 5190, *s, OrderRow); return;
    case kStyleBorderCombo: DrawComboItem(item, 1008, 1007, *s, BorderRow); return;
    case kDialogPreview: {
      // The paper view of the live settings, whatever the sheet's view
      // toggle shows.
      PageWork* work = GetPageWork(context);
      const LONG shown = work != nullptr ? LONG(work->bPrinterView) : 0;
      if (work != nullptr) work->bPrinterView = 0;
      DrawSettingView(kStyleDialogId, dialog, item->hDC, &item->rcItem, context, 0);
      // The flag belongs to the shared page state, so the sheet's own view gets its setting back.
      if (work != nullptr) work->bPrinterView = shown;
      return;
    }
    default: return;
  }
}

void BookletStyle_DrawItem(HWND dialog, const PageContext* context, const DRAWITEMSTRUCT* item) {
  const OEMDEV* s = GetPageSettings(context);
  if (item == nullptr || s == nullptr) return;
  // One picture serves each opening direction, so the name tells the rows apart. The preview is
  // drawn as the Layout page's and follows the current view toggle.
  if (item->CtlID == UINT(kBookletCombo)) DrawComboItem(item, 6050, 6051, *s, BookletRow);
  else if (item->CtlID == UINT(kDialogPreview))
    DrawSettingView(kLayoutPageId, dialog, item->hDC, &item->rcItem, context, 0);
}

}  // namespace vx::dproc
