// The binding of feature names to the fields of OEMDEV: one ordered table of
// names, each with the field it binds to under the model's switches and the
// record's units. Every entry whose name a row carries and that applies
// sets the row's value, so a later entry overrides an earlier one.
#pragma once

#include <vx/device_model.h>
#include <vx/oemdev.h>

namespace vx::dproc {

struct BindContext {
  const DeviceModel* model;  // never null
  OEMDEV* settings;
  LONG autoTrayMedia;        // AutoTrayMediaBinding
};

struct BoundField {
  void* value;  // null: the entry does not apply
  LONG width;
};

struct OemBinding {
  LPCSTR name;
  BoundField (*locate)(const BindContext&);
};

// The table, ended by a null name.
const OemBinding* OemDevBindings();

// The PTInfoEach record the media features bind to for the document's tray,
// or PTInfoAuto; null when the tray's position is 10 or more.
PaperTrayInfo* MediaTrayRecord(const BindContext& context);

}  // namespace vx::dproc
