// The engine's change passes on a record with no page: the automatic changes
// a page's refresh applies without a question, as the merge of an
// application's DEVMODE needs them. The rows are bound to the record for the
// passes and given back their binding afterwards, so a page that is open in
// the process keeps its own.
#include <cstring>
#include <memory>
#include <vector>

#include <dproc/module_state.h>

#include "engine_call.h"

namespace vx::dproc {
namespace {

// The rows as they stand, the end row included.
std::vector<FeatureRecord> CopyRows(const FeatureRecord* rows) {
  const FeatureRecord* end = rows;
  while (end->szFeature[0] != 0) ++end;
  return std::vector<FeatureRecord>(rows, end + 1);
}

}  // namespace

LONG ResolveRecordConstraints(OEMDEV* settings, DevOption* options) {
  FeatureRecord* rows = ModuleFeatureRecords();
  if (rows == nullptr || settings == nullptr) return 0;
  const std::vector<FeatureRecord> kept = CopyRows(rows);
  const auto before = std::make_unique<OEMDEV>(*settings);
  EngineCall call;
  call.rows = rows;
  call.settings = settings;
  call.options = options;
  BindFeaturesToDMode(nullptr, 0, -1, rows, settings, options, nullptr);
  call.proposed.assign(size_t(ModuleConstraints().nRules > 0 ? ModuleConstraints().nRules : 0), 0);
  ProposalPass(call);
  ApplyingPass(call);
  std::memcpy(rows, kept.data(), kept.size() * sizeof(FeatureRecord));
  return std::memcmp(before.get(), settings, sizeof(OEMDEV)) != 0 ? 1 : 0;
}

}  // namespace vx::dproc
