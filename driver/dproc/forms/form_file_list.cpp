// The user's list of overlay form files: loaded without the files that are
// gone or have no valid header, so that the next save leaves them out.
#include <cstring>

#include <plat/memory.h>
#include <plat/text.h>
#include <vx/colour_lists.h>

#include <dproc/form_lists.h>

#include <dproc/form_list_store.h>

namespace vx::dproc {
namespace {

// Holds the user's form files as a doubly linked list in which each node carries the path and a
// copy of the file's header. OpenFormFileList opens the key and feeds the stored paths to
// AddFormFile, which links only files whose header can be read; SaveFormFileList numbers the
// remaining nodes from 1 again. Changes stay in memory until that save, and CloseFormFileList
// frees nodes and key without saving.
void Unlink(FormFileList* list, FormFileNode* node) {
  (node->pPrev != nullptr ? node->pPrev->pNext : list->pFirst) = node->pNext;
  (node->pNext != nullptr ? node->pNext->pPrev : list->pLast) = node->pPrev;
}

}  // namespace

FormFileList* OpenFormFileList(LPCWSTR printer_name, LPCWSTR driver_name) {
  auto* list = static_cast<FormFileList*>(LocalAlloc(LPTR, sizeof(FormFileList)));
  if (list == nullptr) return nullptr;
  list->hKey = OpenFormListKey(ModuleDeviceSettings().vendorName, printer_name, driver_name, true);
  if (list->hKey == nullptr) {
    LocalFree(list);
    return nullptr;
  }
  WCHAR path[kFormPathUnits];
  ForEachFormValue(list->hKey, path, kFormPathUnits, [list](LPCWSTR text) { AddFormFile(text, list); });
  return list;
}

BOOL SaveFormFileList(FormFileList* list) {
  if (list == nullptr || list->hKey == nullptr) return FALSE;
  const DWORD old_count = ReadFormCount(list->hKey);
  DWORD n = 0;
  for (const FormFileNode* node = list->pFirst; node != nullptr; node = node->pNext)
    if (!WriteFormValue(list->hKey, ++n, node->pszPath)) return FALSE;
  return FinishFormValues(list->hKey, old_count, n);
}

void CloseFormFileList(FormFileList* list) {
  if (list == nullptr) return;
  if (list->hKey != nullptr) RegCloseKey(list->hKey);
  for (FormFileNode* node = list->pFirst; node != nullptr;) {
    FormFileNode* next = node->pNext;
    LocalFree(node);
    node = next;
  }
  LocalFree(list);
}

// Appends at the end, so the stored order is kept. Unlike AddDevForm it does not look for an
// existing entry: the same path added twice gives two nodes.
FormFileNode* AddFormFile(LPCWSTR path, FormFileList* list) {
  if (path == nullptr || list == nullptr) return nullptr;
  BYTE header[kFormFileHeaderSize];
  // Read into a local buffer before the allocation, so a rejected file leaves nothing to undo.
  if (!ReadFormFileHeader(path, header)) return nullptr;
  const SIZE_T path_bytes = (SIZE_T(lstrlenW(path)) + 1) * sizeof(WCHAR);
  // Node and path share one block, so a single LocalFree releases both and pszPath must never be
  // freed by itself. A path of 10 characters adds 22 bytes, terminator included.
  auto* node = static_cast<FormFileNode*>(LocalAlloc(LPTR, sizeof(FormFileNode) + path_bytes));
  if (node == nullptr) return nullptr;
  node->pszPath = reinterpret_cast<LPWSTR>(node + 1);
  std::memcpy(node->pszPath, path, path_bytes);
  std::memcpy(node->Header, header, sizeof header);
  node->pPrev = list->pLast;
  (list->pLast != nullptr ? list->pLast->pNext : list->pFirst) = node;
  list->pLast = node;
  return node;
}

BOOL RemoveFormFile(FormFileList* list, FormFileNode* node) {
  if (list == nullptr || node == nullptr) return FALSE;
  Unlink(list, node);
  LocalFree(node);
  return TRUE;
}

}  // namespace vx::dproc
