// The Watermark Setting dialog's pieces shared by its files: the control
// ids, the list rows, the current row's load and commit, and the refresh of
// the controls.
#pragma once

#include <plat/winuser.h>
#include <vx/oemdev.h>
#include <vx/page_context.h>

#include <dproc/watermark_editor.h>

namespace vx::dproc::wmk_dialog {

inline constexpr WORD kDialogId = 111;
inline constexpr UINT kRowChangeMessage = WM_USER + 512;
enum Control : int {
  kList = 1681, kUp = 1679, kDown = 1680, kName = 1677, kText = 1678, kAdd = 1602, kDelete = 1684,
  kPreview = 1693, kSliderX = 1697, kSliderY = 1696, kPictureX = 1439, kPictureY = 1440,
  kEditX = 1443, kSpinX = 1444, kEditY = 1447, kSpinY = 1448, kCenter = 1342, kEditAngle = 1344,
  kSpinAngle = 1346, kFont = 1350, kStyle = 1352, kColour = 1351, kColourLabel = 1687, kEditSize = 1689,
  kSpinSize = 1349, kFrame = 1692, kDensity = 1675, kSwatch = 1451, kSharing = 1581, kTransparent = 1056,
  kFirstPage = 1054, kRepeat = 1234, kDefault = 1032, kHelp = 9,
};

// The sheet's drawing record of the preview, or null.
inline WatermarkDrawRecord* DrawRecordOf(const PageContext* context) {
  const PageWork* work = GetPageWork(context);
  return work != nullptr ? static_cast<WatermarkDrawRecord*>(work->pWatermarkDrawRecord) : nullptr;
}

HWND Tooltip();
void SetTooltip(HWND tooltip);

LONG RowCount(HWND dialog);
WatermarkEditRow* RowAt(HWND dialog, LONG index);
// The sharing state of the current row in the page flags: shared or private.
bool SharingShared(const PageContext* context);
void SetSharingShared(const PageContext* context, bool shared);

// Validation of the current row's controls into the live record; the first
// failure shows its message (if any) and takes the focus.
bool ValidateCurrentRow(HWND dialog, const PageContext* context);
// The current row's record and flag from the live record, then the selected
// row becomes the current one. FALSE without a selection or when validation
// fails; TRUE at once for an empty list.
bool CommitRow(HWND dialog, const PageContext* context);
void LoadRow(HWND dialog, const PageContext* context);
// Edits, combos, spins, sliders and boxes from the live record.
void ShowRecord(HWND dialog, const PageContext* context);
// The drawing record rebuilt from the live record and the preview repainted.
void RefreshPreview(HWND dialog, const PageContext* context);
void UpdateEnables(HWND dialog, const PageContext* context);

void OnNewAdd(HWND dialog, const PageContext* context);
void OnDelete(HWND dialog, const PageContext* context);
void OnDefault(HWND dialog, const PageContext* context);
void OnOk(HWND dialog, const PageContext* context);
void OnRowChange(HWND dialog, const PageContext* context);

}  // namespace vx::dproc::wmk_dialog
