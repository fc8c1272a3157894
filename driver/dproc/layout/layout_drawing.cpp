// The Layout page's owner-drawn combos (a picture row of a strip of
// VORMEX_R before each name), their item heights, and the text-fit report
// of its help request; see dproc/layout_page.h.
#include <plat/winuser.h>
#include <vx/page_services.h>
#include <vx/paper_lookup.h>
#include <vx/sheet_geometry.h>

#include <dproc/choice_table.h>
#include <dproc/clip_test.h>
#include <dproc/cover_page.h>
#include <dproc/layout_page.h>
#include <dproc/page_helpers.h>

#include <dproc/layout_parts.h>

namespace vx::dproc {
namespace {

// Draws the rows of the page's four picture combos and measures their text for the clip test.
// LayoutPage_DrawItem filters the request and paints the background, then DrawRow picks the
// picture function for the combo. Each picture function maps the row's value and the current
// settings to an image, a mask and a row within that strip, so the same choice can look different
// after an orientation, duplex or N-up change. Nothing is cached: the settings are read again at
// each draw.
constexpr LONG kPictureSize = 32;
constexpr BYTE kPortrait = 1, kLandscape = 2;

struct Picture {
  UINT image, mask;
  LONG row;
};

bool IsLayoutCombo(UINT control) {
  return control == kNupCombo || control == kLayoutModeCombo || control == kBindingCombo || control == kDuplexCombo;
}

// The name lies at a fixed byte offset from the row's head, so this works only on rows laid out
// that way.
LPCWSTR RowName(const OptionHead* row) {
  return reinterpret_cast<LPCWSTR>(reinterpret_cast<const BYTE*>(row) + kOptionNameOffset);
}

Picture NupPicture(const OEMDEV& s, LONG value) {
  const LONG o = s.nOrientation == DMORIENT_PORTRAIT ? 0 : 1;
  // The poster pictures have a second set six rows further on, used when N-up is on and the poster
  // is not unmarked.
  const LONG p = o + (!Layout_IsPosterUnmarked() && s.bNup != 0 ? 6 : 0);
  LONG row = 0;
  // Portrait and landscape alternate, so value 2 in landscape gives row 5. Value 8 in portrait
  // gives 18, or 24 with the second set. Values outside both ranges keep row 0.
  if (value >= 0 && value <= 5) row = o + 2 * value;
  else if (value >= 7 && value <= 9) row = p + 16 + 2 * (value - 7);
  return {6050, 6051, row};
}

Picture BindingPicture(const OEMDEV& s, LONG code) {
  const DeviceModel* model = ModuleDeviceModel();
  const BYTE sheet = GetSheetOrientation(model, s.nOrientation, &s);
  // Automatic has no picture of its own: it is resolved to the feed edge code of the output paper,
  // so the row shows the edge that would be used.
  if (code == kBindingAutomatic) {
    const LONG paper = PaperSize_ResolveOutput(model, s.nPaperSize, s.nOutPaperSize);
    code = GetPaperFeedEdgeCode(model, SHORT(paper), sheet, &s);
  }
  // Translates an edge code to its place in the strip, whose order differs: code 2 is drawn from
  // row 4 and code 6 from row 2.
  static constexpr LONG kByCode[] = {0, 1, 4, 5, 6, 7, 2, 3};
  const bool portrait = sheet != kLandscape;
  LONG row = 0;
  // Codes 0 to 7 go through the table. The named edges depend on the sheet's orientation, so left
  // is row 0 on a portrait sheet and row 6 on a landscape one.
  if (code >= 0 && code <= 7) row = kByCode[code];
  else if (code == kBindingLeft) row = portrait ? 0 : 6;
  else if (code == kBindingRight) row = portrait ? 1 : 7;
  else if (code == kBindingTop) row = portrait ? 2 : 4;
  // One-sided and two-sided printing use separate strips with the same row order.
  return s.nDuplex == kSimplex ? Picture{6069, 6070, row} : Picture{6071, 6072, row};
}

Picture DuplexPicture(const OEMDEV& s, LONG value) {
  BYTE sheet = GetSheetOrientation(ModuleDeviceModel(), s.nOrientation, &s);
  const BYTE kind = GetNupKind(s);
  // For a driver booklet with N-up kind 0, 2, 4 or 5 the picture takes the opposite sheet
  // orientation. Other kinds keep the orientation found above.
  if (IsDriverBooklet(s) && (kind == 0 || kind == 2 || kind == 4 || kind == 5))
    sheet = sheet == kPortrait ? kLandscape : kPortrait;
  // Simplex is row 0 and duplex row 1. Booklet takes row 2 or 3 depending on whether it is
  // unmarked.
  const LONG row = value == kSimplex ? 0 : value == kDuplex ? 1 : Layout_IsBookletUnmarked() ? 2 : 3;
  return sheet == kLandscape ? Picture{449, 450, row} : Picture{451, 452, row};
}

Picture LayoutModePicture(const OEMDEV& s, LONG value) {
  const bool portrait = GetSheetOrientation(ModuleDeviceModel(), s.nOrientation, &s) == kPortrait;
  switch (value) {
    case 0: return portrait ? Picture{965, 966, 0} : Picture{963, 964, 0};
    case 1: return portrait ? Picture{973, 974, 0} : Picture{967, 968, 0};
    case 2: return {969, 970, 0};
    case 3: return {971, 972, 0};
    case 4: return {978, 977, 0};
    case 5: return {975, 976, 0};
    // An unknown mode still gets a picture, so the row is never drawn without one.
    default: return {178, 180, 0};
  }
}

void DrawRow(const DRAWITEMSTRUCT* item, const OEMDEV& s, const OptionHead* row) {
  const LONG value = row->nValue;
  switch (item->CtlID) {
    case kNupCombo: {
      const Picture p = NupPicture(s, value);
      DrawItemMaskedBitmapText(item, p.image, p.mask, p.row, RowName(row), kPictureSize, kPictureSize);
      break;
    }
    case kBindingCombo: {
      const Picture p = BindingPicture(s, value);
      // A marked row passes a second image and mask, 779 and 780, and zeros mean there is none.
      const bool marked = row->nMark != 0;
      DrawItemBitmap32Text(item, p.image, p.mask, p.row, RowName(row), marked ? 779 : 0, marked ? 780 : 0);
      break;
    }
    case kDuplexCombo: {
      const Picture p = DuplexPicture(s, value);
      DrawItemMaskedBitmapText(item, p.image, p.mask, p.row, RowName(row), kPictureSize, kPictureSize);
      break;
    }
    // Only the layout mode combo arrives here, since LayoutPage_DrawItem has already turned away
    // controls other than the four.
    default: {
      const Picture p = LayoutModePicture(s, value);
      DrawItemMaskedBitmapText(item, p.image, p.mask, p.row, RowName(row), kPictureSize, kPictureSize);
    }
  }
}

}  // namespace

void LayoutPage_MeasureItem(HWND, MEASUREITEMSTRUCT* item) {
  // Rows are as high as the picture. Other controls keep the height the system proposed.
  if (item != nullptr && item->CtlType == ODT_COMBOBOX && IsLayoutCombo(item->CtlID)) item->itemHeight = kPictureSize;
}

void LayoutPage_DrawItem(HWND page, const DRAWITEMSTRUCT* item) {
  if (item == nullptr || !IsLayoutCombo(item->CtlID)) return;
  const OEMDEV* s = GetPageSettings(GetPageContext(page));
  // Windows passes an itemID of -1 for an empty combo, which has no row to draw and gets only the
  // focus mark.
  const bool real = item->itemID != UINT(-1);
  if (real && s != nullptr && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
    DrawItemBackground(item);
    // A row without item data still has its background painted.
    if (const auto* row = reinterpret_cast<const OptionHead*>(item->itemData)) DrawRow(item, *s, row);
  }
  // Painting the background wipes an existing focus mark, so it is drawn again when the focused
  // combo's item is repainted, not only on a focus change.
  const bool focused_item = (item->itemState & ODS_FOCUS) != 0 && GetFocus() == item->hwndItem;
  if (!real || (item->itemAction & ODA_FOCUS) != 0 || focused_item) DrawItemFocus(item);
}

void LayoutPage_ClipTest(HWND page, DWORD mode) {
  const LONG base = LONG(LOWORD(GetDialogBaseUnits()));
  ClipTestBanner(u"Layout Tab", TRUE);
  ClipTestDlgItem(page, 1131, kClipStatic, nullptr, mode);
  // This combo's allowance differs from the others: the base width is rounded down to even before
  // 34 is added, so a base of 7 gives 40, where the rest would use 39.
  ClipTestComboItems(page, 1132, u"EasySet Combo", (base & ~1) + 34, mode);
  ClipTestDlgItem(page, 1133, kClipPushButton, nullptr, mode);
  ClipTestDlgItem(page, 1134, kClipPushButton, nullptr, mode);
  ClipTestDlgItem(page, 1779, kClipCheckBox, nullptr, mode);
  ClipTestComboItems(page, 1025, u"Nup Combo", base + 32, mode);
  ClipTestDlgItem(page, 1124, kClipPushButton, nullptr, mode);
  ClipTestDlgItem(page, 1296, kClipCheckBox, nullptr, mode);
  ClipTestComboItems(page, 1031, u"Combination Combo", base + 32, mode);
  for (int control : {1289, 1290, 1294}) ClipTestDlgItem(page, control, kClipCheckBox, nullptr, mode);
  ClipTestDlgItem(page, 1035, kClipStatic, nullptr, mode);
  ClipTestDlgItem(page, 1065, kClipStatic, nullptr, mode);
  ClipTestComboItems(page, 1286, u"DoubleSides Combo", base + 32, mode);
  ClipTestDlgItem(page, 1128, kClipPushButton, nullptr, mode);
  ClipTestDlgItem(page, 1049, kClipStatic, nullptr, mode);
  ClipTestComboItems(page, 1046, u"BindingEdge Combo", base + 32, mode);
  ClipTestDlgItem(page, 1288, kClipCheckBox, nullptr, mode);
  ClipTestDlgItem(page, 1052, kClipPushButton, nullptr, mode);
  ClipTestDlgItem(page, 1291, kClipCheckBox, nullptr, mode);
  for (int control : {1212, 1204, 1032, 1130, 1201}) ClipTestDlgItem(page, control, kClipPushButton, nullptr, mode);
  ClipTestBanner(u"Layout Tab", FALSE);
}

}  // namespace vx::dproc
