// The media record of each tray and the cover modes.
#include <cstring>

#include <vx/default_settings.h>
#include <vx/model_lists.h>

#include <vx/static_choice_lists.h>

#include "default_steps.h"

namespace vx {

// Fills at most ten records, in the order of the model's tray list; records past the last tray
// used are left as they were.
void FillTrayMediaRecords(const DeviceModel* model, OEMDEV* record) {
  if (model == nullptr || model->pInTray == nullptr) return;
  const LONG automatic = InTrayTable()[0].sCode;
  int i = 0;
  for (const InTrayEntry* row = model->pInTray; OptionIsRow(&row->head) && i < 10; ++row) {
    // The automatic tray is skipped before `i` advances, so it leaves no gap between records.
    if (row->head.nValue == automatic) continue;
    PaperTrayInfo& tray = record->PTInfoEach[i++];
    std::memset(tray.szKey, 0, sizeof(tray.szKey));
    std::memcpy(tray.szKey, row->head.szKeyword, sizeof(tray.szKey) - 1);
    tray.nValue = row->head.nValue;
    // The type comes from the job's media type and the rest from PTInfoAuto, so both must be set
    // before this runs.
    tray.nPaperType2 = record->nMediaType;
    tray.nPaperWeight = record->PTInfoAuto.nPaperWeight;
    tray.nPaperColor = record->PTInfoAuto.nPaperColor;
    tray.nPaperPrePunched = record->PTInfoAuto.nPaperPrePunched;
  }
}

}  // namespace vx

namespace vx::defaults {

// Needs a model, as its cover flags are read directly.
void TrayMediaAndCovers(BuildContext& c) {
  FillTrayMediaRecords(c.model, &c.r);
  const bool front = c.model->nFCoverByDriver != 0;
  const bool back = c.model->nBCoverByDriver != 0;
  // The same two flags set the modes and select the mode lists, which keeps the two in step.
  c.r.nFrontCoverMode = front ? 1 : 4;
  c.r.nBackCoverMode = back ? 1 : 4;
  SelectCoverModeLists(front, back);
}

}  // namespace vx::defaults
