// The merge of an application's public DEVMODE fields into the private
// record: each field its dmFields selects, checked against the model, then
// the binding and layout fix-ups and the update of the public fields.
//
// The input comes from applications: a flag counts only when the field it
// selects lies inside the input's dmSize, so a short DEVMODE is never read
// past its end.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <plat/win.h>
#include <vx/device_model.h>
#include <vx/paper_lookup.h>

#include <dproc/consistency_rules.h>
#include <dproc/constraint_engine.h>
#include <dproc/devmode_procedures.h>
#include <dproc/paper_dialogs.h>
#include <dproc/paper_positions.h>

namespace vx::dproc {
namespace {

constexpr LONG kCustomSize = 256;
constexpr LONG kSizeTolerance = 3;  // 0.1 mm

#define VX_FIELD_END(field) (offsetof(DEVMODEW, field) + sizeof(DEVMODEW::field))

bool Selects(const DEVMODEW* input, DWORD flags, size_t end) {
  return input->dmSize >= VX_FIELD_END(dmFields) && (input->dmFields & flags) != 0 && input->dmSize >= end;
}

// The model paper rows in position order.
std::vector<const PaperSizeEntry*> ModelPapers(const DeviceModel* model) {
  std::vector<const PaperSizeEntry*> rows;
  if (model == nullptr || model->pPaperSize == nullptr) return rows;
  for (const PaperSizeEntry* row = model->pPaperSize; row->head.nValue != 0 && row->head.szKeyword[0] != 0; ++row)
    rows.push_back(row);
  return rows;
}

// The first model paper within 0.3 mm of the size in both directions.
LONG MatchPaperSize(const std::vector<const PaperSizeEntry*>& rows, LONG width, LONG length) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (std::labs(rows[i]->nLength - length) <= kSizeTolerance && std::labs(rows[i]->nWidth - width) <= kSizeTolerance)
      return LONG(i);
  return -1;
}

LONG Clamp(LONG value, WORD low, WORD high) { return std::min<LONG>(std::max<LONG>(value, low), high); }

// The size of a custom paper or form among the positions.
bool PositionSize(const std::vector<PaperPosition>& positions, LONG code, OemSize16* size) {
  const LONG position = FindPaperPositionIn(positions, code);
  if (position < 0) return false;
  *size = {SHORT(positions[position].width), SHORT(positions[position].length)};
  return true;
}

// The paper the input asks for, with every size the Basic page writes when
// a person chooses it there: the custom size typed in its dialog, or a
// custom paper's or form's stored size, then the document and output papers
// (UpdatePaperSizes) and the automatic zoom.
void MergePaper(const DEVMODEW* input, OEMDEV* settings, const DevDMode* area) {
  const DeviceModel* model = ModuleDeviceModel();
  const auto rows = ModelPapers(model);
  const auto positions = ReadPaperPositions(model, settings, area);
  const SHORT code = input->dmPaperSize;
  const LONG matched = code == 0 ? MatchPaperSize(rows, input->dmPaperWidth, input->dmPaperLength) : -1;
  const LONG position = code != 0     ? FindPaperPositionIn(positions, code)
                        : matched >= 0 ? matched
                                       : FindPaperPositionIn(positions, kCustomSize);
  if (position < 0) return;
  if (settings->nPaperSize == code && code != kCustomSize) return;

  settings->nPaperSize = code != 0 ? code : matched >= 0 ? SHORT(rows[matched]->head.nValue) : SHORT(kCustomSize);
  if (settings->nPaperSize == kCustomSize && model != nullptr) {
    const LONG width = Clamp(input->dmPaperWidth, model->wUserPaperWidthMin, model->wUserPaperWidthMax);
    const LONG length = Clamp(input->dmPaperLength, model->wUserPaperLengthMin, model->wUserPaperLengthMax);
    const BOOL mfp = model->bPaperSizeFigureMFP;
    settings->sizInUserDefPaperMM = {SHORT(width), SHORT(length)};
    settings->sizInUserDefPaperIN = {UserPaper_MmToInch(width, mfp), UserPaper_MmToInch(length, mfp)};
  }
  const auto listed = [&positions](LONG paper, OemSize16* size) { return PositionSize(positions, paper, size); };
  if (IsStoredPaperCode(settings->nPaperSize)) listed(settings->nPaperSize, &settings->sizServerPaper);
  UpdatePaperSizes(settings, listed);
  if (settings->bScaleAuto) settings->nScale = SHORT(CalcFitToPaperZoom(nullptr, settings, 0));
}

// TRUE when a row of the list has this value.
template <typename Row>
bool Listed(const Row* list, LONG value) {
  for (const Row* row = list; row != nullptr && OptionIsRow(&row->head); ++row)
    if (row->head.nValue == value) return true;
  return false;
}

void MergeCopies(SHORT copies, OEMDEV* settings) {
  const DeviceModel* model = ModuleDeviceModel();
  LONG value = copies;
  if (model != nullptr) value = std::min<LONG>(value, model->wCopiesMax);
  settings->nCopies = WORD(value < 1 ? 1 : value);
}

// A pair the record already holds keeps its row: a model may list several
// rows of one pair, and the application names only the pair.
void MergeResolution(SHORT horizontal, SHORT vertical, OEMDEV* settings) {
  const DeviceModel* model = ModuleDeviceModel();
  if (model == nullptr || (settings->nResoH == horizontal && settings->nResoV == vertical)) return;
  const ResolutionEntry *first = nullptr, *last = nullptr;
  for (const ResolutionEntry* row = model->pResolution; row != nullptr && OptionIsRow(&row->head); ++row) {
    if (row->sHorizontal != horizontal || row->sVertical != vertical) continue;
    if (first == nullptr) first = row;
    last = row;
  }
  if (first == nullptr) return;
  settings->nResoH = horizontal;
  settings->nResoV = vertical;
  settings->nResoHV = first->sThird;
  settings->byResolution = BYTE(last->head.nValue);
}

void MergeDuplex(const DEVMODEW* input, OEMDEV* settings) {
  const SHORT flip = input->dmDuplex == DMDUP_VERTICAL || input->dmDuplex == DMDUP_HORIZONTAL ? input->dmDuplex
                                                                                              : DMDUP_SIMPLEX;
  if (settings->nDuplex == 3) return;  // a booklet stays
  settings->nDuplex = flip == DMDUP_SIMPLEX ? 1 : 2;
  const DeviceModel* model = ModuleDeviceModel();
  if (model != nullptr && model->nBindingEdge4) {
    MergeDuplexBindingMfp(settings, flip);
  } else if (flip != DMDUP_SIMPLEX) {
    MergeDuplexBinding(settings, input, flip);
  }
}

// A turned document carries its binding edge to the edge's counterpart, as
// the page's click on the other orientation does, before the duplex step
// fits the edge to the flip.
void MergeOrientation(SHORT orientation, OEMDEV* settings) {
  if ((orientation != DMORIENT_PORTRAIT && orientation != DMORIENT_LANDSCAPE) || settings->nOrientation == orientation)
    return;
  settings->nOrientation = BYTE(orientation);
  NormalizeBindingEdge(settings);
}

bool SelectsPaper(const DEVMODEW* input) { return Selects(input, DM_PAPERSIZE, VX_FIELD_END(dmPaperWidth)); }

void MergeSelectedFields(const DEVMODEW* input, OEMDEV* settings, const DevDMode* area) {
  const DeviceModel* model = ModuleDeviceModel();
  if (Selects(input, DM_ORIENTATION, VX_FIELD_END(dmOrientation))) MergeOrientation(input->dmOrientation, settings);
  if (SelectsPaper(input)) MergePaper(input, settings, area);
  if (Selects(input, DM_MEDIATYPE, VX_FIELD_END(dmMediaType)) && model != nullptr &&
      Listed(model->pMediaType, LONG(input->dmMediaType)))
    settings->nMediaType = SHORT(input->dmMediaType);
  if (Selects(input, DM_COPIES, VX_FIELD_END(dmCopies))) MergeCopies(input->dmCopies, settings);
  if (Selects(input, DM_DEFAULTSOURCE, VX_FIELD_END(dmDefaultSource)) && model != nullptr &&
      Listed(model->pInTray, input->dmDefaultSource))
    settings->nDefaultSource = input->dmDefaultSource;
  if (Selects(input, DM_PRINTQUALITY | DM_YRESOLUTION, VX_FIELD_END(dmYResolution)))
    MergeResolution(input->dmPrintQuality, input->dmYResolution, settings);
  if (Selects(input, DM_DUPLEX, VX_FIELD_END(dmDuplex))) MergeDuplex(input, settings);
}

// The fields the input selects, then the rules' automatic changes when they
// changed the record, as a page's change of them is followed by them.
void MergeFields(const DEVMODEW* input, OEMDEV* settings, DevDMode* area) {
  const auto before = std::make_unique<OEMDEV>(*settings);
  MergeSelectedFields(input, settings, area);
  if (std::memcmp(before.get(), settings, sizeof(OEMDEV)) != 0)
    ResolveRecordConstraints(settings, area != nullptr ? &area->DevOption : nullptr);
}

#undef VX_FIELD_END

// The device option block in a printer settings area of its own, as the
// paper positions read it; null without one.
DevDMode* OptionsArea(const DevOption* devoption, DevDMode* area) {
  if (devoption == nullptr) return nullptr;
  area->DevOption = *devoption;
  return area;
}

}  // namespace

BOOL MergeDMode(DEVMODEW* devmode, OEMDEV* settings, ULONG_PTR reserved, const DEVMODEW* input,
                LPCWSTR printer_name, const DevOption* devoption) {
  if (settings == nullptr) return FALSE;
  DevDMode area{};
  DevDMode* options = OptionsArea(devoption, &area);
  if (input != nullptr) MergeFields(input, settings, options);
  NormalizeBindingEdge(settings);
  NormalizePageLayout(settings);
  NormalizeBookletOrder(settings);
  NormalizeLayoutMode(settings);
  return UpdateCmnDModeArea(devmode, settings, options, reserved, printer_name);
}

}  // namespace vx::dproc
