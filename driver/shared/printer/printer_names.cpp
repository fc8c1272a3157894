// The printer's name and its driver's name through the spooler.
#include <vector>

#include <plat/winspool.h>
#include <vx/printer_names.h>

namespace vx {
namespace {

// Copies at most capacity - 1 characters and a NUL.
void CopyCut(LPCWSTR from, LPWSTR to, DWORD capacity) {
  // The capacity must be at least 1, since the NUL is written even when the source is null.
  DWORD i = 0;
  for (; from != nullptr && i + 1 < capacity && from[i] != 0; ++i) to[i] = from[i];
  to[i] = 0;
}

}  // namespace

// The first call only learns the size, the second fills the block; an empty vector stands for any
// failure. The structure's string pointers lead into this same storage, so they are valid only
// while the vector lives and must not be used through a copy that outlasts it.
std::vector<BYTE> GetPrinterInfoBlock(HANDLE printer, DWORD level) {
  DWORD needed = 0;
  GetPrinterW(printer, level, nullptr, 0, &needed);
  if (needed == 0) return {};
  std::vector<BYTE> info(needed, 0);
  if (!GetPrinterW(printer, level, info.data(), needed, &needed)) return {};
  return info;
}

BOOL GetPrinterNameByHandle(HANDLE printer, LPWSTR buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return FALSE;
  buffer[0] = 0;
  const std::vector<BYTE> info = GetPrinterInfoBlock(printer, 1);
  if (info.size() < sizeof(PRINTER_INFO_1W)) return FALSE;
  CopyCut(reinterpret_cast<const PRINTER_INFO_1W*>(info.data())->pName, buffer, capacity);
  return TRUE;
}

// No capacity is passed: the buffer must hold kDriverNameCapacity characters, all of which are
// zeroed first.
BOOL GetDriverNameByHandle(HANDLE printer, LPWSTR buffer) {
  if (buffer == nullptr) return FALSE;
  for (DWORD i = 0; i < kDriverNameCapacity; ++i) buffer[i] = 0;
  DWORD needed = 0;
  GetPrinterDriverW(printer, nullptr, 1, nullptr, 0, &needed);
  if (needed < sizeof(DRIVER_INFO_1W)) return FALSE;
  std::vector<BYTE> info(needed);
  if (!GetPrinterDriverW(printer, nullptr, 1, info.data(), needed, &needed)) return FALSE;
  CopyCut(reinterpret_cast<const DRIVER_INFO_1W*>(info.data())->pName, buffer, kDriverNameCapacity);
  return TRUE;
}

}  // namespace vx
