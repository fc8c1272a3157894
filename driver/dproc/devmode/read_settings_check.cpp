// The check of a record read from a settings file or a preset against the
// model: the fields that set up every page (a paper of no size or an
// orientation of no kind makes blank pages), the choices a merge checks and
// every other choice field (choice_fields.h).
#include <memory>

#include <plat/win.h>
#include <vx/default_settings.h>
#include <vx/device_model.h>
#include <vx/option_entry.h>

#include <dproc/consistency_rules.h>
#include <dproc/devmode_procedures.h>
#include <dproc/paper_positions.h>

#include "choice_fields.h"

namespace vx::dproc {
namespace {

constexpr LONG kCustomSize = 256;

bool Within(LONG value, LONG low, LONG high) { return value >= low && value <= high; }

// In the model's list, or the model has none.
bool ListedOrNoList(const void* list, LONG value) {
  return OptionRowCount(list) == 0 || OptionFindValue(list, value) != nullptr;
}

LPCSTR PaperOutsideModel(const DeviceModel* model, const OEMDEV& settings, const DevDMode* area) {
  if (FindPaperPositionIn(ReadPaperPositions(model, &settings, area), settings.nPaperSize) < 0) return "nPaperSize";
  LONG width_low = 1, width_high = 0x7FFF, length_low = 1, length_high = 0x7FFF;
  if (settings.nPaperSize == kCustomSize && model->wUserPaperWidthMax != 0 && model->wUserPaperLengthMax != 0) {
    width_low = model->wUserPaperWidthMin, width_high = model->wUserPaperWidthMax;
    length_low = model->wUserPaperLengthMin, length_high = model->wUserPaperLengthMax;
  }
  if (!Within(settings.sizPaper.cx, width_low, width_high)) return "sizPaper.cx";
  if (!Within(settings.sizPaper.cy, length_low, length_high)) return "sizPaper.cy";
  return nullptr;
}

}  // namespace

LPCSTR FindSettingOutsideModel(const OEMDEV* settings, HANDLE printer, const DevOption* options) {
  if (settings == nullptr) return nullptr;
  if (settings->nOrientation != DMORIENT_PORTRAIT && settings->nOrientation != DMORIENT_LANDSCAPE)
    return "nOrientation";
  if (!Within(settings->nScale, kZoomMin, kZoomMax)) return "nScale";
  const DeviceModel* model = ModuleDeviceModel();
  if (model == nullptr) return nullptr;
  // The paper positions read the custom papers through the record's handle.
  auto copy = std::make_unique<OEMDEV>(*settings);
  copy->hPrinter = reinterpret_cast<ULONGLONG>(printer);
  auto area = std::make_unique<DevDMode>();
  if (options != nullptr) area->DevOption = *options;
  if (LPCSTR key = PaperOutsideModel(model, *copy, options != nullptr ? area.get() : nullptr)) return key;
  if (!Within(settings->nCopies, 1, model->wCopiesMax != 0 ? model->wCopiesMax : 0xFFFF)) return "nCopies";
  if (!ListedOrNoList(model->pInTray, settings->nDefaultSource)) return "nDefaultSource";
  return FindChoiceOutsideModel(*model, *settings, ModuleDefaults().oemdev);
}

}  // namespace vx::dproc
