// Helpers the built-in constraints share: messages with their lead-ins, the
// model, feature rows by control and the finishing position blocks.
#pragma once

#include <vx/device_model.h>
#include <vx/option_entry.h>

#include <dproc/builtin_constraints.h>
#include <dproc/message_tables.h>

namespace vx::dproc {

inline const DeviceModel& Model() {
  static const DeviceModel empty{};
  return ModuleDeviceModel() != nullptr ? *ModuleDeviceModel() : empty;
}

// Entry `message` of `table`; empty when the table lacks it.
void ReadBuiltInMessage(MessageTableId table, LONG message, WCHAR (&out)[kMessageEntryUnits]);
// Appends the lead-in (entry 1) as a line; `cut` drops its closing
// backslash-n pair first.
void AppendLeadIn(MessageTableId table, LPWSTR text, DWORD capacity, bool cut);
// Appends entry `message` as a line; false when its text is empty.
bool AppendEntry(MessageTableId table, LONG message, LPWSTR text, DWORD capacity);

// The first row whose control is `control`, or -1.
LONG RowOfControl(const FeatureRecord* rows, LONG control);

// The four words of a finishing position for the effective binding edge of
// the settings: conflict, prohibition message, replacement, change message.
// Null when the edge is not 15, 16 or 17 or the list has no such position.
const LONG* FinishingBlock(const FinisherEntry* list, LONG position, const OEMDEV& settings);

// Device option checks on the block of the call.
bool DeviceOptionIs(const DevOption* options, LPCSTR option, LPCSTR choice);
// EMF spooling on a printer connection under the printer interface's sheet,
// on a system before NT 6, with the model switch and the word set.
bool EmfSpoolingBeforeNt6(const BuiltInContext& call);

}  // namespace vx::dproc
