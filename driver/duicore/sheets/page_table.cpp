// The page table of a sheet: which VORMEX_S template and VORMEX_U page
// procedure each page has, by sheet mode, and the tab titles from the device
// description.
#include <algorithm>
#include <cstring>

#include <plat/kernel.h>

#include <duicore/module.h>
#include <duicore/sheets.h>

#include "page_procedures.h"

namespace vx::duicore {
namespace {

// The procedure is an index into kPageProcedureNames, not a function pointer; SetupPageTable turns
// it into a thunk.
struct PageRow {
  DWORD templateId;
  PageProcedure procedure;
};

// Row order is the order in which InitSheet adds the pages, and the first row's page is the one
// AfterNotify sets the sheet's result through. A template without a row in kTitles gets no title.
constexpr PageRow kDocumentPages[] = {
    {100, kDocPaper1},         {101, kDocPaper2},      {110, kDocFinishing}, {112, kDocCoverPage},
    {190, kDocWatermarksForms}, {2531, kDocQualityMono}, {187, kDocOther},
};
constexpr PageRow kPrinterPages[] = {{102, kPrnDeviceOption}, {107, kPrnSettings}};

struct TitleRow {
  DWORD templateId;
  LPCSTR section;
  LPCSTR key;
};

// Every template a page may be made from, with its title's section and key.
constexpr TitleRow kTitles[] = {
    {100, "Property_1", "Prop_Basic"},
    {101, "Property_2", "Prop_Layout"},
    {102, "Property_10", "Prop_Configure"},
    {156, "Property_10", "Prop_Configure"},
    {190, "Property_4", "Prop_WatermarksForms"},
    {104, "Property_4", "Prop_WatermarksForms"},
    {2531, "Property_6", "Prop_Quality"},
    {105, "Property_6", "Prop_Quality"},
    {196, "Property_6", "Prop_Quality"},
    {107, "Property_11", "Prop_Settings"},
    {157, "Property_11", "Prop_Settings"},
    {110, "Property_12", "Prop_Finisher"},
    {109, "Property_12", "Prop_Finisher"},
    {112, "Property_3", "Prop_CoverPage"},
    {113, "Property_3", "Prop_CoverPage"},
    {2288, "Property_3", "Prop_CoverPage"},
    {161, "Property_13", "Prop_Initialize"},
    {187, "Property_Other", "Prop_Other"},
};

// SetDispStringSingle answers into a buffer of a whole display text.
constexpr DWORD kTitleBufferChars = 291;
using SetDispStringSingleFn = BOOL (*)(HINSTANCE, LPCSTR, LPCSTR, LPWSTR, DWORD);

// Returns the first match. Several templates may share one title, as 102 and 156 do; null means
// the template is not listed.
const TitleRow* TitleOf(DWORD template_id) {
  for (const TitleRow& row : kTitles)
    if (row.templateId == template_id) return &row;
  return nullptr;
}

}  // namespace

void SetupPageTable(SheetState* state, LPCWSTR, LONG mode) {
  const PageRow* rows = mode == SHEET_MODE_DEVICE ? kPrinterPages : kDocumentPages;
  const LONG count = mode == SHEET_MODE_DEVICE ? LONG(std::size(kPrinterPages)) : LONG(std::size(kDocumentPages));
  // Capped so that the loop below cannot write past SHEET_MAX_PAGES entries; rows beyond the cap
  // would be dropped.
  state->nPages = std::min(count, SHEET_MAX_PAGES);
  for (LONG i = 0; i < state->nPages; ++i) {
    SheetPageEntry& entry = state->PageTable[i];
    // For example, template 110 has kDocFinishing, which is 2, so the name is
    // Prc_DocFinishingProc_T2 and PageThunk answers the thunk with index 2.
    entry.pfnDlgProc = PageThunk(kPageProcedureNames[rows[i].procedure]);
    entry.dwTemplateId = rows[i].templateId;
    // This assignment replaces all flags, so it has to come before LoadTemplates, which adds
    // SHEET_PAGE_OWN_MODULE to them.
    entry.dwFlags = SHEET_PAGE_HAS_HELP;
  }
  SetPageTitles(state->PageTable, state->nPages);
}

void SetPageTitles(SheetPageEntry* entries, LONG count) {
  WCHAR path[MAX_PATH] = {};
  HMODULE ui = nullptr;
  if (SiblingPath(u"VORMEX_U.DLL", path, MAX_PATH)) {
    const ModuleActivation active;
    ui = LoadLibraryW(path);
  }
  auto single = BoundExport<SetDispStringSingleFn>(ui, "SetDispStringSingle");
  for (LONG i = 0; i < count; ++i) {
    SheetPageEntry& entry = entries[i];
    // Cleared first so that a page skipped below keeps an empty title, for which AddPage leaves
    // out PSP_USETITLE and the template's own caption shows. It also supplies the terminator for
    // the copy below.
    std::memset(entry.szTitle, 0, sizeof entry.szTitle);
    const TitleRow* row = TitleOf(entry.dwTemplateId);
    if (single == nullptr || row == nullptr) continue;
    WCHAR title[kTitleBufferChars] = {};
    if (!single(Module().hModule, row->section, row->key, title, kTitleBufferChars)) continue;
    // Longer titles are cut to leave room for the terminating zero.
    DWORD length = 0;
    while (length < SHEET_PAGE_TITLE_CHARS - 1 && title[length] != 0) ++length;
    std::memcpy(entry.szTitle, title, length * sizeof(WCHAR));
  }
  // Balances the LoadLibraryW above; the titles were copied into the entries and do not depend on
  // the module staying loaded.
  if (ui != nullptr) FreeLibrary(ui);
}

}  // namespace vx::duicore
