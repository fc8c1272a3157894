// The watermark of a settings record matched against the shared and the
// user's watermark lists of the page work area after a preset was applied.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include <plat/win.h>
#include <vx/printer_names.h>

#include <dproc/consistency_rules.h>

namespace vx::dproc {
namespace {

// A text field of a packed record, up to its NUL or its end. The records
// are packed, so their texts may lie at odd addresses and are copied out.
std::u16string FieldText(const void* record, size_t offset, size_t units) {
  std::u16string text(units, u'\0');
  std::memcpy(text.data(), static_cast<const BYTE*>(record) + offset, units * sizeof(WCHAR));
  text.resize(std::min(text.find(u'\0'), units));
  return text;
}

std::u16string Title(const WmkInfo& w) { return FieldText(&w, offsetof(WmkInfo, szWmkTitle), 32); }
std::u16string Title(const WmkDisplayRow& row) { return FieldText(&row, offsetof(WmkDisplayRow, szWmkTitle), 32); }
std::u16string Face(const WmkInfo& w) { return FieldText(&w, offsetof(WmkInfo, szFontName), 32); }

std::string_view Key(const WmkInfo& w) { return {w.szKey, ::strnlen(w.szKey, sizeof(w.szKey))}; }

// Every field that tells two watermarks apart; the background, first-page
// and repeat switches are how one is printed, not which it is.
bool SameWatermark(const WmkInfo& a, const WmkInfo& b) {
  return Key(a) == Key(b) && Title(a) == Title(b) &&
         FieldText(&a, offsetof(WmkInfo, szWmkStr), 129) == FieldText(&b, offsetof(WmkInfo, szWmkStr), 129) &&
         Face(a) == Face(b) && a.nStyle == b.nStyle && a.wSize == b.wSize &&
         a.crColor == b.crColor && a.nAngle == b.nAngle && a.ptWmkPos.x == b.ptWmkPos.x &&
         a.ptWmkPos.y == b.ptWmkPos.y && a.ptStrPOS.x == b.ptStrPOS.x && a.ptStrPOS.y == b.ptStrPOS.y &&
         a.wFrame == b.wFrame;
}

struct WmkList {
  const WmkInfo* entries;
  LONG count;
};

LONG Count(LONG n, const void* list) { return list == nullptr || n < 0 ? 0 : n; }

WmkList ListOf(const PageWork& work, const WmkDisplayRow& row) {
  if (row.bShared != 0) return {work.pSharedWmkList, Count(work.nSharedWmkCount, work.pSharedWmkList)};
  return {work.pUserWmkList, Count(work.nUserWmkCount, work.pUserWmkList)};
}

// The first entry whose title is the row's, from `from` on; -1 for none.
LONG FindTitle(const WmkList& list, const WmkDisplayRow& row, LONG from) {
  for (LONG i = from; i < list.count; ++i)
    if (Title(list.entries[i]) == Title(row)) return i;
  return -1;
}

bool FindFullMatch(const PageWork& work, LONG rows, OEMDEV* settings) {
  for (LONG r = 0; r < rows; ++r) {
    const WmkDisplayRow& row = work.pWmkDisplayList[r];
    const WmkList list = ListOf(work, row);
    WmkInfo own = settings->WmkInfo;
    CheckWaterMarkFont(&own);
    for (LONG i = FindTitle(list, row, 0); i >= 0; i = FindTitle(list, row, i + 1)) {
      WmkInfo entry = list.entries[i];
      CheckWaterMarkFont(&entry);
      if (!SameWatermark(own, entry)) continue;
      settings->wWmkListPos = WORD(r);
      settings->WmkInfo = own;
      return true;
    }
  }
  return false;
}

}  // namespace

void CheckWaterMarkFont(WmkInfo* watermark) {
  if (watermark == nullptr) return;
  const std::u16string face = Face(*watermark);
  HDC dc = GetDC(nullptr);
  LOGFONTW found{};
  const bool listed = dc != nullptr && FindFontFace(dc, nullptr, face.c_str(), 0, &found);
  if (dc != nullptr) ReleaseDC(nullptr, dc);
  if (listed) return;
  WCHAR arial[32] = u"Arial";
  std::memcpy(reinterpret_cast<BYTE*>(watermark) + offsetof(WmkInfo, szFontName), arial, sizeof arial);
}

void FindWaterMarkRecord(const PageContext* page, OEMDEV* settings) {
  const PageWork* work = GetPageWork(page);
  if (work == nullptr || settings == nullptr) return;
  const LONG rows = Count(work->nWmkDisplayCount, work->pWmkDisplayList);
  if (settings->bWmk && FindFullMatch(*work, rows, settings)) return;
  // Otherwise the remembered row, or the first, by its title.
  const LONG r = settings->wWmkListPos < rows ? settings->wWmkListPos : 0;
  if (r >= rows) return;
  const WmkDisplayRow& row = work->pWmkDisplayList[r];
  const WmkList list = ListOf(*work, row);
  const LONG i = FindTitle(list, row, 0);
  if (i < 0) return;
  settings->WmkInfo = list.entries[i];
  CheckWaterMarkFont(&settings->WmkInfo);
  settings->wWmkListPos = WORD(r);
}

}  // namespace vx::dproc
