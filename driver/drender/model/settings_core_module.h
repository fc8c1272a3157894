// VORMEX_U, the settings core beside the renderer, as the renderer holds it:
// loaded at its first need (the model's build at process attach, the job's
// settings normalisation, the job header's user-auth values) and kept until
// the renderer goes, so that loading the renderer loads it once and not once
// for each of them. Its attach loads its resource modules, VORMEX_D and the
// data files, which a printer DC would otherwise pay for again at each use.
#pragma once

#include <plat/types.h>

// The module beside the renderer module (RendererModel().hModule), loaded at
// the first call and kept; null without a renderer module or when the load
// fails, in which case the next call tries again.
HMODULE SettingsCoreModule();

// Frees the kept module: at the renderer's process detach, and when another
// renderer module is set (SetRendererModule), whose folder holds its own.
void ReleaseSettingsCoreModule();
