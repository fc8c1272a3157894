// The lists of plain 144-byte rows read from string items through the index
// table; they differ only in where a row's value comes from.
#include <vx/model_lists.h>
#include <vx/vpd_reader.h>

#include <functional>

#include "list_build.h"

namespace {

using ValueOfKeyword = std::function<LONG(LPCSTR keyword)>;

// Builds lists of OptionEntry rows from a section's string items. ReadPlainList does all the
// shared work, and each public reader supplies the section, the model field and a function that
// turns a row's keyword into its value. A null model, a missing section or a failed allocation
// leaves the model field as it was.
void ReadPlainList(VpdFile* file, DeviceModel* model, LPCSTR section, size_t field,
                   const ValueOfKeyword& value_of) {
  if (model == nullptr) return;
  auto items = vx::model::IndexedItems(file, section);
  if (!items.present) return;
  auto* rows = reinterpret_cast<OptionEntry*>(vx::model::NewRows(items.offsets.size(), sizeof(OptionEntry)));
  if (rows == nullptr) return;
  vx::model::SetListField(model, field, rows);
  for (size_t i = 0; i < items.offsets.size(); ++i) {
    VpdStringItem item{};
    VpdReadStringItem(file, items.offsets[i], &item);
    // The 0 is only a placeholder; the value is set below, once the keyword is in the row.
    vx::model::SetHead(&rows[i].head, sizeof(OptionEntry), file, item.dwKey, 0);
    vx::model::SetDisplay(rows[i].szDisplay, 48, file, item.dwDisplay);
    // This must come after SetHead, because the function is given the keyword that SetHead stored
    // in the row.
    rows[i].head.nValue = value_of(rows[i].head.szKeyword);
  }
}

// The value rises with the darkness: light is 1, normal 2 and dark 3.
LONG DensityValue(LPCSTR keyword) {
  if (VpdKeyEquals(keyword, "NME_Density_Dark")) return 3;
  if (VpdKeyEquals(keyword, "NME_Density_Light")) return 1;
  return 2;  // "NME_Density_Normal" and any other keyword
}

// The number read from the last decimal digit on: Level3 gives 3, Mode12 2.
LONG LastDigitValue(LPCSTR keyword) {
  LONG value = 0;
  for (LPCSTR p = keyword; *p != 0; ++p) {
    // Each digit replaces the one before it, so Mode12 goes through 1 and ends at 2. A keyword
    // without digits gives 0.
    if (*p >= '0' && *p <= '9') value = *p - '0';
  }
  return value;
}

// The built-in edge table has no count; a row with an empty keyword ends it. A keyword that is not
// in the table gives 0.
LONG BindingValue(LPCSTR keyword) {
  for (const OptionEntry* row = BindingEdgeTable(); row->head.szKeyword[0] != 0; ++row) {
    if (VpdKeyEquals(row->head.szKeyword, keyword)) return row->head.nValue;
  }
  return 0;
}

// Pairs a tray section with the model field for its list. ReadTrayChoiceList also passes the
// section name to LookUpTrayCode, so a keyword is looked up together with its section.
struct TrayChoiceField {
  LPCSTR section;
  size_t field;
};

const TrayChoiceField kTrayChoiceFields[] = {
    {"FCoverTray", offsetof(DeviceModel, pFCoverTray)},
    {"BCoverTray", offsetof(DeviceModel, pBCoverTray)},
    {"SeparatePageTray", offsetof(DeviceModel, pSeparatePageTray)},
    {"OHPIntTray", offsetof(DeviceModel, pOHPIntTray)},
    {"PIFrontCover", offsetof(DeviceModel, pPIFrontCover)},
    {"PIBackCover", offsetof(DeviceModel, pPIBackCover)},
    {"PerPageListPaperSrc", offsetof(DeviceModel, pPerPageListPaperSrc)},
};

}  // namespace

void ReadDensityList(VpdFile* file, DeviceModel* model) {
  ReadPlainList(file, model, "NME_Density", offsetof(DeviceModel, pNMEDensity), DensityValue);
}

void ReadLevelList(VpdFile* file, DeviceModel* model, LPCSTR section) {
  // Offset 0 stands for an unknown section, which is then ignored. This works only while neither
  // of the two list fields is the first member of DeviceModel.
  size_t field = VpdKeyEquals(section, "Smoothing_op")  ? offsetof(DeviceModel, pSmoothingOpList)
                 : VpdKeyEquals(section, "Thinning_op") ? offsetof(DeviceModel, pThinningOpList)
                                                        : 0;
  if (field != 0) ReadPlainList(file, model, section, field, LastDigitValue);
}

// Both branches read the same section into the same field; the flag only decides whether the rows
// get 0 or the value found in the built-in edge table.
void ReadBindingEdgeList(VpdFile* file, DeviceModel* model, BOOL values_zero) {
  if (values_zero) {
    ReadPlainList(file, model, "BindingEdge_MFP", offsetof(DeviceModel, pBindingEdgeMFP), [](LPCSTR) { return 0L; });
    return;
  }
  ReadPlainList(file, model, "BindingEdge_MFP", offsetof(DeviceModel, pBindingEdgeMFP), BindingValue);
}

void ReadTrayChoiceList(VpdFile* file, DeviceModel* model, LPCSTR section) {
  for (const TrayChoiceField& tray : kTrayChoiceFields) {
    if (!VpdKeyEquals(tray.section, section)) continue;
    // The lambda captures by reference, which holds because ReadPlainList calls it only while it
    // runs and does not keep it. A failed look-up gives 0, whatever was written to code.
    ReadPlainList(file, model, tray.section, tray.field, [&](LPCSTR keyword) {
      LONG code = 0;
      return LookUpTrayCode(tray.section, keyword, &code) ? code : 0;
    });
  }
}
