// The choices of a job that its PJL header, its pages and the watermark the
// printer interface draws on them all act on, decided here once so that what
// the header tells the device is what the pages do, and the watermark counts
// the pages as the renderer lays them out. A value the header's tables do not
// name is the model's default: grey, and one page per sheet.
#pragma once

#include <vx/device_model.h>
#include <vx/oemdev.h>

// The last N-up mode (16 pages per sheet).
inline constexpr LONG kLastNupMode = 5;

// True unless nColorMode is full colour (0) or two colours (2).
bool IsGreyJob(const OEMDEV& job);

// A booklet (nDuplex 3) that the driver lays out itself, two pages a side:
// the model's "BookletPrint" is "Driver". False without a model.
bool IsDriverBookletJob(const OEMDEV& job, const DeviceModel* model);

// The N-up mode: nNup while bNup is set and nNup is 1 to kLastNupMode (2,
// 4, 6, 9 or 16 pages per sheet); else 0, one page per sheet: no N-up, a
// poster (7 to 9, which the driver tiles) or a value no table names. A
// booklet the driver lays out comes first: its mode is 0 whatever bNup holds.
LONG JobNupMode(const OEMDEV& job, const DeviceModel* model);

// The driver places the job's pages in the cells of a sheet: an N-up mode or
// its own booklet. Such a job counts its pages by the cells it fills.
bool IsImposedJob(const OEMDEV& job, const DeviceModel* model);
