// GetPrinterInfoField and ReadPrinterInfoField over GetPrinterW level 2.
#include <algorithm>
#include <cstring>
#include <vector>

#include "registry/printer_info_field.h"

namespace {

// Copies the terminator only if it fits. With size 8 there is room for 4 characters, so LPT1:
// arrives as LPT1 without a NUL; with size 20 all five and the NUL are copied.
BOOL CopyText(LPCWSTR text, LPVOID destination, DWORD size) {
  if (!text) return FALSE;
  const size_t room = size / sizeof(WCHAR);
  size_t length = 0;
  while (length < room && text[length]) ++length;
  const size_t copy = std::min(room, length + 1);
  std::memcpy(destination, text, copy * sizeof(WCHAR));
  return TRUE;
}

BOOL CopyDevMode(const DEVMODEW* devmode, LPVOID destination, DWORD size) {
  if (!devmode) return FALSE;
  // The private driver data follows the public part directly, so both sizes are added to copy them
  // in one block.
  const DWORD total = DWORD(devmode->dmSize) + devmode->dmDriverExtra;
  std::memcpy(destination, devmode, std::min(total, size));
  return TRUE;
}

}  // namespace

BOOL GetPrinterInfoField(HANDLE printer, LPVOID destination, DWORD size, DWORD field) {
  if (!destination) return FALSE;
  DWORD needed = 0;
  // The call without a buffer is meant to fail with ERROR_INSUFFICIENT_BUFFER and report the size.
  // Any other outcome gives no usable size.
  if (GetPrinterW(printer, 2, nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER) return FALSE;
  std::vector<BYTE> buffer(needed);
  if (!GetPrinterW(printer, 2, buffer.data(), needed, &needed)) return FALSE;
  // The texts and the DEVMODE that info points to lie in this buffer, which is freed on return, so
  // fields are copied out and never handed back as pointers.
  const auto& info = *reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  switch (field) {
    case kPrinterFieldDriverName:
    case kPrinterFieldDriverNameAlias:
      return CopyText(info.pDriverName, destination, size);
    case kPrinterFieldPrintProcessor:
      return CopyText(info.pPrintProcessor, destination, size);
    case kPrinterFieldDevMode:
      return CopyDevMode(info.pDevMode, destination, size);
    case kPrinterFieldPortName:
      return CopyText(info.pPortName, destination, size);
    case kPrinterFieldAttributes:
      // A number cannot be cut like a text, so a destination that is too small is refused.
      if (size < sizeof(DWORD)) return FALSE;
      std::memcpy(destination, &info.Attributes, sizeof(DWORD));
      return TRUE;
    case kPrinterFieldPrinterName:
      return CopyText(info.pPrinterName, destination, size);
    default:
      return FALSE;
  }
}

BOOL ReadPrinterInfoField(HANDLE printer, DWORD reserved, LPVOID destination, DWORD size, DWORD field) {
  // Clearing comes before the read, so after a failure the destination holds zeros rather than old
  // contents.
  if (destination) std::memset(destination, 0, size);
  return GetPrinterInfoField(printer, destination, size, field);
}
