// Steps shared by the list readers.
#include "list_build.h"

#include <vx/vpd_reader.h>
#include <vx/text_field.h>

#include "key_value_records.h"
#include "model_alloc.h"

namespace vx::model {

// Gives the list readers their common steps: collecting a section's item offsets, allocating rows,
// filling row heads and hanging the finished list on the model. An absent section and an empty one
// both give no offsets, so only `present` tells them apart.
SectionItems IndexedItems(VpdFile* file, LPCSTR section) {
  SectionItems items;
  VpdSectionDescriptor descriptor{};
  if (!FindSectionDescriptor(file, section, nullptr, &descriptor)) return items;
  items.present = true;
  VpdWalkIndex(file, descriptor, [&](DWORD offset) { items.offsets.push_back(offset); });
  return items;
}

BYTE* NewRows(size_t rows, size_t row_size) {
  // The block comes zero-filled, so the extra row is already a valid end row and needs no writing.
  return static_cast<BYTE*>(ModelAlloc(rows + 1, row_size));
}

void SetListField(DeviceModel* model, size_t offset, void* list) {
  // Stores the pointer, not the rows, and does not free a list that hung there before. The offset
  // must be that of a pointer field.
  std::memcpy(reinterpret_cast<BYTE*>(model) + offset, &list, sizeof list);
}

void* GetListField(const DeviceModel* model, size_t offset) {
  void* list = nullptr;
  std::memcpy(&list, reinterpret_cast<const BYTE*>(model) + offset, sizeof list);
  return list;
}

void SetHead(OptionHead* row, LONG size, VpdFile* file, DWORD key_offset, LONG value, SHORT icon) {
  row->nSize = size;
  std::memset(row->szKeyword, 0, sizeof row->szKeyword);
  if (key_offset != 0) VpdReadKeyText(file, key_offset, row->szKeyword, sizeof row->szKeyword);
  row->nValue = value;
  row->sIcon = icon;
}

void SetDisplay(WCHAR* out, DWORD capacity, VpdFile* file, DWORD offset) {
  // `capacity` counts units, not bytes, hence the factor. Clearing first leaves an empty name when
  // the offset is 0.
  std::memset(out, 0, capacity * sizeof(WCHAR));
  if (offset != 0) VpdReadShortWideText(file, offset, out, capacity);
}

void CopyText(CHAR* out, size_t capacity, const CHAR* text) { CopyTextField(out, capacity, text); }

}  // namespace vx::model
