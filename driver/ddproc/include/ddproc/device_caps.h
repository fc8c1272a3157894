// The device capabilities that depend on installed options: the paper
// sources, the duplex unit and the stapler. The settings core asks here first
// and answers every other capability from the device model itself.
#pragma once

#include <plat/types.h>
#include <vx/device_model.h>
#include <vx/devoption.h>

#include <vx/device_lists.h>

namespace vx::ddproc {

using vx::DeviceOptionRow;

// Bytes of one name of DC_BINNAMES: 24 wide characters, at most 23 used.
inline constexpr DWORD kBinNameChars = 24;

// DC_BINS, DC_BINNAMES, DC_DUPLEX and DC_STAPLE: TRUE with the answer in
// *result (and, for the first two, one bin id or name per installed source
// in `output` when it is not null); FALSE for any other capability, or when
// the model or the result pointer is missing. A stored choice beyond an
// option's rows, or an option past the 64 choices of DevOption, counts as
// not installed.
BOOL DDProc_DeviceCapsFromOptions(const DeviceModel* model, const DeviceOptionRow* rows, const DevOption* block,
                                  WORD capability, PVOID output, LONG* result);

}  // namespace vx::ddproc
