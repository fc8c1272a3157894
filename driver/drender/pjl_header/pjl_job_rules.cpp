// Settings readings shared by the header items and the PJL values.
#include <vx/device_model.h>
#include <vx/paper_lookup.h>
#include <vx/sheet_geometry.h>

#include "model/feed_edge.h"
#include "pjl_header/pjl_job_rules.h"

// A missing model reads as false, so booklets then count as made by the printer.
bool PjlDriverBooklet() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nBookletByDriver != 0;
}

BYTE PjlBindingCode(const OEMDEV& job) {
  // An explicit edge goes out unchanged. Only the automatic one needs the paper and the model.
  if (job.nBinding != kBindingAutomatic) return job.nBinding;
  const DeviceModel* model = ModuleDeviceModel();
  // The feed edge is looked up for the resolved output paper, not for the raw nPaperSize.
  const LONG paper = PaperSize_ResolveOutput(model, job.nPaperSize, job.nOutPaperSize);
  return GetJobFeedEdgeCode(model, SHORT(paper), job.nOrientation, &job);
}

LPCSTR PjlBindingWord(const OEMDEV& job) {
  switch (PjlBindingCode(job)) {
    // Any code outside these six, 0 included, reads as "LEFT".
    case 1: case 5: case 16: return "RIGHT";
    case 2: case 6: case 17: return "TOP";
    default: return "LEFT";
  }
}

bool PjlIsSimplex(const OEMDEV& job) { return job.nDuplex == 1 || (job.nDuplex == 3 && !PjlDriverBooklet()); }

int PjlStapleMode(const OEMDEV& job) {
  // bStaple wins when both flags are set: with nStapleMode 3 the job gets "LEFT1POINT" and the
  // centre staple is not asked for.
  if (job.bStaple) return job.nStapleMode;
  return job.bCenterStapleFold ? kPjlCentreStaple : 0;
}

LPCSTR PjlStapleWord(int mode) {
  if (mode == 3) return "LEFT1POINT";
  if (mode == 4) return "RIGHT1POINT";
  if (mode >= 5 && mode <= 7) return "ANY2POINT";
  if (mode == kPjlCentreStaple) return "CENTER";
  return "OFF";
}

int PjlPunchHoles(const OEMDEV& job) {
  if (!job.bPunch) return 0;
  // nPunchNum counts only with bPunch set: 8 then gives 3 holes, while 0 or 13 gives 0.
  const int code = job.nPunchNum;
  if (code == 1 || (code >= 4 && code <= 6)) return 2;
  if (code == 2 || (code >= 7 && code <= 9)) return 3;
  if (code == 3 || (code >= 10 && code <= 12)) return 4;
  return 0;
}
