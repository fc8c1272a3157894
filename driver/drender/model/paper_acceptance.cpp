// IsPaperAcceptedByModel: the two-sided acceptance tests of the two model
// families (colour-setting dialog types 3 and 4). The refusal lists come
// from the printer families as they stand.
#include <algorithm>
#include <initializer_list>

#include "model/model_predicates.h"

namespace {

// Both bounds of a range are inclusive. A maximum of 0xFFFF, the largest WORD, sets no upper
// limit, so the type 4 family restricts only the smallest width and length.
struct DuplexRule {
  std::initializer_list<WORD> refused_papers;
  WORD min_width, max_width;    // 0.1 mm
  WORD min_length, max_length;  // 0.1 mm
  std::initializer_list<WORD> refused_media;
};

const DuplexRule kType3Rule = {
    {20, 27, 28, 31, 37, 43, 70, 73, 74, 82, 88, 91, 267, 275, 283},
    1397, 3112, 1480, 4572,
    {265, 268, 269, 270, 271, 277, 278, 279},
};
const DuplexRule kType4Rule = {
    {6, 11, 20, 27, 28, 31, 37, 43, 73, 74, 82, 91, 267, 272, 275},
    1820, 0xFFFF, 2570, 0xFFFF,
    {265, 268, 269, 270, 271, 273, 275, 277, 282},
};

bool Contains(std::initializer_list<WORD> list, WORD value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

BOOL IsPaperAcceptedByModel(const PDEV* pdev, const PageSettingsRecord* page) {
  const DeviceModel* model = ModuleDeviceModel();
  // Refusal needs a rule: a missing model or page is accepted, just like a model of another dialog
  // type below.
  if (!model || !page) return TRUE;
  const DuplexRule* rule = model->nDlgColorSettingType == 3   ? &kType3Rule
                           : model->nDlgColorSettingType == 4 ? &kType4Rule
                                                              : nullptr;
  if (!rule) return TRUE;
  // Code, width and length must come from the same paper. With output 356 and document paper 20,
  // code 20 is tested and refused by both rules; testing 356 itself would match neither list.
  const bool document_paper = page->nOutPaperSize == 356 || page->nOutPaperSize == 357;
  const auto code = static_cast<WORD>(document_paper ? page->nPaperSize : page->nOutPaperSize);
  const auto width = static_cast<WORD>(document_paper ? page->sizPaper.cx : page->sizOutPaper.cx);
  const auto length = static_cast<WORD>(document_paper ? page->sizPaper.cy : page->sizOutPaper.cy);
  // One failed test refuses the page. A width of 1819 passes type 3 (1397 to 3112) but fails type
  // 4 (from 1820), and media 273 is refused by type 4 only.
  return !Contains(rule->refused_papers, code) && width >= rule->min_width && width <= rule->max_width &&
         length >= rule->min_length && length <= rule->max_length &&
         !Contains(rule->refused_media, static_cast<WORD>(page->nMediaType));
}
