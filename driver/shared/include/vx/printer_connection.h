// How a printer's device is reached, before it is asked for its options,
// trays or settings: over the network at a host address, or through a local
// USB printer port whose status is read with a status job. The settings pages
// and the printer interface module compile in this one check; the pages
// always ask for the USB test and keep a 63-byte address, the interface asks
// for it only when a sheet opens and keeps a 64-byte one.
#pragma once

#include <plat/types.h>
#include <vx/devoption.h>

namespace vx {

// Results of CheckPrinterConnection.
enum PrnConnectStatus : DWORD {
  kConnectOk = 0,            // an address, or a USB port whose queue allows a status job
  kConnectBadArguments = 1,  // no VORMEX_D, printer name or DevOption
  kConnectNoExport = 2,      // VORMEX_D lacks DDProc_GetPrinterIPAddress
  kConnectNotOpened = 3,     // the printer cannot be opened
  kConnectNoAddress = 4,     // no address, and no USB port to use
  kConnectNoBidi = 5,        // USB port, bidirectional support off
  kConnectOffline = 6,       // USB port, the queue or the printer offline
  kConnectPaused = 7,        // USB port, printer paused
  kConnectJobsWaiting = 8,   // USB port, jobs waiting in the queue
};

// TRUE when a device of enumerator "USBPRINT" has the value "PortName"
// (REG_SZ) equal to `port`, case ignored. FALSE before NT 5.0.
BOOL IsUsbPrintPort(LPCWSTR port);
// The printer's port (PRINTER_INFO_5) is a USB printer port.
BOOL IsPrinterOnUsbPort(HANDLE printer);
// The queue's status and attributes, and whether a job waits (each out may be
// null); FALSE when the printer information cannot be read.
BOOL GetPrinterQueueState(HANDLE printer, DWORD* status, DWORD* attributes, BOOL* jobs_waiting);

// The device's address through VORMEX_D's DDProc_GetPrinterIPAddress, or,
// without one and with `usb_test` on NT 6 or later, the printer's USB port and
// its queue. The address goes into `host` (`host_capacity` bytes, zero-filled,
// at most capacity - 1 characters; empty for USB); `is_usb` and `host` may be null.
PrnConnectStatus CheckPrinterConnection(BOOL usb_test, HMODULE device_module, LPCWSTR printer_name,
                                        const DevOption* devoption, BOOL* is_usb, LPSTR host, DWORD host_capacity);

}  // namespace vx
