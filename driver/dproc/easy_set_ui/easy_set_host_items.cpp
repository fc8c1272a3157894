// After a preset is applied on an option-item host, the host's option items
// are set from the new settings; the printer interface's own sheet has no
// option items.
#include <dproc/easy_set_ui.h>

#include <iterator>

#include <plat/text.h>

#include <vx/custom_paper.h>
#include <vx/device_model.h>
#include <vx/option_entry.h>
#include <vx/option_item_host.h>
#include <vx/page_services.h>
#include <vx/printer_names.h>
#include <vx/sheet_geometry.h>

#include <dproc/basic_page.h>
#include <dproc/devmode_procedures.h>
#include <dproc/module_state.h>
#include <dproc/ui_helpers.h>

namespace vx::dproc {
namespace {

constexpr BYTE kItemOrientation = 1, kItemCopies = 3, kItemDefaultSource = 4, kItemQuality = 5, kItemDuplex = 7,
               kItemTrueType = 8, kItemFormName = 9, kItemIcmMethod = 10, kItemIcmIntent = 11, kItemMediaType = 12,
               kItemNup = 16;
constexpr SHORT kCustomPaper = 256;
constexpr UINT kPortraitString = 64753, kLandscapeString = 64754, kNupNoneString = 64865;
constexpr UINT kSimplexString = 9015, kVerticalString = 9016, kHorizontalString = 9017;

void RefreshFormName(const PageContext* context, const OEMDEV& s) {
  if (s.nPaperSize == kCustomPaper) {
    UpdateFormNameItemToLast(context);
    return;
  }
  const PageWork* work = GetPageWork(context);
  const auto* rows = work != nullptr ? static_cast<const PaperListEntry*>(work->pInPaperList) : nullptr;
  for (LONG i = 0; rows != nullptr && i < work->nInPaperCount; ++i) {
    if (rows[i].nPaperCode != s.nPaperSize) continue;
    UpdateOptItemSelByName(context, kItemFormName, rows[i].szDisplay);
    return;
  }
}

// The item `id` by the display name of the model's row of `value` in `list`
// (media types and trays share the head and name of a text row); left as it
// is when no row has that value.
void RefreshByModelRow(const PageContext* context, BYTE id, const void* list, LONG value) {
  const OptionHead* row = OptionFindValue(list, value);
  if (row == nullptr) return;
  WCHAR name[33] = {};
  lstrcpynW(name, reinterpret_cast<const OptionTextEntry*>(row)->szDisplay, int(std::size(name)));
  UpdateOptItemSelByName(context, id, name);
}

// The display name of the N-up table's poster row `kind`, or null.
LPCWSTR PosterName(const PageContext* context, LONG kind) {
  if (kind < 7 || kind > 9) return nullptr;
  for (const NupEntry* row = GetNupOptionList(context); row != nullptr && OptionIsRow(&row->entry.head); ++row)
    if (row->entry.head.nValue == kind) return row->entry.szDisplay;
  return nullptr;
}

// The N-up item by the name of the kind's entry: string 64865 + kind for the
// page counts, the table's display name for a poster; on NT 4 also the
// private selection item.
void RefreshNup(const PageContext* context, const OEMDEV& s) {
  const LONG kind = s.bNup != 0 && s.nNup >= 1 && s.nNup <= 5 ? s.nNup : 0;
  LPCWSTR poster = s.bNup != 0 ? PosterName(context, s.nNup) : nullptr;
  UpdateOptItemSelByName(context, kItemNup,
                         poster != nullptr ? poster : MAKEINTRESOURCEW(kNupNoneString + UINT(kind)));
  if (GetOsVersionClass() == 0) UpdateOptItemSelByNameId(context, kind);
}

void RefreshDuplex(const PageContext* context, const OEMDEV& s) {
  WCHAR name[33] = {};
  UINT id = 0;
  if (s.nDuplex == 1) id = kSimplexString;
  else if (s.nDuplex == 2 || s.nDuplex == 3)
    id = IsVerticalEdgeBinding(ModuleDeviceModel(), s.nOrientation, &s) ? kVerticalString : kHorizontalString;
  if (id != 0) LoadStringW(Module().hImageResources, id, name, int(std::size(name)));
  UpdateOptItemSelByName(context, kItemDuplex, name);
  DEVMODEW* devmode = GetPageDevMode(context);
  const PageWork* work = GetPageWork(context);
  if (devmode != nullptr && (devmode->dmFields & DM_DUPLEX))
    UpdateDmDuplex(devmode, &s, IsExcelHost() && work != nullptr && work->nExcelJobCtrl != 0);
}

}  // namespace

void EasySet_RefreshHostItems(HWND page, const PageContext* context) {
  if (IsSheetStateHost(context) || GetOptionItemHost(context) == nullptr) return;
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  RefreshFormName(context, *s);
  UpdateOptItemSelByName(context, kItemOrientation,
                         MAKEINTRESOURCEW(s->nOrientation == 1 ? kPortraitString : kLandscapeString));
  const DeviceModel* model = ModuleDeviceModel();
  if (model != nullptr) {
    RefreshByModelRow(context, kItemMediaType, model->pMediaType, s->nMediaType);
    RefreshByModelRow(context, kItemDefaultSource, model->pInTray, s->nDefaultSource);
  }
  if (DEVMODEW* devmode = GetPageDevMode(context)) {
    devmode->dmMediaType = DWORD(s->nMediaType);
    devmode->dmDefaultSource = s->nDefaultSource;
  }
  ClearOhpInterleaveForCopies(page, context);
  UpdateOptItemSel(context, kItemCopies, s->nCopies);
  ClearOhpInterleaveForCopies(page, context);
  SetCollateCheck(context, s->bCollate != 0);
  RefreshNup(context, *s);
  RefreshDuplex(context, *s);
  UpdateOptItemSel(context, kItemIcmMethod, 0);
  UpdateOptItemSel(context, kItemIcmIntent, LONG(s->ColorICM.nIntent) - 1);
  UpdateOptItemSel(context, kItemTrueType, s->nTTFont != 0 ? 1 : 0);
  UpdateOptItemSel(context, kItemQuality, s->byResolution);
}

}  // namespace vx::dproc
