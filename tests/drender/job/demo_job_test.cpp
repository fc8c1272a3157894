// What scripts/demo does, in a fresh root: the sample printer installed with
// vxspool, the sample document printed with vxprint, the job listed and its
// spool file read by xldump. The PJL lines must come from the job-header
// templates of VORMEX_M.VPD in the file's item order (as vpdc dump lists
// them), followed by one session with two A4 pages and the trailer; the
// independent interpreter renders the two pages. A five-page script printed
// into two fresh roots gives the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "job_identifier.h"
#include "pxl_render.h"
#include "run_tool.h"

namespace {

namespace fs = std::filesystem;
using vx_test::RunTool;

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class DemoJob : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vx-demo-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // A root with the sample printer, as the demo makes it.
  std::string MakeRoot(const std::string& name) {
    const fs::path root = dir_ / name;
    const std::string spool = Quote(VX_VXSPOOL) + " --root " + Quote(root) + " ";
    for (const std::string& command :
         {std::string("init"), std::string("admin-add"),
          "install --dist " + Quote(VX_DIST_DIR) + " --name 'VORMEX Sample Color MFP'"}) {
      const auto run = RunTool(spool + command);
      EXPECT_EQ(run.status, 0) << command << ": " << run.err;
    }
    return root.string();
  }
  // Prints `script` into `root`; the spool file of the job.
  fs::path Print(const std::string& root, const fs::path& script) {
    const auto run = RunTool(Quote(VX_VXPRINT) + " --root " + Quote(root) +
                             " --printer 'VORMEX Sample Color MFP' " + Quote(script));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(root) / "spool" / "PRINTERS"))
      files.push_back(entry.path());
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? fs::path() : files.front();
  }

  fs::path dir_;
};

// The template lines of the "PJL_StartCommand" items as vpdc dump lists
// them: for each item in file order, the fixed start of each of its lines
// (up to the first placeholder).
struct TemplateLine {
  size_t item;
  std::string start;
};

std::vector<TemplateLine> StartCommandLines(const std::string& dump) {
  std::vector<TemplateLine> lines;
  bool in_section = false;
  size_t item = 0;
  for (const std::string& line : Lines(dump)) {
    if (line.rfind("section ", 0) == 0) in_section = line.find("\"PJL_StartCommand\"") != std::string::npos;
    if (!in_section) continue;
    if (line.rfind("  item ", 0) == 0) ++item;
    const size_t open = line.find("\" \"");
    if (line.rfind("    variant ", 0) != 0 || open == std::string::npos) continue;
    std::string text = line.substr(open + 3);
    text = text.substr(0, text.rfind('"'));
    if (text.rfind("\\x1B%-12345X", 0) == 0) text = text.substr(12);
    for (size_t from = 0; from < text.size();) {
      size_t end = text.find("\\r\\n", from);
      if (end == std::string::npos) end = text.size();
      std::string one = text.substr(from, end - from);
      one = one.substr(0, one.find('%'));
      if (!one.empty()) lines.push_back({item, one});
      from = end + 4;
    }
  }
  return lines;
}

// The item of the template line that starts `pjl` the longest way, or 0.
size_t ItemOf(const std::vector<TemplateLine>& templates, const std::string& pjl) {
  size_t best = 0, best_length = 0;
  for (const TemplateLine& t : templates) {
    std::string start = t.start;
    for (size_t at; (at = start.find("\\\"")) != std::string::npos;) start.replace(at, 2, "\"");
    if (pjl.rfind(start, 0) == 0 && start.size() > best_length) best = t.item, best_length = start.size();
  }
  return best;
}

