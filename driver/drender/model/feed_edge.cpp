// Feed edge of the job's sheets, over the shared sheet geometry.
#include <vx/sheet_geometry.h>

#include "model/feed_edge.h"

BYTE GetJobFeedEdgeCode(const DeviceModel* model, SHORT paper, SHORT orientation, const OEMDEV* settings) {
  BYTE sheet = orientation == 1 ? 1 : 2;
  if (settings != nullptr && settings->bLayout) sheet = sheet == 1 ? 2 : 1;
  return GetPaperFeedEdgeCode(model, paper, sheet, settings);
}

BOOL TestFeedEdgeState(const DeviceModel* model, SHORT orientation, const OEMDEV* settings) {
  return IsVerticalEdgeBinding(model, orientation, settings);
}
