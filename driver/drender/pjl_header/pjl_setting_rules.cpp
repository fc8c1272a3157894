// The rules of the settings items: each chooses one variant from one job
// setting. Items listed here with an empty rule are known and write nothing;
// the settings rules join this table.
#include "pjl_header/pjl_job_header.h"

namespace {

void WritesNothing(PjlHeaderWalk&) {}

constexpr PjlItemRuleEntry kRules[] = {
    {"ZqDriver", WritesNothing},
    {"ImageShift", WritesNothing},
};

}  // namespace

std::span<const PjlItemRuleEntry> PjlSettingItemRules() { return kRules; }
