/*
 * Times whole runs of two external programs on the same pages at two lengths. Each benchmark
 * fetches its document before its timed loop, starts the program through Run in each iteration and
 * leaves the output's size in a map keyed by page count. PrintLongJobRatios takes times from the
 * reporter and sizes from those maps, so it has to be called after the benchmarks have run.
 */
#include "long_job.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <plat/spool_setup.h>
#include <plat/win.h>

#include "fresh_root.h"
#include "job_document.h"

extern char** environ;

namespace vx_bench {
namespace {

namespace fs = std::filesystem;

constexpr int kShort = 20, kLong = 200;  // pages

// The documents, written once into the root's folder.
const JobDocument& Document(int pages) {
  static std::map<int, JobDocument> documents;
  auto it = documents.find(pages);
  if (it == documents.end()) {
    const fs::path folder = Root().root / "documents";
    fs::create_directories(folder);
    it = documents.emplace(pages, WriteJobDocument(folder, pages)).first;
  }
  return it->second;
}

// Runs `args` (the program searched on PATH), its output discarded; true when
// it exits with 0.
bool Run(const std::vector<std::string>& args) {
  // argv points into the strings of args, which has to hold at least the program name and outlive
  // the spawn; the null pointer ends the list.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // pid is meaningful only after a successful spawn, so failed is tested first; a child ended by a
  // signal counts as a failure too.
  return failed == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::map<int, double> g_ours_bytes, g_peer_bytes;

// Deletes the sample printer's jobs (not timed); returns the last one's size.
std::uint64_t DeleteJobs() {
  // Stays 0 when the printer cannot be opened or has no job, and PrintSizeRatio prints nothing for
  // a size of 0.
  std::uint64_t size = 0;
  HANDLE printer = nullptr;
  std::u16string name = kPrinter;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
  if (!OpenPrinterW(name.data(), &printer, &defaults)) return 0;
  for (const plat::spool::JobRecord& job : plat::spool::Jobs(kPrinter)) {
    size = job.size;
    SetJobW(printer, job.id, 0, nullptr, JOB_CONTROL_DELETE);
  }
  ClosePrinter(printer);
  return size;
}

void VxprintJob(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const JobDocument& document = Document(pages);
  // --root points the child at this process's platform root, where DeleteJobs looks for the job;
  // the printer name has to match kPrinter.
  const std::vector<std::string> args{VX_VXPRINT, "--root", Root().root.string(), "--printer",
                                      "VORMEX Sample Color MFP", document.script.string()};
  for (auto _ : state) {
    if (!Run(args)) {
      state.SkipWithError("vxprint failed");
      break;
    }
    state.PauseTiming();
    g_ours_bytes[pages] = double(DeleteJobs());
    state.ResumeTiming();
  }
  state.counters["job bytes"] = g_ours_bytes[pages];
}

void GhostscriptJob(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const JobDocument& document = Document(pages);
  const fs::path output = document.postscript.parent_path() / ("gs-" + std::to_string(pages) + ".pxl");
  // -dNOPAUSE and -dBATCH keep gs from waiting at a prompt between pages or after the last one.
  const std::vector<std::string> args{"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pxlcolor", "-r600",
                                      "-sOutputFile=" + output.string(), document.postscript.string()};
  for (auto _ : state) {
    if (!Run(args)) {
      state.SkipWithError("gs failed (scripts/bench installs ghostscript)");
      break;
    }
  }
  std::error_code ec;
  g_peer_bytes[pages] = double(fs::file_size(output, ec));
  state.counters["job bytes"] = g_peer_bytes[pages];
}

// The work happens in a child process, so wall time is compared instead of this process's CPU
// time; UseRealTime also adds the suffix that Name rebuilds.
BENCHMARK(VxprintJob)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GhostscriptJob)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMillisecond)->UseRealTime();

// The result has to equal the reporter's key, for example VxprintJob/20/real_time; otherwise
// PrintRatio finds no time and prints nothing.
std::string Name(const char* benchmark, int pages) {
  return std::string(benchmark) + "/" + std::to_string(pages) + "/real_time";
}

}  // namespace

void PrintLongJobRatios(const RatioReporter& reporter) {
  reporter.PrintRatio(Name("VxprintJob", kShort), Name("GhostscriptJob", kShort),
                      "20-page job, vxprint / gs pxlcolor 600 dpi, time", 0.8);
  reporter.PrintRatio(Name("VxprintJob", kLong), Name("GhostscriptJob", kLong),
                      "200-page job, vxprint / gs pxlcolor 600 dpi, time", 0.5);
  reporter.PrintSizeRatio("200-page job, vxprint / gs pxlcolor 600 dpi, bytes", g_ours_bytes[kLong],
                          g_peer_bytes[kLong], 0.35);
}

}  // namespace vx_bench
