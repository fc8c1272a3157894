// The page procedures of VORMEX_U that the sheets' pages call, by export
// name; each has one thunk (page_thunks.cpp).
#pragma once

#include <plat/types.h>

namespace vx::duicore {

enum PageProcedure {
  kDocPaper1,
  kDocPaper2,
  kDocFinishing,
  kDocCoverPage,
  kDocWatermarksForms,
  kDocQualityMono,
  kDocOther,
  kPrnDeviceOption,
  kPrnSettings,
  kPageProcedureCount,
};

inline constexpr LPCSTR kPageProcedureNames[kPageProcedureCount] = {
    "Prc_DocPaper1Proc", "Prc_DocPaper2Proc", "Prc_DocFinishingProc_T2", "Prc_DocCoverPageProc",
    "Prc_DocWOProc",     "Prc_DocQualityPrnMonoProc", "Prc_DocOtherProc", "Prc_PrnDeviceOptionProc",
    "Prc_PrnSettingsProc",
};

}  // namespace vx::duicore
