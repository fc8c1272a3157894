// Settings readings shared by the header items and the PJL values.
#include <vx/device_model.h>
#include <vx/paper_lookup.h>
#include <vx/sheet_geometry.h>

#include "model/feed_edge.h"
#include "pjl_header/pjl_job_rules.h"

bool PjlDriverBooklet() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nBookletByDriver != 0;
}

BYTE PjlBindingCode(const OEMDEV& job) {
  if (job.nBinding != kBindingAutomatic) return job.nBinding;
  const DeviceModel* model = ModuleDeviceModel();
  const LONG paper = PaperSize_ResolveOutput(model, job.nPaperSize, job.nOutPaperSize);
  return GetJobFeedEdgeCode(model, SHORT(paper), job.nOrientation, &job);
}

LPCSTR PjlBindingWord(const OEMDEV& job) {
  switch (PjlBindingCode(job)) {
    case 1: case 5: case 16: return "RIGHT";
    case 2: case 6: case 17: return "TOP";
    default: return "LEFT";
  }
}

bool PjlIsSimplex(const OEMDEV& job) { return job.nDuplex == 1 || (job.nDuplex == 3 && !PjlDriverBooklet()); }

LPCSTR PjlStapleWord(int mode) {
  if (mode == 3) return "LEFT1POINT";
  if (mode == 4) return "RIGHT1POINT";
  if (mode >= 5 && mode <= 7) return "ANY2POINT";
  return "OFF";
}
