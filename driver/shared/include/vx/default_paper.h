// The locale's default paper: user country codes 1 and 2 take the model's
// paper of code 1 (Letter), any other country the paper of code 9 (A4); the
// keyword is that of the first "PaperSize" row with the code, and empty when
// the model has no such row.
#pragma once

#include <vx/device_model.h>

#include <vx/default_settings.h>

namespace vx {

inline constexpr DWORD kPaperKeywordCapacity = 32;
inline constexpr LONG kLetterPaperCode = 1;
inline constexpr LONG kA4PaperCode = 9;

void GetDefaultPaperKeyword(const DeviceModel* model, LONG country, CHAR (&keyword)[kPaperKeywordCapacity]);
// The same for the user's own locale.
void GetDefaultPaperKeyword(const DeviceModel* model, CHAR (&keyword)[kPaperKeywordCapacity]);

// The user's locale as the default settings read it.
UserLocale CurrentUserLocale();

}  // namespace vx
