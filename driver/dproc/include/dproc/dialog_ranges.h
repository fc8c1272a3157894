// Limits of the numeric fields of some dialogs, read from the device
// description's range blocks. Image-shift limits are kept in tenths of the
// unit the file gives (the file value times 10), the others as read.
#pragma once

#include <plat/types.h>

namespace vx::dproc {

struct IntLimits {
  LONG nMin;
  LONG nMax;
};

struct DialogRanges {
  IntLimits bindShiftFront, bindShiftBack;
  IntLimits imgShiftPrnFrontH, imgShiftPrnFrontV, imgShiftPrnBackH, imgShiftPrnBackV;
  IntLimits imgShiftMfpFrontH, imgShiftMfpFrontV, imgShiftMfpFrontI, imgShiftMfpFrontO;
  IntLimits imgShiftMfpBackH, imgShiftMfpBackV, imgShiftMfpBackI, imgShiftMfpBackO;
  IntLimits divideFinish, tabImageShift, pbSpineWidth;
  IntLimits pifInsertPage, pibInsertPage;
};

DialogRanges& ModuleDialogRanges();

}  // namespace vx::dproc
