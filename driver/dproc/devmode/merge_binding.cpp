// The binding edge a duplex merge fits to the requested flip.
#include <plat/win.h>
#include <vx/device_model.h>
#include <vx/paper_lookup.h>
#include <vx/sheet_geometry.h>

#include <dproc/devmode_procedures.h>

namespace vx::dproc {
namespace {

// N-up kinds 1 and 3 print the sheet turned against the document.
bool TurnsSheet(BYTE kind) { return kind == 1 || kind == 3; }

// Binding edges of a model with four: the pair an edge is kept in, and the
// edge set otherwise.
struct EdgePair {
  BYTE first, second;
};
constexpr EdgePair kLongPortrait{0, 1}, kLongLandscape{2, 3}, kShortPortrait{6, 7}, kShortLandscape{4, 5};

// Whether the printed sheet is kept as the document lies or turned; neither
// for the other N-up kinds.
enum class Sheet { Kept, Turned, Neither };

Sheet SheetOf(const OEMDEV& settings) {
  const bool two_up = settings.bNup == 1 && (settings.nNup == 1 || settings.nNup == 3);
  const bool plain = settings.bNup == 0 || (settings.bNup == 1 && (settings.nNup == 2 || settings.nNup == 4 ||
                                                                   settings.nNup == 5));
  if (!two_up && !plain) return Sheet::Neither;
  return plain != (settings.bLayout != 0) ? Sheet::Kept : Sheet::Turned;
}

// The edge the flip wants for the input's orientation: left binding for a
// long-edge flip of a portrait sheet, top binding for its short edge.
BYTE WantedEdge(Sheet sheet, SHORT flip, SHORT orientation) {
  const bool left = (sheet == Sheet::Kept) == (flip == DMDUP_VERTICAL);
  return (orientation == DMORIENT_PORTRAIT) == left ? kBindingLeft : kBindingTop;
}

}  // namespace

BOOL MergeDuplexBindingMfp(OEMDEV* settings, SHORT flip) {
  const BYTE kind = GetNupKind(*settings);
  if (kind > 5 || (flip != DMDUP_VERTICAL && flip != DMDUP_HORIZONTAL)) return FALSE;
  const bool portrait = (settings->nOrientation == 1) != TurnsSheet(kind);
  const EdgePair pair = flip == DMDUP_VERTICAL ? (portrait ? kLongPortrait : kLongLandscape)
                                               : (portrait ? kShortPortrait : kShortLandscape);
  if (settings->nBinding == pair.first || settings->nBinding == pair.second) return FALSE;
  settings->nBinding = pair.first;
  return TRUE;
}

BOOL MergeDuplexBinding(OEMDEV* settings, const DEVMODEW* input, SHORT flip) {
  settings->nDuplex = 2;
  // An automatic edge stands for the edge the printed paper is fed by.
  BYTE edge = settings->nBinding;
  if (edge == kBindingAutomatic) {
    const DeviceModel* model = ModuleDeviceModel();
    const LONG paper = PaperSize_ResolveOutput(model, settings->nPaperSize, settings->nOutPaperSize);
    const BYTE sheet = GetSheetOrientation(model, settings->nOrientation, settings);
    edge = GetPaperFeedEdgeCode(model, SHORT(paper), sheet, settings);
  }
  const Sheet sheet = SheetOf(*settings);
  if (sheet == Sheet::Neither) return FALSE;
  if (input->dmOrientation != DMORIENT_PORTRAIT && input->dmOrientation != DMORIENT_LANDSCAPE) return FALSE;
  const BYTE wanted = WantedEdge(sheet, flip, input->dmOrientation);
  if ((edge != kBindingLeft && edge != kBindingTop) || edge == wanted) return FALSE;
  settings->nBinding = wanted;
  return TRUE;
}

}  // namespace vx::dproc
