// Questions the renderer asks of its device model and a job's settings:
// which finishing the driver does itself ("Driver" in the model's feature
// switches) and whether a page may be printed two-sided on the model family.
#pragma once

#include <vx/device_model.h>
#include <vx/page_settings.h>
#include <vx/pdev.h>

// Switch indices of GetModelFlag.
enum ModelFlag : DWORD {
  kModelFlagBookletByDriver = 0,
  kModelFlagImageShiftByDriver = 1,
  kModelFlagFrontCoverByDriver = 2,
  kModelFlagBackCoverByDriver = 3,
  kModelFlagOhpByDriver = 4,
  kModelFlagSeparatorByDriver = 5,
  kModelFlagAccountTrack = 6,
  kModelFlagMultiDepartment = 7,
  kModelFlagSeparatorEnabled = 8,
};

// The switch of the renderer's model; 1 for an index beyond the table, 0
// for a table switch while no model is loaded.
LONG GetModelFlag(DWORD index);

BOOL IsDriverBooklet(const PDEV* pdev);
BOOL IsDriverImposition(const PDEV* pdev);
BOOL IsDriverOhpInterleave(const PDEV* pdev);
BOOL IsDriverSeparatorPage(const PDEV* pdev);
BOOL IsDriverFrontCover(const PDEV* pdev);
BOOL IsDriverBackCover(const PDEV* pdev);

// Whether the page's paper and media may be printed two-sided: families of
// colour-setting dialog types 3 and 4 refuse some papers, sizes and media;
// every other model accepts every page.
BOOL IsPaperAcceptedByModel(const PDEV* pdev, const PageSettingsRecord* page);
