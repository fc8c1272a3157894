// What the pages offer of each choice field of OEMDEV, named by its
// settings-text key ("bTonerSave", "PTInfoAuto.nPaperColor"): the model switch
// under which its page shows, fills and reads it, and the rows it fills its
// list from. One table answers (devmode/choice_fields.cpp), for the pages and
// for the check of imported settings and presets, so the two cannot differ.
#pragma once

#include <vx/device_model.h>

namespace vx::dproc {

// The key names a field of the table.
bool IsChoiceField(LPCSTR key);
// A page offers the field on `model`: its switch is on, or it has none, and
// the model has what else its page needs to show it (the form-file overlays
// of the create-form box, a print item page with the distribution and job
// numbers). False for a field no page sets and for a key of no choice field.
bool ChoiceFieldOffered(const DeviceModel& model, LPCSTR key);
// The rows (a list of the model or the module's rows, ended by an empty
// keyword) a page fills the field's list from; null for a field whose
// choices no one list holds (a check box, the binding edge, the resolution's
// numbers) and for a key of no choice field.
const void* ChoiceFieldRows(const DeviceModel& model, LPCSTR key);

}  // namespace vx::dproc
