// The include boundaries of the modules: a file of a module's folder under
// driver/ includes headers of its own folder and of driver/shared only. The
// one exception is the JPEG interface: the renderer (driver/drender) includes
// the JPEG module's vx/jpeg_encode.h, whose records it hands to VORMEX_J
// without linking it. A record or helper two modules use lives in
// driver/shared under vx/, so driver/shared's include folder holds nothing
// but vx/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kModuleFolders[] = {"dproc", "ddproc", "drender", "duicore", "ljpeg", "rdlg", "rindfnt", "rindimg"};

// The renderer's include of the JPEG module's interface, as ForeignIncludes reports it.
bool IsJpegInterface(const std::string& module, const std::string& line) {
  const std::string header = " -> ljpeg/include/vx/jpeg_encode.h";
  return module == "drender" && line.size() > header.size() &&
         line.compare(line.size() - header.size(), header.size(), header) == 0;
}

bool IsWithin(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

// The other module's folder a header named by an include line is found in,
// or an empty path when it is the module's own, driver/shared's or the
// platform's and the system's.
fs::path ForeignHeader(const fs::path& driver, const std::string& module, const fs::path& file,
                       const std::string& name, bool quoted) {
  const fs::path own = driver / module;
  if (quoted && fs::exists(file.parent_path() / name)) {
    const fs::path found = (file.parent_path() / name).lexically_normal();
    return IsWithin(found, own) ? fs::path() : found;
  }
  if (fs::exists(own / "include" / name) || fs::exists(own / name) || fs::exists(driver / "shared/include" / name))
    return {};
  for (const char* other : kModuleFolders) {
    if (module == other) continue;
    if (fs::exists(driver / other / "include" / name)) return driver / other / "include" / name;
    if (fs::exists(driver / other / name)) return driver / other / name;
  }
  return {};
}

// Every include line of the module's sources that names another module's header.
std::vector<std::string> ForeignIncludes(const fs::path& driver, const std::string& module) {
  static const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(driver / module)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include_line)) continue;
      const fs::path header = ForeignHeader(driver, module, entry.path(), match[2], match[1] == "\"");
      if (!header.empty())
        found.push_back(entry.path().lexically_relative(driver).string() + ":" + std::to_string(number) + " " +
                        match[2].str() + " -> " + header.lexically_relative(driver).string());
    }
  }
  return found;
}

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(IncludeBoundaries, EveryModuleIncludesOnlyItsOwnAndSharedHeaders) {
  const fs::path driver = fs::path(VX_SOURCE_DIR) / "driver";
  bool jpeg_interface = false;
  for (const char* module : kModuleFolders) {
    for (const std::string& line : ForeignIncludes(driver, module)) {
      if (IsJpegInterface(module, line))
        jpeg_interface = true;
      else
        ADD_FAILURE() << line;
    }
  }
  // The exception the map names is a real one.
  EXPECT_TRUE(jpeg_interface);
}

TEST(IncludeBoundaries, SharedHeadersAllLieUnderVx) {
  const fs::path include = fs::path(VX_SOURCE_DIR) / "driver/shared/include";
  for (const auto& entry : fs::directory_iterator(include))
    EXPECT_EQ(entry.path().filename(), "vx") << entry.path();
}

// The check itself, on a small tree: a header of the sibling's folder under
// the sibling's prefix, the renderer's record and a relative path out of the
// module are caught; the module's own (also by a path from its folder, when
// a sibling has a file of that path too), shared and system headers are not.
TEST(IncludeBoundaries, TheCheckFindsHeadersOfOtherModules) {
  const fs::path driver = fs::path(testing::TempDir()) / "include_boundaries" / "driver";
  fs::remove_all(driver);
  WriteFile(driver / "dproc/include/dproc/page_helpers.h", "");
  WriteFile(driver / "drender/include/vx/pdev.h", "");
  WriteFile(driver / "drender/support/memory.h", "");
  WriteFile(driver / "shared/include/vx/oemdev.h", "");
  WriteFile(driver / "ddproc/include/ddproc/ui_module.h", "");
  WriteFile(driver / "ddproc/dialogs/local.h", "");
  WriteFile(driver / "ddproc/dialogs/page.cpp",
            "#include <cstring>\n#include <vx/oemdev.h>\n#include <ddproc/ui_module.h>\n#include \"local.h\"\n"
            "#include <dproc/page_helpers.h>\n#include <vx/pdev.h>\n#include \"../../drender/support/memory.h\"\n");
  WriteFile(driver / "ddproc/support/memory.h", "");
  WriteFile(driver / "drender/page/page.cpp", "#include \"support/memory.h\"\n#include <vx/oemdev.h>\n");
  EXPECT_TRUE(ForeignIncludes(driver, "drender").empty());
  const std::vector<std::string> found = ForeignIncludes(driver, "ddproc");
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], "ddproc/dialogs/page.cpp:5 dproc/page_helpers.h -> dproc/include/dproc/page_helpers.h");
  EXPECT_EQ(found[1], "ddproc/dialogs/page.cpp:6 vx/pdev.h -> drender/include/vx/pdev.h");
  EXPECT_EQ(found[2], "ddproc/dialogs/page.cpp:7 ../../drender/support/memory.h -> drender/support/memory.h");
  fs::remove_all(driver.parent_path());
}

}  // namespace
