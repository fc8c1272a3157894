// The small steps the item rules are made of.
#pragma once

#include <vx/device_model.h>
#include <vx/pdev.h>

#include "pjl_header/pjl_job_header.h"

inline const OEMDEV& RuleJob(const PjlHeaderWalk& w) { return w.pdev->DevMode.devmode.oem; }

// The renderer's model; a zero model when none is loaded, so switches read 0.
inline const DeviceModel& RuleModel() {
  static const DeviceModel kNone{};
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr ? *model : kNone;
}

// The first variant when the condition holds, else the second.
inline void Either(const PjlHeaderWalk& w, bool condition, LPCSTR when_set, LPCSTR otherwise) {
  WritePjlVariant(w, condition ? when_set : otherwise);
}

// The variant at `value` of a table of names, or `other` (nothing when null)
// for a value outside it.
template <size_t N>
void ByValue(const PjlHeaderWalk& w, int value, const LPCSTR (&names)[N], LPCSTR other) {
  LPCSTR name = value >= 0 && size_t(value) < N ? names[value] : other;
  if (name != nullptr) WritePjlVariant(w, name);
}
