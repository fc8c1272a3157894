// Steps of the printer interface whose work belongs to parts of the module
// that are not built yet. Each is called at its place and does only what is
// written here; the code that builds such a part fills in its step.
#pragma once

#include <plat/winddiui.h>

namespace vx::duicore::pending {

// The document property sheet under the common property sheet: every reason
// of the sheet's provider answers -1 for now.
LONG DocumentSheetReason(PROPSHEETUI_INFO* info, LPARAM parameter);

// Start of document, steps 4 to 7, and the end of a page. The stored
// credentials, the authentication before printing, the device passphrase and
// the job's authentication values are not handed over yet; no job is refused
// (AuthenticateAndSendDevMode answers 1: print). No watermark is drawn.
void SendStoredCredentials(HANDLE printer, HDC dc);
LONG AuthenticateAndSendDevMode(HANDLE printer, HDC dc);
void SendDevicePassphrase(HANDLE printer, HDC dc);
void SaveJobUserAuth(HANDLE printer, HDC dc);
void DrawPageWatermark(HANDLE printer, HDC dc);

}  // namespace vx::duicore::pending
