// GetModelFlag and the IsDriver* predicates over the job's OEMDEV.
#include "model/model_predicates.h"

namespace {

const OEMDEV& JobSettings(const PDEV* pdev) { return pdev->DevMode.devmode.oem; }

// N-up kinds 7 to 9 are posters, which the printer makes.
LONG NupMode(const OEMDEV& oem) { return oem.bNup && (oem.nNup < 7 || oem.nNup > 9) ? oem.nNup : 0; }

}  // namespace

LONG GetModelFlag(DWORD index) {
  const DeviceModel* model = ModuleDeviceModel();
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
    default: return model->nSeparatePagePrint;
  }
}

BOOL IsDriverBooklet(const PDEV* pdev) {
  return JobSettings(pdev).nDuplex == 3 && GetModelFlag(kModelFlagBookletByDriver);
}

BOOL IsDriverImposition(const PDEV* pdev) { return NupMode(JobSettings(pdev)) != 0 || IsDriverBooklet(pdev); }

BOOL IsDriverOhpInterleave(const PDEV* pdev) { return JobSettings(pdev).bOHP && GetModelFlag(kModelFlagOhpByDriver); }

BOOL IsDriverSeparatorPage(const PDEV* pdev) {
  return GetModelFlag(kModelFlagSeparatorEnabled) && JobSettings(pdev).CoverPrinter.bSeparator &&
         GetModelFlag(kModelFlagSeparatorByDriver);
}

BOOL IsDriverFrontCover(const PDEV* pdev) {
  return JobSettings(pdev).bFrontCover && GetModelFlag(kModelFlagFrontCoverByDriver);
}

BOOL IsDriverBackCover(const PDEV* pdev) {
  return JobSettings(pdev).bBackCover && GetModelFlag(kModelFlagBackCoverByDriver);
}
