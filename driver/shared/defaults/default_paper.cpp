// The locale's default paper keyword.
#include <cstring>

#include <vx/user_locale.h>

#include <vx/default_paper.h>

namespace vx {

// Countries 1 and 2 look for the letter code, all others for A4. The keyword is left empty if the
// model, its list or the row is missing, and callers must expect that.
void GetDefaultPaperKeyword(const DeviceModel* model, LONG country, CHAR (&keyword)[kPaperKeywordCapacity]) {
  std::memset(keyword, 0, sizeof(keyword));
  if (model == nullptr || model->pPaperSize == nullptr) return;
  const LONG code = country == 1 || country == 2 ? kLetterPaperCode : kA4PaperCode;
  for (const OptionHead* row = &model->pPaperSize->head; OptionIsRow(row); row = OptionNext(row)) {
    if (row->nValue != code) continue;
    // Stops at the row's array end, as its keyword may fill it without a null, and one short of
    // the capacity, so the cleared last byte ends the text.
    for (DWORD i = 0; i + 1 < kPaperKeywordCapacity && i < sizeof(row->szKeyword) && row->szKeyword[i] != 0; ++i)
      keyword[i] = row->szKeyword[i];
    return;
  }
}

void GetDefaultPaperKeyword(const DeviceModel* model, CHAR (&keyword)[kPaperKeywordCapacity]) {
  GetDefaultPaperKeyword(model, GetUserCountryCode(), keyword);
}

UserLocale CurrentUserLocale() { return UserLocale{GetUserCountryCode(), IsUsMeasure()}; }

}  // namespace vx
