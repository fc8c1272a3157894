// The host address of the device behind a printer's port: a host name or IP
// address as 8-bit text in the ANSI code page. VORMEX_U, VORMEX_C and VORMEX_D
// each compile in this one lookup. A port names its device in one of these
// ways, tried in this order: the port monitor's own answer through the
// port's transceive channel (a Standard TCP/IP port's "IPAddress", else the
// location URL of a WSD device), the registry value of a known TCP/IP port
// monitor, and the port name itself when the printer is a network printer
// whose port is an http URL or a server share.
//
// Result of the address functions: TRUE means an address was found. When it
// fits, it is in the buffer, NUL-terminated, and *size holds the bytes
// written; when the buffer is too small or absent, *size holds the bytes
// needed (terminator included), the last error is ERROR_INSUFFICIENT_BUFFER,
// the buffer is untouched, and the result is still TRUE. FALSE: no address.
// An empty text is no address on any road.
//
// What port monitors and the registry answer is outside input: a size above
// 4 KiB is no address, every text read is terminated within its buffer, and
// a monitor key path longer than 1,023 characters is not opened.
#pragma once

#include <memory>

#include <plat/types.h>

namespace vx {

BOOL GetPrinterHostAddress(LPCWSTR printer_name, LPSTR out, DWORD capacity, DWORD* size);
// The lookup for one port of the printer.
BOOL Port_ResolveAddress(LPCWSTR printer_name, LPCWSTR port, LPSTR out, DWORD capacity, DWORD* size);

// ",XcvPort <port>", the port's transceive name (",XcvPort " alone for a null
// port); null when out of memory.
std::unique_ptr<WCHAR[]> BuildXcvPortName(LPCWSTR port);
// The transceive channel's "IPAddress", or for a port without one the host of
// its WSD device (GetWsdDeviceHost). *size: the bytes written with the NUL.
BOOL GetXcvPortAddress(LPCWSTR xcv_name, LPSTR out, DWORD capacity, DWORD* size);
// The host of the WSD device of the port whose transceive handle is `xcv`:
// the first "uuid:" key of its "UMB" device key with class "WSDPrintDevice"
// and a location URL with a host. At most capacity - 1 characters and a NUL.
BOOL GetWsdDeviceHost(HANDLE xcv, LPWSTR out, DWORD capacity);
// The host of a URL, through "wininet.dll" when the system has it, else by
// hand (a bracketed IPv6 literal without its brackets, the port cut off).
// At most capacity - 1 characters and a NUL.
BOOL GetHostFromUrl(LPCWSTR url, LPWSTR out, DWORD capacity);

// The host a known TCP/IP port monitor keeps in the registry for the port;
// the first monitor whose value holds a text wins. *size: bytes with the NUL.
BOOL GetMonitorPortAddress(LPCWSTR printer_name, LPCWSTR port, LPSTR out, DWORD capacity, DWORD* size);

// For a network printer (PRINTER_ATTRIBUTE_NETWORK): the host of an http
// port, else the server of a share port.
BOOL GetNetworkPortHost(LPCWSTR printer_name, LPCWSTR port, LPSTR out, DWORD capacity, DWORD* size);
// "http[s]://host[:port]" with nothing after the host but a path beginning
// "/ipp": the host with its port number. *size: the bytes of the text.
BOOL GetHostFromHttpPort(LPCWSTR port, LPSTR out, DWORD capacity, DWORD* size);
// "\\server[\...]": the server. *size: the bytes of the text.
BOOL GetHostFromSharePort(LPCWSTR port, LPSTR out, DWORD capacity, DWORD* size);

}  // namespace vx
