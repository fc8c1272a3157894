// The layout table: pages per sheet, the sheet orientation for portrait and
// landscape documents, and the cell grid on landscape and portrait sheets.
#include <iterator>

#include <vx/job_choices.h>

#include "model/model_predicates.h"
#include "page/page_layout.h"

namespace {

constexpr LayoutEntry kNupEntries[] = {
    {1, {1, 2}, 1, 1, 1, 1},   // no N-up
    {2, {2, 1}, 2, 1, 1, 2},   // 2-up
    {4, {1, 2}, 2, 2, 2, 2},   // 4-up
    {6, {2, 1}, 3, 2, 2, 3},   // 6-up
    {9, {1, 2}, 3, 3, 3, 3},   // 9-up
    {16, {1, 2}, 4, 4, 4, 4},  // 16-up
};
static_assert(std::size(kNupEntries) == kLastNupMode + 1);
constexpr LayoutEntry kBookletEntry = {2, {2, 1}, 2, 1, 1, 2};

const OEMDEV& Job(const PDEV* pdev) { return pdev->DevMode.devmode.oem; }

}  // namespace

LONG GetNupMode(const PDEV* pdev) { return JobNupMode(Job(pdev), ModuleDeviceModel()); }

const LayoutEntry& GetLayoutEntry(const PDEV* pdev) {
  if (IsDriverBooklet(pdev)) return kBookletEntry;
  return kNupEntries[GetNupMode(pdev)];
}

LONG GetPageSheetOrientation(const PDEV* pdev) {
  const LONG orientation = Job(pdev).nOrientation;
  const LONG mode = GetNupMode(pdev);
  const bool turned = mode == 1 || mode == 3 || IsDriverBooklet(pdev);
  if (!turned) return orientation;
  return orientation == 1 ? 2 : 1;
}
