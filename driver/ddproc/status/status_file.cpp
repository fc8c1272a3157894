// The reply file of the status job read into one locked global block of
// entries {key, value}, in the order of the file's section "PrinterStatus".
#include <cstring>
#include <vector>

#include <plat/kernel_ansi.h>
#include <plat/memory.h>

#include <ddproc/local_status.h>

namespace vx::ddproc {
namespace {

constexpr char kSection[] = "PrinterStatus";
constexpr DWORD kFirstKeyListSize = 128;

// The section's key names, NUL-separated; false when the list is longer than
// the ceiling.
bool ReadKeyList(LPCSTR path, std::vector<char>* list) {
  for (DWORD size = kFirstKeyListSize; size <= kMaxStatusKeyList; size *= 2) {
    list->assign(size, '\0');
    if (GetPrivateProfileStringA(kSection, nullptr, "", list->data(), size, path) != size - 2) return true;
  }
  return false;
}

}  // namespace

PrinterStatusBlock* DDProc_ReadStatusFile(LPCSTR path) {
  std::vector<char> list;
  if (path == nullptr || !ReadKeyList(path, &list)) return nullptr;
  std::vector<LPCSTR> names;
  for (LPCSTR name = list.data(); *name != '\0'; name += std::strlen(name) + 1) names.push_back(name);
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(PrinterStatusBlock) + names.size() * sizeof(PrinterStatusEntry));
  auto* block = memory != nullptr ? static_cast<PrinterStatusBlock*>(GlobalLock(memory)) : nullptr;
  if (block == nullptr) {
    if (memory != nullptr) GlobalFree(memory);
    return nullptr;
  }
  block->pEntries = reinterpret_cast<PrinterStatusEntry*>(block + 1);
  block->ullCount = names.size();
  for (size_t i = 0; i < names.size(); ++i) {
    PrinterStatusEntry& entry = block->pEntries[i];
    std::strncpy(entry.szKey, names[i], sizeof(entry.szKey) - 1);
    GetPrivateProfileStringA(kSection, entry.szKey, "", entry.szValue, sizeof(entry.szValue), path);
  }
  return block;
}

void DeletePrinterStatus(PrinterStatusBlock* block) {
  if (block == nullptr) return;
  HGLOBAL memory = GlobalHandle(block);
  GlobalUnlock(memory);
  GlobalFree(memory);
}

LPCSTR DDProc_FindStatusValue(const PrinterStatusBlock* block, LPCSTR key) {
  if (block == nullptr) return nullptr;
  for (ULONGLONG i = 0; i < block->ullCount; ++i)
    if (std::strcmp(block->pEntries[i].szKey, key) == 0) return block->pEntries[i].szValue;
  return nullptr;
}

}  // namespace vx::ddproc
