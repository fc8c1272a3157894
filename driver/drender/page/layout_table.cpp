// The layout table: pages per sheet, the sheet orientation for portrait and
// landscape documents, and the cell grid on landscape and portrait sheets.
#include <iterator>

#include <vx/sheet_geometry.h>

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
    {2, {2, 1}, 2, 1, 1, 2},   // mode 6: counted, not placed
};
constexpr LayoutEntry kBookletEntry = {2, {2, 1}, 2, 1, 1, 2};

const OEMDEV& Job(const PDEV* pdev) { return pdev->DevMode.devmode.oem; }

}  // namespace

LONG GetNupMode(const PDEV* pdev) { return GetNupKind(Job(pdev)); }

const LayoutEntry& GetLayoutEntry(const PDEV* pdev) {
  if (IsDriverBooklet(pdev)) return kBookletEntry;
  const LONG mode = GetNupMode(pdev);
  // A stored mode beyond the table places the page alone.
  return mode < LONG(std::size(kNupEntries)) ? kNupEntries[mode] : kNupEntries[0];
}

LONG GetPageSheetOrientation(const PDEV* pdev) {
  const LONG orientation = Job(pdev).nOrientation;
  const LONG mode = GetNupMode(pdev);
  const bool turned = mode == 1 || mode == 3 || IsDriverBooklet(pdev);
  if (!turned) return orientation;
  return orientation == 1 ? 2 : 1;
}
