// What the comparison of the pages and dialogs with the choice table
// (choice_pages_test.cpp) opens and reads, for the tests that hold the
// templates against it.
#pragma once

#include <set>
#include <utility>

#include <vx/device_model.h>

namespace choicetest {

// The templates the comparison opens on `model`: the pages of the shipped
// document sheet, the full stamp page it shows in the stamp page's place and
// the dialogs of its openers (their panes and the pages of their tabs).
std::set<LONG> ComparedTemplates(const DeviceModel& model);

// The controls, by (template, control), of the feature rows bound to a
// record on the module's model.
std::set<std::pair<LONG, LONG>> BoundControls();

// The controls the comparison reads or clicks without a feature row: those
// of `kOwnControls` and `UnitClicks`.
std::set<std::pair<LONG, LONG>> ControlsReadWithoutRows();

}  // namespace choicetest
