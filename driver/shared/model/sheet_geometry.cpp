// Sheet orientation, binding edges and tray media of a settings record.
#include <cstring>

#include <plat/text.h>
#include <vx/model_lists.h>
#include <vx/paper_lookup.h>
#include <vx/sheet_geometry.h>

namespace {

// Derives from a settings record how the sheet lies, which edge is bound and which media a tray
// holds. Orientation 1 is portrait, and N-up, a booklet made by the driver and the layout flag can
// each turn the sheet. GetSheetOrientation combines these, and the binding functions start from
// its result. The tray functions first replace the document tray by the default source, then treat
// the automatic tray apart from the ten tray records.
BYTE Turned(BYTE orientation) { return orientation == 1 ? 2 : 1; }

bool TurnsSheet(BYTE kind) { return kind == 1 || kind == 3; }          // 2up, 6up
// Kinds in neither group, such as 6, leave the sheet undetermined: SheetLandscapeOf gives -1 and
// GetSheetOrientation returns the document's own orientation.
bool KeepsSheet(BYTE kind) { return kind == 0 || kind == 2 || kind == 4 || kind == 5; }

// Without a model the answer is false, so a booklet then counts as one made by the printer.
bool IsDriverBooklet(const DeviceModel* model, const OEMDEV& settings) {
  return settings.nDuplex == 3 && model != nullptr && model->nBookletByDriver;
}

// ReadAllInTray can change the codes in this table, so the code is read afresh on each call.
SHORT AutomaticTray() { return InTrayTable()[0].sCode; }

// 1 landscape, 0 portrait, -1 undetermined: the sheet N-up kind `kind` prints
// a document of `orientation` on.
int SheetLandscapeOf(BYTE kind, SHORT orientation) {
  if (!TurnsSheet(kind) && !KeepsSheet(kind)) return -1;
  // A turning kind makes a portrait document landscape, and a keeping kind leaves it as it is. For
  // orientation 1, kind 1 compares true with true and gives 1, while kind 0 compares false with
  // true and gives 0.
  return TurnsSheet(kind) == (orientation == 1) ? 1 : 0;
}

}  // namespace

BYTE GetNupKind(const OEMDEV& settings) {
  if (!settings.bNup) return 0;
  const BYTE kind = settings.nNup;
  // Kinds 7 to 9 are reported as 0, so they keep the sheet as if N-up were off.
  return kind >= 7 && kind <= 9 ? 0 : kind;
}

// The driver's booklet is decided first and ignores both N-up and the layout flag. Otherwise the
// layout flag turns the N-up result once more: a portrait document printed 2up gives sheet 2, and
// with bLayout set it gives 1 again.
BYTE GetSheetOrientation(const DeviceModel* model, SHORT orientation, const OEMDEV* settings) {
  if (!settings) return static_cast<BYTE>(orientation);
  if (IsDriverBooklet(model, *settings)) return orientation == 1 ? 2 : 1;
  const BYTE kind = GetNupKind(*settings);
  BYTE sheet = 0;
  if (TurnsSheet(kind))
    sheet = orientation == 1 ? 2 : 1;
  else if (KeepsSheet(kind))
    sheet = orientation == 1 ? 1 : 2;
  else
    return static_cast<BYTE>(orientation);
  return settings->bLayout ? Turned(sheet) : sheet;
}

// A booklet made by the printer depends on the sheet alone and never looks at the paper. A paper
// missing from the list gives the left edge.
BYTE GetPaperFeedEdgeCode(const DeviceModel* model, SHORT paper, BYTE sheet_orientation, const OEMDEV* settings) {
  const bool portrait = sheet_orientation == 1;
  if (settings && settings->nDuplex == 3 && !(model && model->nBookletByDriver))
    return portrait ? kBindingLeft : kBindingTop;
  const PaperSizeEntry* entry = PaperSize_FindEntry(model, paper);
  if (!entry) return kBindingLeft;
  const bool feed_flag = entry->nNumbers[0] != 0;
  // The top edge results when the flag and portrait agree: flag set on a portrait sheet, or flag
  // clear on a landscape one. The two mixed cases give the left edge.
  return (feed_flag == portrait) ? kBindingTop : kBindingLeft;
}

// An explicit binding is returned as it stands. The automatic one follows the feed edge of the
// paper printed on, so the output setting is resolved before the look-up.
BYTE GetEffectiveBindingEdge(const DeviceModel* model, SHORT orientation, const OEMDEV* settings) {
  if (!settings) return 0;
  if (settings->nBinding != kBindingAutomatic) return settings->nBinding;
  const BYTE sheet = GetSheetOrientation(model, orientation, settings);
  const LONG paper = PaperSize_ResolveOutput(model, settings->nPaperSize, settings->nOutPaperSize);
  return GetPaperFeedEdgeCode(model, static_cast<SHORT>(paper), sheet, settings);
}

