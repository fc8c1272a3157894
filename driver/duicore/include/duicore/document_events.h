// The printer interface's document events: what the graphics host reports
// around device-context creation and at the document and page boundaries.
// The module refuses DEVMODEs that are not this driver's, and hands the
// renderer what only the printing user's context knows, always through the
// private escapes of vx/private_escapes.h on the job's device context. Every
// handler first takes its own copy of the renderer's PDEV and reads the job's
// settings from it; a renderer that gives none ends that handler.
#pragma once

#include <memory>

#include <plat/win.h>
#include <vx/pdev.h>

namespace vx::duicore {

// DOCUMENTEVENT_FAILURE when the DEVMODE check of CREATEDCPRE or RESETDCPRE
// fails, else DOCUMENTEVENT_SUCCESS for every event, handled or not.
int DocumentEvent(HANDLE printer, HDC dc, int event, ULONG in_size, PVOID in, ULONG out_size, PVOID out);
// The work of one event.
void HandleDocumentEvent(HANDLE printer, HDC dc, int event, ULONG in_size, PVOID in);

// TRUE for a missing DEVMODE or one of this driver's (spec version 0x401,
// intact, a copy count).
BOOL CheckEventDevMode(const DEVMODEW* devmode);
// When `devmode` is the printer's stored DEVMODE, the printer's settings to
// create the device context with instead (its defaults when the stored one is
// not the driver's), kept by the module until ReleaseStoredDevModeStandIn;
// else null.
DEVMODEW* StoredDevModeStandIn(HANDLE printer, LPCWSTR printer_name, const DEVMODEW* devmode);
void ReleaseStoredDevModeStandIn();

// The renderer's PDEV, copied whole through ESC_GETPDEV; null when the
// renderer gives no copy.
std::unique_ptr<PDEV> FetchPdev(HDC dc);
// The job's settings record inside a PDEV copy.
inline const OEMDEV& JobOemDev(const PDEV& pdev) { return pdev.DevMode.devmode.oem; }

// Start of document.
void HandleStartDoc(HANDLE printer, HDC dc);
// Tells the bidirectional-communication library VORMEX_N, when it is there,
// the kept job identifier and the printer's name, both as 8-bit text.
void NotifyBdcPrint(HANDLE printer);
// The local date, eight digits and a NUL, with ESC_SETDATESTAMP.
void SendPrintDate(HANDLE printer, HDC dc);

// After start of document: a job the renderer discarded is cancelled.
void HandleStartDocPost(HANDLE printer, HDC dc, DWORD job_id);
// Cancels the job in the printer's queue; FALSE when the spooler refuses.
BOOL CancelPrintJob(HANDLE printer, DWORD job_id);

}  // namespace vx::duicore
