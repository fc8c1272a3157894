// The engine's change passes on a record with no page: the automatic changes
// a page's refresh applies without a question, as the merge of an
// application's DEVMODE needs them. The passes run on a copy of the module's
// rows bound to the record, so the module's rows never point into a record
// that is not a page's (the renderer merges the records of several jobs
// through one module). Binding names the binding-edge row after the list of
// the record's sheet, which is module data; that name is given back.
#include <cstring>
#include <memory>
#include <vector>

#include <dproc/module_state.h>

#include "engine_call.h"

namespace vx::dproc {
namespace {

// The module's binding-edge row and description as they stand, and put back
// as they were when this goes.
class KeptBindingEdgeName {
 public:
  explicit KeptBindingEdgeName(FeatureRecord* rows) {
    for (FeatureRecord* row = rows; row->szFeature[0] != 0 && row_ == nullptr; ++row)
      if (row->nControl == kBindingEdgeControl) row_ = row;
    for (FeatureDescription* row = FeatureDescriptions(); row->szFeature[0] != 0 && description_ == nullptr; ++row)
      if (row->nControl == kBindingEdgeControl) description_ = row;
    if (row_ != nullptr) kept_row_ = *row_;
    if (description_ != nullptr) kept_description_ = *description_;
  }
  ~KeptBindingEdgeName() {
    if (row_ != nullptr) {
      std::memcpy(row_->szFeature, kept_row_.szFeature, sizeof(row_->szFeature));
      row_->pChoices = kept_row_.pChoices;
    }
    if (description_ != nullptr) *description_ = kept_description_;
  }
  KeptBindingEdgeName(const KeptBindingEdgeName&) = delete;
  KeptBindingEdgeName& operator=(const KeptBindingEdgeName&) = delete;

 private:
  FeatureRecord* row_ = nullptr;
  FeatureRecord kept_row_{};
  FeatureDescription* description_ = nullptr;
  FeatureDescription kept_description_{};
};

// The module's rows, the end row included, once the binding-edge row is
// named after the list of the record's sheet.
std::vector<FeatureRecord> RowsFor(const FeatureRecord* rows, const OEMDEV* settings) {
  SelectBindingEdgeFeatureList(settings);
  const FeatureRecord* end = rows;
  while (end->szFeature[0] != 0) ++end;
  return std::vector<FeatureRecord>(rows, end + 1);
}

}  // namespace

LONG ResolveRecordConstraints(OEMDEV* settings, DevOption* options) {
  FeatureRecord* module_rows = ModuleFeatureRecords();
  if (module_rows == nullptr || settings == nullptr) return 0;
  const KeptBindingEdgeName kept(module_rows);
  std::vector<FeatureRecord> rows = RowsFor(module_rows, settings);
  const auto before = std::make_unique<OEMDEV>(*settings);
  EngineCall call;
  call.rows = rows.data();
  call.settings = settings;
  call.options = options;
  BindFeaturesToDMode(nullptr, 0, -1, call.rows, settings, options, nullptr);
  call.proposed.assign(size_t(ModuleConstraints().nRules > 0 ? ModuleConstraints().nRules : 0), 0);
  ProposalPass(call);
  ApplyingPass(call);
  return std::memcmp(before.get(), settings, sizeof(OEMDEV)) != 0 ? 1 : 0;
}

}  // namespace vx::dproc
