// Steps shared by the list readers: the items of a section through its index
// table, a zeroed block of rows with its end row, and the head fields of a row.
#pragma once

#include <cstring>
#include <vector>

#include <vx/device_model.h>

namespace vx::model {

// The item offsets of a section's index table; `present` is false when the
// section is absent. Only table entries that lie in the file are listed, so
// the count a damaged descriptor states never sizes a list.
struct SectionItems {
  bool present = false;
  std::vector<DWORD> offsets;
};
SectionItems IndexedItems(VpdFile* file, LPCSTR section);

// `rows` rows of `row_size` bytes and one zero end row; null when no memory.
BYTE* NewRows(size_t rows, size_t row_size);

// Stores a list pointer into the model field at `offset`.
void SetListField(DeviceModel* model, size_t offset, void* list);
void* GetListField(const DeviceModel* model, size_t offset);

inline OptionHead* RowAt(BYTE* list, size_t row_size, size_t i) {
  return reinterpret_cast<OptionHead*>(list + i * row_size);
}

// The head of a new row: its size, the keyword of the item (offset 0: empty,
// at most 31 characters), its value and the icon.
void SetHead(OptionHead* row, LONG size, VpdFile* file, DWORD key_offset, LONG value,
             SHORT icon = kOptionDefaultIcon);
// A display name of `capacity` units from a wide text (offset 0: empty; a
// longer text is cut at capacity - 1).
void SetDisplay(WCHAR* out, DWORD capacity, VpdFile* file, DWORD offset);
// An 8-bit text copied into a field of `capacity` bytes, cut to fit with its NUL.
void CopyText(CHAR* out, size_t capacity, const CHAR* text);
template <size_t N>
void CopyText(CHAR (&out)[N], const CHAR* text) { CopyText(out, N, text); }

}  // namespace vx::model
