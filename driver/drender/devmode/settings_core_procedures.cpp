// The settings core's DEVMODE procedures as the renderer calls them, through
// its kept VORMEX_U (model/settings_core_module.h), so that a record reaching
// the job takes the same values by every door: the normalisation that gives
// each field the model does not offer, or holds out of range, its default
// (Prc_NormalizeDMode, which the printer interface runs on every record that
// enters it too), and the merge of an application's public fields with its
// fix-ups (Prc_MergeDMode, the printer interface's merge). The module is
// loaded once for the renderer, not per call. Without the module or an
// export the record stays.
#include <vx/bound_export.h>
#include <vx/paper_lookup.h>

#include "devmode/pdev_devmode.h"
#include "model/renderer_model.h"
#include "model/settings_core_module.h"

namespace {

// The exports' own types; the normalisation's last argument is a caller
// code, none here.
using NormalizeDModeFn = void (*)(DEVMODEW* devmode, OEMDEV* settings, ULONG_PTR reserved, LPCWSTR caller);
using MergeDModeFn = LONG (*)(DEVMODEW* devmode, OEMDEV* settings, ULONG_PTR reserved, const DEVMODEW* input,
                              LPCWSTR printer_name, const DevOption* devoption);

constexpr SHORT kPrinterClassLimitedWidth = 2;

// The custom size (256) or a custom paper (512 and up).
bool IsCustomSizeCode(LONG code) {
  return code == kUserDefinedPaper || (code >= kCustomPaperFirst && code <= kCustomPaperLast);
}

// The export `name` of the kept module, or null.
template <typename Fn>
Fn SettingsCoreExport(const char* name) {
  HMODULE module = SettingsCoreModule();
  return module != nullptr ? vx::BoundExport<Fn>(module, name) : nullptr;
}

// Runs `call` with `printer` in the record's handle slot: the settings core
// reads the printer's custom papers, forms, resident profiles, driver name
// and device options through it. The record keeps its own slot.
template <typename Call>
void WithPrinterInSlot(OEMDEV& settings, HANDLE printer, Call call) {
  const ULONGLONG slot = settings.hPrinter;
  settings.hPrinter = reinterpret_cast<ULONGLONG>(printer);
  call();
  settings.hPrinter = slot;
}

}  // namespace

void NormalizeSettingsRecord(DriverDevMode* record, const DevOption* options, HANDLE printer) {
  if (auto normalize = SettingsCoreExport<NormalizeDModeFn>("Prc_NormalizeDMode")) {
    OEMDEV& settings = record->oem;
    WithPrinterInSlot(settings, printer, [&] { normalize(&record->dm, &settings, 0, nullptr); });
  }
  LimitCustomWidthToEngine(&record->oem, options);
}

void MergeBySettingsCore(DriverDevModeCopy* record, const DEVMODEW* caller, HANDLE printer, LPCWSTR printer_name) {
  if (auto merge = SettingsCoreExport<MergeDModeFn>("Prc_MergeDMode")) {
    OEMDEV& settings = record->devmode.oem;
    WithPrinterInSlot(settings, printer, [&] {
      merge(&record->devmode.dm, &settings, 0, caller, printer_name, &record->DevDMode.DevOption);
    });
  }
  LimitCustomWidthToEngine(&record->devmode.oem, &record->DevDMode.DevOption);
}

void LimitCustomWidthToEngine(OEMDEV* settings, const DevOption* options) {
  DeviceModel* model = ModuleDeviceModel();
  const bool document = IsCustomSizeCode(settings->nPaperSize), output = IsCustomSizeCode(settings->nOutPaperSize);
  if (model == nullptr || model->sPDLVersionMajor != kPrinterClassLimitedWidth || (!document && !output)) return;
  ReadOpMachinePrintableWidth(options);
  const LONG printable = model->nPrintableWidth;
  if (printable <= 0) return;
  const auto limit = [printable](OemSize16& size) {
    if (size.cx > printable) size.cx = SHORT(printable);
  };
  if (document) {
    limit(settings->sizPaper);
    // A custom paper's pages are laid out on its stored size.
    if (settings->nPaperSize != kUserDefinedPaper) limit(settings->sizServerPaper);
  }
  // The output paper's own size: the custom size typed for it, or the
  // custom paper's.
  if (output)
    limit(settings->nOutPaperSize == kUserDefinedPaper ? settings->sizOutUserDefPaperMM : settings->sizOutPaper);
}
