// The table of printer handles.
#include <mutex>
#include <unordered_map>

#include "printer_handles.h"

namespace plat::spool {
namespace {
std::mutex g_mutex;
std::unordered_map<HANDLE, std::unique_ptr<PrinterHandle>> g_handles;
}  // namespace

HANDLE AddHandle(std::unique_ptr<PrinterHandle> handle) {
  HANDLE key = handle.get();
  std::lock_guard lock(g_mutex);
  g_handles[key] = std::move(handle);
  return key;
}

PrinterHandle* FindHandle(HANDLE handle, bool printer_only) {
  std::lock_guard lock(g_mutex);
  auto it = g_handles.find(handle);
  if (it == g_handles.end() || (printer_only && it->second->server)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second.get();
}

std::unique_ptr<PrinterHandle> RemoveHandle(HANDLE handle) {
  std::lock_guard lock(g_mutex);
  auto it = g_handles.find(handle);
  if (it == g_handles.end()) return nullptr;
  auto out = std::move(it->second);
  g_handles.erase(it);
  return out;
}

bool CheckAdminister(const PrinterHandle& handle) {
  DWORD right = handle.server ? SERVER_ACCESS_ADMINISTER : PRINTER_ACCESS_ADMINISTER;
  if (handle.access & right) return true;
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

}  // namespace plat::spool
