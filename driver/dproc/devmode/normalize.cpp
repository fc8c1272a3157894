// The normalisation of a record that enters from outside: an application's
// DEVMODE, a printer's or a user's stored one, the job's. Its private record
// may hold what no page of this model writes; each field the import's check
// would refuse takes its default, field by field, and the rest of the record
// stays.
#include <memory>

#include <plat/win.h>
#include <vx/default_settings.h>
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/devmode_procedures.h>
#include <dproc/settings_transfer.h>

namespace vx::dproc {

LONG NormalizeDMode(DEVMODEW*, OEMDEV* settings, ULONG_PTR, LPCWSTR) {
  if (settings == nullptr || ModuleDeviceModel() == nullptr) return 0;
  const auto printer = reinterpret_cast<HANDLE>(settings->hPrinter);
  // The defaults a reset of this printer writes: grey on a "... Mono" driver.
  auto defaults = std::make_unique<OEMDEV>(ModuleDefaults().oemdev);
  ApplyMonoDriverRule(defaults.get(), printer);
  // The printer's device options say whether its spooler forms are papers.
  auto options = std::make_unique<DevOption>();
  const bool stored = printer != nullptr && GetStoredDevOption(printer, options.get()) == kSprinstOk;
  return ResetSettingsOutsideModel(settings, printer, stored ? options.get() : nullptr, *defaults);
}

}  // namespace vx::dproc
