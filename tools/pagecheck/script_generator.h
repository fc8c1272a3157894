// Random drawing scripts for vxprint from a seed: every command, with
// coordinates inside the page, on its edges and far outside it (near the
// 16-bit limits and at a million), zero and huge sizes, clips with their
// corners in any order, images at every depth, rotated text and characters
// outside the Basic Multilingual Plane, and with the options text in other
// scripts. The same seed gives the same script. Text goes in TrueType faces
// only: the interpreter the pages are rendered by has no device fonts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pagecheck {

struct GeneratorOptions {
  // Text in the scripts the installed fonts cover (Greek, Cyrillic, Hebrew,
  // Arabic, Japanese, Chinese, Korean), in faces that are downloaded (DejaVu
  // Sans, IPAGothic, WenQuanYi Micro Hei) and in those the job substitutes
  // with printer fonts (Arial, Times New Roman, Courier New), each face with
  // the scripts it holds.
  bool downloaded_script_text = false;
  bool substituted_script_text = false;
};

// The script's lines; images are "sample.png" beside the script.
std::vector<std::string> GenerateScript(uint64_t seed, const GeneratorOptions& options = {});
std::string JoinLines(const std::vector<std::string>& lines);
// How many pages the lines start.
int PageCount(const std::vector<std::string>& lines);

}  // namespace pagecheck
