// The binding edge brought in line with the two-sided printing an
// application asks for through the public DEVMODE.
#include <vx/paper_lookup.h>
#include <vx/sheet_geometry.h>

#include "devmode/pdev_devmode.h"
#include "model/renderer_model.h"

namespace {

bool TurnsSheet(BYTE kind) { return kind == 1 || kind == 3; }  // 2-up, 6-up

// Rule A turns a side edge to the top (portrait) and the top to the side
// (landscape); rule B the other way round.
BYTE ResolvedEdge(bool rule_a, SHORT orientation, BYTE feed_edge) {
  const BYTE from_portrait = rule_a ? kBindingLeft : kBindingTop;
  const BYTE from_landscape = rule_a ? kBindingTop : kBindingLeft;
  if (orientation == 1 && feed_edge == from_portrait) return from_landscape;
  if (orientation == 2 && feed_edge == from_landscape) return from_portrait;
  return kBindingAutomatic;
}

}  // namespace

BOOL SyncBindingEdge(OEMDEV* oem, SHORT duplex) {
  const BYTE kind = GetNupKind(*oem);
  if ((duplex != 2 && duplex != 3) || kind >= 6) return FALSE;
  const bool portrait = oem->nOrientation == 1;
  const BYTE first = duplex == 2 ? 0 : 4;   // pairs {0, 1} and {4, 5}
  const BYTE second = duplex == 2 ? 2 : 6;  // pairs {2, 3} and {6, 7}
  const bool takes_second = duplex == 2 ? TurnsSheet(kind) == portrait : TurnsSheet(kind) != portrait;
  const BYTE target = takes_second ? second : first;
  if (oem->nBinding == target || oem->nBinding == target + 1) return FALSE;
  oem->nBinding = target;
  return TRUE;
}

BOOL SyncBindingWithDuplex(OEMDEV* oem, const DEVMODEW* caller) {
  const BOOL changed = oem->nDuplex != 2;
  oem->nDuplex = 2;
  if (oem->nBinding != kBindingAutomatic || caller == nullptr) return changed;
  if (oem->bNup && (oem->bNup != 1 || oem->nNup < 1 || oem->nNup > 5)) return changed;
  if (!VX_DEVMODE_HAS(caller, dmDuplex) || !VX_DEVMODE_HAS(caller, dmOrientation)) return changed;
  const SHORT duplex = caller->dmDuplex;
  if (duplex != 2 && duplex != 3) return changed;
  const DeviceModel* model = ModuleDeviceModel();
  const LONG paper = PaperSize_ResolveOutput(model, oem->nPaperSize, oem->nOutPaperSize);
  const BYTE sheet = GetSheetOrientation(model, oem->nOrientation, oem);
  const BYTE feed_edge = GetPaperFeedEdgeCode(model, SHORT(paper), sheet, oem);
  const bool turned = oem->bNup && TurnsSheet(oem->nNup);
  const bool rule_a = (oem->bLayout != 0) != turned ? duplex == 2 : duplex == 3;
  const BYTE edge = ResolvedEdge(rule_a, caller->dmOrientation, feed_edge);
  if (edge == kBindingAutomatic) return changed;
  oem->nBinding = edge;
  return TRUE;
}