BOOL IsVerticalEdgeBinding(const DeviceModel* model, SHORT orientation, const OEMDEV* settings) {
  // This check must stay: GetEffectiveBindingEdge returns 0 for null settings, and 0 would count
  // as TRUE in the switch.
  if (!settings) return FALSE;
  const BYTE sheet = GetSheetOrientation(model, orientation, settings);
  switch (GetEffectiveBindingEdge(model, orientation, settings)) {
    case 0: case 1: case 2: case 3: case 10: case 12: return TRUE;
    // Left and right edges are upright on a portrait sheet, and the top edge counts as upright
    // when the sheet is landscape. The numbered cases above do not depend on the sheet.
    case kBindingLeft: case kBindingRight: return sheet == 1;
    case kBindingTop: return sheet != 1;
    default: return FALSE;
  }
}

const PaperTrayInfo* FindTrayPaperRecord(const OEMDEV* settings, LONG tray) {
  if (settings == nullptr) return nullptr;
  // Replaced first, because the default source may itself be the automatic tray, which has its own
  // record outside PTInfoEach.
  if (tray == kDocumentTray) tray = settings->nDefaultSource;
  if (tray == AutomaticTray()) return &settings->PTInfoAuto;
  for (const PaperTrayInfo& record : settings->PTInfoEach)
    if (record.nValue == tray) return &record;
  return nullptr;
}

// The value pointer must not be null, as it is set to 0 before any check. Without per-tray media
// detail the job's single media type is used; with it, the default source's record decides, and a
// tray without a record gives FALSE.
BOOL GetJobTrayMediaType(const DeviceModel* model, const OEMDEV* settings, LONG* value) {
  *value = 0;
  if (settings == nullptr) return FALSE;
  if (model == nullptr || !model->nMediaTypeDetail) {
    *value = MediaCode(settings->nMediaType);
    return TRUE;
  }
  const PaperTrayInfo* record = FindTrayPaperRecord(settings, settings->nDefaultSource);
  if (record == nullptr) return FALSE;
  *value = MediaCode(record->nPaperType2);
  return TRUE;
}

// The automatic tray falls back to the job's media type when the model has no per-tray detail. A
// tray without a slot gives 0, as do null settings.
WORD GetTrayMediaType(const DeviceModel* model, SHORT tray, const OEMDEV* settings) {
  if (!settings) return 0;
  if (tray == kDocumentTray) tray = settings->nDefaultSource;
  if (tray == AutomaticTray()) {
    const bool detail = model != nullptr && model->nMediaTypeDetail;
    return static_cast<WORD>(detail ? settings->PTInfoAuto.nPaperType2 : settings->nMediaType);
  }
  const int slot = FindTrayMediaSlot(model, tray, settings);
  return slot == kNoTraySlot ? 0 : static_cast<WORD>(settings->PTInfoEach[slot].nPaperType2);
}

BOOL IsTransparencyMedia(const DeviceModel* model, WORD media) {
  if (model == nullptr) return FALSE;
  for (const OptionTextEntry* row = model->pMediaType; row != nullptr && OptionIsRow(&row->head); ++row) {
    if (row->head.nValue != LONG(media)) continue;
    // The extra byte keeps the copy terminated even when the keyword fills its whole field, which
    // lstrcmpiA needs.
    CHAR key[kOptionKeywordSize + 1] = {};
    std::memcpy(key, row->head.szKeyword, kOptionKeywordSize);
    for (const char* transparency : kTransparencyMediaKeys)
      if (lstrcmpiA(key, transparency) == 0) return TRUE;
  }
  return FALSE;
}

int FindTrayMediaSlot(const DeviceModel*, SHORT tray, const OEMDEV* settings) {
  // The automatic tray never has a slot; its media is kept in PTInfoAuto.
  if (!settings || tray == AutomaticTray()) return kNoTraySlot;
  for (int slot = 0; slot < 10; ++slot) {
    if (settings->PTInfoEach[slot].nValue == LONG(tray)) return slot;
  }
  return kNoTraySlot;
}

int IsSheetLandscape(const OEMDEV* settings) {
  if (!settings) return -1;
  return SheetLandscapeOf(GetNupKind(*settings), settings->nOrientation);
}

// For a driver's booklet this differs from GetSheetOrientation: a portrait document gives 0 here,
// while that function reports the turned sheet.
int IsBindingSheetLandscape(const DeviceModel* model, const OEMDEV* settings) {
  if (settings == nullptr || !IsDriverBooklet(model, *settings)) return IsSheetLandscape(settings);
  // The booklet binds on the document's own sheet: the N-up it hides turns nothing.
  return SheetLandscapeOf(0, settings->nOrientation);
}

BOOL IsSheetPortrait(const OEMDEV* settings, BOOL ignore_layout) {
  if (!settings) return FALSE;
  bool portrait = GetSheetOrientation(ModuleDeviceModel(), settings->nOrientation, settings) == 1;
  // Outside a driver's booklet, GetSheetOrientation has already turned the sheet for bLayout when
  // the N-up kind is known. This second turn cancels that one for layout modes up to 5, and a true
  // ignore_layout leaves the first turn in place.
  if (!ignore_layout && settings->bLayout && settings->nLayoutMode <= 5) portrait = !portrait;
  return portrait;
}
