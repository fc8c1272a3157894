// The media-type lists: size, orientation, type, weight, colour and holes.
#include <cstring>
#include <new>

#include <vx/vpd_reader.h>

#include <vx/device_lists.h>

namespace vx {
namespace {

// Describes how one list is drawn from the model. The model's row types differ in layout, so the
// list pointer and the display text are reached by byte offset.
struct ListSource {
  size_t model_list;  // offset of the list pointer in the model
  DWORD display;      // offset of the display name in its rows
  // Counted in characters, not bytes; it bounds the read when the text fills its field without a
  // terminator.
  DWORD display_capacity;
  // Serves both as the key of the name in the section and as the keyword of the finished row.
  LPCSTR catch_all;
  LPCSTR names;       // section of the catch-all row's name
  LONG catch_all_value;
};

// Indexed by list number, so the order is fixed. The zero row holds the place of the orientation
// list, which is built without this table.
const ListSource kSources[kMediaTypeListCount] = {
    {offsetof(DeviceModel, pPaperSize), offsetof(PaperSizeEntry, szDisplay), 48, "MediaTypeList_Size_Unknown",
     "MediaTypeList_Size", -1},
    {0, 0, 0, nullptr, nullptr, 0},
    {offsetof(DeviceModel, pMediaType), offsetof(OptionTextEntry, szDisplay), 32, "MediaTypeList_Type_Unknown",
     "MediaTypeList_Type", -1},
    {offsetof(DeviceModel, pMediaWeight), offsetof(OptionTextEntry, szDisplay), 32, "MediaTypeList_Weight_Unknown",
     "MediaTypeList_Weight", -1},
    {offsetof(DeviceModel, pMediaColor), offsetof(OptionTextEntry, szDisplay), 32, "MediaTypeList_Color_Unknown",
     "MediaTypeList_Color", -1},
    {offsetof(DeviceModel, pMediaPrePunched), offsetof(OptionTextEntry, szDisplay), 32,
     "MediaTypeList_Hole_Unknown", "MediaTypeList_Hole", 255},
};

const OptionHead* ModelList(const DeviceModel* model, size_t offset) {
  const OptionHead* list = nullptr;
  std::memcpy(&list, reinterpret_cast<const BYTE*>(model) + offset, sizeof(list));
  return list;
}

// Copies the model's rows, then adds the catch-all row if the file names it. With 3 model rows, 5
// are allocated: 0 to 2 are copies, 3 is the catch-all and 4 stays zero.
OptionEntry* BuildFromModel(VpdFile* file, const DeviceModel* model, const ListSource& source) {
  const OptionHead* list = ModelList(model, source.model_list);
  const int n = OptionRowCount(list);
  auto* rows = new (std::nothrow) OptionEntry[n + 2]();
  if (rows == nullptr) return nullptr;
  int i = 0;
  for (const OptionHead* row = list; OptionIsRow(row); row = OptionNext(row), ++i) {
    const auto* display = reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(row) + source.display);
    CopyModelOption(&rows[i], *row, display, source.display_capacity);
  }
  WCHAR name[48] = {};
  if (ReadMediaTypeName(file, source.names, source.catch_all, name)) {
    // The keyword is left empty here because CopyModelOption copies a fixed number of bytes, which
    // could run past a short literal; strncpy fills it afterwards.
    const OptionHead head{0, {}, source.catch_all_value, 0, 0, {}};
    CopyModelOption(&rows[i], head, name, 48);
    std::strncpy(rows[i].head.szKeyword, source.catch_all, kOptionKeywordSize - 1);
  }
  return rows;
}

// A row whose name is missing is skipped without a gap: with no Landscape name, the unknown row
// lands in slot 1. The fourth row stays zero.
OptionEntry* BuildOrientationRows(VpdFile* file) {
  auto* rows = new (std::nothrow) OptionEntry[4]();
  if (rows == nullptr) return nullptr;
  const struct {
    LPCSTR key;
    LONG value;
  } kRows[] = {{"MediaTypeList_Portrait", 1}, {"MediaTypeList_Landscape", 2}, {"MediaTypeList_Orient_Unknown", -1}};
  int i = 0;
  for (const auto& r : kRows) {
    WCHAR name[48] = {};
    if (!ReadMediaTypeName(file, "MediaTypeList_Orient", r.key, name)) continue;
    const OptionHead head{0, {}, r.value, 0, 0, {}};
    CopyModelOption(&rows[i], head, name, 48);
    std::strncpy(rows[i++].head.szKeyword, r.key, kOptionKeywordSize - 1);
  }
  return rows;
}

}  // namespace

void CopyModelOption(OptionEntry* out, const OptionHead& row, const WCHAR* display, DWORD display_capacity) {
  std::memset(out, 0, sizeof(*out));
  // The size of the output row, not of the source row, whose type may be different.
  out->head.nSize = sizeof(OptionEntry);
  std::memcpy(out->head.szKeyword, row.szKeyword, kOptionKeywordSize - 1);
  out->head.nValue = row.nValue;
  out->head.sIcon = kOptionDefaultIcon;
  for (DWORD i = 0; i < 47 && i < display_capacity && display != nullptr && display[i] != 0; ++i)
    out->szDisplay[i] = display[i];
}

// Needs a zeroed `name`, since a matching item without display text leaves the buffer alone and
// its first character decides the result.
BOOL ReadMediaTypeName(VpdFile* file, LPCSTR section, LPCSTR key, WCHAR (&name)[48]) {
  BOOL found = FALSE;
  const DWORD entry_offset = VpdFindSection(file, section);
  VpdDirectoryEntry entry{};
  if (entry_offset == 0 || !VpdReadSectionHeader(file, entry_offset, &entry)) return FALSE;
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor);
  VpdWalkChain(file, entry.dwFirstItem, descriptor.nCount, [&](DWORD, const VpdStringItem& item) {
    CHAR item_key[kVpdKeyTextCapacity];
    VpdReadKeyText(file, item.dwKey, item_key);
    if (!VpdKeyEquals(item_key, key)) return;
    if (item.dwDisplay != 0) VpdReadShortWideText(file, item.dwDisplay, name, 48);
    found = name[0] != 0;
  });
  return found;
}

// All or nothing: one failed list frees the rest and gives null. The caller owns the result and
// releases it with FreeMediaTypeLists.
MediaTypeLists* BuildMediaTypeLists(VpdFile* file, const DeviceModel* model) {
  if (file == nullptr || model == nullptr) return nullptr;
  auto* lists = new (std::nothrow) MediaTypeLists{};
  if (lists == nullptr) return nullptr;
  for (int i = 0; i < kMediaTypeListCount; ++i) {
    lists->lists[i] = i == kMediaOrientation ? BuildOrientationRows(file) : BuildFromModel(file, model, kSources[i]);
    if (lists->lists[i] == nullptr) {
      FreeMediaTypeLists(lists);
      return nullptr;
    }
  }
  return lists;
}

void FreeMediaTypeLists(MediaTypeLists* lists) {
  if (lists == nullptr) return;
  // Lists not yet built are null, which delete[] accepts, so a half-filled set can be freed too.
  for (OptionEntry* list : lists->lists) delete[] list;
  delete lists;
}

// Returns the pointer by reference, so callers can set it; replacing it does not free the old
// lists.
MediaTypeLists*& ModuleMediaTypeLists() {
  static MediaTypeLists* lists = nullptr;
  return lists;
}

}  // namespace vx
