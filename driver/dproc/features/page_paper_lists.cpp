// The paper features show the page's own paper lists while a page has them.
#include <dproc/feature_table.h>

namespace vx::dproc {
namespace {

void HangOn(LONG row, const void* list) {
  FeatureRecord* rows = ModuleFeatureRecords();
  if (rows != nullptr && row >= 0 && row < FeatureRowCount(rows)) rows[row].pChoices = list;
}

}  // namespace

void HangPagePaperLists(const void* input_list, const void* output_list) {
  HangOn(ModuleFeatureRowNumbers().nPaperSize, input_list);
  HangOn(ModuleFeatureRowNumbers().nOutPaperSize, output_list);
}

void HangModelPaperLists() {
  const DeviceModel* model = ModuleDeviceModel();
  HangOn(ModuleFeatureRowNumbers().nPaperSize, model != nullptr ? model->pPaperSize : nullptr);
  HangOn(ModuleFeatureRowNumbers().nOutPaperSize, model != nullptr ? model->pOutPaperSize : nullptr);
}

}  // namespace vx::dproc
