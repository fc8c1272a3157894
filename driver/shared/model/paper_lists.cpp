// The paper lists: "PaperSize" (1,004-byte rows; the "UserPaper" item also
// sets the model's user paper limits) and "OutPaperSize" (440-byte rows).
#include <cstring>

#include <vx/model_items.h>
#include <vx/model_lists.h>
#include <vx/vpd_reader.h>

#include "list_build.h"

namespace {

using vx::model::CopyText;
using vx::model::SetDisplay;

// Both copies of a display text.
template <size_t N>
void SetDisplayPair(WCHAR (&first)[N], WCHAR (&copy)[N], VpdFile* file, DWORD offset) {
  // N is shared by both arrays, so they must have equal capacity; the whole array is copied,
  // including what follows the text.
  SetDisplay(first, N, file, offset);
  std::memcpy(copy, first, sizeof first);
}

// Each optional block is copied only when its flag is set, but the flag itself is stored either
// way, so a reader of the row can tell a missing block from one that holds zeros.
void FillPaper(PaperSizeEntry* row, VpdFile* file, const VpdPaperSizeItem& item) {
  vx::model::SetHead(&row->head, sizeof(PaperSizeEntry), file, item.dwKey, item.nValue);
  SetDisplayPair(row->szDisplay, row->szDisplayCopy, file, item.dwDisplay);
  SetDisplayPair(row->szDisplay2, row->szDisplay2Copy, file, item.dwDisplay2);
  CopyText(row->szText, item.szText);
  row->nWidth = item.nWidth;
  row->nLength = item.nLength;
  row->nBlock1Flag = item.nBlock1Flag;
  if (item.nBlock1Flag != 0) std::memcpy(row->block1, item.block1, sizeof row->block1);
  row->nPairFlag = item.nPairFlag;
  if (item.nPairFlag != 0) std::memcpy(row->nPair, item.nPair, sizeof row->nPair);
  row->nMarginFlag = item.nMarginFlag;
  if (item.nMarginFlag != 0) std::memcpy(row->nMargin, item.nMargin, sizeof row->nMargin);
  row->nBlock2Flag = item.nBlock2Flag;
  if (item.nBlock2Flag != 0) std::memcpy(row->block2, item.block2, sizeof row->block2);
  row->nBlock3Flag = item.nBlock3Flag;
  if (item.nBlock3Flag != 0) std::memcpy(row->block3, item.block3, sizeof row->block3);
  // These numbers have no flag and are always copied. GetPaperFeedEdgeCode tests the first and
  // IsPrintPositionPaper the second.
  std::memcpy(row->nNumbers, item.nNumbers, sizeof row->nNumbers);
  CopyText(row->szHalfKeyword, item.szHalfKeyword);
  row->nHalfNumber = item.nHalfNumber;
  row->nHalfWidth = item.nHalfWidth;
  row->nHalfLength = item.nHalfLength;
  CopyText(row->szHalfText, item.szHalfText);
  // The link needs all five half-size values, so a single empty text or zero number clears it. It
  // reads the texts from the row and must therefore come after both CopyText calls.
  // PaperSize_GetDoubleSizeCode and PaperSize_GetHalfSizeOf use the half-size fields only when it
  // is set.
  row->bHalfSizeLink = row->szHalfKeyword[0] != 0 && row->szHalfText[0] != 0 && row->nHalfNumber != 0 &&
                       row->nHalfWidth != 0 && row->nHalfLength != 0;
}

// The item's normal width and length serve as the lower limits and its separate high values as the
// upper ones. A block whose flag is 0 leaves the model's earlier values in place.
void SetUserPaper(DeviceModel* model, const VpdPaperSizeItem& item) {
  model->nUserPaperWidthLow = item.nWidth;
  model->nUserPaperWidthHigh = item.nWidthHigh;
  model->nUserPaperLengthLow = item.nLength;
  model->nUserPaperLengthHigh = item.nLengthHigh;
  if (item.nMarginFlag != 0) std::memcpy(model->nUserPaperMargin, item.nMargin, sizeof item.nMargin);
  if (item.nBlock2Flag != 0) std::memcpy(model->userPaperBlock, item.block2, sizeof item.block2);
  if (item.nBlock3Flag != 0) std::memcpy(model->nUserPaperBlock3, item.block3, sizeof item.block3);
}

void FillOutPaper(OutPaperSizeEntry* row, VpdFile* file, const VpdOutPaperItem& item) {
  vx::model::SetHead(&row->head, sizeof(OutPaperSizeEntry), file, item.dwKey, item.nValue);
  SetDisplayPair(row->szDisplay, row->szDisplayCopy, file, item.dwDisplay);
  SetDisplayPair(row->szDisplay2, row->szDisplay2Copy, file, item.dwDisplay2);
  row->nNumber1 = item.nNumber1;
  row->nNumber2 = item.nNumber2;
}

}  // namespace

// A null model, a missing section or a failed allocation leaves pPaperSize as it was. A section
// that is present but has no items still gives a list, made of the end row alone.
void ReadPaperSizeList(VpdFile* file, DeviceModel* model) {
  if (model == nullptr) return;
  auto items = vx::model::IndexedItems(file, "PaperSize");
  if (!items.present) return;
  auto* rows = reinterpret_cast<PaperSizeEntry*>(vx::model::NewRows(items.offsets.size(), sizeof(PaperSizeEntry)));
  if (rows == nullptr) return;
  model->pPaperSize = rows;
  for (size_t i = 0; i < items.offsets.size(); ++i) {
    VpdPaperSizeItem item{};
    VpdReadPaperSizeItem(file, items.offsets[i], &item);
    FillPaper(&rows[i], file, item);
    // The keyword is compared in the row, so this must follow FillPaper, which sets the head. If
    // several items match, the last one decides the limits, apart from blocks it does not flag.
    if (VpdKeyEquals(rows[i].head.szKeyword, "UserPaper")) SetUserPaper(model, item);
  }
  // The end row also carries its size. With five items it is rows[5], so this relies on NewRows
  // giving one row more than the count it is passed.
  rows[items.offsets.size()].head.nSize = sizeof(PaperSizeEntry);
}

// Follows the same steps as ReadPaperSizeList, with smaller rows and no effect on the user paper
// limits.
void ReadOutPaperSizeList(VpdFile* file, DeviceModel* model) {
  if (model == nullptr) return;
  auto items = vx::model::IndexedItems(file, "OutPaperSize");
  if (!items.present) return;
  auto* rows =
      reinterpret_cast<OutPaperSizeEntry*>(vx::model::NewRows(items.offsets.size(), sizeof(OutPaperSizeEntry)));
  if (rows == nullptr) return;
  model->pOutPaperSize = rows;
  for (size_t i = 0; i < items.offsets.size(); ++i) {
    VpdOutPaperItem item{};
    VpdReadOutPaperItem(file, items.offsets[i], &item);
    FillOutPaper(&rows[i], file, item);
  }
  // As in the paper list, this is the extra row after the last item.
  rows[items.offsets.size()].head.nSize = sizeof(OutPaperSizeEntry);
}
