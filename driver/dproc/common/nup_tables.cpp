// The N-up choice tables and the N-up layout class. The device description
// gives the display names at start-up (text targets "Nup" and
// "Nup#OtherHost"); keywords and numbers never change.
#include <vx/option_item_host.h>
#include <dproc/page_helpers.h>
#include <dproc/ui_helpers.h>

namespace vx::dproc {
namespace {

// Builds the N-up choice rows at compile time and keeps them in two tables with the same keywords
// and numbers. GetNupOptionList picks one by host and system version, while GetNupLayoutClass
// works only from the numbers a settings block holds. A number changed in the rows must therefore
// be changed in the ranges tested there too.
constexpr NupEntry NupRow(const char* keyword, const char16_t* display, SHORT number) {
  NupEntry row{};
  row.entry.head.nSize = sizeof(NupEntry);
  for (DWORD i = 0; keyword[i] != 0; ++i) row.entry.head.szKeyword[i] = keyword[i];
  row.entry.head.nValue = number;
  row.entry.head.sIcon = kOptionDefaultIcon;
  for (DWORD i = 0; display[i] != 0; ++i) row.entry.szDisplay[i] = display[i];
  row.nNup = number;
  return row;
}

constexpr NupEntry NupEndRow() {
  NupEntry row{};
  row.entry.head.nSize = sizeof(NupEntry);
  return row;
}

#define VX_NUP_ROWS                                                                                      \
  {NupRow("2up", u"2up", 1),     NupRow("4up", u"4up", 2),     NupRow("6up", u"6up", 3),                \
   NupRow("9up", u"9up", 4),     NupRow("16up", u"16up", 5),   NupRow("2x2", u"2 x 2", 7),              \
   NupRow("3x3", u"3 x 3", 8),   NupRow("4x4", u"4 x 4", 9),   NupEndRow()}

// Each table is a writable copy of its own, so a display name set in one leaves the other as it
// was.
NupEntry g_nup[] = VX_NUP_ROWS;
NupEntry g_nupOtherHost[] = VX_NUP_ROWS;

#undef VX_NUP_ROWS

// These are the numbers of 2x2, 3x3 and 4x4, which the layout class treats as no N-up.
constexpr LONG kPosterFirst = 7, kPosterLast = 9;

}  // namespace

NupEntry* ModuleNupTable() { return g_nup; }
NupEntry* ModuleNupTableOtherHost() { return g_nupOtherHost; }

NupEntry* GetNupOptionList(const PageContext* page) {
  if (page == nullptr) return nullptr;
  const bool nt4 = GetOsVersionClass() == 0;
  // The second table needs both an option item host and version class 0.
  return GetOptionItemHost(page) != nullptr && nt4 ? g_nupOtherHost : g_nup;
}

LONG GetNupLayoutClass(const OEMDEV* settings) {
  if (settings == nullptr) return -1;
  LONG n = settings->bNup ? settings->nNup : 0;
  if (n >= kPosterFirst && n <= kPosterLast) n = 0;
  // "2up" alone depends on the orientation; 4up to 16up (2 to 5) give 2, and 3x3 (8) has become 0
  // and gives -1.
  if (n == 1) return settings->nOrientation == 1 ? 0 : 1;
  if (n >= 2 && n <= 5) return 2;
  return -1;
}

}  // namespace vx::dproc
