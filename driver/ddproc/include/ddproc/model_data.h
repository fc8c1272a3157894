// The model data VORMEX_D reads from VORMEX_D.VPD once at attach: its own
// device model, default OEMDEV and DevOption (vx/default_settings.h),
// media-type lists (vx/device_lists.h), colour choice tables
// (ddproc/colour_tables.h), dialog string sets and media list column titles
// (ddproc/string_sets.h). Released at detach; read-only in between.
#pragma once

#include <plat/types.h>
#include <vx/device_model.h>
#include <vx/vpd_file.h>

namespace vx::ddproc {

// Reads VORMEX_D.VPD beside `instance`, in the fixed order of the attach;
// without the file, or when the model cannot be built, the built-in tables
// stay and there is no model.
void DDProc_LoadModelData(HINSTANCE instance);
// The same from an open data file (null: the built-in content only).
void LoadModelDataFrom(VpdFile* file, HINSTANCE instance);
// Frees the model and the media-type lists and clears both references.
void FreeModelData();

// This module's form of the device-model loader: every "BindingEdge_MFP"
// value 0, and "Smoothing" understood as "Enable" only. The Resolution
// number is the settings core's: the number at the first digit at or after
// the keyword's sixth character.
DeviceModelHost ModelHost();

// The device defaults read right after the default OEMDEV: the tray media of
// the default DevOption from the default items of "PaperSize", "MediaType",
// "MediaWeight", "MediaColor", "MediaPrePunched" (a 0 leaves the field), and
// the "AutoAcquisition", "EMFSpool" and "EncryptionKey" switches.
void LoadDeviceDefaults(VpdFile* file);

}  // namespace vx::ddproc
