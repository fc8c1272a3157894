// Building the feature rows from the description table and the device
// option list, their choice lists and anchors, the row numbers the
// constraint engine remembers, and finding a row by name.
#include <cstring>
#include <iterator>
#include <new>
#include <string_view>

#include <plat/codepage.h>
#include <plat/text.h>

#include <dproc/device_procedures.h>
#include <dproc/feature_table.h>
#include <dproc/module_state.h>
#include <vx/colour_lists.h>
#include <vx/folded_key_index.h>
#include <vx/static_choice_lists.h>

namespace vx::dproc {
namespace {

// Turns the description table and the device option list into one array of feature rows, gives the
// rows their choice lists and anchors, and looks rows up by name. BuildModuleFeatureRecords drives
// it: it frees the old rows, builds new ones, notes where the rows the constraint engine needs
// stand, then keeps a second copy of the fresh array. The rows, the copy and the row numbers are
// function-local statics shared by the whole module and reached through accessors. A row with an
// empty name ends an array, so arrays are allocated one row longer than their count.
constexpr char kOptionSetting[] = "OptionSetting";

// Every ANSI code page reads ASCII as the same code units, so an ASCII name
// (all of the table's) is widened unit for unit; any other goes through the
// code page.
void Widen(LPCSTR text, WCHAR (&out)[kFeatureNameUnits]) {
  // The array comes in by reference, so sizeof is its full size in bytes and the units after a
  // short name are zero too.
  std::memset(out, 0, sizeof(out));
  DWORD i = 0;
  while (i + 1 < kFeatureNameUnits && text[i] != 0 && static_cast<BYTE>(text[i]) < 0x80) {
    out[i] = WCHAR(text[i]);
    ++i;
  }
  // True only when the loop met a byte of 0x80 or above. Text that merely ran out of room keeps
  // its ASCII prefix, cut to kFeatureNameUnits - 1 units.
  if (i + 1 < kFeatureNameUnits && text[i] != 0) {
    // The prefix is dropped and the whole text converted again, because in a multibyte code page a
    // character cannot be widened byte by byte.
    std::memset(out, 0, sizeof(out));
    MultiByteToWideChar(CP_ACP, 0, text, -1, out, int(kFeatureNameUnits - 1));
  }
  out[kFeatureNameUnits - 1] = 0;
}

// Only the first kFeatureNameUnits units count, with case ignored.
bool NameIs(const WCHAR* name, LPCWSTR wanted) { return _wcsnicmp(name, wanted, kFeatureNameUnits) == 0; }

// The key a feature name is looked up by in the indexes of ASCII names
// below; false for a name that equals none of them (see AsciiKeyText).
bool FeatureKey(LPCWSTR name, CHAR (&key)[kFeatureNameUnits], std::string_view* text) {
  const LONG length = AsciiKeyText(name, key, kFeatureNameUnits);
  if (length == kNotAsciiKey) return false;
  *text = std::string_view(key, size_t(length));
  // The view points into the caller's key array, so it must not outlive that array.
  return true;
}

// Whether `feature` takes a list of the device model, and which (null
// without a model or when the model has none).
bool FindModelList(const DeviceModel* model, LPCWSTR feature, const void** list) {
  // A getter instead of a member pointer, because the ColorSetting list comes from the module's
  // colour lists and not from the model.
  struct Named {
    LPCSTR name;
    const void* (*list)(const DeviceModel&);
  };
  using M = DeviceModel;
  static const Named lists[] = {
      {"PaperSize", [](const M& m) -> const void* { return m.pPaperSize; }},
      {"OutPaperSize", [](const M& m) -> const void* { return m.pOutPaperSize; }},
      {"InTray", [](const M& m) -> const void* { return m.pInTray; }},
      {"FCoverTray", [](const M& m) -> const void* { return m.pFCoverTray; }},
      {"BCoverTray", [](const M& m) -> const void* { return m.pBCoverTray; }},
      {"SeparatePageTray", [](const M& m) -> const void* { return m.pSeparatePageTray; }},
      {"OHPIntTray", [](const M& m) -> const void* { return m.pOHPIntTray; }},
      {"PIFrontCover_op", [](const M& m) -> const void* { return m.pPIFrontCover; }},
      {"PIBackCover_op", [](const M& m) -> const void* { return m.pPIBackCover; }},
      {"Resolution", [](const M& m) -> const void* { return m.pResolution; }},
      // The colour settings the device description lists, built at start-up.
      {"ColorSetting", [](const M&) -> const void* { return ModuleColourLists().colorSetting; }},
      {"Combination_op", [](const M& m) -> const void* { return m.pCombination; }},
      {"Staple_op", [](const M& m) -> const void* { return m.pStaple; }},
      {"HolePunch_op", [](const M& m) -> const void* { return m.pHolePunch; }},
      {"Folding_op", [](const M& m) -> const void* { return m.pFolding; }},
      {"OutputTray", [](const M& m) -> const void* { return m.pOutputTray; }},
      {"OutputOrder", [](const M& m) -> const void* { return m.pOutputOrder; }},
      {"Collate", [](const M& m) -> const void* { return m.pCollate; }},
      {"OHP_Interleave_op", [](const M& m) -> const void* { return m.pOHPInterleaveList; }},
      {"PaperArrangement", [](const M& m) -> const void* { return m.pPaperArrangementList; }},
      {"NME_Density", [](const M& m) -> const void* { return m.pNMEDensity; }},
      {"MediaType", [](const M& m) -> const void* { return m.pMediaType; }},
      {"MediaType_Tray1", [](const M& m) -> const void* { return m.pMediaType; }},
      {"MediaType_Tray2", [](const M& m) -> const void* { return m.pMediaType; }},
      {"MediaType_Tray3", [](const M& m) -> const void* { return m.pMediaType; }},
      {"MediaType_Tray4", [](const M& m) -> const void* { return m.pMediaType; }},
      {"MediaType_LCT", [](const M& m) -> const void* { return m.pMediaType; }},
      {"MediaType_Manual", [](const M& m) -> const void* { return m.pMediaType; }},
  };
  // The first list of each name, case ignored.
  static const FoldedKeyIndex by_name = [] {
    // Maps a name to its position in lists, so "InTray" gives 2. It is built once, on the first
    // call.
    FoldedKeyIndex names;
    for (DWORD i = 0; i < std::size(lists); ++i) names.Add(lists[i].name, i);
    return names;
  }();
  CHAR key[kFeatureNameUnits];
  std::string_view text;
  if (!FeatureKey(feature, key, &text)) return false;
  const LONG found = by_name.Find(text);
  if (found == FoldedKeyIndex::kNotFound) return false;
  *list = model != nullptr ? lists[found].list(*model) : nullptr;
  // True even when the list is null: the name belongs to the model, and FeatureChoiceList must
  // then return null and not go on to the static lists.
  return true;
}

// Reads bDynamic and szFeature, so both must be set in the row first. A dynamic row gets null when
// the device procedures have no item table entry.
const void* ChoiceList(const FeatureRecord& row) {
  if (row.bDynamic) {
    using ItemTable = void* (*)(LPCWSTR);
    auto entry = DeviceEntry<ItemTable>(kDDProc_FeatureNameItemTable);
    return entry != nullptr ? entry(row.szFeature) : nullptr;
  }
  return FeatureChoiceList(row.szFeature);
}

// Both arrays are taken by reference with their length, so sizeof covers all the slots and an
// array of another length does not compile.
void CopyIds(const LONG (&from)[kFeatureIdSlots], LONG (&to)[kFeatureIdSlots]) {
  std::memcpy(to, from, sizeof(to));
}

// Fills what table rows and option rows have in common. Name, option text, flags and choices are
// left to the caller.
void FillFromDescription(const FeatureDescription& description, FeatureRecord* row) {
  row->nControl = description.nControl;
  CopyIds(description.nLabels, row->nLabels);
  row->nAnchor = GetFeatureAnchor(description);
  CopyIds(description.nDialogs, row->nDialogs);
  row->nKind = description.nKind;
  // Set by hand, since the value-initialised row holds 0 here.
  row->nPending = -1;
}

// Must count just as BuildFeatureRecords writes, or the rows would overrun the array. With ten
// table rows, one of them OptionSetting, and four device options, it gives 9 + 4 = 13; with no
// options it gives 9.
int CountRows(const FeatureDescription* table, const DeviceOptionRow* options) {
  int options_count = 0;
  for (const DeviceOptionRow* option = options; option != nullptr && option->szKeyword[0] != 0; ++option)
    ++options_count;
  int count = 0;
  for (const FeatureDescription* row = table; row->szFeature[0] != 0; ++row)
    count += lstrcmpiA(row->szFeature, kOptionSetting) == 0 ? options_count : 1;
  return count;
}

void RememberRowNumbers(const FeatureRecord* rows) {
  FeatureRowNumbers& numbers = ModuleFeatureRowNumbers();
  struct Wanted {
    LPCSTR name;
    LONG* number;
  };
  const Wanted wanted[] = {
      {"PaperSize", &numbers.nPaperSize},           {"OutPaperSize", &numbers.nOutPaperSize},
      {"Resolution", &numbers.nResolution},         {"Staple_op", &numbers.nStapleOp},
      {"HolePunch_op", &numbers.nHolePunchOp},      {"UserPaper_Width", &numbers.nUserPaperWidth},
      {"UserPaper_Length", &numbers.nUserPaperLength}, {"OutUserPaper_Width", &numbers.nOutUserPaperWidth},
      {"OutUserPaper_Length", &numbers.nOutUserPaperLength}, {"ColAdj_Smoothing", &numbers.nColAdjSmoothing},
      {"HeaderFooter", &numbers.nHeaderFooter},
  };
  FoldedKeyIndex by_name;
  // The numbers are set back to -1 before the scan, so a name absent from the new rows does not
  // keep its number from an earlier build.
  for (DWORD w = 0; w < std::size(wanted); ++w) {
    *wanted[w].number = -1;
    by_name.Add(wanted[w].name, w);
  }
  numbers.nBindingEdge = -1;
  for (LONG i = 0; rows[i].szFeature[0] != 0; ++i) {
    CHAR key[kFeatureNameUnits];
    std::string_view text;
    const LONG w = FeatureKey(rows[i].szFeature, key, &text) ? by_name.Find(text) : FoldedKeyIndex::kNotFound;
    // The test for a negative number keeps the first row of a name when several rows carry it.
    if (w != FoldedKeyIndex::kNotFound && *wanted[w].number < 0) *wanted[w].number = i;
    // Found by its control and not by its name, because this row is renamed to suit the sheet.
    if (numbers.nBindingEdge < 0 && rows[i].nControl == kBindingEdgeControl) numbers.nBindingEdge = i;
  }
}

}  // namespace

// The model's lists come first; only names that FindModelList does not know reach the static
// lists.
const void* FeatureChoiceList(LPCWSTR feature) {
  const void* list = nullptr;
  if (FindModelList(ModuleDeviceModel(), feature, &list)) return list;
  return FindStaticChoiceList(feature);
}

FeatureRowNumbers& ModuleFeatureRowNumbers() {
  // All twelve members are written out because an omitted one would become 0, which is a valid row
  // number.
  static FeatureRowNumbers numbers{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  return numbers;
}

void ResetFeatureRowNumbers() {
  ModuleFeatureRowNumbers() = FeatureRowNumbers{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  TraceStep("ResetFeatureRowNumbers");
}

// An anchor of 0 replaces the table's when the model lacks the feature or there is no model.
// OHP_Interleave, OHP_Interleave_op and OHPIntTray hang on the same flag and so switch together.
// Features outside the list keep the table's anchor even without a model.
LONG GetFeatureAnchor(const FeatureDescription& row) {
  const DeviceModel* model = ModuleDeviceModel();
  struct Switched {
    LPCSTR feature;
    LONG DeviceModel::*flag;
  };
  static const Switched switched[] = {
      {"PaperOption1", &DeviceModel::nPaperOption1},       {"PaperOption2", &DeviceModel::nPaperOption2},
      {"TonerSave", &DeviceModel::nTonerSave},             {"ColorSeparation", &DeviceModel::nColorSeparation},
      {"OHP_Interleave", &DeviceModel::nOHPInterleave},    {"OHP_Interleave_op", &DeviceModel::nOHPInterleave},
      {"OHPIntTray", &DeviceModel::nOHPInterleave},
  };
  for (const Switched& entry : switched)
    if (lstrcmpiA(row.szFeature, entry.feature) == 0 && (model == nullptr || model->*entry.flag == 0)) return 0;
  return row.nAnchor;
}

FeatureRecord*& ModuleFeatureRecords() {
  static FeatureRecord* rows = nullptr;
  return rows;
}

// The caller owns the returned array and releases it with delete[]. Null means no table or no
// memory.
FeatureRecord* BuildFeatureRecords(const FeatureDescription* table, const DeviceOptionRow* options) {
  if (table == nullptr) return nullptr;
  // The empty parentheses zero the rows, which makes the extra last one the end mark.
  auto* rows = new (std::nothrow) FeatureRecord[CountRows(table, options) + 1]();
  if (rows == nullptr) return nullptr;
  FeatureRecord* row = rows;
  for (const FeatureDescription* description = table; description->szFeature[0] != 0; ++description) {
    if (lstrcmpiA(description->szFeature, kOptionSetting) != 0) {
      FillFromDescription(*description, row);
      Widen(description->szFeature, row->szFeature);
      Widen(description->szOption, row->szOption);
      row->bDynamic = description->bDynamic;
      // Comes after the name and bDynamic are set, because ChoiceList decides by them.
      row->pChoices = ChoiceList(*row);
      ++row;
      continue;
    }
    // The single OptionSetting row becomes one row per device option, sharing its control, labels
    // and dialogs but named by the option's keyword. Without options it yields no row.
    for (const DeviceOptionRow* option = options; option != nullptr && option->szKeyword[0] != 0; ++option) {
      FillFromDescription(*description, row);
      CHAR keyword[kOptionKeywordSize];
      std::memcpy(keyword, option->szKeyword, sizeof(keyword));
      // The last byte is overwritten so that Widen finds an end even if the keyword fills its
      // field.
      keyword[sizeof(keyword) - 1] = 0;
      Widen(keyword, row->szFeature);
      row->bDeviceOption = 1;
      row->pChoices = option->pValues;
      ++row;
    }
  }
  return rows;
}

namespace {
FeatureRecord*& AsBuilt() {
  static FeatureRecord* rows = nullptr;
  return rows;
}
}  // namespace

const FeatureRecord* FeatureRecordsAsBuilt() { return AsBuilt(); }

void BuildModuleFeatureRecords() {
  FreeFeatureRecords();
  ModuleFeatureRecords() = BuildFeatureRecords(FeatureDescriptions(), ModuleDeviceOptionList());
  if (ModuleFeatureRecords() != nullptr) {
    RememberRowNumbers(ModuleFeatureRecords());
    const int count = FeatureRowCount(ModuleFeatureRecords());
    // A failed allocation here leaves the module's rows in use and only the copy null.
    AsBuilt() = new (std::nothrow) FeatureRecord[count + 1];
    // Copies the end row too. The copy is shallow: its pChoices point at the same lists as the
    // module's rows.
    if (AsBuilt() != nullptr) std::memcpy(AsBuilt(), ModuleFeatureRecords(), sizeof(FeatureRecord) * size_t(count + 1));
  }
  TraceStep("BuildFeatureRecords");
}

// Nulling both pointers makes a second call harmless. Pointers to rows taken earlier are invalid
// afterwards.
void FreeFeatureRecords() {
  delete[] ModuleFeatureRecords();
  ModuleFeatureRecords() = nullptr;
  delete[] AsBuilt();
  AsBuilt() = nullptr;
}

int FeatureRowCount(const FeatureRecord* rows) {
  int count = 0;
  while (rows != nullptr && rows[count].szFeature[0] != 0) ++count;
  return count;
}

LONG FindFeatureRow(const FeatureRecord* rows, LPCWSTR feature, LPCWSTR option, const DeviceModel* model) {
  if (rows == nullptr || feature == nullptr) return -1;
  // This number was taken from the module's rows, so it suits an array in the same order. When it
  // is -1 it matches no row.
  const LONG edge_row = ModuleFeatureRowNumbers().nBindingEdge;
  // On such a model these three names all stand for the one binding-edge row, whatever name it
  // carries at the moment.
  const bool edge_names = model != nullptr && model->nBindingEdge4 != 0 &&
                          (lstrcmpiW(feature, u"BindingEdge_PRN_Portrait") == 0 ||
                           lstrcmpiW(feature, u"BindingEdge_PRN_Landscape") == 0 ||
                           lstrcmpiW(feature, u"BindingEdge_PS") == 0);
  for (LONG i = 0; rows[i].szFeature[0] != 0; ++i) {
    const FeatureRecord& row = rows[i];
    // An empty option on either side fits anything, so a search without one returns the first row
    // of that name.
    const bool option_fits = option == nullptr || option[0] == 0 || row.szOption[0] == 0 ||
                             _wcsnicmp(row.szOption, option, kFeatureNameUnits) == 0;
    if (NameIs(row.szFeature, feature) && option_fits) return i;
    // The option is not checked here. If the edge row is row 12 and is named BindingEdge_PS, a
    // search for BindingEdge_PRN_Portrait still returns 12, unless an earlier row matches by name.
    if (edge_names && i == edge_row) return i;
  }
  return -1;
}

}  // namespace vx::dproc
