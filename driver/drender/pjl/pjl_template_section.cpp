// Reading one template section of VORMEX_M.VPD into its item table. Every
// offset is checked against the file size; at most 512 index entries are
// read; a variant chain is followed for its count but never for more records
// than the file can hold; a damaged record gives an empty entry and marks the
// section damaged, as does a text that does not lie whole in the file, does
// not end with its NUL or holds a control character other than a line end.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_set>
#include <vector>

#include <vx/vpd_format.h>
#include <vx/vpd_reader.h>

#include "pjl/pjl_file_bounds.h"
#include "pjl/pjl_templates.h"

namespace {

struct SectionBody {
  DWORD count = 0;  // items to read, at most 512
  DWORD index[kPjlMaxSectionItems] = {};
};

// Item count and index of the section whose header is at `header`; false
// when the header or the body cannot be read.
bool ReadBody(VpdFile* file, DWORD size, DWORD header, SectionBody* body) {
  VpdCommandSectionHeader head{};
  if (!VpdReadCommandSectionHeader(file, header, &head)) return false;
  BYTE raw[8] = {};
  if (header > 0xFFFFFFFFu - kVpdCommandBodyOffset) return false;
  if (!pjl::ReadExact(file, header + kVpdCommandBodyOffset, raw, 8)) return false;
  const DWORD count = std::min(pjl::GetU32(raw), kPjlMaxSectionItems);
  const DWORD index = pjl::GetU32(raw + 4);
  if (!pjl::Inside(size, index, count * 4)) return count == 0;
  BYTE entries[kPjlMaxSectionItems * 4];
  if (!pjl::ReadExact(file, index, entries, count * 4)) return false;
  for (DWORD i = 0; i < count; ++i) body->index[i] = pjl::GetU32(entries + 4 * i);
  body->count = count;
  return true;
}

// Only the line ends of a template line may be control characters; any other
// byte below a blank (an early NUL included) or DEL is damage.
bool TemplateTextBytesSound(const CHAR* text, DWORD n) {
  for (DWORD i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\r' && c != '\n') || c == 0x7F) return false;
  }
  return true;
}

// The text of a variant: min(length, 512) - 1 bytes at its offset, empty
// when the length is 0 or the bytes do not lie inside the file. False when
// the text is damaged: no length, not whole in the file, its last byte not
// its NUL, or bytes a template line cannot hold.
bool ReadVariantText(VpdFile* file, DWORD size, DWORD length, DWORD offset, CHAR* out) {
  if (length == 0) return false;
  const DWORD n = std::min(length, kPjlTextCapacity) - 1;
  const bool whole = pjl::Inside(size, offset, length);
  CHAR end = 1;
  const bool ended = whole && pjl::ReadExact(file, offset + length - 1, &end, 1) && end == 0;
  if (n == 0 || !pjl::Inside(size, offset, n)) return ended;
  if (!pjl::ReadExact(file, offset, out, n)) out[0] = 0;
  out[n] = 0;
  return ended && out[0] != 0 && TemplateTextBytesSound(out, n);
}

// Reads an item's variant chain: at most `count` records, ending early at a
// record outside the file, at a record the chain has met before, or when the
// section's budget of records (the records its file can hold) is spent. An
// early end or a damaged text clears `sound`.
std::vector<PjlTemplateVariant> ReadVariants(VpdFile* file, DWORD size, DWORD first, DWORD count,
                                             DWORD* budget, bool* sound) {
  std::vector<PjlTemplateVariant> out;
  std::unordered_set<DWORD> seen;
  for (DWORD at = first; out.size() < count && *budget > 0; --*budget) {
    BYTE raw[kPjlVariantRecordSize];
    if (!pjl::Inside(size, at, kPjlVariantRecordSize) || !seen.insert(at).second) break;
    if (!pjl::ReadExact(file, at, raw, sizeof(raw))) break;
    PjlTemplateVariant& v = out.emplace_back();
    pjl::CopyName(v.szName, raw, 32);
    std::memset(v.szText, 0, sizeof(v.szText));
    if (!ReadVariantText(file, size, pjl::GetU32(raw + 32), pjl::GetU32(raw + 36), v.szText)) *sound = false;
    at = pjl::GetU32(raw + 40);
  }
  if (out.size() < count) *sound = false;
  return out;
}

void ReadItem(VpdFile* file, DWORD size, DWORD offset, PjlTemplateItem* item, DWORD* budget, bool* sound) {
  BYTE raw[kPjlItemRecordSize];
  if (!pjl::Inside(size, offset, kPjlItemRecordSize) || !pjl::ReadExact(file, offset, raw, sizeof(raw))) {
    *sound = false;
    return;
  }
  pjl::CopyName(item->szName, raw, 32);
  const auto variants = ReadVariants(file, size, pjl::GetU32(raw + 36), pjl::GetU32(raw + 32), budget, sound);
  item->pVariants = new (std::nothrow) PjlTemplateVariant[variants.size() + 1]();
  if (item->pVariants == nullptr) return;
  std::copy(variants.begin(), variants.end(), item->pVariants);
}

// An item table with its entry count kept in front of it, so that it is freed
// whole even when an empty name ends it early for its readers.
struct ItemBlock {
  DWORD count;  // entries, the end entry included
  alignas(PjlTemplateItem) BYTE items[1];
};

PjlTemplateItem* NewItemTable(DWORD entries) {
  void* raw = ::operator new(offsetof(ItemBlock, items) + entries * sizeof(PjlTemplateItem), std::nothrow);
  if (raw == nullptr) return nullptr;
  auto* block = static_cast<ItemBlock*>(raw);
  block->count = entries;
  auto* items = reinterpret_cast<PjlTemplateItem*>(block->items);
  for (DWORD i = 0; i < entries; ++i) new (&items[i]) PjlTemplateItem{};
  return items;
}

ItemBlock* BlockOf(PjlTemplateItem* items) {
  return reinterpret_cast<ItemBlock*>(reinterpret_cast<BYTE*>(items) - offsetof(ItemBlock, items));
}

}  // namespace

DWORD FindPjlSection(VpdFile* file, LPCSTR name) { return VpdFindCommandSection(file, name); }

PjlTemplateItem* LoadPjlTemplateSection(VpdFile* file, LPCSTR section, bool* sound) {
  bool ignored = true;
  if (sound == nullptr) sound = &ignored;
  *sound = false;
  const DWORD header = FindPjlSection(file, section);
  if (header == 0) return nullptr;
  const DWORD size = pjl::FileSize(file);
  auto body = std::make_unique<SectionBody>();
  if (!ReadBody(file, size, header, body.get())) return nullptr;
  PjlTemplateItem* items = NewItemTable(body->count + 1);
  if (items == nullptr) return nullptr;
  *sound = true;
  DWORD budget = size / kPjlVariantRecordSize;
  for (DWORD i = 0; i < body->count; ++i) ReadItem(file, size, body->index[i], &items[i], &budget, sound);
  return items;
}

void FreePjlTemplateItems(PjlTemplateItem* items) {
  if (items == nullptr) return;
  ItemBlock* block = BlockOf(items);
  for (DWORD i = 0; i < block->count; ++i) delete[] items[i].pVariants;
  ::operator delete(block);
}
