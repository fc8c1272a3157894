// The locale's default paper keyword: "Letter" for the user country codes 1
// and 2, "A4" for any other, and empty when the model's paper list lacks it.
#pragma once

#include <vx/device_model.h>

namespace vx::dproc {

inline constexpr DWORD kPaperKeywordCapacity = 32;

void GetDefaultPaperKeyword(const DeviceModel* model, LONG country, CHAR (&keyword)[kPaperKeywordCapacity]);

}  // namespace vx::dproc
