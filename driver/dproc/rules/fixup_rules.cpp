// The fix-up rules of the settings record.
#include <plat/win.h>
#include <vx/device_model.h>
#include <vx/sheet_geometry.h>

#include <dproc/consistency_rules.h>
#include <vx/default_settings.h>
#include <vx/option_item_host.h>
#include <dproc/page_helpers.h>
#include <dproc/ui_helpers.h>

namespace vx::dproc {
namespace {

LONG Set(BYTE& field, BYTE value) {
  if (field == value) return 0;
  field = value;
  return 1;
}

// Edges of a model with four binding edges on a portrait and a landscape
// sheet: each edge maps to itself or its counterpart, 8 and above to the
// first.
constexpr BYTE kPortraitEdge[8] = {0, 1, 0, 1, 6, 7, 6, 7};
constexpr BYTE kLandscapeEdge[8] = {2, 3, 2, 3, 4, 5, 4, 5};

// The first row of a finisher list whose value is `value`, or null.
const FinisherEntry* FindFinisherRow(const FinisherEntry* list, BYTE value) {
  for (const FinisherEntry* row = list; row != nullptr && OptionIsRow(&row->head); ++row)
    if (row->head.nValue == value) return row;
  return nullptr;
}

// A staple or punch position moved to the substitute its row names for the
// effective binding edge; a change is reported whenever the row has one.
LONG NormalizeFinisher(OEMDEV* settings, const FinisherEntry* list, BYTE& field) {
  const DeviceModel* model = ModuleDeviceModel();
  const BYTE edge = GetEffectiveBindingEdge(model, settings->nOrientation, settings);
  const FinisherEntry* row = FindFinisherRow(list, field);
  if (row == nullptr || edge < kBindingLeft || edge > kBindingTop) return 0;
  const LONG* group = &row->nPosition[4 * (edge - kBindingLeft)];
  if (group[0] == 0) return 0;
  field = BYTE(group[2]);
  return 1;
}

bool Windows2000OrLater() { return GetOsVersionClass() >= 1; }

// The host cannot spool what the driver composes: its advanced printing
// features are off, or the printer takes raw data only.
bool HostCannotSpoolDriverWork(const PageContext* page, const OptionItemHost* host) {
  return (Windows2000OrLater() && !IsAdvancedFeaturesOn(host)) || IsRawOnlyPrinter(GetPageHPrinter(page));
}

}  // namespace

LONG NormalizeBindingEdge(OEMDEV* settings) {
  const DeviceModel* model = ModuleDeviceModel();
  const BYTE edge = settings->nBinding;
  if (model == nullptr || !model->nBindingEdge4)
    return edge >= kBindingAutomatic && edge <= kBindingTop ? 0 : Set(settings->nBinding, kBindingAutomatic);
  switch (IsBindingSheetLandscape(model, settings)) {
    case 0: return Set(settings->nBinding, edge < 8 ? kPortraitEdge[edge] : 0);
    case 1: return Set(settings->nBinding, edge < 8 ? kLandscapeEdge[edge] : 2);
    default: return 0;
  }
}

LONG NormalizePageLayout(OEMDEV* settings) {
  const BYTE order = settings->nPageLayout;
  switch (GetNupLayoutClass(settings)) {
    case 0: return Set(settings->nPageLayout, order <= 1 ? order : order == 3 ? 1 : 0);
    case 1: return Set(settings->nPageLayout, order == 2 || order == 3 ? order : order == 1 ? 3 : 2);
    case 2: return Set(settings->nPageLayout, order >= 4 && order <= 7 ? order : 4);
    default: return 0;
  }
}

LONG NormalizeBookletOrder(OEMDEV* settings) {
  const BYTE order = settings->nBookletOrder;
  // 1 left, 2 right on a portrait document; 3 top, 4 bottom otherwise.
  const bool portrait = settings->nOrientation == 1;
  if (order < 1 || order > 4) return Set(settings->nBookletOrder, portrait ? 1 : 3);
  if (portrait) return Set(settings->nBookletOrder, order > 2 ? BYTE(order - 2) : order);
  return Set(settings->nBookletOrder, order < 3 ? BYTE(order + 2) : order);
}

LONG NormalizeLayoutMode(OEMDEV* settings) {
  const BYTE mode = settings->nLayoutMode;
  if (IsSheetPortrait(settings, FALSE)) return mode == 2 || mode == 3 ? Set(settings->nLayoutMode, mode + 2) : 0;
  return mode == 4 || mode == 5 ? Set(settings->nLayoutMode, mode - 2) : 0;
}

LONG NormalizePunchNum(OEMDEV* settings) {
  const DeviceModel* model = ModuleDeviceModel();
  return model == nullptr ? 0 : NormalizeFinisher(settings, model->pHolePunch, settings->nPunchNum);
}

LONG NormalizeStapleMode(const PageContext* page) {
  OEMDEV* settings = GetPageSettings(page);
  const DeviceModel* model = ModuleDeviceModel();
  if (settings == nullptr || model == nullptr) return 0;
  return NormalizeFinisher(settings, model->pStaple, settings->nStapleMode);
}

LONG CheckBindingEdge(const PageContext* page) {
  OEMDEV* settings = GetPageSettings(page);
  const DeviceModel* model = ModuleDeviceModel();
  if (settings == nullptr || model == nullptr || !model->nBindingEdge4) return 0;
  return NormalizeBindingEdge(settings);
}

LONG NormalizePosterNup(const PageContext* page) {
  const OptionItemHost* host = GetOptionItemHost(page);
  OEMDEV* settings = GetPageSettings(page);
  const DeviceModel* model = ModuleDeviceModel();
  if (host == nullptr || settings == nullptr || settings->nNup < 7 || settings->nNup > 9) return 0;
  if ((model != nullptr && model->nPoster) && !HostCannotSpoolDriverWork(page, host)) return 0;
  return Set(settings->nNup, ModuleDefaults().oemdev.nNup);
}

LONG NormalizeDuplexForSpooling(const PageContext* page) {
  const OptionItemHost* host = GetOptionItemHost(page);
  OEMDEV* settings = GetPageSettings(page);
  if (host == nullptr || settings == nullptr || settings->nDuplex != 3 || !HostCannotSpoolDriverWork(page, host)) return 0;
  return Set(settings->nDuplex, ModuleDefaults().oemdev.nDuplex);
}

LONG CheckDModeConsistency(const PageContext* page, OEMDEV* candidate) {
  OEMDEV* live = GetPageSettings(page);
  if (live == nullptr || candidate == nullptr) return 0;
  const bool separate = candidate != live;
  const OEMDEV kept = *live;
  if (separate) *live = *candidate;
  LONG changed = NormalizePosterNup(page);
  changed |= NormalizeDuplexForSpooling(page);
  changed |= CheckBindingEdge(page);
  changed |= NormalizePageLayout(live);
  changed |= NormalizeStapleMode(page);
  changed |= NormalizeBookletOrder(live);
  changed |= NormalizeLayoutMode(live);
  // Grey printing on a "... Mono" driver is not a change of the preset.
  const HANDLE printer = GetPageHPrinter(page);
  if (printer != INVALID_HANDLE_VALUE && IsMonoDriverName(printer, nullptr)) live->nColorMode = 1;
  if (separate) {
    *candidate = *live;
    *live = kept;
  }
  return changed;
}

}  // namespace vx::dproc
