// The device tray records and the whole-row painting; see device_trays.h.
#include "device_trays.h"

#include <cstring>

#include <plat/wingdi.h>

#include <vx/devoption.h>
#include <vx/sheet_state.h>

namespace vx::dproc {
namespace {

// The acquisition block: acquired flag, option count, 64 option choices,
// then the ten tray records.
constexpr size_t kTrayRecordsOffset = 264;
static_assert(kTrayRecordsOffset + sizeof(DevOption::TrayMedia) == ACQUIRED_DEVICE_INFO_SIZE);

}  // namespace

void RefreshDeviceTrays(const PageContext* context) {
  const BYTE* acquired = GetAcquiredDeviceInfo(context);
  DevOption* options = GetPageDevOption(context);
  if (acquired == nullptr || options == nullptr) return;
  LONG flag = 0;
  std::memcpy(&flag, acquired, sizeof flag);
  if (flag == 0) return;
  std::memcpy(options->TrayMedia, acquired + kTrayRecordsOffset, sizeof options->TrayMedia);
}

}  // namespace vx::dproc
