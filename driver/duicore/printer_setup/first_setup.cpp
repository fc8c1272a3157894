// A printer's first-time set-up: what VORMEX_U sets up per printer, then the
// printer settings area built from the defaults, refreshed from the device
// (its options, tray media and passphrase) and stored, and on the oldest system the user-mode driver's name.
#include <cstring>
#include <memory>

#include <plat/kernel.h>
#include <plat/registry.h>
#include <vx/device_model.h>
#include <vx/devmode_ext.h>

#include <duicore/device_options.h>
#include <duicore/devmode.h>
#include <duicore/entry_points.h>
#include <duicore/module.h>
#include <duicore/printer_setup.h>

#include "full_access_printer.h"

namespace vx::duicore {
namespace {

constexpr LONG kWindowsNt4 = 102;
// The value's text, 16 bytes without a terminator.
constexpr char16_t kUserModeDriverName[] = u"VORMEX_Y";
constexpr DWORD kUserModeDriverBytes = 16;

// Default watermarks, shipped presets and per-printer key material; each is
// left out when VORMEX_U or its export is missing.
void SetUpInSettingsCore(LPCWSTR printer_name) {
  HMODULE ui = LoadUiProcLibrary();
  if (ui == nullptr) return;
  if (auto watermarks = BoundExport<BOOL (*)(LPCWSTR)>(ui, "Prc_RegDefWMarkW")) watermarks(printer_name);
  if (auto presets = BoundExport<BOOL (*)(LPCWSTR)>(ui, "SetEasySetPreset")) presets(printer_name);
  if (auto key_material = BoundExport<BOOL (*)(HANDLE)>(ui, "SetUIAesKeyInfo")) {
    const FullAccessPrinter printer(printer_name);
    if (printer.get() != nullptr) key_material(printer.get());
  }
}

// The device's passphrase, when the model keeps one and the record acquires
// automatically, stored enciphered in the record.
void RefreshPassphraseOnInit(HANDLE printer, DriverDevModeCopy* record) {
  const DeviceModel* model = ModuleDeviceModel();
  DevOption& devoption = record->DevDMode.DevOption;
  if (model == nullptr || model->nEncryptionKey == 0 || devoption.AutoAcquisition == 0 ||
      LoadUiProcLibrary() == nullptr)
    return;
  CHAR text[kDevicePassphraseBytes + 1] = {};
  SHORT length = 0, kind = 0;
  if (GetDeviceEncryption(printer, &devoption, &record->devmode.oem, text, &length, &kind, BindGetEncryption()))
    EncryptDevicePassphrase(printer, text, length, kind, &devoption);
  std::memset(text, 0, sizeof text);
}

void WriteUserModeDriverName(HANDLE printer) {
  SetPrinterDataW(printer, const_cast<LPWSTR>(kUserModeDriverValue), REG_SZ,
                  reinterpret_cast<LPBYTE>(const_cast<char16_t*>(kUserModeDriverName)), kUserModeDriverBytes);
}

}  // namespace

BOOL InitializePrinterSettings(LPCWSTR printer_name) {
  SetUpInSettingsCore(printer_name);
  const FullAccessPrinter printer(printer_name);
  if (printer.get() == nullptr) return TRUE;
  auto record = std::make_unique<DriverDevModeCopy>();
  std::memset(record.get(), 0, sizeof *record);
  UdcResetSelfDMode(record.get(), printer.get(), printer_name);
  record->devmode.dwSignature = DRIVER_DEVMODE_SIGNATURE;
  RefreshDeviceOptionsOnInit(printer_name, record.get());
  RefreshPassphraseOnInit(printer.get(), record.get());
  WritePrivateDevMode(record.get(), printer.get());
  if (GetVersionClass() == kWindowsNt4) WriteUserModeDriverName(printer.get());
  return TRUE;
}

}  // namespace vx::duicore
