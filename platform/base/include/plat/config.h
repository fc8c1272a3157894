// Settings of the platform itself: the platform root (the folder holding the
// store database, spool files and per-user temp folders). A process takes its
// root from plat::SetPlatformRoot, else from the environment variable
// VX_PLATFORM_ROOT, else a folder under the user's data directory.
#pragma once

#include <filesystem>

namespace plat {
const std::filesystem::path& PlatformRoot();
void SetPlatformRoot(const std::filesystem::path& root);
}  // namespace plat
