// The generic option lists: VpdOptionItems read into text rows of 240, 272 or
// 288 bytes (display name, value, icon and the item's 128-byte text).
#include <vx/model_items.h>
#include <vx/model_lists.h>
#include <vx/vpd_reader.h>

#include "list_build.h"

namespace {

using vx::model::RowAt;

// Builds the option lists whose rows share an OptionHead followed at once by a display text, and
// differ in total size and in where the item text sits. ReadOptionList looks the section up in a
// table that gives the model field, the row layout and the icon. ReadList then allocates the rows,
// hangs them on the model and fills one row per indexed item.
struct RowKind {
  LONG size;
  DWORD display_capacity;
  size_t text_offset;
};

// The display capacity counts characters, not bytes: 48 instead of 32 adds 16 two-byte characters,
// the 32 bytes between the 240 and 272 layouts.
constexpr RowKind kText240{sizeof(OptionTextEntry), 32, offsetof(OptionTextEntry, szText)};
constexpr RowKind kText272{sizeof(OptionWideTextEntry), 48, offsetof(OptionWideTextEntry, szText)};
constexpr RowKind kText288{sizeof(FinisherEntry), 32, offsetof(FinisherEntry, szText)};

struct OptionList {
  LPCSTR section;
  size_t field;
  RowKind kind;
  // Used by the table entries that name no icon; Combination and Folding pass 0 instead.
  SHORT icon = kOptionDefaultIcon;
};

#define LIST(section, field, ...) OptionList{section, offsetof(DeviceModel, field), __VA_ARGS__}

const OptionList kOptionLists[] = {
    LIST("OutputTray", pOutputTray, kText272),
    LIST("MediaWeight", pMediaWeight, kText240),
    LIST("MediaColor", pMediaColor, kText240),
    LIST("Combination", pCombination, kText240, 0),
    LIST("Folding", pFolding, kText240, 0),
    LIST("HolePunch", pHolePunch, kText288),
    LIST("OutputOrder", pOutputOrder, kText240),
    LIST("PerPageListPrintType", pPerPageListPrintType, kText240),
    LIST("MediaPrePunched", pMediaPrePunched, kText240),
    LIST("Staple", pStaple, kText288),
    LIST("PerPageListStaple", pPerPageListStaple, kText240),
    LIST("OutputMethod", pOutputMethod, kText272),
    LIST("OvlForm_Location", pOvlFormLocation, kText272),
    LIST("Prof_Location", pProfLocation, kText272),
    LIST("OHP_Interleave", pOHPInterleaveList, kText272),
    LIST("PaperArrangement", pPaperArrangementList, kText272),
};

#undef LIST

// A missing section or a failed allocation returns before the model field is touched, so the field
// keeps its earlier pointer.
void ReadList(VpdFile* file, DeviceModel* model, const OptionList& list) {
  auto items = vx::model::IndexedItems(file, list.section);
  if (!items.present) return;
  BYTE* rows = vx::model::NewRows(items.offsets.size(), size_t(list.kind.size));
  if (rows == nullptr) return;
  vx::model::SetListField(model, list.field, rows);
  for (size_t i = 0; i < items.offsets.size(); ++i) {
    // A fresh zeroed item for each pass keeps one item's values out of the next row.
    VpdOptionItem item{};
    VpdReadOptionItem(file, items.offsets[i], &item);
    // The row type is known only at run time, so rows are reached by byte stride and not by
    // indexing a typed array.
    OptionHead* row = RowAt(rows, size_t(list.kind.size), i);
    vx::model::SetHead(row, list.kind.size, file, item.dwKey, item.nValue, list.icon);
    auto* bytes = reinterpret_cast<BYTE*>(row);
    vx::model::SetDisplay(reinterpret_cast<WCHAR*>(bytes + sizeof(OptionHead)), list.kind.display_capacity, file,
                          item.dwDisplay);
    vx::model::CopyText(reinterpret_cast<CHAR*>(bytes + list.kind.text_offset), 128, item.szText);
  }
}

}  // namespace

// A section name that is not in the table changes nothing.
void ReadOptionList(VpdFile* file, DeviceModel* model, LPCSTR section) {
  if (model == nullptr) return;
  for (const OptionList& list : kOptionLists) {
    if (VpdKeyEquals(list.section, section)) ReadList(file, model, list);
  }
}
