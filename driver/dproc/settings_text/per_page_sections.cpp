// The ten per-page lists, [InterSheet1] to [InterSheet10]: the list name,
// its entries (17 keys each) and the tab paper of the list. Reading
// allocates each list record before its keys are read, so after a
// successful read all ten exist; a missing section gives an empty list.
#include <iterator>
#include <string>

#include <plat/error.h>
#include <plat/memory.h>
#include <vx/default_settings.h>

#include "list_blocks.h"

namespace vx::dproc {
namespace {

// The list record with its tab settings seen as the tab paper they hold.
#pragma pack(push, 1)
struct PerPageListView {
  // The name row has capacity 17, so the check below holds this array to 34 bytes.
  WCHAR szListName[INTER_SHEET_LIST_NAME_UNITS];
  // No key row names the count or the pointer. The count travels under "ISPerPageNum" through the
  // list functions, and the pointer is never written as text.
  DWORD nEntryCount;
  ISPerPage* pEntries;
  // Typed as TabPaper so that the key rows can name its fields; in the record the same bytes are
  // TabSetting.
  TabPaper tab;
};
#pragma pack(pop)
// The rows' offsets are taken from this view but applied to an InterSheetListRecord, so both
// layouts have to agree. Change the two together.
static_assert(sizeof(PerPageListView) == sizeof(InterSheetListRecord));
static_assert(offsetof(PerPageListView, tab) == offsetof(InterSheetListRecord, TabSetting));

// The literals join into one pattern: for the third entry "nStaple" becomes "ISPerPage3.nStaple".
#define ENTRY(key, width, capacity, field) \
  VX_SETTING_ROW(ISPerPage, "ISPerPage%d." key, width, capacity, kGateNone, field)
// The 17 keys are all different, so the list reader asks for 17 key lines per entry. A section
// written with 2 entries has 34, plus 11 for the name, the count and the tab paper, 45 in all; a
// count changed to 3 would need 51 and is refused.
constexpr SettingKeyRow kEntryKeys[] = {
    ENTRY("szPageNumber", kWidthWide, 33, szPageNumber),
    ENTRY("nPrintType", kWidthS4, 0, nPrintType),
    ENTRY("nPaperSource", kWidthS4, 0, nPaperSource),
    ENTRY("nStaple", kWidthS2, 0, nStaple),
    ENTRY("nHolePunch", kWidthS2, 0, nHolePunch),
    ENTRY("fgStapleEnd", kWidthS4, 0, fgStapleEnd),
    ENTRY("fgUseTabPaper", kWidthS4, 0, fgUseTabPaper),
    ENTRY("TabText.szText", kWidthWide, 193, TabText.szText),
    ENTRY("TabText.nTabPos", kWidthS4, 0, TabText.nTabPos),
    ENTRY("TabText.nOrient", kWidthS4, 0, TabText.nOrient),
    ENTRY("TabText.nPositionV", kWidthS4, 0, TabText.nPositionV),
    ENTRY("TabText.nPositionH", kWidthS4, 0, TabText.nPositionH),
    ENTRY("TabText.szFontName", kWidthWide, 32, TabText.szFontName),
    ENTRY("TabText.nStyle", kWidthS4, 0, TabText.nStyle),
    ENTRY("TabText.dwSize", kWidthS4, 0, TabText.dwSize),
    ENTRY("TabText.nRealTabPos", kWidthS4, 0, TabText.nRealTabPos),
    ENTRY("nIndex", kWidthS4, 0, nIndex),
};

// These keys occur once in a section and have no number in them, so they are transferred with
// number 0.
#define LIST(key, width, capacity, field) VX_SETTING_ROW(PerPageListView, key, width, capacity, kGateNone, field)
constexpr SettingKeyRow kNameKey[] = {LIST("InterSheetListName", kWidthWide, 17, szListName)};
constexpr SettingKeyRow kTabPaperKeys[] = {
    LIST("TabPaper.nPaperSize", kWidthS4, 0, tab.nPaperSize),
    LIST("TabPaper.sizPaper.cx", kWidthS4, 0, tab.sizPaper.cx),
    LIST("TabPaper.sizPaper.cy", kWidthS4, 0, tab.sizPaper.cy),
    LIST("TabPaper.ofsHorzTab", kWidthS4, 0, tab.ofsHorzTab),
    LIST("TabPaper.nNumberOfTab", kWidthS4, 0, tab.nNumberOfTab),
    LIST("TabPaper.nSpaceAbove", kWidthS4, 0, tab.nSpaceAbove),
    LIST("TabPaper.nSpaceBelow", kWidthS4, 0, tab.nSpaceBelow),
    LIST("TabPaper.nGap", kWidthS4, 0, tab.nGap),
    LIST("TabPaper.nTextPosition", kWidthS4, 0, tab.nTextPosition),
};
// Signedness is not compared in these tables, only sizes and capacities.
static_assert(SettingRowsFit(kEntryKeys, std::size(kEntryKeys), false));
static_assert(SettingRowsFit(kTabPaperKeys, std::size(kTabPaperKeys), false));
static_assert(SettingRowsFit(kNameKey, 1, false));

// Counts from 0 while the sections count from 1: list 0 is "InterSheet1", list 9 is
// "InterSheet10".
std::u16string SectionName(int list) {
  const std::string digits = std::to_string(list + 1);
  return u"InterSheet" + std::u16string(digits.begin(), digits.end());
}

}  // namespace

BOOL SettingFile_XferInterSheets(BOOL write, SettingFile* document, SettingsBundle* bundle, const BYTE* restore) {
  XferRun run;
  if (document == nullptr || bundle == nullptr || restore == nullptr) {
    run.Fail(ERROR_INVALID_PARAMETER);
    return run.Finish();
  }
  // With the flag clear, reading succeeds and leaves the bundle as it was.
  if (!write && restore[kRestorePerPage] == 0) return TRUE;
  for (int i = 0; i < kPerPageLists; ++i) {
    const std::u16string name = SectionName(i);
    // Borrows the characters of `name`, which therefore has to live until the end of the pass.
    // Capacity stays 0, so the block size and the key lines are the only bounds on the count.
    const SettingList entries{name.c_str(), u"ISPerPageNum", sizeof(ISPerPage), kEntryKeys, std::size(kEntryKeys)};
    InterSheetListRecord* record = bundle->pInterSheet[i];
    if (write) {
      if (record == nullptr) continue;
      auto* bytes = reinterpret_cast<BYTE*>(record);
      XferSettingRows(run, TRUE, document, entries.section, bytes, kNameKey, 1, 0);
      WriteSettingList(run, document, entries, LONG(record->nEntryCount), reinterpret_cast<BYTE*>(record->pEntries));
      XferSettingRows(run, TRUE, document, entries.section, bytes, kTabPaperKeys, std::size(kTabPaperKeys), 0);
      continue;
    }
    // Zeroed memory makes the record a valid empty list until its entries are read.
    record = static_cast<InterSheetListRecord*>(GlobalAlloc(GPTR, sizeof(InterSheetListRecord)));
    if (record == nullptr) {
      run.Fail(GetLastError());
      return run.Finish();
    }
    // Stored before any key is read, so the bundle already holds the record on each early return
    // below.
    bundle->pInterSheet[i] = record;
    auto* bytes = reinterpret_cast<BYTE*>(record);
    XferSettingRows(run, FALSE, document, entries.section, bytes, kNameKey, 1, 0);
    BYTE* block = nullptr;
    DWORD count = 0;
    // A refused list ends the whole read, unlike a failed single key. If it happens at i = 4, the
    // first five records stay in the bundle and the later slots are not touched.
    if (!ReadSettingList(run, document, entries, &block, &count)) return run.Finish();
    record->pEntries = reinterpret_cast<ISPerPage*>(block);
    record->nEntryCount = count;
    XferSettingRows(run, FALSE, document, entries.section, bytes, kTabPaperKeys, std::size(kTabPaperKeys), 0);
  }
  return run.Finish();
}

}  // namespace vx::dproc
