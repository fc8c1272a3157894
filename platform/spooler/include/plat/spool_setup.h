// Setting up and inspecting the spooler of a root, for the platform's tools
// and tests: installing a printer, listing printers and jobs, and the root
// settings that inject WritePrinter failures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <plat/winspool.h>

namespace plat::spool {

// Printer names hold 1 to this many characters, neither "\\" nor ",".
inline constexpr size_t kMaxPrinterName = 220;

// WritePrinter accepts this many bytes of a job, then fails (ERROR_WRITE_FAULT).
inline constexpr const char* kFailAfterSetting = "WritePrinterFailAfter";
// "1": WritePrinter reports success with 0 bytes written.
inline constexpr const char* kAcceptNothingSetting = "WritePrinterAcceptsNothing";

struct PrinterSetup {
  std::u16string name;
  std::u16string driver;
  std::u16string driver_dir;  // platform (backslash) path of the driver's folder
  std::u16string driver_file = u"VORMEX_X.DLL";
  std::u16string config_file = u"VORMEX_C.DLL";
  std::u16string data_file = u"VORMEX_D.VPD";
  std::u16string port;
  std::u16string print_processor = u"winprint";
  std::u16string datatype = u"RAW";
  DWORD attributes = PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_ENABLE_BIDI;
  std::vector<BYTE> devmode;  // empty: a default DEVMODE for the printer
};

// Installs a printer in the current root (ERROR_SUCCESS, or
// ERROR_PRINTER_ALREADY_EXISTS, ERROR_INVALID_PRINTER_NAME ...). Once the
// printer and its DEVMODE are stored, its configuration module's
// DrvPrinterEvent hears PRINTER_EVENT_INITIALIZE; its answer is not the
// install's.
DWORD InstallPrinter(const PrinterSetup& setup);
std::vector<std::u16string> PrinterNames();

// A port that belongs to a port monitor. Installing it writes the values its
// monitor keeps under HKLM
// "System\CurrentControlSet\Control\Print\Monitors\<monitor>\Ports\<port>":
//   "Standard TCP/IP Port": "IPAddress" (the host), "HostName" (""),
//       "PortNumber" (9100), "Protocol" (1, raw)
//   "LPR Port": "Server Name" (the host), "Printer Name" (the queue)
//   "Digital Network Port": "TCP/IP Address" (the host)
//   "ZVT Port", "Tavro Port", "Tavro Port+", "HP Standard TCP/IP Port":
//       "IPAddress" (the host)
//   "WSD Port": "DeviceID"; the device also gets its key HKLM
//       "SYSTEM\CurrentControlSet\Enum\<device id>\UMB\<uuid>" with "Class"
//       ("WSDPrintDevice") and "LocationInformation" (the location URL)
//   "Local Port": nothing
// The spooler keeps the port itself too: its transceive channel (",XcvPort
// <port>" opened with OpenPrinterW, XcvDataW) answers from what was
// installed, whatever the registry holds later.
inline constexpr size_t kMaxPortName = 220;
struct PortSetup {
  std::u16string name;
  std::u16string monitor;
  std::u16string host;       // the TCP/IP monitors and LPR's server
  std::u16string queue;      // LPR's printer name on the server
  std::u16string device_id;  // WSD: the device's id below Enum
  std::u16string uuid;       // WSD: the device's key name, "uuid:..."
  std::u16string location;   // WSD: the device's location URL
};
// ERROR_SUCCESS; ERROR_UNKNOWN_PORT for a monitor the platform does not know,
// ERROR_INVALID_PARAMETER for a bad name or a missing host, device id, uuid
// or location, ERROR_ALREADY_EXISTS for a port installed before.
DWORD InstallPort(const PortSetup& setup);
// The monitors InstallPort knows, in the order above.
std::vector<std::u16string> PortMonitors();

struct JobRecord {
  DWORD id;
  std::u16string printer;
  std::u16string document;
  std::u16string user;
  DWORD status;
  DWORD pages;
  std::uint64_t size;
  std::filesystem::path spool_file;
};
// Jobs of every printer (or of `printer` when not empty), oldest first.
std::vector<JobRecord> Jobs(std::u16string_view printer = {});

// The folder of the spool files.
std::filesystem::path SpoolFolder();

}  // namespace plat::spool
