// Every page of a script as printed and as the platform draws it: the script
// printed by vxprint on the sample printer of a root, its job rendered by
// the independent interpreter (page count, no error), and each page
// compared by its ink and its colours with `vxprint --png` at the same
// resolution (tools/pagecheck). Where the interpreter is not at hand the check is
// skipped. Runs are taken one at a time under the interpreter's lock file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "page_check.h"
#include "pxl_render.h"

namespace vx_test {

// A check's setup on `root` (holding "VORMEX Sample Color MFP") with the
// demo's images in `work`; false when the interpreter is missing.
inline bool PageCheckSetup(const std::filesystem::path& root, const std::filesystem::path& work,
                           pagecheck::CheckSetup& setup) {
  namespace fs = std::filesystem;
  setup.pxl_render = fs::path(VX_SOURCE_DIR) / ".." / "shared" / "tools" / "pxl-render";
  if (!fs::exists(setup.pxl_render)) return false;
  setup.vxprint = VX_VXPRINT;
  setup.root = root;
  setup.printer = "VORMEX Sample Color MFP";
  setup.work = work;
  setup.dpi = 100;
  fs::create_directories(work);
  for (const char* image : {"sample.png", "hooks.png"})
    fs::copy_file(fs::path(VX_SOURCE_DIR) / "examples" / image, work / image, fs::copy_options::overwrite_existing);
  return true;
}

// Expects the script's `pages` pages to print as they are drawn: their ink,
// and their colours (or greys, for a job printed in grey). The result
// names where the printed pages lie.
inline pagecheck::CheckResult ExpectPagesAsDrawn(const pagecheck::CheckSetup& setup, const std::string& script,
                                                 int pages, const std::string& what) {
  pagecheck::CheckResult result;
  {
    const InterpreterRunLock lock;
    result = pagecheck::CheckScript(setup, script, pages);
  }
  EXPECT_TRUE(result.ok) << what << (setup.colour ? " (in colour)" : " (in grey)") << "\n" << result.report
                         << "script:\n" << script;
  return result;
}

}  // namespace vx_test
