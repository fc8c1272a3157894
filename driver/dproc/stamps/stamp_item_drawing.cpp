// Owner drawing of the stamp dialogs' colour and position rows; see
// dproc/stamp_item_drawing.h.
#include <vx/option_entry.h>
#include <vx/page_services.h>

#include <dproc/page_helpers.h>
#include <dproc/stamp_item_drawing.h>

namespace vx::dproc {
namespace {

constexpr LONG kSwatchSize = 16;

// The row of the item data drawn by `draw` in the owner-drawn row's frame.
template <typename Draw>
void DrawRowItem(const DRAWITEMSTRUCT* item, Draw draw) {
  // A row whose item data is null gets the frame of DrawOwnerDrawnRow but no content.
  DrawOwnerDrawnRow(item, [&] {
    if (const auto* row = reinterpret_cast<const OptionEntry*>(item->itemData)) draw(*row);
  });
}

}  // namespace

UINT StampSwatchBitmap(LONG value) {
  // Values 1 to 7 index the table from zero: 3 gives kSwatches[2], which is 1070. Outside that
  // range, 0 tells the caller that there is no swatch.
  static constexpr UINT kSwatches[] = {1068, 1072, 1070, 1067, 1073, 1071, 1069};
  return value >= 1 && value <= 7 ? kSwatches[value - 1] : 0;
}

// Marked rows show their icon and skip the swatch. Other rows ask `swatch_of`, or
// StampSwatchBitmap when it is null, and fall back to plain text when the answer is 0.
void DrawStampColourItem(const DRAWITEMSTRUCT* item, UINT (*swatch_of)(LONG)) {
  DrawRowItem(item, [&](const OptionEntry& row) {
    if (row.head.nMark != 0) {
      DrawItemIconText(item, UINT(WORD(row.head.sIcon)), row.szDisplay);
      return;
    }
    const UINT swatch = (swatch_of != nullptr ? swatch_of : StampSwatchBitmap)(row.head.nValue);
    if (swatch == 0)
      DrawItemIconText(item, 0, row.szDisplay);
    else
      DrawItemMaskedBitmapText(item, swatch, kSwatchMask, 0, row.szDisplay, kSwatchSize, kSwatchSize);
  });
}

void DrawStampTextItem(const DRAWITEMSTRUCT* item) {
  // A lookup that returns 0 for every value leaves unmarked rows as text, while marked rows keep
  // their icon.
  DrawStampColourItem(item, [](LONG) { return UINT(0); });
}

void DrawStampPositionItem(const DRAWITEMSTRUCT* item) {
  DrawRowItem(item, [&](const OptionEntry& row) {
    const LONG value = row.head.nValue;
    // Values outside 1 to 9 have no picture in the strip and are drawn as text.
    if (value < 1 || value > 9) {
      DrawItemIconText(item, 0, row.szDisplay);
      return;
    }
    // The picture index moves in steps of two: value 1 uses 0, value 5 uses 8 and value 9 uses 16.
    DrawItemMaskedBitmapText(item, kPositionImage, kPositionMask, 2 * value - 2, row.szDisplay,
                             kPositionItemHeight, kPositionItemHeight);
  });
}

// `row_of` must not be null, and it has to cope with any value the rows carry, because no range is
// checked here.
void DrawStampStripItem(const DRAWITEMSTRUCT* item, UINT image, UINT mask, LONG (*row_of)(LONG value)) {
  DrawRowItem(item, [&](const OptionEntry& row) {
    DrawItemMaskedBitmapText(item, image, mask, row_of(row.head.nValue), row.szDisplay, kPositionItemHeight,
                             kPositionItemHeight);
  });
}

}  // namespace vx::dproc
