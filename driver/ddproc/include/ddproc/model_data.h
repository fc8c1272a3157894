// The model data VORMEX_D reads from VORMEX_D.VPD once at attach: its own
// device model, default OEMDEV and DevOption, media-type lists, colour choice
// tables, dialog string sets and media list column titles. Released at detach.
#pragma once

#include <plat/types.h>

namespace vx::ddproc {

// Reads VORMEX_D.VPD beside `instance`, in the fixed order of the attach;
// without the file, or when the model cannot be built, the built-in tables
// stay and there is no model.
void DDProc_LoadModelData(HINSTANCE instance);
// Frees the model and the media-type lists and clears both references.
void FreeModelData();

}  // namespace vx::ddproc
