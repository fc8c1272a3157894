// The host address of the device behind a printer's port: a host name or IP
// address as 8-bit text in the ANSI code page. VORMEX_U, VORMEX_C and VORMEX_D
// each compile in this one lookup.
//
// Until the port queries are built, no port names an address and every call
// answers FALSE with ERROR_NOT_FOUND; the signature and the buffer rules are
// already those of the full lookup: when the buffer is too small, TRUE with the
// needed size (terminator included) and ERROR_INSUFFICIENT_BUFFER.
#pragma once

#include "plat/types.h"

namespace vx {

BOOL GetPrinterHostAddress(LPCWSTR printer_name, LPSTR out, DWORD capacity, DWORD* needed);

}  // namespace vx
