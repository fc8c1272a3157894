// The one check of a settings record against the model, field by field: the
// fields that set up every page (a paper of no size or an orientation of no
// kind makes blank pages), the output paper the pages offer, the copies and
// the tray, the JPEG settings, copy protection that prints nothing, then
// every choice field (choice_fields.h). The import reads it to refuse a
// record that fails, the normalisation of a record that enters to give each
// field that fails its default; so what one refuses the other mends, and
// nothing else.
#include <memory>
#include <vector>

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

// What a field's check reads besides the record: the model and the paper
// positions of the record's printer, both read once per check.
struct CheckContext {
  const DeviceModel& model;
  const std::vector<PaperPosition>& positions;
};

// A field, or a group of fields that only make sense together, with the
// test the import applies and the reset the normalisation applies.
struct FieldCheck {
  LPCSTR key;  // the settings-text key the import names
  bool (*holds)(const CheckContext&, const OEMDEV&);
  void (*reset)(OEMDEV* settings, const OEMDEV& defaults);
};

bool Within(LONG value, LONG low, LONG high) { return value >= low && value <= high; }

// In the model's list, or the model has none.
bool ListedOrNoList(const void* list, LONG value) {
  return OptionRowCount(list) == 0 || OptionFindValue(list, value) != nullptr;
}

bool Orientation(const CheckContext&, const OEMDEV& s) {
  return s.nOrientation == DMORIENT_PORTRAIT || s.nOrientation == DMORIENT_LANDSCAPE;
}
bool Zoom(const CheckContext&, const OEMDEV& s) { return Within(s.nScale, kZoomMin, kZoomMax); }

bool PaperPlaced(const CheckContext& c, const OEMDEV& s) { return FindPaperPositionIn(c.positions, s.nPaperSize) >= 0; }

// A custom size within the model's user-paper ranges, any other a positive
// one.
bool PaperSizeWithin(const DeviceModel& m, const OEMDEV& s, bool width) {
  const LONG value = width ? s.sizPaper.cx : s.sizPaper.cy;
  if (s.nPaperSize != kCustomSize || m.wUserPaperWidthMax == 0 || m.wUserPaperLengthMax == 0)
    return Within(value, 1, 0x7FFF);
  return width ? Within(value, m.wUserPaperWidthMin, m.wUserPaperWidthMax)
               : Within(value, m.wUserPaperLengthMin, m.wUserPaperLengthMax);
}
bool PaperWidth(const CheckContext& c, const OEMDEV& s) { return PaperSizeWithin(c.model, s, true); }
bool PaperLength(const CheckContext& c, const OEMDEV& s) { return PaperSizeWithin(c.model, s, false); }

// An output paper of the pages' list: the model's output papers, then the
// custom papers and the spooler forms within the user-paper limits; or the
// default.
bool OutputPaperOffered(const CheckContext& c, const OEMDEV& s) {
  const LONG code = s.nOutPaperSize;
  if (code == ModuleDefaults().oemdev.nOutPaperSize || OptionFindValue(c.model.pOutPaperSize, code) != nullptr)
    return true;
  const bool custom = code >= kCustomPaperFirst && code <= kCustomPaperLast;
  if (!custom && (code & kSpoolerFormBit) == 0) return false;
  const LONG at = FindPaperPositionIn(c.positions, code);
  return at >= 0 && (custom || c.positions[size_t(at)].within_limits);
}

// The size an output paper prints on; the modes that follow the document's
// paper take its size and carry none.
bool OutputWidth(const CheckContext&, const OEMDEV& s) {
  return IsOutputSizeMode(s.nOutPaperSize) || Within(s.sizOutPaper.cx, 1, 0x7FFF);
}
bool OutputLength(const CheckContext&, const OEMDEV& s) {
  return IsOutputSizeMode(s.nOutPaperSize) || Within(s.sizOutPaper.cy, 1, 0x7FFF);
}

bool Copies(const CheckContext& c, const OEMDEV& s) {
  return Within(s.nCopies, 1, c.model.wCopiesMax != 0 ? c.model.wCopiesMax : 0xFFFF);
}
bool Tray(const CheckContext& c, const OEMDEV& s) { return ListedOrNoList(c.model.pInTray, s.nDefaultSource); }

// The JPEG quality the encoder takes and the three samplings.
bool JpegQuality(const CheckContext&, const OEMDEV& s) { return Within(s.nJpegCompressRatio, 1, 100); }
bool JpegSampling(const CheckContext&, const OEMDEV& s) { return Within(s.nJpegSamplingRate, 0, 2); }

