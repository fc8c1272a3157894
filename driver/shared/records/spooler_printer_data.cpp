// The spooler's printer data functions in the shape of PrinterDataAccess.
#include <plat/winspool.h>
#include <vx/private_devmode.h>

namespace {

DWORD Get(HANDLE printer, LPCWSTR name, DWORD* type, BYTE* data, DWORD size, DWORD* needed) {
  return GetPrinterDataW(printer, name, type, data, size, needed);
}

// The spooler does not write through its data pointer; its signature is
// merely not const.
DWORD Set(HANDLE printer, LPCWSTR name, DWORD type, const BYTE* data, DWORD size) {
  return SetPrinterDataW(printer, name, type, const_cast<BYTE*>(data), size);
}

}  // namespace

PrinterDataAccess SpoolerPrinterData() { return {&Get, &Set}; }
