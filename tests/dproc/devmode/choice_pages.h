// What the comparison of the pages and dialogs with the choice table
// (choice_pages_test.cpp, which defines these) opens and reads on the model
// that is the module's, for the tests that hold the templates and the table
// against it: the templates it opens or leaves out, the controls it reads,
// the choice fields those controls show, and the fields it names as written
// by no control it reads, each with its reason.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <vx/device_model.h>

namespace choicetest {

// The templates the comparison opens on `model`: the pages of the shipped
// document sheet, the full stamp page it shows in the stamp page's place,
// the dialogs of its openers (their panes and the pages of their tabs) and
// the dialog of the unit clicks.
std::set<LONG> ComparedTemplates(const DeviceModel& model);

// The templates the comparison leaves out, each named there with its reason
// (the Quality page of another sheet, the colour setting dialogs under the
// other host or of types no model here has).
std::set<LONG> TemplatesNotCompared();

// The controls, by (template, control), of the feature rows bound to a
// record on the module's model.
std::set<std::pair<LONG, LONG>> BoundControls();

// The controls the comparison reads or clicks without a feature row: those
// of `kOwnControls` and `UnitClicks`.
std::set<std::pair<LONG, LONG>> ControlsReadWithoutRows();

// The choice fields (a tray record's by the field alone, ".nPaperType2")
// that a control on one of `templates` shows: bound there by a feature row
// of the module's model (not a row that names a template lacking its
// control), filled there in a page's or dialog's own code, or written there
// by a unit button.
std::set<std::string> FieldsShownOn(const std::set<LONG>& templates);

// The fields of the table that no control the comparison reads writes, each
// with its reason.
std::vector<std::pair<std::string, std::string>> FieldsNoControlWrites();

}  // namespace choicetest
