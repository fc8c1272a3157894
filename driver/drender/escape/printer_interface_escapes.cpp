// The escapes the printer interface sends during its document events. The
// settings records it hands over come from any ExtEscape caller, so an
// OEMDEV is taken only when it is the renderer's own and then only within
// the model, and every text taken from a record ends with a terminator of the
// renderer's own.
#include <cstring>
#include <iterator>
#include <memory>

#include <plat/kernel.h>
#include <vx/devmode_check.h>
#include <vx/devoption.h>
#include <vx/private_escapes.h>
#include <vx/user_auth_info.h>

#include "devmode/pdev_devmode.h"
#include "escape/escapes.h"

namespace {

namespace esc = vx::escape;

LONG Flag(const EscapeCall& call) {
  LONG v = 0;
  std::memcpy(&v, call.in, sizeof v);
  return v;
}

// A text field of `size` bytes: the first size - 1 bytes and a NUL.
void CopyText(CHAR* to, const BYTE* from, size_t size) {
  std::memcpy(to, from, size - 1);
  to[size - 1] = 0;
}

LONG GetPdev(const EscapeCall& call) {
  if (!call.Out(esc::kPdevCopyBytes)) return 0;
  std::memcpy(call.out, call.pdev, esc::kPdevCopyBytes);
  return 1;
}

// UserAuthInfo's fields into the job's OEMDEV; the pass lengths are kept as
// given, their readers clip them to the areas.
LONG SetUserAuth(const EscapeCall& call) {
  if (!call.In(esc::kUserAuthBytes)) return 0;
  UserAuthInfo info;
  std::memcpy(&info, call.in, sizeof info);
  OEMDEV& oem = call.pdev->DevMode.devmode.oem;
  oem.nUserType = info.byUserType;
  std::memcpy(oem.szUserName, info.szUserName, sizeof oem.szUserName);
  oem.szUserName[std::size(oem.szUserName) - 1] = 0;
  std::memcpy(oem.UserPass, info.abyUserPass, sizeof oem.UserPass);
  oem.nUserPassLen = SHORT(info.wUserPassLen);
  std::memcpy(oem.szDepartmentName, info.szDepartmentName, sizeof oem.szDepartmentName);
  oem.szDepartmentName[sizeof oem.szDepartmentName - 1] = 0;
  std::memcpy(oem.DepartmentPass, info.abyDepartmentPass, sizeof oem.DepartmentPass);
  oem.nDepartmentPassLen = SHORT(info.wDepartmentPassLen);
  oem.nServerSetting = SHORT(info.wAuthServer);
  std::memcpy(oem.SecurePrintPass, info.abySecurePass, sizeof oem.SecurePrintPass);
  oem.nSecurePrintPassLen = SHORT(info.wSecurePassLen);
  return 1;
}

// The OEMDEV of an authenticated job: only the renderer's own record. Any
// application can send it on its own DC too, so it is held to the model as
// the record the DC was made with is: laid into a copy of the job's DEVMODE,
// each field the model does not offer takes its default (the credentials are
// no such field) and a custom width takes the engine's limit. The printer
// interface changes credentials in it without sealing it again, so its
// checksum is stored here.
LONG SetPrivateDevMode(const EscapeCall& call) {
  if (!call.In(esc::kPrivateDevModeBytes)) return 0;
  const auto record = std::make_unique<DriverDevMode>(call.pdev->DevMode.devmode);
  std::memcpy(&record->oem, call.in, sizeof(OEMDEV));
  if (!OemDev_IsOwnRecord(record->oem, OEMDEV_MODEL_CODE)) return 0;
  NormalizeSettingsRecord(record.get(), &call.pdev->DevMode.DevDMode.DevOption, call.pdev->hPrinter);
  OEMDEV& oem = call.pdev->DevMode.devmode.oem;
  oem = record->oem;
  OemDev_StoreChecksum(&oem);
  return 1;
}

LONG SetDeviceOptions(const EscapeCall& call) {
  if (!call.In(esc::kDeviceOptionsBytes)) return 0;
  std::memcpy(&call.pdev->DevMode.DevDMode.DevOption, call.in, sizeof(DevOption));
  return 1;
}

// The overlay form file: taken while the job holds none, and only an open
// file on disk (the renderer writes the form into it and closes it).
LONG SetFormFile(const EscapeCall& call) {
  if (!call.In(esc::kFormFileBytes)) return 0;
  HANDLE file = nullptr;
  std::memcpy(&file, call.in, sizeof file);
  PDEV* pdev = call.pdev;
  if (pdev->hFormFile != nullptr && pdev->hFormFile != INVALID_HANDLE_VALUE) return 0;
  if (GetFileType(file) != FILE_TYPE_DISK) return 0;
  pdev->hFormFile = file;
  return 1;
}

}  // namespace

LONG PrinterInterfaceEscape(const EscapeCall& call) {
  PDEV* pdev = call.pdev;
  switch (call.code) {
    case esc::kGetPdev: return GetPdev(call);
    case esc::kWatermarkMode:
      if (!call.In(esc::kWatermarkModeBytes)) return 0;
      pdev->bWatermarkDrawing = Flag(call);
      return 1;
    case esc::kSetUserAuth: return SetUserAuth(call);
    case esc::kSetJobId:
      if (!call.In(esc::kJobIdBytes)) return 0;
      CopyText(pdev->szDriverJobId, call.in, sizeof pdev->szDriverJobId);
      return 1;
    case esc::kSetDateStamp:
      if (!call.In(esc::kDateStampBytes)) return 0;
      CopyText(pdev->szDateStamp, call.in, sizeof pdev->szDateStamp);
      return 1;
    case esc::kSetFormFile: return SetFormFile(call);
    case esc::kDiscardJob:
      pdev->dwDiscardJob = 1;
      return 1;
    case esc::kQueryDiscardJob:
      if (!call.Out(esc::kDiscardFlagBytes)) return 0;
      std::memcpy(call.out, &pdev->dwDiscardJob, sizeof pdev->dwDiscardJob);
      return 1;
    case esc::kSetPrivateDevMode: return SetPrivateDevMode(call);
    case esc::kSetDeviceOptions: return SetDeviceOptions(call);
    default: return -1;
  }
}
