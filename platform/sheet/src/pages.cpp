// Property-sheet pages: CreatePropertySheetPageW copies the caller's record
// (with the private data that follows it) and DestroyPropertySheetPage
// releases it, calling the page's callback as the real platform does.
#include <cstring>
#include <set>

#include "sheet_state.h"

namespace plat::sheet {
namespace {
// A page handle is the address of its record, and this set tells which of those addresses are
// live.
std::set<PageRecord*>& Pages() {
  static auto* pages = new std::set<PageRecord*>;
  return *pages;
}
}  // namespace

// Looks the address up without reading through it, so null or a destroyed page gives null.
PageRecord* FindPage(HPROPSHEETPAGE page) {
  auto* record = reinterpret_cast<PageRecord*>(page);
  return Pages().count(record) ? record : nullptr;
}

}  // namespace plat::sheet

using namespace plat::sheet;

extern "C" HPROPSHEETPAGE CreatePropertySheetPageW(LPCPROPSHEETPAGEW page) {
  if (page == nullptr || page->dwSize < PROPSHEETPAGEW_V1_SIZE || page->dwSize > 0x10000) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* record = new PageRecord;
  // A dwSize of 104 copies the 96-byte struct and 8 bytes of private data. Strings and templates
  // are copied as pointers only, so what they point to must outlive the page.
  record->bytes.assign(reinterpret_cast<const BYTE*>(page), reinterpret_cast<const BYTE*>(page) + page->dwSize);
  // A 72-byte record grows to 96, so later code can read every field and finds zeros in the
  // missing ones.
  if (record->bytes.size() < sizeof(PROPSHEETPAGEW)) record->bytes.resize(sizeof(PROPSHEETPAGEW), 0);
  Pages().insert(record);
  PROPSHEETPAGEW* copy = record->page();
  if ((copy->dwFlags & PSP_USEREFPARENT) && copy->pcRefParent) ++*copy->pcRefParent;
  if ((copy->dwFlags & PSP_USECALLBACK) && copy->pfnCallback) copy->pfnCallback(nullptr, PSPCB_ADDREF, copy);
  return reinterpret_cast<HPROPSHEETPAGE>(record);
}

// Returns FALSE for a page already destroyed. CommonPropertySheetUIW relies on that when it passes
// handles its sheet has released.
extern "C" BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page) {
  PageRecord* record = FindPage(page);
  if (record == nullptr) return FALSE;
  PROPSHEETPAGEW* copy = record->page();
  // Comes before the delete, so the callback can still read the private data.
  if ((copy->dwFlags & PSP_USECALLBACK) && copy->pfnCallback) copy->pfnCallback(nullptr, PSPCB_RELEASE, copy);
  // The test for zero keeps the unsigned counter from wrapping.
  if ((copy->dwFlags & PSP_USEREFPARENT) && copy->pcRefParent && *copy->pcRefParent) --*copy->pcRefParent;
  Pages().erase(record);
  delete record;
  return TRUE;
}
