// Start-up and shut-down steps whose work belongs to parts of the module that
// are not built yet (device-access messages, settings-transfer error texts). Each is
// called at its place in the sequence and does nothing but note that it ran;
// the code that builds such a part fills in its step here.
#pragma once

#include <vx/vpd_file.h>

namespace vx::dproc::pending {

// Inside LoadDeviceVpd.
void LoadSettingsTransferErrorTexts(VpdFile* file);

// Detach.
void FreeSettingsTransferErrorTexts();

}  // namespace vx::dproc::pending
