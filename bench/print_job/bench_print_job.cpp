// Printing a generated 20-page document (text in two fonts, lines, solid and
// hatched fills and one 24-bit 1,200 x 1,200 image at 600 dpi on every page)
// through vxprint's document code on the sample printer of a fresh root,
// timed from StartDoc to EndDoc and reported as pages per second. The peer,
// in the same run: the job's own spool bytes written with WritePrinter in
// 512-byte calls inside one document. Prints the job's time over the peer's.
// The pages carry no drawing until the drawing hooks write output; the
// target of at most 4 applies from then. The long job against Ghostscript is
// in long_job.cpp.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <plat/printdc.h>
#include <plat/spool_setup.h>
#include <plat/win.h>

#include "fresh_root.h"
#include "long_job.h"
#include "ratio_reporter.h"
#include "script.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPages = 20;
constexpr LONG kImageSide = 1200;
constexpr DWORD kPeerChunk = 512;
using vx_bench::kPrinter;
using vx_bench::OpenSamplePrinter;
using vx_bench::Root;

// A 24-bit picture of smooth shades, bottom-up DIB rows.
std::shared_ptr<vxprint::Image> Picture() {
  auto image = std::make_shared<vxprint::Image>();
  image->width = image->height = kImageSide;
  image->depth = 24;
  const size_t stride = (size_t(kImageSide) * 3 + 3) / 4 * 4;
  image->bits.assign(stride * kImageSide, 0);
  for (LONG y = 0; y < kImageSide; ++y)
    for (LONG x = 0; x < kImageSide; ++x) {
      BYTE* p = &image->bits[stride * y + size_t(x) * 3];
      p[0] = BYTE(128 + 127 * std::sin(x * 0.01));
      p[1] = BYTE(128 + 127 * std::cos(y * 0.013));
      p[2] = BYTE((x + y) / 10);
    }
  return image;
}

vxprint::Document MakeDocument() {
  std::ostringstream script;
  for (int page = 1; page <= kPages; ++page) {
    script << "page\n"
           << "font \"Arial\" 18\ntextcolour #000000\ntext 600 700 \"Page " << page << " of the benchmark\"\n"
           << "font \"Times New Roman\" 11\ntext 600 1000 \"Body text in a second font, line " << page << "\"\n"
           << "pen #0000c0 4\nline 600 1200 4500 1200\nline 600 1300 4500 1800\n"
           << "brush solid #80c0ff\nrect 600 2000 2400 2800\n"
           << "brush hatch diagcross #c00000\nrect 2600 2000 4400 2800\n";
  }
  vxprint::Document document = vxprint::ParseScript(script.str(), fs::current_path());
  const std::shared_ptr<vxprint::Image> picture = Picture();
  for (vxprint::Page& page : document.pages) {
    vxprint::Op op{};
    op.kind = vxprint::Op::Picture;
    op.points = {POINT{600, 3000}, POINT{600 + kImageSide, 3000 + kImageSide}};
    op.image = picture;
    page.ops.push_back(op);
  }
  return document;
}

// Jobs accumulate in the spooler otherwise; deleting them is not timed.
void DeleteJob(HANDLE printer, DWORD job) { SetJobW(printer, job, 0, nullptr, JOB_CONTROL_DELETE); }

std::string g_job_bytes;  // the job the peer writes

void PrintJob(benchmark::State& state) {
  Root();
  const vxprint::Document document = MakeDocument();
  HDC dc = plat::CreatePrinterDC(kPrinter, nullptr);
  HANDLE printer = OpenSamplePrinter();
  if (dc == nullptr || printer == nullptr) {
    state.SkipWithError("the sample printer cannot be opened");
    return;
  }
  for (auto _ : state) {
    const DWORD job = vxprint::PrintOnDc(dc, document, u"Benchmark");
    state.PauseTiming();
    if (g_job_bytes.empty()) {
      const auto jobs = plat::spool::Jobs(kPrinter);
      std::ifstream in(jobs.back().spool_file, std::ios::binary);
      g_job_bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    DeleteJob(printer, job);
    state.ResumeTiming();
  }
  state.counters["pages/s"] = benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["job bytes"] = double(g_job_bytes.size());
  ClosePrinter(printer);
  plat::DeletePrinterDC(dc);
}

void WritePrinterPeer(benchmark::State& state) {
  Root();
  HANDLE printer = OpenSamplePrinter();
  if (printer == nullptr || g_job_bytes.empty()) {
    state.SkipWithError("no job to write");
    return;
  }
  std::u16string name = u"Peer";
  for (auto _ : state) {
    DOC_INFO_1W info{name.data(), nullptr, nullptr};
    const DWORD job = StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&info));
    for (size_t at = 0; at < g_job_bytes.size(); at += kPeerChunk) {
      DWORD written = 0;
      const DWORD chunk = DWORD(std::min<size_t>(kPeerChunk, g_job_bytes.size() - at));
      WritePrinter(printer, g_job_bytes.data() + at, chunk, &written);
    }
    EndDocPrinter(printer);
    state.PauseTiming();
    DeleteJob(printer, job);
    state.ResumeTiming();
  }
  state.counters["pages/s"] = benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate);
  ClosePrinter(printer);
}

BENCHMARK(PrintJob)->Unit(benchmark::kMillisecond);
BENCHMARK(WritePrinterPeer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vx_bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("PrintJob", "WritePrinterPeer", "20-page job, StartDoc to EndDoc / its bytes in 512-byte WritePrinter calls");
  vx_bench::PrintLongJobRatios(reporter);
  benchmark::Shutdown();
  return 0;
}
