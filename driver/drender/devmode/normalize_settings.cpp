// A settings record brought within the model by the settings core: the
// renderer's kept VORMEX_U (model/settings_core_module.h) gives each field
// the model does not offer, or holds out of range, its default (its
// Prc_NormalizeDMode, which the printer interface runs on every record that
// enters it too). The module is loaded once for the renderer, not per call.
#include <vx/bound_export.h>

#include "devmode/pdev_devmode.h"
#include "model/settings_core_module.h"

namespace {

// The export's own type; its last argument is a caller code, none here.
using NormalizeDModeFn = void (*)(DEVMODEW* devmode, OEMDEV* settings, ULONG_PTR reserved, LPCWSTR caller);

}  // namespace

void NormalizeSettingsRecord(DriverDevMode* record, HANDLE printer) {
  HMODULE module = SettingsCoreModule();
  if (module == nullptr) return;
  if (auto normalize = vx::BoundExport<NormalizeDModeFn>(module, "Prc_NormalizeDMode")) {
    // The settings core reads the printer's resident profiles, driver name
    // and device options through the record's handle slot; the record keeps
    // its own.
    OEMDEV& settings = record->oem;
    const ULONGLONG slot = settings.hPrinter;
    settings.hPrinter = reinterpret_cast<ULONGLONG>(printer);
    normalize(&record->dm, &settings, 0, nullptr);
    settings.hPrinter = slot;
  }
}
