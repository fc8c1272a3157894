// [CustomPaper]: the printer's custom papers, at most ten. A damaged count
// (negative or above ten) fails the section before anything of it is stored.
#include <cstddef>
#include <iterator>

#include <plat/error.h>

#include "field_xfer.h"

namespace vx::dproc {
namespace {

// Carries the custom papers between the bundle and numbered keys, one table of rows serving both
// directions. The count goes first, since on reading it decides how many entries are visited; each
// entry then passes through XferSettingRows with its own base address and number. Failures gather
// in one XferRun, whose Finish gives the result and the last error.
constexpr WCHAR kSection[] = u"CustomPaper";

#define PAPER(key, width, capacity, field) VX_SETTING_ROW(CustomPaperEntry, key, width, capacity, kGateNone, field)
constexpr SettingKeyRow kPaperKeys[] = {
    PAPER("name%d", kWidthWide, kCustomPaperNameUnits, szName),
    PAPER("width%d", kWidthS4, 0, nWidth),
    PAPER("length%d", kWidthS4, 0, nLength),
    PAPER("image%d.left", kWidthS4, 0, nLeft),
    PAPER("image%d.top", kWidthS4, 0, nTop),
    PAPER("image%d.right", kWidthS4, 0, nRight),
    PAPER("image%d.bottom", kWidthS4, 0, nBottom),
    PAPER("paper%d", kWidthS2, 0, nPaperCode),
    PAPER("unit%d", kWidthS2, 0, wUnit),
};
static_assert(SettingRowsFit(kPaperKeys, std::size(kPaperKeys), false));

// The row offsets count from the start of one entry, so the base moves by whole entries while the
// table stays the same.
BYTE* EntryBytes(SettingsBundle* bundle, int index) {
  return reinterpret_cast<BYTE*>(bundle) + offsetof(SettingsBundle, CustomPaper) + offsetof(CustomPaperData, Entry) +
         index * sizeof(CustomPaperEntry);
}

}  // namespace

BOOL SettingFile_XferCustomPaper(BOOL write, SettingFile* document, SettingsBundle* bundle) {
  XferRun run;
  if (document == nullptr || bundle == nullptr) {
    run.Fail(ERROR_INVALID_PARAMETER);
    return run.Finish();
  }
  CustomPaperData& papers = bundle->CustomPaper;
  if (write) {
    // Written as a signed number: a stored count of 0xFFFF becomes -1, which the range test on
    // reading refuses.
    run.Take(SettingFile_SetInt(document, kSection, u"PaperCount", static_cast<SHORT>(papers.wCount)));
    for (int i = 0; i < CustomPaperCount(&papers); ++i)
      XferSettingRows(run, TRUE, document, kSection, EntryBytes(bundle, i), kPaperKeys, std::size(kPaperKeys),
                      DWORD(i + 1));
    return run.Finish();
  }
  LONG count = 0;
  run.Take(SettingFile_GetInt(document, kSection, u"PaperCount", &count));
  if (!run.ok()) return run.Finish();
  if (count < 0 || count > kCustomPaperMax) {
    run.Fail(ERROR_INVALID_DATA);
    return run.Finish();
  }
  // Stored before the rows, so it stays even if a row fails later. Entries past the count are left
  // untouched, and entry 0 uses the keys ending in 1.
  papers.wCount = WORD(count);
  for (int i = 0; i < count; ++i)
    XferSettingRows(run, FALSE, document, kSection, EntryBytes(bundle, i), kPaperKeys, std::size(kPaperKeys),
                    DWORD(i + 1));
  return run.Finish();
}

}  // namespace vx::dproc
