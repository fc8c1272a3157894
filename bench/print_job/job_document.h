// The long-job benchmark's document, written twice with the same drawing on
// every A4 page: a filled rectangle, a Bezier stroke, a 24-point heading,
// 31 lines of 11-point serif text and a 64 x 64 RGB image. Once as a vxprint
// script with its PNG, once as PostScript for the peer.
#pragma once

#include <filesystem>

namespace vx_bench {

struct JobDocument {
  std::filesystem::path script;      // vxprint's script; its PNG lies beside it
  std::filesystem::path postscript;  // the same pages in PostScript
};

// Writes both forms of a `pages`-page document into `folder`.
JobDocument WriteJobDocument(const std::filesystem::path& folder, int pages);

}  // namespace vx_bench
