// A window's picture kept as a file for a person to look at, by the tests
// that keep their pictures (tests/support/keep_picture.h) and by the
// command that writes the pages of a printer's sheets (vxspool sheet).
#pragma once

#include <filesystem>
#include <string>

#include <plat/gdi_test.h>

namespace plat {

// Writes `window`'s picture (WriteWindowPng, plat/gdi_test.h) as
// <folder>/<name>.png, making the folder when it is missing. The file
// written; an empty path when the window has no picture or the file cannot
// be written.
std::filesystem::path KeepWindowPicture(HWND window, const std::filesystem::path& folder, const std::string& name);

}  // namespace plat
