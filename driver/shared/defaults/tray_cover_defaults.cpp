// The media record of each tray and the cover modes.
#include <cstring>

#include <vx/model_lists.h>

#include <vx/static_choice_lists.h>

#include "default_steps.h"

namespace vx::defaults {
namespace {

// Trays of the model's tray list other than automatic selection, in order.
void FillTrayMediaRecords(BuildContext& c) {
  if (c.model->pInTray == nullptr) return;
  const LONG automatic = InTrayTable()[0].sCode;
  int i = 0;
  for (const InTrayEntry* row = c.model->pInTray; OptionIsRow(&row->head) && i < 10; ++row) {
    if (row->head.nValue == automatic) continue;
    PaperTrayInfo& tray = c.r.PTInfoEach[i++];
    std::memset(tray.szKey, 0, sizeof(tray.szKey));
    std::memcpy(tray.szKey, row->head.szKeyword, sizeof(tray.szKey) - 1);
    tray.nValue = row->head.nValue;
    tray.nPaperType2 = c.r.nMediaType;
    tray.nPaperWeight = c.r.PTInfoAuto.nPaperWeight;
    tray.nPaperColor = c.r.PTInfoAuto.nPaperColor;
    tray.nPaperPrePunched = c.r.PTInfoAuto.nPaperPrePunched;
  }
}

}  // namespace

void TrayMediaAndCovers(BuildContext& c) {
  FillTrayMediaRecords(c);
  const bool front = c.model->nFCoverByDriver != 0;
  const bool back = c.model->nBCoverByDriver != 0;
  c.r.nFrontCoverMode = front ? 1 : 4;
  c.r.nBackCoverMode = back ? 1 : 4;
  SelectCoverModeLists(front, back);
}

}  // namespace vx::defaults
