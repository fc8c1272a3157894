// The second drawing of a script: each page drawn by the platform's own gdi
// on a memory DC at the printer's page size and printable offset, written
// as a PNG, to set beside what the printer makes of the job.
#pragma once

#include <filesystem>

#include "script.h"

namespace vxprint {

// The page picture files of a document of `pages` pages: `out` itself for
// one page, else "<out's stem>-<n>.png" beside it for page n (from 1).
std::filesystem::path PngPageFile(const std::filesystem::path& out, size_t pages, size_t page);

// Draws every page at `dpi` on the page of `printer` (its size, printable
// area and device font names); throws std::runtime_error when the printer
// cannot be opened or a page cannot be drawn or written.
void DrawPngPages(const Document& document, const std::u16string& printer, const std::filesystem::path& out,
                  int dpi);

}  // namespace vxprint
