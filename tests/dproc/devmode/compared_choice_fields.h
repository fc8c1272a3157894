// What the comparison of the pages with the choice table
// (choice_pages_test.cpp, which defines these) reads on the model that is
// the module's: the templates it opens, the choice fields that controls on
// them show, and the fields it names as written by no control it reads,
// each with its reason. Read by the test of the other way round
// (choice_shown_test.cpp).
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <vx/device_model.h>

namespace choicetest {

// The pages of the shipped sheet, the full stamp page shown in the stamp
// page's place, the templates the openers of the pages' dialogs, the full
// stamp page's dialogs and the dialogs no page opens show on `model`, and
// the dialog of the unit clicks.
std::set<LONG> ComparedTemplates(const DeviceModel& model);

// The templates the comparison leaves out, each named there with its reason
// (the Quality page of another sheet, the colour setting dialogs under the
// other host or of types no model here has).
std::set<LONG> TemplatesNotCompared();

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
