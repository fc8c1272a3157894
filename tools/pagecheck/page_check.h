// One script checked end to end: printed by vxprint on a printer of a
// platform root, its job rendered by the independent interpreter (page
// count, no error) and each page compared with the script drawn by the
// platform's gdi (vxprint --png) at the same resolution.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pagecheck {

struct CheckSetup {
  std::filesystem::path vxprint, pxl_render;
  std::filesystem::path root;     // a platform root holding `printer`
  std::string printer;
  std::filesystem::path work;     // a folder of the check's own, with the script's images
  int dpi = 100;
};

struct CheckResult {
  bool ok = false;
  std::string report;  // what failed, one line each
};

// Checks the script `text`, which draws `pages` pages.
CheckResult CheckScript(const CheckSetup& setup, const std::string& text, int pages);

// The smallest set of the lines (pages and operations left out one chunk
// at a time, the first "page" kept) for which `fails` still holds.
std::vector<std::string> ShrinkScript(std::vector<std::string> lines,
                                      const std::function<bool(const std::vector<std::string>&)>& fails);

}  // namespace pagecheck
