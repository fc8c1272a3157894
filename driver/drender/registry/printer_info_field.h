// Single fields of a printer's PRINTER_INFO_2, chosen by a field code.
#pragma once

#include <plat/winspool.h>

enum PrinterInfoFieldCode : DWORD {
  kPrinterFieldDriverName = 0,
  kPrinterFieldPrintProcessor = 4,
  kPrinterFieldDevMode = 10,
  kPrinterFieldDriverNameAlias = 11,
  kPrinterFieldPortName = 12,
  kPrinterFieldAttributes = 13,
  kPrinterFieldPrinterName = 14,
};

// Copies one field into `destination` (`size` bytes): texts of at most
// size / 2 characters (a text that fills the destination is not terminated),
// the DEVMODE with its private part (at most `size` bytes), the attributes as
// a 32-bit value (size at least 4). FALSE for another code, a missing text or
// DEVMODE, or a failed read.
BOOL GetPrinterInfoField(HANDLE printer, LPVOID destination, DWORD size, DWORD field);

// The same after clearing the destination, so that shorter texts end with a
// NUL. `reserved` is not used.
BOOL ReadPrinterInfoField(HANDLE printer, DWORD reserved, LPVOID destination, DWORD size, DWORD field);