TEST_F(DemoJob, TheSampleDocumentPrintsAsOneSessionOfTwoA4PagesAfterTheTemplatesHeader) {
  const std::string root = MakeRoot("demo");
  const fs::path file = Print(root, fs::path(VX_SOURCE_DIR) / "examples" / "sample.vxd");
  const auto jobs = RunTool(Quote(VX_VXSPOOL) + " --root " + Quote(root) + " jobs");
  EXPECT_EQ(jobs.status, 0);
  EXPECT_NE(jobs.out.find("complete    2 pages"), std::string::npos) << jobs.out;

  const auto dump = RunTool(Quote(VX_XLDUMP) + " " + Quote(file));
  ASSERT_EQ(dump.status, 0) << dump.out << dump.err;
  const auto vpd = RunTool(Quote(VX_VPDC) + " dump " + Quote(fs::path(VX_DIST_DIR) / "VORMEX_M.VPD"));
  ASSERT_EQ(vpd.status, 0) << vpd.err;
  const std::vector<TemplateLine> templates = StartCommandLines(vpd.out);
  ASSERT_FALSE(templates.empty());

  // The header: every PJL line from a template, the items in file order.
  const std::vector<std::string> lines = Lines(dump.out);
  size_t i = 0, last_item = 0, header_lines = 0;
  ASSERT_EQ(lines.at(i++), "UEL");
  for (; i < lines.size() && lines[i].rfind("PJL ", 0) == 0; ++i, ++header_lines) {
    const size_t item = ItemOf(templates, lines[i].substr(4));
    EXPECT_NE(item, 0u) << "no template writes " << lines[i];
    EXPECT_GE(item, last_item) << lines[i] << " comes before an earlier item's line";
    if (item != 0) last_item = item;
  }
  EXPECT_GT(header_lines, 10u);

  // Then the stream: one session, two A4 pages, the trailer.
  std::vector<std::string> operators;
  for (; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const size_t space = line.find(' ');
    if (line.size() > 9 && line[8] == ' ' && space == 8) operators.push_back(line.substr(9, line.find(' ', 9) - 9));
    if (line.find("BeginPage ") != std::string::npos) {
      EXPECT_NE(line.find("MediaSize=ubyte(2)"), std::string::npos) << line;
    }
  }
  const auto count = [&](const std::string& op) { return std::count(operators.begin(), operators.end(), op); };
  EXPECT_EQ(count("BeginSession"), 1);
  EXPECT_EQ(count("OpenDataSource"), 1);
  EXPECT_EQ(count("BeginPage"), 2);
  EXPECT_EQ(count("EndPage"), 2);
  EXPECT_EQ(operators.front(), "BeginSession");
  EXPECT_EQ(operators.back(), "EndSession");
  EXPECT_EQ(operators.at(operators.size() - 2), "CloseDataSource");
  // Its text: substituted faces select device fonts; the downloaded faces
  // send their headers and glyphs.
  EXPECT_GE(count("SetFont"), 4);
  EXPECT_GE(count("Text"), 5);
  EXPECT_EQ(count("BeginFontHeader"), 2);
  EXPECT_GE(count("ReadChar"), 10);
  EXPECT_NE(dump.out.find("XL little-endian binding: HP-PCL XL;"), std::string::npos);
  EXPECT_NE(dump.out.find("PJL @PJL EOJ"), std::string::npos);
  EXPECT_NE(dump.out.find(", 0 problems"), std::string::npos);

  std::ifstream in(file, std::ios::binary);
  const std::string job((std::istreambuf_iterator<char>(in)), {});
  vx_test::ExpectRendersPages(job, 2, "the sample document");
}

TEST_F(DemoJob, AFivePageScriptGivesTheSameBytesInTwoFreshRoots) {
  const fs::path script = dir_ / "five.vxd";
  std::ofstream(script) << "page\npen #000000 6\nrect 300 300 4800 6300\n"
                           "page\nbrush solid #80c0ff\npolygon 600 2600 1600 2600 1100 3400\n"
                           "page\nfont \"Arial\" 24\ntext 600 900 \"Page three\"\n"
                           "page\nbrush hatch cross #c00000\nrect 600 3800 1600 4600\n"
                           "page\nline 600 1800 4500 1800\n";
  const fs::path first = Print(MakeRoot("one"), script);
  const fs::path second = Print(MakeRoot("two"), script);
  std::ifstream a(first, std::ios::binary), b(second, std::ios::binary);
  const std::string bytes_a = vx_test::WithoutJobIdentifier(std::string(std::istreambuf_iterator<char>(a), {}));
  const std::string bytes_b = vx_test::WithoutJobIdentifier(std::string(std::istreambuf_iterator<char>(b), {}));
  ASSERT_FALSE(bytes_a.empty());
  EXPECT_TRUE(bytes_a == bytes_b) << bytes_a.size() << " and " << bytes_b.size() << " bytes";
}

// The demo's second document: one page for each drawing hook, drawn partly
// with gdi calls on the printer DC. The stream reads without a problem and
// the independent interpreter renders every page.
TEST_F(DemoJob, TheHooksExamplePrintsOnePagePerHook) {
  const std::string root = MakeRoot("hooks");
  const fs::path file = Print(root, fs::path(VX_SOURCE_DIR) / "examples" / "hooks.vxd");
  const auto dump = RunTool(Quote(VX_XLDUMP) + " " + Quote(file));
  ASSERT_EQ(dump.status, 0) << dump.out << dump.err;
  EXPECT_NE(dump.out.find(", 0 problems"), std::string::npos) << dump.out;
  size_t pages = 0;
  for (const std::string& line : Lines(dump.out))
    if (line.find(" BeginPage ") != std::string::npos) ++pages;
  EXPECT_EQ(pages, 11u);
  std::ifstream in(file, std::ios::binary);
  const std::string job((std::istreambuf_iterator<char>(in)), {});
  vx_test::ExpectRendersPages(job, 11, "the hooks example");
}

}  // namespace
