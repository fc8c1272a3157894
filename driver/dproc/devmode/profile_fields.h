// The profile fields of a settings record: the RGB sources, the destinations
// and the simulation, whose combos hold the rows of the colour lists and,
// from a base value on, the profiles the printer holds. Read by the check of
// imported settings and presets.
#pragma once

#include <string_view>

#include <plat/types.h>
#include <vx/device_model.h>

namespace vx::dproc {

// True when a profile combo of the model can hold `value` for the field
// `key`: a row of the field's colour list (and on models with ICC profiles
// in the colour adjustment, a shown row of its list there), or a resident
// profile of `printer`'s list of that kind.
bool ProfileFieldOffers(const DeviceModel& model, HANDLE printer, std::string_view key, LONG value);

}  // namespace vx::dproc
