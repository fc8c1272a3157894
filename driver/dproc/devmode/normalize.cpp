// The normalisation of a record that enters from outside: an application's
// DEVMODE, a printer's or a user's stored one, the job's. Its private record
// may hold what no page of this model writes; each such choice field takes
// its default, field by field, and the rest of the record stays.
#include <memory>

#include <plat/win.h>
#include <vx/default_settings.h>
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/devmode_procedures.h>

#include "choice_fields.h"

namespace vx::dproc {

LONG NormalizeDMode(DEVMODEW*, OEMDEV* settings, ULONG_PTR, LPCWSTR) {
  const DeviceModel* model = ModuleDeviceModel();
  if (settings == nullptr || model == nullptr) return 0;
  // The defaults a reset of this printer writes: grey on a "... Mono" driver.
  auto defaults = std::make_unique<OEMDEV>(ModuleDefaults().oemdev);
  ApplyMonoDriverRule(defaults.get(), reinterpret_cast<HANDLE>(settings->hPrinter));
  return ResetChoicesOutsideModel(*model, settings, *defaults);
}

}  // namespace vx::dproc