// Copy protection on prints something: with nothing chosen the stamp text
// comes back, as the copy-protect dialog brings it back when it opens.
bool CopyProtectPrints(const CheckContext& c, const OEMDEV& s) { return !CopyProtectPrintsNothing(c.model, s); }

// A paper goes back with its sizes, an output paper with its own; an
// output that follows the document's paper takes its size, as the import and
// the merge give it.
void ResetPaper(OEMDEV* s, const OEMDEV& d) {
  s->nPaperSize = d.nPaperSize, s->sizPaper = d.sizPaper;
  FollowDocumentPaperSize(s);
}
void ResetOutputPaper(OEMDEV* s, const OEMDEV& d) {
  s->nOutPaperSize = d.nOutPaperSize, s->sizOutPaper = d.sizOutPaper;
  FollowDocumentPaperSize(s);
}

// In the order the import names them: a paper's sizes are read only once
// the paper is known, the output paper's once the output paper is.
constexpr FieldCheck kFieldChecks[] = {
    {"nOrientation", Orientation, [](OEMDEV* s, const OEMDEV& d) { s->nOrientation = d.nOrientation; }},
    {"nScale", Zoom, [](OEMDEV* s, const OEMDEV& d) { s->nScale = d.nScale; }},
    {"nPaperSize", PaperPlaced, ResetPaper},
    {"sizPaper.cx", PaperWidth, ResetPaper},
    {"sizPaper.cy", PaperLength, ResetPaper},
    {"nOutPaperSize", OutputPaperOffered, ResetOutputPaper},
    {"sizOutPaper.cx", OutputWidth, ResetOutputPaper},
    {"sizOutPaper.cy", OutputLength, ResetOutputPaper},
    {"nCopies", Copies, [](OEMDEV* s, const OEMDEV& d) { s->nCopies = d.nCopies; }},
    {"nDefaultSource", Tray, [](OEMDEV* s, const OEMDEV& d) { s->nDefaultSource = d.nDefaultSource; }},
    {"nJpegCompressRatio", JpegQuality, [](OEMDEV* s, const OEMDEV& d) { s->nJpegCompressRatio = d.nJpegCompressRatio; }},
    {"nJpegSamplingRate", JpegSampling, [](OEMDEV* s, const OEMDEV& d) { s->nJpegSamplingRate = d.nJpegSamplingRate; }},
    {"bStamp", CopyProtectPrints, [](OEMDEV* s, const OEMDEV&) { s->bStamp = 1; }},
};

// The record as the checks read it: the printer in its handle slot (the
// paper positions read the custom papers through it), and the positions
// with the spooler forms when `options` switches them on.
struct CheckedRecord {
  CheckedRecord(const DeviceModel& model, const OEMDEV& settings, HANDLE printer, const DevOption* options)
      : record(std::make_unique<OEMDEV>(settings)) {
    record->hPrinter = reinterpret_cast<ULONGLONG>(printer);
    auto area = std::make_unique<DevDMode>();
    if (options != nullptr) area->DevOption = *options;
    positions = ReadPaperPositions(&model, record.get(), options != nullptr ? area.get() : nullptr);
  }
  std::unique_ptr<OEMDEV> record;
  std::vector<PaperPosition> positions;
};

}  // namespace

LPCSTR FindSettingOutsideModel(const OEMDEV* settings, HANDLE printer, const DevOption* options) {
  const DeviceModel* model = ModuleDeviceModel();
  if (settings == nullptr || model == nullptr) return nullptr;
  const CheckedRecord checked(*model, *settings, printer, options);
  const CheckContext context{*model, checked.positions};
  for (const FieldCheck& check : kFieldChecks)
    if (!check.holds(context, *checked.record)) return check.key;
  return FindChoiceOutsideModel(*model, *checked.record, ModuleDefaults().oemdev);
}

int ResetSettingsOutsideModel(OEMDEV* settings, HANDLE printer, const DevOption* options, const OEMDEV& defaults) {
  const DeviceModel* model = ModuleDeviceModel();
  if (settings == nullptr || model == nullptr) return 0;
  CheckedRecord checked(*model, *settings, printer, options);
  const CheckContext context{*model, checked.positions};
  OEMDEV& record = *checked.record;
  int reset = 0;
  for (const FieldCheck& check : kFieldChecks) {
    if (check.holds(context, record)) continue;
    check.reset(&record, defaults);
    ++reset;
  }
  reset += ResetChoicesOutsideModel(*model, &record, defaults);
  record.hPrinter = settings->hPrinter;
  *settings = record;
  return reset;
}

}  // namespace vx::dproc
