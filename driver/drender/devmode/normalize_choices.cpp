// The job's choice fields brought within the model by the settings core:
// VORMEX_U beside the renderer, loaded for the one call, gives each field
// its model does not offer its default (its Prc_NormalizeDMode, which the
// printer interface runs on every record that enters it too).
#include <plat/kernel.h>
#include <vx/bound_export.h>
#include <vx/vpd_version.h>

#include "devmode/pdev_devmode.h"
#include "model/renderer_model.h"

namespace {

// The export's own type; its last argument is a caller code, none here.
using NormalizeDModeFn = void (*)(DEVMODEW* devmode, OEMDEV* settings, ULONG_PTR reserved, LPCWSTR caller);

}  // namespace

void NormalizeChoiceFields(DriverDevModeCopy* record, HANDLE printer) {
  WCHAR path[MAX_PATH] = {};
  if (!VpdDataFilePath(RendererModel().hModule, u"VORMEX_U.DLL", path, MAX_PATH)) return;
  HMODULE module = LoadLibraryW(path);
  if (module == nullptr) return;
  if (auto normalize = vx::BoundExport<NormalizeDModeFn>(module, "Prc_NormalizeDMode")) {
    // The settings core reads the printer's resident profiles and driver name
    // through the record's handle slot; the record keeps its own.
    OEMDEV& settings = record->devmode.oem;
    const ULONGLONG slot = settings.hPrinter;
    settings.hPrinter = reinterpret_cast<ULONGLONG>(printer);
    normalize(&record->devmode.dm, &settings, 0, nullptr);
    settings.hPrinter = slot;
  }
  FreeLibrary(module);
}
