// A job whose PJL template file is missing or damaged would lose its whole
// PJL header and trailer (copies, duplex, finishing, paper, secure print,
// authentication and the job's name): vxprint's job is refused at its start
// with an error that names the file, and nothing is spooled. The same root
// prints again once the file is sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "run_tool.h"

namespace {

namespace fs = std::filesystem;
using vx_test::RunTool;

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TemplateFileJob : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vx-templates-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The driver directory of the test: the built one's files, linked.
    fs::create_directory(dir_ / "dist");
    for (const auto& entry : fs::directory_iterator(VX_DIST_DIR))
      if (entry.is_regular_file()) fs::create_hard_link(entry.path(), dir_ / "dist" / entry.path().filename());
    const std::string spool = Quote(VX_VXSPOOL) + " --root " + Quote(dir_ / "root") + " ";
    for (const std::string& command : {std::string("init"), std::string("admin-add"),
                                       "install --dist " + Quote(dir_ / "dist") + " --name 'VORMEX Sample Color MFP'"}) {
      const auto run = RunTool(spool + command);
      ASSERT_EQ(run.status, 0) << command << ": " << run.err;
    }
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // The template file of the test's driver directory: `bytes`, or none.
  void SetTemplates(const std::optional<std::string>& bytes) {
    const fs::path path = dir_ / "dist" / "VORMEX_M.VPD";
    fs::remove(path);
    if (bytes) std::ofstream(path, std::ios::binary) << *bytes;
  }
  vx_test::ToolRun Print() {
    return RunTool(Quote(VX_VXPRINT) + " --root " + Quote(dir_ / "root") + " --printer 'VORMEX Sample Color MFP' " +
                   Quote(fs::path(VX_SOURCE_DIR) / "examples" / "sample.vxd"));
  }
  size_t SpoolFiles() const {
    const fs::path folder = dir_ / "root" / "spool" / "PRINTERS";
    if (!fs::exists(folder)) return 0;
    return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  fs::path dir_;
};

TEST_F(TemplateFileJob, AJobWithoutSoundTemplatesFailsNamingTheFileAndSpoolsNothing) {
  const std::string sample = FileBytes(fs::path(VX_DIST_DIR) / "VORMEX_M.VPD");
  const size_t line = sample.find("@PJL ENTER LANGUAGE");
  ASSERT_NE(line, std::string::npos);
  std::string control = sample;
  control[line + 1] = '\x01';  // a byte of its own in the job header's last line
  const struct {
    const char* what;
    std::optional<std::string> bytes;
    const char* says;
  } cases[] = {
      {"missing", std::nullopt, "is missing"},
      {"empty", std::string(), "is damaged"},
      {"cut at half", sample.substr(0, sample.size() / 2), "is damaged"},
      {"another data file", FileBytes(fs::path(VX_DIST_DIR) / "VORMEX_C.VPD"), "is damaged"},
      {"a control byte in a template", control, "is damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetTemplates(c.bytes);
    const auto run = Print();
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.err.find("VORMEX_M.VPD " + std::string(c.says)), std::string::npos) << run.err;
    EXPECT_EQ(SpoolFiles(), 0u);
  }
  SetTemplates(sample);
  const auto run = Print();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(SpoolFiles(), 1u);
}

}  // namespace
