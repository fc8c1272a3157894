// The choice fields of a settings record: each field whose value the pages
// take from a list, a row or a model switch, with the feature whose choices
// it holds; the watermark's angle within its range; and the fields no page
// sets, which hold their default. Read by the check of imported settings and
// presets.
#pragma once

#include <vx/device_model.h>
#include <vx/oemdev.h>

namespace vx::dproc {

// The settings-text key of the first choice field of `settings` that holds
// neither the value of `defaults` nor a choice the model offers: a field of
// a feature the model lacks takes only its default or its switch's off row,
// any other one of its feature's choices (for the media of a tray record,
// the member's name). A profile field may also name a resident profile of
// the printer in the record's handle slot. Null when every field passes.
LPCSTR FindChoiceOutsideModel(const DeviceModel& model, const OEMDEV& settings, const OEMDEV& defaults);

// Gives every choice field that FindChoiceOutsideModel would name its value
// in `defaults`, field by field; the number of fields it reset.
int ResetChoicesOutsideModel(const DeviceModel& model, OEMDEV* settings, const OEMDEV& defaults);

}  // namespace vx::dproc
