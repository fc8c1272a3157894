// Colour modes and N-up values in a DEVMODE, printed with vxprint --devmode
// on the sample printer: the job header and the pages take each value alike.
// A job whose header says grey draws its pages in grey, one that says colour
// draws them in RGB; a poster is not announced as N-up. A choice field
// holding a value the model does not offer prints as the job with that
// field's default does: the same header, the same operators, and the
// independent interpreter puts the same pixels on paper.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <plat/text.h>

#include "dump.h"
#include "job_fixture.h"
#include "printer_variant.h"
#include "pxl_render.h"
#include "run_tool.h"
#include "sample_defaults.h"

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

  // The PJL SET lines but those that change from one print to the next.
  std::vector<std::string> Header() const {
    std::vector<std::string> lines;
    for (const std::string& line : settings)
      if (line.rfind("DRIVERJOBID=", 0) != 0 && line.rfind("JOBDATE=", 0) != 0) lines.push_back(line);
    return lines;
  }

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

// The job's pages as the independent interpreter draws them, one PNG file's
// bytes each; none where the interpreter is not at hand.
std::vector<std::string> RenderedPages(const ReadJob& job, const std::string& what) {
  std::vector<std::string> pages;
  vx_test::ExpectRendersPages(job.bytes, int(job.pages.size()), what, [&](const fs::path& dir) {
    for (size_t page = 1; page <= job.pages.size(); ++page) {
      char name[16];
      std::snprintf(name, sizeof name, "p%03zu.png", page);
      std::ifstream in(dir / name, std::ios::binary);
      pages.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  });
  return pages;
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
  ReadJob Print(const std::string& what, const std::function<void(OEMDEV&)>& change,
                const std::u16string& printer = kPrinter) {
    std::vector<BYTE> devmode = PrinterDevmode(printer.c_str());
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
                                      " --printer '" + plat::ToUtf8(printer) + "' --devmode " + Quote(file) + " " +
                                      Quote(script_));
    EXPECT_EQ(run.status, 0) << what << ": " << run.out << run.err;
    const auto jobs = plat::spool::Jobs(printer);
    if (jobs.empty()) {
      ADD_FAILURE() << "no job for " << what;
      return {};
    }
    ReadJob job = Read(FileBytes(jobs.back().spool_file));
    if (printer == kPrinter) DeleteJob(jobs.back().id);
    EXPECT_EQ(job.problems, 0) << what;
    return job;
  }

  fs::path script_;
};

// nColorMode: 0 full colour and 2 two colours (on a model with the
// two-colour switch) print in colour, 1 in grey.
TEST_F(JobChoices, TheHeadersColourModeIsTheColourSpaceOfEveryPage) {
  const std::u16string two_colour = u"Two Colour MFP";
  vxtest::InstallPrinterVariant(root_ / "two-colour", two_colour, [](std::string& source) {
    vxtest::AddFeatureSettings(source, "  record \"2Color\" \"Enable\"\n");
  });
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    BYTE mode;
    bool grey;
    const char* colormode;
    const char16_t* printer;
  } cases[] = {{0, false, "COLOR", kPrinter}, {1, true, "MONO", kPrinter}, {2, false, "TWOCOLOR", two_colour.c_str()}};
  for (const auto& c : cases) {
    const std::string what = "nColorMode " + std::to_string(c.mode);
    const ReadJob job = Print(what, [&](OEMDEV& oem) { oem.nColorMode = c.mode; }, c.printer);
    EXPECT_EQ(job.Setting("COLORMODE"), c.colormode) << what;
    EXPECT_EQ(job.Setting("RENDERMODE"), c.grey ? "GRAYSCALE" : "COLOR") << what;
    ASSERT_EQ(job.pages.size(), 2u) << what;
    for (size_t page = 0; page < job.pages.size(); ++page)
      EXPECT_EQ(job.ColourSpaceOfPage(page), c.grey ? 1 : 2) << what << ", page " << page + 1;
  }
}

