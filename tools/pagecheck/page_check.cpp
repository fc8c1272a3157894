// The end-to-end check of a script and the shrinking of a failing one.
#include "page_check.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "page_colour.h"
#include "page_ink.h"

namespace pagecheck {
namespace fs = std::filesystem;
namespace {

// Single quotes keep the shell from interpreting the path. A quote inside it closes the string,
// adds an escaped quote and opens the string again, so a'b becomes 'a'\''b'.
std::string Quote(const fs::path& p) {
  std::string out = "'";
  for (char c : p.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a shell command; its status and what it wrote to both outputs.
int Run(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char chunk[4096];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
  const int status = pclose(pipe);
  // A command ended by a signal has no exit status and gives -1, as a failed popen does, so
  // callers can treat anything but 0 as failure.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The spool files of the root, removed once read.
std::vector<fs::path> SpoolFiles(const fs::path& root) {
  std::vector<fs::path> files;
  std::error_code ec;
  // With ec, a folder that cannot be opened yields an empty list instead of an exception.
  for (const auto& e : fs::directory_iterator(root / "spool" / "PRINTERS", ec))
    if (e.is_regular_file()) files.push_back(e.path());
  return files;
}

}  // namespace

CheckResult CheckScript(const CheckSetup& s, const std::string& text, int pages) {
  CheckResult result;
  std::ostringstream report;
  const fs::path script = s.work / "script.vxd", job = s.work / "job.pjl", drawn = s.work / "drawn.png",
                 printed = s.work / "printed";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before vxprint reads it.
  std::ofstream(script, std::ios::binary) << text;
  // Leftover jobs must go first, because the count after printing has to be this run's alone.
  for (const fs::path& f : SpoolFiles(s.root)) fs::remove(f);
  std::string out;
  const std::string where = " --root " + Quote(s.root) + " --printer " + Quote(s.printer) + " ";
  const std::string settings = s.devmode.empty() ? "" : "--devmode " + Quote(s.devmode) + " ";
  if (Run(Quote(s.vxprint) + where + settings + Quote(script), out) != 0) {
    result.report = "vxprint failed: " + out;
    return result;
  }
  const std::vector<fs::path> spooled = SpoolFiles(s.root);
  if (spooled.size() != 1) {
    result.report = "vxprint left " + std::to_string(spooled.size()) + " spool files";
    return result;
  }
  // Moving the job out also empties the spool for the next call. A rename cannot cross file
  // systems, so the work folder and the root must share one.
  fs::rename(spooled.front(), job);
  if (Run(Quote(s.vxprint) + where + "--png " + Quote(drawn) + " --dpi " + std::to_string(s.dpi) + " " + Quote(script),
          out) != 0) {
    result.report = "vxprint --png failed: " + out;
    return result;
  }
  Area area;
  // Fewer than four numbers would leave the area half filled, so it is then reset to its defaults.
  if (std::sscanf(out.c_str(), "printable area: %d %d %d %d", &area.left, &area.top, &area.right, &area.bottom) != 4)
    area = Area{};
  // The result gets the corner as vxprint reported it, before the inset below moves it by 2.
  result.printed = printed;
  result.printable_left = area.left, result.printable_top = area.top;
  // The printable area's edge falls inside a pixel on one side and on a
  // pixel's edge on the other: a line crossing it at a shallow angle would
  // differ over many pixels, so the outermost pixels are left out.
  area.left += 2, area.top += 2, area.right -= 2, area.bottom -= 2;
  // Pages of an earlier script would otherwise stand in for ones the interpreter fails to write.
  fs::remove_all(printed);
  const int status = Run(Quote(s.pxl_render) + " " + Quote(job) + " " + Quote(printed) + " " + std::to_string(s.dpi), out);
  // The space after the number keeps 1 expected page from matching "pages: 12 ". A mismatch is
  // reported without returning, so the pages are still compared.
  if (status != 0 || out.find("pages: " + std::to_string(pages) + " ") == std::string::npos)
    report << "the interpreter (status " << status << ") says: " << out << "\n";
  for (int p = 1; p <= pages; ++p) {
    char name[16];
    std::snprintf(name, sizeof name, "p%03d.png", p);
    // A single page is read from drawn.png itself, while page 2 of 3 is read from drawn-2.png.
    const fs::path drawn_page = pages == 1 ? drawn : s.work / ("drawn-" + std::to_string(p) + ".png");
    Picture a, b;
    if (!ReadPng(printed / name, a) || !ReadPng(drawn_page, b)) {
      report << "page " << p << ": a picture is missing\n";
      continue;
    }
    const std::string why = CompareInk(InkOfPicture(a, area), InkOfPicture(b, area), s.dpi);
    if (!why.empty()) report << "page " << p << ": " << why << "\n";
    // The colours, once the ink lies where it should.
    const std::string colour = why.empty() ? CompareColour(a, b, area, !s.colour) : std::string();
    if (!colour.empty()) report << "page " << p << ": colours differ: " << colour << "\n";
  }
  result.report = report.str();
  result.ok = result.report.empty();
  return result;
}

// Greedy removal in ever smaller chunks: 9 lines are tried in chunks of 4, 2, then 1. A trial is
// kept when it still fails, so the input should itself be a failing script. Fewer than two lines
// come back unchanged.
std::vector<std::string> ShrinkScript(std::vector<std::string> lines,
                                      const std::function<bool(const std::vector<std::string>&)>& fails) {
  for (size_t chunk = lines.size() / 2; chunk >= 1; chunk /= 2) {
    bool removed = true;
    while (removed) {
      removed = false;
      // Starting at 1 keeps the first line in every trial.
      for (size_t at = 1; at < lines.size(); at += chunk) {
        std::vector<std::string> trial(lines.begin(), lines.begin() + at);
        trial.insert(trial.end(), lines.begin() + std::min(lines.size(), at + chunk), lines.end());
        if (trial.size() < lines.size() && fails(trial)) {
          lines = trial;
          removed = true;
          // The scan restarts from the front, since lines that were needed before may be removable
          // now. A chunk size is done when a whole pass removes nothing.
          break;
        }
      }
    }
    if (chunk == 1) break;
  }
  return lines;
}

}  // namespace pagecheck
