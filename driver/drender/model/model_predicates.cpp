// GetModelFlag and the IsDriver* predicates over the job's OEMDEV.
#include "model/model_predicates.h"

#include <vx/job_choices.h>


namespace {

const OEMDEV& JobSettings(const PDEV* pdev) { return pdev->DevMode.devmode.oem; }

}  // namespace

LONG GetModelFlag(DWORD index) {
  const DeviceModel* model = ModuleDeviceModel();
  // Tested before the model, so an index past the last flag answers 1 even when no model is
  // loaded; a known index then answers 0.
  if (index > kModelFlagSeparatorEnabled) return 1;
  if (!model) return 0;
  switch (index) {
    case kModelFlagBookletByDriver: return model->nBookletByDriver;
    case kModelFlagImageShiftByDriver: return model->nImageShiftByDriver;
    case kModelFlagFrontCoverByDriver: return model->nFCoverByDriver;
    case kModelFlagBackCoverByDriver: return model->nBCoverByDriver;
    case kModelFlagOhpByDriver: return model->nOHPByDriver;
    case kModelFlagSeparatorByDriver: return model->nSeparatePageByDriver;
    case kModelFlagAccountTrack: return model->nAccountTrackSetting;
    case kModelFlagMultiDepartment: return model->nMultiDepartmentMng;
    // Reached by kModelFlagSeparatorEnabled, the highest index let through above.
    default: return model->nSeparatePagePrint;
  }
}

BOOL IsDriverBooklet(const PDEV* pdev) { return IsDriverBookletJob(JobSettings(pdev), ModuleDeviceModel()); }

BOOL IsDriverImposition(const PDEV* pdev) { return IsImposedJob(JobSettings(pdev), ModuleDeviceModel()); }

// The job must ask for the feature and the model must leave it to the driver. With no model loaded
// GetModelFlag gives 0, so this and the predicates below are false.
BOOL IsDriverOhpInterleave(const PDEV* pdev) { return JobSettings(pdev).bOHP && GetModelFlag(kModelFlagOhpByDriver); }

BOOL IsDriverSeparatorPage(const PDEV* pdev) {
  // Needs one condition more than the cover tests: the model must have separator pages enabled at
  // all, besides the job asking for them and the driver being the one to make them.
  return GetModelFlag(kModelFlagSeparatorEnabled) && JobSettings(pdev).CoverPrinter.bSeparator &&
         GetModelFlag(kModelFlagSeparatorByDriver);
}

BOOL IsDriverFrontCover(const PDEV* pdev) {
  return JobSettings(pdev).bFrontCover && GetModelFlag(kModelFlagFrontCoverByDriver);
}

BOOL IsDriverBackCover(const PDEV* pdev) {
  return JobSettings(pdev).bBackCover && GetModelFlag(kModelFlagBackCoverByDriver);
}
