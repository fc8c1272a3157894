// Fuzz target of the constraint rules file: the input's rules replace the
// module's, the rule index is built over the sample model's feature rows, and
// DoConstraints runs every pass against the sample's default record on the
// Finish page of VORMEX_S in a headless sheet.
//
// Input: byte 0 the changed control (0 a refresh, else one of kControls),
// byte 1 the feature index (0xFF none), byte 2 bit 0 "DisplayConstMsg", then
// the bytes of the rules file. Message boxes are left unanswered (they read
// as No).
#include <cstdint>
#include <iterator>

#include <plat/ui_driver.h>
#include <vx/vpd_file.h>

#include <dproc/constraint_engine.h>
#include <vx/default_settings.h>
#include <dproc/module_state.h>

#include "attached_sample_page.h"

namespace {

using namespace vx;
using namespace vx::dproc;

constexpr WORD kControls[] = {1026, 1047, 1029, 1050, 1037, 1053, 1046, 1286, 1025, 1003, 1006,
                              1078, 1081, 1149, 1208, 1610, 2189, 2190, 2266, 1779, 1000, 1539};
constexpr size_t kHeader = 3;

vxtest::AttachedSamplePage& ThePage() {
  static vxtest::AttachedSamplePage page(110);
  return page;
}

void LoadRules(const uint8_t* data, size_t size) {
  FreeRuleFeatureIndex();
  FreeConstraintRules(&ModuleConstraints());
  VpdFile* file = VpdOpenMemoryCopyForTest(data, DWORD(size));
  if (file == nullptr) return;
  LoadConstraintRules(file, &ModuleConstraints());
  VpdClose(file);
  const ConstraintSet& rules = ModuleConstraints();
  BuildRuleFeatureIndex(rules.pRules, rules.nRules, ModuleFeatureRecords(), ModuleDeviceModel());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vxtest::AttachedSamplePage& h = ThePage();
  if (size < kHeader) return 0;
  const WORD control = data[0] == 0 ? 0 : kControls[(data[0] - 1) % std::size(kControls)];
  const LONG feature_index = data[1] == 0xFF ? -1 : data[1] % 16;
  LoadRules(data + kHeader, size - kHeader);
  *h.settings() = ModuleDefaults().oemdev;
  *h.options() = ModuleDefaults().devoption;
  h.options()->DisplayConstMsg = SHORT(data[2] & 1);
  DoConstraints(0, h.page(), nullptr, 0, -1);
  DoConstraints(0, h.page(), nullptr, control, feature_index);
  DoConstraints(0, h.page(), nullptr, 0, feature_index);
  plat::ui::TakeFailures();
  return 0;
}
