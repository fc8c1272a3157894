// The check of the choice fields of a settings record against the model:
// each field whose value the pages take from a list, a row or a model switch
// holds a choice its page offers (dproc/choice_offers.h) or a value the
// settings rules write; the watermark's angle lies within its range; the
// fields no page sets hold their default. Read by the check of imported
// settings and presets and by the merge of a DEVMODE.
#pragma once

#include <vx/device_model.h>
#include <vx/oemdev.h>

namespace vx::dproc {

// The settings-text key of the first choice field of `settings` that holds
// neither the value of `defaults` nor a choice the model offers: a field its
// page shows under a switch that is off takes only its default or its
// switch's off row; any other one a choice of its feature, compared in the
// field's width, or a value the rules write (the binding edge the merge and
// its fix-up set, the front cover's tray the back cover takes, location 0 of
// a form, the look of one of the model's watermarks); for the media of a
// tray record, the member's name. A profile field may also name a resident
// profile of the printer in the record's handle slot. Null when every field
// passes.
LPCSTR FindChoiceOutsideModel(const DeviceModel& model, const OEMDEV& settings, const OEMDEV& defaults);

// Gives every choice field that FindChoiceOutsideModel would name its value
// in `defaults`, field by field; the number of fields it reset.
int ResetChoicesOutsideModel(const DeviceModel& model, OEMDEV* settings, const OEMDEV& defaults);

// Copy protection is on and prints nothing: the model offers it, the record
// turns it on, and neither the stamp text nor a print item the model's
// copy-protect dialog shows is chosen (an item it hides counts for nothing,
// as the check above resets it). On a type-3 model, whose simple dialog
// shows the stamp text only, this is the stamp text off while copy
// protection is on: a value the table does not offer there.
bool CopyProtectPrintsNothing(const DeviceModel& model, const OEMDEV& settings);

}  // namespace vx::dproc
