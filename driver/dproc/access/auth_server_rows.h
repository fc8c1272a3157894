// The server list of Authentication Server Setting: the rows "Server01" to
// "Server20" with the data file's names, each with a mark set when the
// device named that server. A merge stays for the module's life.
#pragma once

#include <vx/device_access_session.h>

#include <dproc/auth_dialogs.h>

namespace vx::dproc {

inline constexpr int kAuthServerRows = 20;

// The rows (kAuthServerRows and the end row) are AuthServerRows of
// dproc/auth_dialogs.h, the text target "ServerSetting".
// Merges the capability block's servers: walking the rows and the device's
// entries in order, an entry whose number is the row's position marks the
// row and names it (UTF-8, at most 48 characters) and moves to the next.
void MergeDeviceServers(const BYTE (&capability)[768]);

}  // namespace vx::dproc