// nNup with bNup set: 1, 2 and 4 put the two pages on one sheet and say so
// (2, 4 and 9 up); 7 to 9 are posters of 2, 3 and 4 tiles a side, which the
// header does not announce.
TEST_F(JobChoices, TheHeaderAnnouncesNupOnlyWhereThePagesShareASheet) {
  const ReadJob plain = Print("no N-up", [](OEMDEV& oem) { oem.bNup = 0; });
  ASSERT_EQ(plain.pages.size(), 2u);
  EXPECT_EQ(plain.Setting("NUP"), "");
  const struct {
    BYTE nup;
    const char* header;  // the header's NUP value, "" for none
    size_t sheets;
  } cases[] = {{1, "2", 1}, {2, "4", 1}, {4, "9", 1}, {7, "", 8}, {8, "", 18}, {9, "", 32}};
  for (const auto& c : cases) {
    const std::string what = "nNup " + std::to_string(c.nup);
    const ReadJob job = Print(what, [&](OEMDEV& oem) { oem.bNup = 1, oem.nNup = c.nup; });
    EXPECT_EQ(job.Setting("NUP"), c.header) << what;
    EXPECT_EQ(job.pages.size(), c.sheets) << what;
  }
}

// A DEVMODE whose private record holds values the sample model does not
// offer, with a valid checksum: each such field prints as its default does,
// in the header, in the operators and on paper; alone or all at once.
TEST_F(JobChoices, AChoiceTheModelDoesNotOfferPrintsAsItsDefault) {
  const OEMDEV& d = vx_test::SampleDefaultOemDev();
  using Change = std::function<void(OEMDEV&)>;
  const Change output = [](OEMDEV& o) { o.nOutputMethod = 9; };
  const Change fold = [](OEMDEV& o) { o.bFolding = 1, o.nFoldingMode = 9; };
  const Change match = [](OEMDEV& o) { o.nColorMatch = 99; };
  const Change colour = [](OEMDEV& o) { o.nColorMode = 2; };  // two colours need the two-colour switch
  const Change nup = [](OEMDEV& o) { o.bNup = 1, o.nNup = 255; };
  const Change output_default = [&](OEMDEV& o) { o.nOutputMethod = d.nOutputMethod; };
  const Change fold_default = [&](OEMDEV& o) { o.bFolding = 1, o.nFoldingMode = d.nFoldingMode; };
  const Change match_default = [&](OEMDEV& o) { o.nColorMatch = d.nColorMatch; };
  const Change colour_default = [&](OEMDEV& o) { o.nColorMode = d.nColorMode; };
  const Change nup_default = [&](OEMDEV& o) { o.bNup = 1, o.nNup = d.nNup; };
  const struct {
    const char* what;
    Change outside;  // the value outside the model's choices, and what the field needs to count
    Change fallback;  // the same with the field's default
  } cases[] = {
      {"output method 9", output, output_default},
      {"fold 9", fold, fold_default},
      {"colour match 99", match, match_default},
      {"colour mode 2", colour, colour_default},
      {"colour mode 255", [](OEMDEV& o) { o.nColorMode = 255; }, colour_default},
      {"N-up 255", nup, nup_default},
      {"N-up 6", [](OEMDEV& o) { o.bNup = 1, o.nNup = 6; }, nup_default},
      {"all five",
       [&](OEMDEV& o) { output(o), fold(o), match(o), colour(o), nup(o); },
       [&](OEMDEV& o) { output_default(o), fold_default(o), match_default(o), colour_default(o), nup_default(o); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadJob job = Print(c.what, c.outside);
    const ReadJob expected = Print(std::string(c.what) + ", its default", c.fallback);
    ASSERT_FALSE(expected.pages.empty());
    EXPECT_EQ(job.Header(), expected.Header());
    EXPECT_TRUE(job.operators == expected.operators) << "the pages differ from the default's";
    const std::vector<std::string> pages = RenderedPages(job, c.what);
    EXPECT_TRUE(pages == RenderedPages(expected, std::string(c.what) + ", its default"))
        << "the interpreter draws other pages than the default's";
  }
}

}  // namespace
