// The Layout page's questions of the static duplex and N-up rows: whether
// the constraint engine marked the booklet or a poster row.
#include <plat/text.h>
#include <vx/static_choice_lists.h>

#include <dproc/cover_page.h>

namespace vx::dproc {
namespace {

constexpr int kKeywordCompare = 32;

// The row's keyword equals `keyword`, case ignored, over at most 32 characters.
bool KeywordIs(const OptionHead& row, LPCSTR keyword) {
  CHAR text[kKeywordCompare + 1] = {};
  for (int i = 0; i < kKeywordCompare && i < int(sizeof row.szKeyword) && row.szKeyword[i] != 0; ++i)
    text[i] = row.szKeyword[i];
  return lstrcmpiA(text, keyword) == 0;
}

bool MarkedRow(LPCWSTR list, LPCSTR keyword) {
  for (const OptionEntry* row = FindStaticChoiceList(list); row != nullptr && row->head.szKeyword[0] != 0; ++row)
    if (KeywordIs(row->head, keyword) && row->head.nMark != 0) return true;
  return false;
}

}  // namespace

BOOL Layout_IsBookletUnmarked() { return MarkedRow(u"DoubleSides", "Booklet") ? FALSE : TRUE; }

BOOL Layout_IsPosterUnmarked() {
  for (LPCSTR keyword : {"2x2", "3x3", "4x4"})
    if (MarkedRow(u"Nup_op", keyword)) return FALSE;
  return TRUE;
}

}  // namespace vx::dproc
