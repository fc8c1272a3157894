// The feed edge of a job's sheets, as the binding, the job header and the
// page layout need it: which edge an automatic binding edge stands for, and
// whether the back side of a sheet is turned by 180 degrees.
#pragma once

#include <vx/device_model.h>
#include <vx/oemdev.h>

// 15 or 17: the edge the paper `paper` is fed by for the job orientation
// `orientation` (1 portrait, other values landscape), turned first when the
// job swaps its orientation (bLayout).
BYTE GetJobFeedEdgeCode(const DeviceModel* model, SHORT paper, SHORT orientation, const OEMDEV* settings);

// TRUE when the binding edge (the automatic edge resolved from the job's
// paper) runs along the sheet's feed direction, so that a back side must be
// turned by 180 degrees.
BOOL TestFeedEdgeState(const DeviceModel* model, SHORT orientation, const OEMDEV* settings);
