// The device's own stamps, read at every activation of the stamp page: the
// kind-4 block of the device's permanent settings sets the four flags the
// built-in constraints show the device's stop icons by, and the device's
// header/footer list is read on the same session.
#include <cstring>
#include <memory>
#include <new>

#include <vx/device_model.h>
#include <vx/sheet_state.h>

#include <dproc/builtin_constraints.h>
#include <dproc/dev_header_footer.h>
#include <dproc/device_access.h>
#include <dproc/page_helpers.h>
#include <dproc/stamp_page.h>

#include <dproc/session_record.h>

namespace vx::dproc {
namespace {

constexpr LONG kPermanentStamps = 4;
constexpr size_t kCopyProtectState = 1088, kHeaderFooterState = 1652, kPageNumberFlag = 624, kDateTimeFlag = 348;

// The kind-4 block into the flags; FALSE when it could not be read.
BOOL ReadStampFlags(DeviceAccessSession* session) {
  std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[kDeviceStampBlockSize]());
  if (!block || DeviceAccessTable().GetDevicePermanentSetting == nullptr) return FALSE;
  const int result = DeviceAccessTable().GetDevicePermanentSetting(session->hAccess, kPermanentStamps, block.get());
  RecordResult(session, result);
  if (result != 0) return FALSE;
  TakeDeviceStampBlock(block.get());
  return TRUE;
}

}  // namespace

void TakeDeviceStampBlock(const BYTE* block) {
  BuiltInState& state = BuiltInConstraintState();
  state.bDevCopyProtect = std::memcmp(block + kCopyProtectState, "On", 3) == 0;
  state.bDevHeaderFooter = std::memcmp(block + kHeaderFooterState, "On", 3) == 0;
  state.bDevPageNumber = block[kPageNumberFlag] == 1;
  state.bDevDateTime = block[kDateTimeFlag] == 1;
}

BOOL ReadDevicePermanentSettings(HWND page, const PageContext* context) {
  const PageWork* work = GetPageWork(context);
  if (work == nullptr) return FALSE;
  InitDeviceAddress(page, context);
  CHAR host[kDeviceAddressCapacity + 1] = {};
  std::memcpy(host, work->szDeviceAddress, kDeviceAddressCapacity);
  const BOOL middle_server =
      IsInterServerAuthEnabled(ModuleDeviceModel(), GetPageDevOption(context), ModuleDeviceOptionList());
  DeviceAccessSession* session =
      StartupAndConnect(page, GetPageHPrinter(context), GetPageSettings(context), host, middle_server);
  if (session == nullptr) return FALSE;
  const BOOL flags = ReadStampFlags(session);
  const BOOL list = ReadDevHeaderFooterSettings(session);
  Cleanup(session);
  return flags && list;
}

}  // namespace vx::dproc
