// A job as the tests of this folder read it back: its PJL SET lines and
// its operators page by page through the stream dumper, and its pages as the
// independent interpreter draws them; and a drawing script printed by
// vxprint (VX_VXPRINT) with a DEVMODE of the test's.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <plat/spool_setup.h>
#include <plat/text.h>

#include "dump.h"
#include "pxl_render.h"
#include "run_tool.h"

namespace vx_test {

// A job as the stream dumper reads it: its PJL SET lines, and its
// operators without their offsets, page by page.
struct ReadJob {
  std::string bytes;
  std::vector<std::string> settings;
  std::vector<std::vector<std::string>> pages;
  std::vector<std::string> operators;
  // The operators in stream order with those of the user streams (a
  // poster's captured pages) where the streams are defined.
  std::vector<std::string> drawn;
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

inline ReadJob Read(const std::string& bytes) {
  ReadJob job;
  job.bytes = bytes;
  const xldump::DumpResult dump = xldump::DumpStream(bytes);
  job.problems = dump.problems;
  std::istringstream in(dump.text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("PJL @PJL SET ", 0) == 0) job.settings.push_back(line.substr(13));
    // An operator's line: its offset in eight hex digits, a space, the
    // operator; a user stream's operators follow its ReadStream, indented.
    const size_t indent = std::min(line.find_first_not_of(' '), line.size());
    if (line.size() <= indent + 9 || line[indent + 8] != ' ' ||
        line.find_first_not_of("0123456789abcdef", indent) != indent + 8)
      continue;
    const std::string op = line.substr(indent + 9);
    job.drawn.push_back(op);
    if (indent != 0) continue;
    job.operators.push_back(op);
    if (op.rfind("BeginPage ", 0) == 0) job.pages.emplace_back();
    if (!job.pages.empty()) job.pages.back().push_back(op);
  }
  return job;
}

// The job's pages as the independent interpreter draws them, one PNG file's
// bytes each; none where the interpreter is not at hand.
inline std::vector<std::string> RenderedPages(const ReadJob& job, const std::string& what) {
  std::vector<std::string> pages;
  ExpectRendersPages(job.bytes, int(job.pages.size()), what, [&](const std::filesystem::path& dir) {
    for (size_t page = 1; page <= job.pages.size(); ++page) {
      char name[16];
      std::snprintf(name, sizeof name, "p%03zu.png", page);
      std::ifstream in(dir / name, std::ios::binary);
      pages.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  });
  return pages;
}

#ifdef VX_VXPRINT
// `script` printed by vxprint in the platform root `root` on `printer` with
// `devmode` as it stands (written to `root`/job.devmode): the printer's last
// job read back, its stream without a problem, and its id in `id` when
// given. An empty job, and a failure, when vxprint made none.
inline ReadJob PrintWithVxprint(const std::filesystem::path& root, const std::u16string& printer,
                                const std::vector<unsigned char>& devmode, const std::filesystem::path& script,
                                const std::string& what, DWORD* id = nullptr) {
  const std::filesystem::path file = root / "job.devmode";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(devmode.data()), std::streamsize(devmode.size()));
  const auto quote = [](const std::filesystem::path& path) { return "'" + path.string() + "'"; };
  const auto run = RunTool(quote(VX_VXPRINT) + " --root " + quote(root) + " --printer '" + plat::ToUtf8(printer) +
                           "' --devmode " + quote(file) + " " + quote(script));
  EXPECT_EQ(run.status, 0) << what << ": " << run.out << run.err;
  const auto jobs = plat::spool::Jobs(printer);
  if (jobs.empty()) {
    ADD_FAILURE() << "no job for " << what;
    return {};
  }
  std::ifstream in(jobs.back().spool_file, std::ios::binary);
  ReadJob job = Read(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  EXPECT_EQ(job.problems, 0) << what;
  if (id != nullptr) *id = jobs.back().id;
  return job;
}
#endif

}  // namespace vx_test
