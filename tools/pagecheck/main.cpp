// vxpagecheck: runs random drawing scripts through the whole check of
// page_check.h, for long runs beside the fixed seeds of the test run.
//
//   vxpagecheck --root DIR --printer NAME --interpreter PXL_RENDER --image PNG
//               [--vxprint PATH] [--work DIR] [--from SEED] [--count N] [--dpi N] [--shrink]
//               [--script FILE] [--devmode FILE [--colour]] [--script-text] [--substituted-script-text]
//
// Seeds FROM to FROM+COUNT-1 are generated and checked one after another
// (with --script, that script file alone);
// each failure is printed with its seed and report, and with --shrink the
// smallest script that still fails is written as seed-N.vxd in the work
// folder. The root must hold the printer; its spool folder is emptied as
// the run goes. --devmode prints with that DEVMODE record (vxprint
// --devmode), --colour says it prints in colour, so colours are compared
// rather than greys; --script-text adds text in every script the installed
// fonts cover in downloaded faces, --substituted-script-text in the faces
// the job substitutes with printer fonts. Exit status 0 when every script passed, 1 when one failed,
// 2 for a bad command line.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "page_check.h"
#include "script_generator.h"

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: vxpagecheck --root DIR --printer NAME --interpreter PXL_RENDER --image PNG [--vxprint PATH]\n"
    "                   [--work DIR] [--from SEED] [--count N] [--dpi N] [--shrink] [--script FILE]\n"
    "                   [--devmode FILE [--colour]] [--script-text] [--substituted-script-text]\n";

fs::path SelfFolder() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  pagecheck::CheckSetup setup;
  setup.vxprint = SelfFolder() / "vxprint";
  fs::path image, script;
  unsigned long long from = 1, count = 100;
  bool shrink = false;
  pagecheck::GeneratorOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool value = i + 1 < args.size();
    if (args[i] == "--root" && value) setup.root = args[++i];
    else if (args[i] == "--printer" && value) setup.printer = args[++i];
    else if (args[i] == "--interpreter" && value) setup.pxl_render = args[++i];
    else if (args[i] == "--image" && value) image = args[++i];
    else if (args[i] == "--vxprint" && value) setup.vxprint = args[++i];
    else if (args[i] == "--work" && value) setup.work = args[++i];
    else if (args[i] == "--from" && value) from = std::strtoull(args[++i].c_str(), nullptr, 10);
    else if (args[i] == "--count" && value) count = std::strtoull(args[++i].c_str(), nullptr, 10);
    else if (args[i] == "--dpi" && value) setup.dpi = std::atoi(args[++i].c_str());
    else if (args[i] == "--shrink") shrink = true;
    else if (args[i] == "--script" && value) script = args[++i];
    else if (args[i] == "--devmode" && value) setup.devmode = args[++i];
    else if (args[i] == "--colour") setup.colour = true;
    else if (args[i] == "--script-text") options.downloaded_script_text = true;
    else if (args[i] == "--substituted-script-text") options.substituted_script_text = true;
    else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (setup.root.empty() || setup.printer.empty() || setup.pxl_render.empty() || image.empty() || setup.dpi < 10) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (setup.work.empty()) setup.work = fs::temp_directory_path() / ("vxpagecheck-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::create_directories(setup.work, ec);
  fs::copy_file(image, setup.work / "sample.png", fs::copy_options::overwrite_existing, ec);
  if (ec) {
    std::fprintf(stderr, "vxpagecheck: cannot copy %s: %s\n", image.c_str(), ec.message().c_str());
    return 1;
  }
  unsigned long long failed = 0;
  std::vector<std::string> given;
  if (!script.empty()) {
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') given.push_back(line);
    if (given.empty()) {
      std::fprintf(stderr, "vxpagecheck: nothing to check in %s\n", script.c_str());
      return 1;
    }
    from = 0, count = 1;
  }
  for (unsigned long long seed = from; seed < from + count; ++seed) {
    const std::vector<std::string> lines = script.empty() ? pagecheck::GenerateScript(seed, options) : given;
    const auto result = pagecheck::CheckScript(setup, pagecheck::JoinLines(lines), pagecheck::PageCount(lines));
    if (result.ok) continue;
    ++failed;
    std::printf("seed %llu failed:\n%s", seed, result.report.c_str());
    if (shrink) {
      const auto small = pagecheck::ShrinkScript(lines, [&](const std::vector<std::string>& trial) {
        return !pagecheck::CheckScript(setup, pagecheck::JoinLines(trial), pagecheck::PageCount(trial)).ok;
      });
      const fs::path file = setup.work / ("seed-" + std::to_string(seed) + ".vxd");
      std::ofstream(file) << pagecheck::JoinLines(small);
      std::printf("smallest failing script (%s):\n%s", file.c_str(), pagecheck::JoinLines(small).c_str());
    }
    std::fflush(stdout);
  }
  std::printf("checked %llu scripts from seed %llu: %llu failed\n", count, from, failed);
  return failed ? 1 : 0;
}
