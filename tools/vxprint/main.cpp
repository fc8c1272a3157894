// vxprint: prints a drawing script through a printer DC and leaves the job in
// the spooler of the platform root.
//
//   vxprint [--root DIR] --printer NAME SCRIPT
//
// The script is read whole first (its format is in script.h); a fault in it
// is reported with its line and nothing reaches the spooler.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <plat/config.h>
#include <plat/text.h>

#include "script.h"

namespace {
const char* kUsage = "usage: vxprint [--root DIR] --printer NAME SCRIPT\n";
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string printer, script;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--root" && i + 1 < args.size()) {
      plat::SetPlatformRoot(args[++i]);
    } else if (args[i] == "--printer" && i + 1 < args.size()) {
      printer = args[++i];
    } else if (script.empty() && !args[i].empty() && args[i][0] != '-') {
      script = args[i];
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (printer.empty() || script.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::ifstream in(script, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "vxprint: cannot read %s\n", script.c_str());
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  const std::filesystem::path path(script);
  try {
    const vxprint::Document document = vxprint::ParseScript(text.str(), path.parent_path());
    const DWORD job = vxprint::PrintDocument(document, plat::FromUtf8(printer), plat::FromUtf8(path.filename().string()));
    std::printf("job %u: %zu page(s) of %s on %s\n", job, document.pages.size(), script.c_str(), printer.c_str());
    return 0;
  } catch (const vxprint::ScriptError& e) {
    std::fprintf(stderr, "vxprint: %s: %s\n", script.c_str(), e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vxprint: %s\n", e.what());
  }
  return 1;
}
