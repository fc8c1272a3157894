// A printer of the sample model or of a variant of it in a journey's root,
// with the settings export and import of its driver folder's own VORMEX_U
// bound, for the tests that hold the settings text against the pages and
// the jobs: the printer's settings as the export writes them, and the
// import's answer for a text.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <plat/text.h>
#include <vx/bound_export.h>
#include <vx/private_escapes.h>

#include "gcc_false_warnings.h"
#include "page_journey.h"

namespace vxtest {

// A settings text with the line of each "key=value" of `lines` replaced.
inline std::string WithSettingLines(std::string text, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    // The compiler's false alarm, not a fault: GCC 12 at -O3 follows the
    // inlined std::string insert that puts the "\n" before the key down a
    // length-overflow path that its length check throws before (GCC bug
    // 105651), and warns of an out-of-bounds or overlapping copy there
    // (-Wstringop-overflow, then -Warray-bounds; -Wrestrict without the
    // precompiled header). The key is a few bytes, in its own string.
    VX_GCC_FALSE_WARNINGS_OFF
    const size_t at = text.find("\n" + line.substr(0, line.find('=') + 1));
    VX_GCC_FALSE_WARNINGS_ON
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) text.replace(at + 1, text.find('\r', at + 1) - at - 1, line);
  }
  return text;
}

class VariantTransfers : public PageJourneyFixture {
 protected:
  VariantTransfers() : PageJourneyFixture(false) {}
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
    PageJourneyFixture::TearDown();
  }

  // `printer` on a driver folder of the sample's description after `edit`,
  // and its transfers bound.
  void Install(const std::u16string& printer, const std::function<void(std::string&)>& edit) {
    printer_ = printer;
    const std::filesystem::path folder = journey_.root() / "driver";
    InstallPrinterVariant(folder, printer_, edit);
    module_ = LoadLibraryW(plat::PlatformPath(folder / "VORMEX_U.DLL").c_str());
    ASSERT_NE(module_, nullptr);
    export_ = vx::BoundExport<SprinstTransferFn>(module_, "SPRINST_SettingExport");
    import_ = vx::BoundExport<SprinstTransferFn>(module_, "SPRINST_SettingImport");
    ASSERT_NE(export_, nullptr);
    ASSERT_NE(import_, nullptr);
  }

  std::string File(const std::string& name) const { return plat::ToUtf8(plat::PlatformPath(journey_.root() / name)); }

  // The printer's settings as its export writes them.
  std::string Export() {
    EXPECT_EQ(export_(plat::ToUtf8(printer_).c_str(), File("export.txt").c_str()), 0u);
    std::ifstream in(journey_.root() / "export.txt", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // The import's answer for `text`.
  DWORD Import(const std::string& text) {
    std::ofstream(journey_.root() / "import.txt", std::ios::binary) << text;
    return import_(plat::ToUtf8(printer_).c_str(), File("import.txt").c_str());
  }

  std::u16string printer_;
  HMODULE module_ = nullptr;
  SprinstTransferFn export_ = nullptr, import_ = nullptr;
};

}  // namespace vxtest
