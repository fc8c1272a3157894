// The public fields this module writes itself, and the rules that follow the
// model and the host program.
#include <cstring>
#include <string>

#include <plat/registry.h>
#include <plat/winspool.h>
#include <vx/device_model.h>
#include <vx/printer_names.h>

#include <duicore/devmode.h>
#include <duicore/module.h>

#include "ui_procedures.h"

namespace vx::duicore {
namespace {

constexpr DWORD kDefaultFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES |
                                 DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX | DM_YRESOLUTION |
                                 DM_MEDIATYPE;
// Orientation, size, length and width give 0xF, copies through Y resolution 0x3F00, and media type
// 0x2000000. DM_COLLATE is absent because ApplyHostRules adds it only for some models.
static_assert(kDefaultFields == 0x2003F0F);

// Copies and Excel: a model that prints one copy at a time collates itself;
// Excel hosts may leave duplex to the job control of the host.
void ApplyHostRules(DEVMODEW* dm, LPCWSTR printer_name) {
  const DeviceModel* model = ModuleDeviceModel();
  if (model != nullptr) {
    const WORD max_copies = model->wCopiesMax;
    if (max_copies == 1) {
      dm->dmFields |= DM_COLLATE;
      dm->dmCollate = 0;
    }
  }
  // Only the field bit goes, so 0x2003F0F becomes 0x2002F0F; dmDuplex keeps its value.
  if (IsExcelHost() && ReadExcelJobCtrl(printer_name) == 1) dm->dmFields &= ~DWORD(DM_DUPLEX);
}

}  // namespace

// Leading backslashes are dropped because the registry reads them as separators: \\server\queue
// becomes server\queue, a key below a key. When the printer cannot be opened the driver part stays
// empty. The name must not be null.
std::u16string UserKeyPath(LPCWSTR printer_name) {
  HANDLE printer = nullptr;
  WCHAR driver[kDriverNameCapacity] = {};
  if (OpenPrinterW(const_cast<LPWSTR>(printer_name), &printer, nullptr)) {
    GetDriverNameByHandle(printer, driver);
    ClosePrinter(printer);
  }
  while (*printer_name == u'\\') ++printer_name;
  return std::u16string(u"Software\\") + Module().szVendorWord + u"\\" + driver + u"\\" + printer_name;
}

// The model's default is stored in value before anything can fail, so value is usable even on
// FALSE, which only says that no user setting was read.
BOOL ReadUserExcelJobCtrl(LPCWSTR printer_name, DWORD* value) {
  const DeviceModel* model = ModuleDeviceModel();
  *value = model != nullptr ? DWORD(LONG{model->nExcelJobCtrlDefault}) : 0;
  if (printer_name == nullptr) return FALSE;
  HKEY key = nullptr;
  if (RegOpenKeyW(HKEY_CURRENT_USER, UserKeyPath(printer_name).c_str(), &key) != ERROR_SUCCESS) return FALSE;
  DWORD type = 0, stored = 0, size = sizeof stored;
  const LONG status = RegQueryValueExW(key, u"ExcelJobCtrl", nullptr, &type, reinterpret_cast<LPBYTE>(&stored), &size);
  RegCloseKey(key);
  // A value of another type or size is not this setting.
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof stored) return FALSE;
  *value = stored;
  return TRUE;
}

DWORD ReadExcelJobCtrl(LPCWSTR printer_name) {
  DWORD value = 0;
  // The result can be ignored because a failed read leaves the model's default in value.
  ReadUserExcelJobCtrl(printer_name, &value);
  return value;
}

// Clears and rewrites only the public DEVMODE; the OEMDEV behind it and DevDMode keep their
// contents. The host rules run last because they edit the dmFields set just before.
void WritePublicDefaults(DriverDevModeCopy* record, LPCWSTR printer_name) {
  DEVMODEW* dm = &record->devmode.dm;
  std::memset(dm, 0, sizeof *dm);
  dm->dmSpecVersion = DM_SPECVERSION;
  dm->dmDriverVersion = ui::GetDriverVersion();
  dm->dmSize = DRIVER_DEVMODE_PUBLIC_SIZE;
  dm->dmDriverExtra = DRIVER_DEVMODE_EXTRA;
  dm->dmFields = kDefaultFields;
  ApplyHostRules(dm, printer_name);
}

void UpdatePublicDevMode(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name) {
  WritePublicDefaults(record, printer_name);
  ui::UpdateCmnDModeArea(record, printer, printer_name);
}

// The host rules are applied again after normalisation, so they hold whatever the procedure did to
// dmFields or dmCollate.
void NormalizeDevMode(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name, LONG caller) {
  ui::NormalizeDMode(record, printer, caller);
  ApplyHostRules(&record->devmode.dm, printer_name);
}

// The public defaults go in first, so the document reset starts from them. A 0 from that reset
// skips the device reset and is returned, so nonzero means both steps succeeded.
LONG ResetSelfDMode(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name) {
  WritePublicDefaults(record, printer_name);
  record->devmode.oem.hPrinter = reinterpret_cast<ULONGLONG>(printer);
  LONG result = ui::ResetDocDMode(record, printer, printer_name);
  if (result != 0) result = ui::ResetDevDMode(record);
  return result;
}

}  // namespace vx::duicore
