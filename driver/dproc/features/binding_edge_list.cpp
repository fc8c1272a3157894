// The binding-edge feature: its name and choice list follow the sheet on
// models with four binding edges (portrait or landscape edges) and are the
// model's own list on the others.
#include <cstring>

#include <plat/text.h>
#include <vx/sheet_geometry.h>

#include <dproc/feature_table.h>
#include <vx/static_choice_lists.h>

namespace vx::dproc {
namespace {

// Keeps the name of the binding-edge feature and its choice list in step with the sheet.
// SelectBindingEdgeFeatureList turns the settings into a list name, and SetBindingEdgeList writes
// that name into the feature description and, with the matching choices, into the module's feature
// record. NameBindingEdgeRow does the same for a row table the caller supplies, using the row
// number remembered for the module's own table. BindingEdgeListName only answers which name
// applies and changes nothing.
OptionEntry g_portrait_edges[] = {ChoiceRow("LongEdgeLeft", 0), ChoiceRow("LongEdgeRight", 1),
                                  ChoiceRow("ShortEdgeTop", 6), ChoiceRow("ShortEdgeBottom", 7), ChoiceRow("", 0)};
// The two lists share no value: portrait uses 0, 1, 6 and 7, landscape 2 to 5. The empty name ends
// each list.
OptionEntry g_landscape_edges[] = {ChoiceRow("LongEdgeTop", 2), ChoiceRow("LongEdgeBottom", 3),
                                   ChoiceRow("ShortEdgeLeft", 4), ChoiceRow("ShortEdgeRight", 5), ChoiceRow("", 0)};

// The row is searched by control, not by name, because SetBindingEdgeList rewrites the name.
FeatureDescription* BindingEdgeDescription() {
  for (FeatureDescription* row = FeatureDescriptions(); row->szFeature[0] != 0; ++row)
    if (row->nControl == kBindingEdgeControl) return row;
  return nullptr;
}

FeatureRecord* BindingEdgeRecord() {
  FeatureRecord* rows = ModuleFeatureRecords();
  if (rows == nullptr) return nullptr;
  // This is a reference, so a number found once is remembered for later calls and for
  // NameBindingEdgeRow. A negative number means not found yet, and the search is then repeated.
  LONG& number = ModuleFeatureRowNumbers().nBindingEdge;
  if (number < 0) {
    for (LONG i = 0; rows[i].szFeature[0] != 0 && number < 0; ++i)
      if (rows[i].nControl == kBindingEdgeControl) number = i;
  }
  return number >= 0 ? &rows[number] : nullptr;
}

}  // namespace

OptionEntry* BindingEdgePortraitRows() { return g_portrait_edges; }
OptionEntry* BindingEdgeLandscapeRows() { return g_landscape_edges; }

namespace {

// The choices of the list named `list`; false for another name.
bool EdgeChoices(LPCSTR list, const void** choices) {
  if (list == nullptr) return false;
  if (lstrcmpiA(list, kBindingEdgePortrait) == 0) {
    *choices = g_portrait_edges;
  } else if (lstrcmpiA(list, kBindingEdgeLandscape) == 0) {
    *choices = g_landscape_edges;
  } else if (lstrcmpiA(list, kBindingEdgeMFP) == 0) {
    *choices = ModuleDeviceModel() != nullptr ? ModuleDeviceModel()->pBindingEdgeMFP : nullptr;
  } else {
    return false;
  }
  // True means only that the name is known: without a device model the model's own list comes back
  // as null.
  return true;
}

// The row named after the list's name as the description holds it (at most
// its size less one) and given the list.
void NameRow(FeatureRecord* row, LPCSTR list, const void* choices) {
  CHAR name[sizeof(FeatureDescription::szFeature)] = {};
  for (DWORD i = 0; list[i] != 0 && i + 1 < sizeof(name); ++i) name[i] = list[i];
  // The whole name is cleared first so that nothing of a longer earlier name remains; the
  // conversion then leaves the last unit alone, which stays the terminator.
  std::memset(row->szFeature, 0, sizeof(row->szFeature));
  MultiByteToWideChar(CP_ACP, 0, name, -1, row->szFeature, int(kFeatureNameUnits - 1));
  // Only the pointer is stored, so the list must live as long as the row.
  row->pChoices = choices;
}

}  // namespace

BOOL SetBindingEdgeList(LPCSTR list) {
  const void* choices = nullptr;
  // The name is checked before anything is written, so an unknown one leaves the description and
  // the record unchanged.
  if (!EdgeChoices(list, &choices)) return FALSE;
  FeatureDescription* description = BindingEdgeDescription();
  if (description == nullptr) return FALSE;
  std::memset(description->szFeature, 0, sizeof(description->szFeature));
  for (DWORD i = 0; list[i] != 0 && i + 1 < sizeof(description->szFeature); ++i) description->szFeature[i] = list[i];
  // A missing record is no failure: the description has its new name and the result is still TRUE.
  if (FeatureRecord* row = BindingEdgeRecord()) NameRow(row, list, choices);
  return TRUE;
}

BOOL NameBindingEdgeRow(FeatureRecord* rows, LPCSTR list) {
  const void* choices = nullptr;
  const LONG number = ModuleFeatureRowNumbers().nBindingEdge;
  // The number comes from the module's table, so `rows` must have the same row order; the count
  // check only keeps the index inside the table.
  if (rows == nullptr || number < 0 || number >= FeatureRowCount(rows) || !EdgeChoices(list, &choices)) return FALSE;
  NameRow(&rows[number], list, choices);
  return TRUE;
}

LPCSTR BindingEdgeListName(const DeviceModel* model, const OEMDEV* settings) {
  if (model == nullptr || model->nBindingEdge4 == 0 || settings == nullptr) return kBindingEdgeMFP;
  // Answers other than 0 and 1 select the model's own list.
  switch (IsBindingSheetLandscape(model, settings)) {
    case 0: return kBindingEdgePortrait;
    case 1: return kBindingEdgeLandscape;
    default: return kBindingEdgeMFP;
  }
}

BOOL SelectBindingEdgeFeatureList(const OEMDEV* settings) {
  if (settings == nullptr) return FALSE;
  const DeviceModel* model = ModuleDeviceModel();
  if (model == nullptr || model->nBindingEdge4 == 0) return SetBindingEdgeList(kBindingEdgeMFP);
  // Here only the answer 1 selects landscape; every other answer selects the portrait list.
  const bool landscape = IsBindingSheetLandscape(model, settings) == 1;
  return SetBindingEdgeList(landscape ? kBindingEdgeLandscape : kBindingEdgePortrait);
}

}  // namespace vx::dproc
