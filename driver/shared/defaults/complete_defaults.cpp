// The defaults completed after the device description is closed: the
// locale's paper, the tab text face and the default tab paper.
#include <cstring>

#include <vx/devmode_check.h>

#include <vx/default_paper.h>
#include <vx/default_settings.h>

namespace vx {
namespace {

constexpr LONG kJapaneseLanguage = 17;
constexpr LONG kLetterCode = 1;
// "ＭＳ Ｐゴシック"
constexpr WCHAR kJapaneseTabFace[] = u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF";
constexpr WCHAR kLatinTabFace[] = u"Arial";

// The first paper row whose keyword equals `keyword`, case counting.
const PaperSizeEntry* FindPaper(const DeviceModel* model, LPCSTR keyword) {
  // The caller must have checked that pPaperSize is not null. An empty keyword, which
  // GetDefaultPaperKeyword leaves when it finds no row, matches nothing.
  if (model == nullptr || keyword[0] == 0) return nullptr;
  // The pointer is to the head only, so a plain ++ would advance by the head's size and not by a
  // whole paper row; OptionNext does the stepping.
  for (const OptionHead* row = &model->pPaperSize->head; OptionIsRow(row); row = OptionNext(row)) {
    if (std::strcmp(row->szKeyword, keyword) == 0) return reinterpret_cast<const PaperSizeEntry*>(row);
  }
  return nullptr;
}

void SetTabTextFace(const DeviceModel* model, ISPerPage* entry) {
  // The primary language of the model's language id (17 alone or 0x0411).
  const bool japanese = model != nullptr && (model->nCountry & 0x3FF) == kJapaneseLanguage;
  const WCHAR* face = japanese ? kJapaneseTabFace : kLatinTabFace;
  WCHAR(&to)[32] = entry->TabText.szFontName;
  // The field is cleared and at most 31 characters are copied, so the name always ends in a null
  // and keeps nothing of an older, longer one.
  std::memset(to, 0, sizeof(to));
  for (DWORD i = 0; i + 1 < 32 && face[i] != 0; ++i) to[i] = face[i];
}

// Takes the first row with this paper code and replaces the whole tab paper. If the model has no
// such list or row, the tab paper stays as it was.
void SetDefaultTabPaper(const DeviceModel* model, LONG paper_code, TabPaper* tab) {
  if (model == nullptr || model->pTabPaperPaperSize == nullptr) return;
  for (const OptionHead* row = &model->pTabPaperPaperSize->head; OptionIsRow(row); row = OptionNext(row)) {
    if (row->nValue != paper_code) continue;
    const auto* entry = reinterpret_cast<const TabPaperEntry*>(row);
    const bool letter = paper_code == kLetterCode;
    *tab = TabPaper{paper_code, {entry->nNumber[0], entry->nNumber[1]}, entry->nNumber[2], 5,
                    letter ? 15 : 34, letter ? 15 : 34, letter ? 5 : 10, 0};
    return;
  }
}

}  // namespace

// The country leads to a keyword and the keyword to a paper row, from which code, size and margins
// are taken together. Without a matching row the record keeps its paper, but the units, the
// locale's paper code and the checksum are still set.
void SetDefaultOEMDEVPaper(const DeviceModel* model, const UserLocale& locale, DefaultSettings* settings) {
  if (settings == nullptr) return;
  OEMDEV& r = settings->oemdev;
  CHAR keyword[kPaperKeywordCapacity];
  GetDefaultPaperKeyword(model, locale.country, keyword);
  if (model != nullptr && model->pPaperSize != nullptr) {
    if (const PaperSizeEntry* paper = FindPaper(model, keyword)) {
      r.nPaperSize = SHORT(paper->head.nValue);
      r.sizPaper = {SHORT(paper->nWidth), SHORT(paper->nLength)};
      r.rcMargin = {SHORT(paper->nMargin[0]), SHORT(paper->nMargin[1]), SHORT(paper->nMargin[2]),
                    SHORT(paper->nMargin[3])};
    }
  }
  const BYTE unit = locale.us_measure ? 1 : 0;
  // All six unit fields follow the locale's measure, so that none of them disagrees with the
  // others.
  r.byUnitInUserDefPaper = r.byUnitOutUserDefPaper = r.byBindingUnit = unit;
  r.byImageShiftUnit = r.byPBUnit = r.byTABImageShiftUnit = unit;
  // Read after the lookup above, so it holds the paper just chosen, or the record's earlier one if
  // none was found.
  settings->locale_paper_code = r.nPaperSize;
  r.dwChecksum = OemDev_Checksum(&r);
}

// SetDefaultOEMDEVPaper must run first because it sets the locale_paper_code that
// SetDefaultTabPaper searches for. The two later steps write outside oemdev, so its checksum stays
// valid. A null model is allowed: the tab face is then Arial and the tab paper is left alone.
void CompleteDefaultSettings(const DeviceModel* model, const UserLocale& locale, DefaultSettings* settings) {
  if (settings == nullptr) return;
  SetDefaultOEMDEVPaper(model, locale, settings);
  SetTabTextFace(model, &settings->per_page_entry);
  SetDefaultTabPaper(model, settings->locale_paper_code, &settings->tab_paper);
}

}  // namespace vx
