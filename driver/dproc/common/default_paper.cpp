// The locale's default paper keyword.
#include <cstring>

#include <dproc/default_paper.h>

namespace vx::dproc {

// Chooses Letter for countries 1 and 2, otherwise A4; the keyword stays empty without a model or
// when its pPaperSize lacks that choice.
void GetDefaultPaperKeyword(const DeviceModel* model, LONG country, CHAR (&keyword)[kPaperKeywordCapacity]) {
  std::memset(keyword, 0, sizeof(keyword));
  const char* wanted = country == 1 || country == 2 ? "Letter" : "A4";
  if (model == nullptr || OptionFindKeyword(model->pPaperSize, wanted) == nullptr) return;
  std::strcpy(keyword, wanted);
}

}  // namespace vx::dproc
