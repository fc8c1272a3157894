// The check of a record read from a settings file or a preset against the
// model: the fields that set up every page (a paper of no size or an
// orientation of no kind makes blank pages), the output paper the pages
// offer, the choices a merge checks, the JPEG settings and every other choice
// field (choice_fields.h).
#include <memory>

#include <plat/win.h>
#include <vx/default_settings.h>
#include <vx/device_model.h>
#include <vx/option_entry.h>
#include <vx/paper_lookup.h>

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

// An output paper of the pages' list: the model's output papers, then the
// custom papers and the spooler forms within the user-paper limits.
bool OffersOutputPaper(const DeviceModel* model, const std::vector<PaperPosition>& positions, LONG code) {
  if (OptionFindValue(model->pOutPaperSize, code) != nullptr) return true;
  const bool custom = code >= kCustomPaperFirst && code <= kCustomPaperLast;
  if (!custom && (code & kSpoolerFormBit) == 0) return false;
  const LONG at = FindPaperPositionIn(positions, code);
  return at >= 0 && (custom || positions[size_t(at)].within_limits);
}

// The output paper, its default, or the size the output prints on when it
// names a paper (the modes that follow the document's paper take its size).
LPCSTR OutputPaperOutsideModel(const DeviceModel* model, const std::vector<PaperPosition>& positions,
                               const OEMDEV& settings) {
  const LONG code = settings.nOutPaperSize;
  if (code != ModuleDefaults().oemdev.nOutPaperSize && !OffersOutputPaper(model, positions, code))
    return "nOutPaperSize";
  if (IsOutputSizeMode(code)) return nullptr;
  if (!Within(settings.sizOutPaper.cx, 1, 0x7FFF)) return "sizOutPaper.cx";
  if (!Within(settings.sizOutPaper.cy, 1, 0x7FFF)) return "sizOutPaper.cy";
  return nullptr;
}

LPCSTR PaperOutsideModel(const DeviceModel* model, const OEMDEV& settings, const DevDMode* area) {
  const std::vector<PaperPosition> positions = ReadPaperPositions(model, &settings, area);
  if (FindPaperPositionIn(positions, settings.nPaperSize) < 0) return "nPaperSize";
  LONG width_low = 1, width_high = 0x7FFF, length_low = 1, length_high = 0x7FFF;
  if (settings.nPaperSize == kCustomSize && model->wUserPaperWidthMax != 0 && model->wUserPaperLengthMax != 0) {
    width_low = model->wUserPaperWidthMin, width_high = model->wUserPaperWidthMax;
    length_low = model->wUserPaperLengthMin, length_high = model->wUserPaperLengthMax;
  }
  if (!Within(settings.sizPaper.cx, width_low, width_high)) return "sizPaper.cx";
  if (!Within(settings.sizPaper.cy, length_low, length_high)) return "sizPaper.cy";
  return OutputPaperOutsideModel(model, positions, settings);
}

// The JPEG quality the encoder takes and the three samplings.
LPCSTR JpegOutsideRange(const OEMDEV& settings) {
  if (!Within(settings.nJpegCompressRatio, 1, 100)) return "nJpegCompressRatio";
  if (!Within(settings.nJpegSamplingRate, 0, 2)) return "nJpegSamplingRate";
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
  if (LPCSTR key = JpegOutsideRange(*settings)) return key;
  return FindChoiceOutsideModel(*model, *copy, ModuleDefaults().oemdev);
}

}  // namespace vx::dproc
