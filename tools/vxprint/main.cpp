// vxprint: prints a drawing script through a printer DC and leaves the job in
// the spooler of the platform root.
//
//   vxprint [--root DIR] --printer NAME [--devmode FILE] [--png OUT.png [--dpi N]] SCRIPT
//
// With --png nothing is printed: the script is drawn by the platform's own
// gdi on the printer's page (its size and printable offset) at N dots per
// inch (default 100), page n of several into OUT-n.png, a single page into
// OUT.png, and the printable area's rectangle in those pixels is printed; a
// test's second look at what the printer should put on paper. With --devmode
// the job is printed with the DEVMODE record in FILE (its bytes as the
// printer's settings hand them out) in place of the printer's own settings;
// a file shorter than the dmSize + dmDriverExtra bytes its header claims is
// refused.
//
// The script is read whole first (its format is in script.h); a fault in it
// is reported with its line and nothing reaches the spooler. The exit status
// is 0 when the job was printed, 1 when it was not (a script that cannot be
// read or has a fault, no root, no such printer), 2 for a bad command line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <plat/config.h>
#include <plat/store.h>
#include <plat/text.h>

#include "png_page.h"
#include "read_input.h"
#include "script.h"

namespace {
const char* kUsage = "usage: vxprint [--root DIR] --printer NAME [--devmode FILE] [--png OUT.png [--dpi N]] SCRIPT\n";
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string printer, script, png, devmode_file;
  int dpi = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--root" && i + 1 < args.size()) {
      plat::SetPlatformRoot(args[++i]);
    } else if (args[i] == "--printer" && i + 1 < args.size()) {
      printer = args[++i];
    } else if (args[i] == "--devmode" && i + 1 < args.size()) {
      devmode_file = args[++i];
    } else if (args[i] == "--png" && i + 1 < args.size()) {
      png = args[++i];
    } else if (args[i] == "--dpi" && i + 1 < args.size()) {
      dpi = std::atoi(args[++i].c_str());
      if (dpi < 10 || dpi > 1200) {
        std::fputs(kUsage, stderr);
        return 2;
      }
    } else if (script.empty() && !args[i].empty() && args[i][0] != '-') {
      script = args[i];
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (printer.empty() || script.empty() || (dpi && png.empty())) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string text, error;
  if (!vxtool::ReadInput(script, &text, &error)) {
    std::fprintf(stderr, "vxprint: %s\n", error.c_str());
    return 1;
  }
  std::vector<BYTE> devmode;
  if (!devmode_file.empty()) {
    std::string bytes;
    if (!vxtool::ReadInput(devmode_file, &bytes, &error)) {
      std::fprintf(stderr, "vxprint: %s\n", error.c_str());
      return 1;
    }
    devmode.assign(bytes.begin(), bytes.end());
  }
  const std::filesystem::path path(script);
  try {
    const vxprint::Document document = vxprint::ParseScript(text, path.parent_path());
    // Printing never makes a root: a mistyped --root is an error, not a new,
    // empty root.
    std::error_code ec;
    if (!std::filesystem::exists(plat::store::DatabasePath(), ec)) {
      std::fprintf(stderr, "vxprint: no platform root at %s (vxspool init makes one)\n", plat::PlatformRoot().c_str());
      return 1;
    }
    if (!png.empty()) {
      vxprint::DrawPngPages(document, plat::FromUtf8(printer), png, dpi ? dpi : 100);
      std::printf("%zu page(s) of %s drawn into %s\n", document.pages.size(), script.c_str(), png.c_str());
      return 0;
    }
    const DWORD job = vxprint::PrintDocument(document, plat::FromUtf8(printer), plat::FromUtf8(path.filename().string()),
                                             devmode_file.empty() ? nullptr : &devmode);
    std::printf("job %u: %zu page(s) of %s on %s\n", job, document.pages.size(), script.c_str(), printer.c_str());
    return 0;
  } catch (const vxprint::ScriptError& e) {
    std::fprintf(stderr, "vxprint: %s: %s\n", script.c_str(), e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vxprint: %s\n", e.what());
  }
  return 1;
}
