// Colour modes and N-up values in a DEVMODE, listed by the model or not,
// printed with vxprint --devmode on the sample printer: the job header and
// the pages take each value alike. A job whose header says grey draws its
// pages in grey, one that says colour draws them in RGB; a page the header
// does not announce as N-up is drawn as the plain job draws it, neither
// scaled nor moved, and the independent interpreter puts the same pixels on
// paper.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "dump.h"
#include "job_fixture.h"
#include "pxl_render.h"
#include "run_tool.h"

namespace {

namespace fs = std::filesystem;

// Two pages: a filled square, then a red line.
constexpr char kScript[] =
    "page\npen #000000 6\nbrush solid #80c0ff\nrect 600 600 2400 2400\n"
    "page\npen #c00000 12\nline 600 1800 4500 1800\n";

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

// A job as the stream dumper reads it: its PJL SET lines, and its
// operators without their offsets, page by page.
struct ReadJob {
  std::string bytes;
  std::vector<std::string> settings;
  std::vector<std::vector<std::string>> pages;
  std::vector<std::string> operators;
  int problems = -1;

  bool Says(const std::string& setting) const {
    return std::find(settings.begin(), settings.end(), setting) != settings.end();
  }
  // The value of "@PJL SET NAME=...", or "" when the header has no such line.
  std::string Setting(const std::string& name) const {
    for (const std::string& line : settings)
      if (line.rfind(name + "=", 0) == 0) return line.substr(name.size() + 1);
    return {};
  }
  // 1 when every SetColorSpace of the page is grey, 2 when every one is
  // RGB, 0 when they are mixed or there is none.
  int ColourSpaceOfPage(size_t page) const {
    int space = -1;
    for (const std::string& op : pages.at(page)) {
      if (op.rfind("SetColorSpace ColorSpace=ubyte(", 0) != 0) continue;
      const int this_one = op[31] - '0';
      space = space < 0 || space == this_one ? this_one : 0;
    }
    return std::max(space, 0);
  }
};

ReadJob Read(const std::string& bytes) {
  ReadJob job;
  job.bytes = bytes;
  const xldump::DumpResult dump = xldump::DumpStream(bytes);
  job.problems = dump.problems;
  std::istringstream in(dump.text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("PJL @PJL SET ", 0) == 0) job.settings.push_back(line.substr(13));
    // An operator's line: its offset in eight hex digits, a space, the operator.
    if (line.size() <= 9 || line[8] != ' ' || line.find_first_not_of("0123456789abcdef") != 8) continue;
    const std::string op = line.substr(9);
    job.operators.push_back(op);
    if (op.rfind("BeginPage ", 0) == 0) job.pages.emplace_back();
    if (!job.pages.empty()) job.pages.back().push_back(op);
  }
  return job;
}

class JobChoices : public PrinterJobTest {
 protected:
  void SetUp() override {
    PrinterJobTest::SetUp();
    script_ = root_ / "two.vxd";
    std::ofstream(script_) << kScript;
  }

  // The two-page job printed by vxprint with the printer's DEVMODE, changed
  // by `change`, as its settings.
  ReadJob Print(const std::string& what, const std::function<void(OEMDEV&)>& change) {
    std::vector<BYTE> devmode = PrinterDevmode();
    if (devmode.size() != sizeof(DriverDevMode)) {
      ADD_FAILURE() << "no DEVMODE for " << what;
      return {};
    }
    OEMDEV& oem = Record(devmode).oem;
    change(oem);
    OemDev_StoreChecksum(&oem);
    const fs::path file = root_ / "job.devmode";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(devmode.data()),
                                                std::streamsize(devmode.size()));
    const auto run = vx_test::RunTool(Quote(VX_VXPRINT) + " --root " + Quote(root_) +
                                      " --printer 'VORMEX Sample Color MFP' --devmode " + Quote(file) + " " +
                                      Quote(script_));
    EXPECT_EQ(run.status, 0) << what << ": " << run.out << run.err;
    const auto jobs = Jobs();
    if (jobs.empty()) {
      ADD_FAILURE() << "no job for " << what;
      return {};
    }
    ReadJob job = Read(FileBytes(jobs.back().spool_file));
    DeleteJob(jobs.back().id);
    EXPECT_EQ(job.problems, 0) << what;
    return job;
  }

  fs::path script_;
};

