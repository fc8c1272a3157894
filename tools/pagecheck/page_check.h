// One script checked end to end: printed by vxprint on a printer of a
// platform root, its job rendered by the independent interpreter (page
// count, no error) and each page compared with the script drawn by the
// platform's gdi (vxprint --png) at the same resolution: its ink, then its
// colours (or greys) region by region.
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
  // The job's settings: the printer's own, or a DEVMODE record's (vxprint
  // --devmode); `colour` when they print in colour, whose colours are then
  // compared, else the greys the drawn colours make.
  std::filesystem::path devmode;
  bool colour = false;
};

struct CheckResult {
  bool ok = false;
  std::string report;  // what failed, one line each
  // Where the pictures are: the printed pages (p001.png ...) and the
  // printable area in their pixels, whose top left corner is the script's
  // origin.
  std::filesystem::path printed;
  int printable_left = 0, printable_top = 0;
};

// Checks the script `text`, which draws `pages` pages.
CheckResult CheckScript(const CheckSetup& setup, const std::string& text, int pages);

// The smallest set of the lines (pages and operations left out one chunk
// at a time, the first "page" kept) for which `fails` still holds.
std::vector<std::string> ShrinkScript(std::vector<std::string> lines,
                                      const std::function<bool(const std::vector<std::string>&)>& fails);

}  // namespace pagecheck
