// Random drawing scripts for vxprint from a seed: every command, with
// coordinates inside the page, on its edges and far outside it (near the
// 16-bit limits and at a million), zero and huge sizes, clips, images at
// every depth, rotated text and characters outside the Basic Multilingual
// Plane. The same seed gives the same script. Text goes in TrueType faces
// only: the interpreter the pages are rendered by has no device fonts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pagecheck {

// The script's lines; images are "sample.png" beside the script.
std::vector<std::string> GenerateScript(uint64_t seed);
std::string JoinLines(const std::vector<std::string>& lines);
// How many pages the lines start.
int PageCount(const std::vector<std::string>& lines);

}  // namespace pagecheck