// nColorMode: 0 full colour and 2 two colours print in colour; 1 is grey,
// and so is every value the model does not list.
TEST_F(JobChoices, TheHeadersColourModeIsTheColourSpaceOfEveryPage) {
  const struct {
    BYTE mode;
    bool grey;
    const char* colormode;
  } cases[] = {{0, false, "COLOR"}, {1, true, "MONO"},  {2, false, "TWOCOLOR"},
               {3, true, "MONO"},   {9, true, "MONO"}, {255, true, "MONO"}};
  for (const auto& c : cases) {
    const std::string what = "nColorMode " + std::to_string(c.mode);
    const ReadJob job = Print(what, [&](OEMDEV& oem) { oem.nColorMode = c.mode; });
    EXPECT_EQ(job.Setting("COLORMODE"), c.colormode) << what;
    EXPECT_EQ(job.Setting("RENDERMODE"), c.grey ? "GRAYSCALE" : "COLOR") << what;
    ASSERT_EQ(job.pages.size(), 2u) << what;
    for (size_t page = 0; page < job.pages.size(); ++page)
      EXPECT_EQ(job.ColourSpaceOfPage(page), c.grey ? 1 : 2) << what << ", page " << page + 1;
  }
}

// nNup with bNup set: 1, 2 and 4 put the two pages on one sheet and say so
// (2, 4 and 9 up); 7 to 9 are posters of 2, 3 and 4 tiles a side, which the
// header does not announce; every other value is no N-up, in the header and
// on the pages alike.
TEST_F(JobChoices, APageTheHeaderDoesNotAnnounceAsNupIsDrawnAsThePlainJobDrawsIt) {
  const ReadJob plain = Print("no N-up", [](OEMDEV& oem) { oem.bNup = 0; });
  ASSERT_EQ(plain.pages.size(), 2u);
  EXPECT_EQ(plain.Setting("NUP"), "");
  const struct {
    BYTE nup;
    const char* header;  // the header's NUP value, "" for none
    size_t sheets;       // 0: the plain job's pages
  } cases[] = {{0, "", 0},   {1, "2", 1},  {2, "4", 1},  {4, "9", 1},   {6, "", 0},
               {7, "", 8},   {8, "", 18},  {9, "", 32},  {16, "", 0},   {255, "", 0}};
  for (const auto& c : cases) {
    const std::string what = "nNup " + std::to_string(c.nup);
    const ReadJob job = Print(what, [&](OEMDEV& oem) { oem.bNup = 1, oem.nNup = c.nup; });
    EXPECT_EQ(job.Setting("NUP"), c.header) << what;
    if (c.sheets != 0) {
      EXPECT_EQ(job.pages.size(), c.sheets) << what;
      continue;
    }
    EXPECT_TRUE(job.operators == plain.operators) << what << ": the pages differ from the plain job's";
  }
}

// The interpreter's view of the same: an N-up value no table names prints
// the pixels of the plain job.
TEST_F(JobChoices, AnUnlistedNupValuePrintsThePlainJobsPixels) {
  const ReadJob plain = Print("no N-up", [](OEMDEV& oem) { oem.bNup = 0; });
  const ReadJob unlisted = Print("nNup 255", [](OEMDEV& oem) { oem.bNup = 1, oem.nNup = 255; });
  const auto pictures = [](const fs::path& dir) {
    std::vector<std::string> pages;
    for (const char* name : {"p001.png", "p002.png"}) {
      std::ifstream in(dir / name, std::ios::binary);
      pages.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return pages;
  };
  std::vector<std::string> plain_pages;
  vx_test::ExpectRendersPages(plain.bytes, 2, "the plain job", [&](const fs::path& dir) { plain_pages = pictures(dir); });
  if (plain_pages.empty()) GTEST_SKIP() << "no interpreter at hand";
  vx_test::ExpectRendersPages(unlisted.bytes, 2, "nNup 255", [&](const fs::path& dir) {
    const std::vector<std::string> pages = pictures(dir);
    for (size_t page = 0; page < pages.size(); ++page) {
      EXPECT_FALSE(pages[page].empty()) << "page " << page + 1;
      EXPECT_TRUE(pages[page] == plain_pages[page]) << "page " << page + 1 << " differs from the plain job's";
    }
  });
}

}  // namespace
