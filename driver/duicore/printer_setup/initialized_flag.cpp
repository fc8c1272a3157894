// The printer data flag "InitializeData": 1 once the first-time set-up ran,
// 0 while it is still to run.
#include <plat/registry.h>
#include <plat/winspool.h>

#include <duicore/printer_setup.h>

#include "full_access_printer.h"

namespace vx::duicore {
namespace {

DWORD WriteFlag(HANDLE printer, DWORD value) {
  return SetPrinterDataW(printer, const_cast<LPWSTR>(kInitializeDataValue), REG_DWORD,
                         reinterpret_cast<LPBYTE>(&value), sizeof value);
}

DWORD ReadFlag(HANDLE printer, DWORD* value) {
  DWORD type = 0, needed = 0;
  return GetPrinterDataW(printer, const_cast<LPWSTR>(kInitializeDataValue), &type, reinterpret_cast<LPBYTE>(value),
                         sizeof *value, &needed);
}

}  // namespace

BOOL IsPrinterInitialized(LPCWSTR printer_name) {
  const FullAccessPrinter printer(printer_name);
  if (printer.get() == nullptr) return TRUE;
  DWORD value = 0;
  const DWORD status = ReadFlag(printer.get(), &value);
  if (status == ERROR_SUCCESS) return value != 0;
  if (status != ERROR_FILE_NOT_FOUND) return TRUE;
  // Missing: recorded as not set up, and only a printer that keeps the mark
  // is set up.
  if (WriteFlag(printer.get(), 0) != ERROR_SUCCESS || ReadFlag(printer.get(), &value) != ERROR_SUCCESS) return TRUE;
  return FALSE;
}

BOOL SetPrinterInitialized(LPCWSTR printer_name) {
  const FullAccessPrinter printer(printer_name);
  return printer.get() != nullptr && WriteFlag(printer.get(), 1) == ERROR_SUCCESS;
}

}  // namespace vx::duicore
