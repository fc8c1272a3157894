// What holding a job's settings to the model costs a printer DC now that the
// renderer keeps VORMEX_U: the renderer's normalisation of the printer's
// record (NormalizeSettingsRecord, the call BuildPdevDevmode makes for every
// DC), timed once the module is held. The peer, in the same run: a whole
// one-page vxprint job (the sample document's first page) on the sample
// printer of a fresh root, from CreateDC to DeleteDC. Target: the
// normalisation takes at most 5 % of the job.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <plat/kernel.h>
#include <plat/winspool.h>
#include <vx/devmode_ext.h>

#include "devmode/pdev_devmode.h"
#include "fresh_root.h"
#include "model/renderer_model.h"
#include "model/settings_core_module.h"
#include "ratio_reporter.h"
#include "script.h"

namespace {

namespace fs = std::filesystem;

using vx_bench::kPrinter;
using vx_bench::OpenSamplePrinter;

// The sample document's first page.
vxprint::Document OnePage() {
  std::ifstream in(VX_SAMPLE_SCRIPT, std::ios::binary);
  const std::string script((std::istreambuf_iterator<char>(in)), {});
  vxprint::Document document = vxprint::ParseScript(script, fs::path(VX_SAMPLE_SCRIPT).parent_path());
  document.pages.resize(1);
  return document;
}

void OnePageJob(benchmark::State& state) {
  vx_bench::Root();
  const vxprint::Document document = OnePage();
  HANDLE printer = OpenSamplePrinter();
  if (printer == nullptr) {
    state.SkipWithError("the sample printer cannot be opened");
    return;
  }
  for (auto _ : state) {
    DWORD job = 0;
    try {
      job = vxprint::PrintDocument(document, kPrinter, u"One page");
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
    state.PauseTiming();
    SetJobW(printer, job, 0, nullptr, JOB_CONTROL_DELETE);
    state.ResumeTiming();
  }
  ClosePrinter(printer);
}

// The renderer's code of this program, given the driver directory's
// renderer as its module, normalises the record the renderer reads for a DC.
void Normalization(benchmark::State& state) {
  vx_bench::Root();
  HMODULE renderer = LoadLibraryExW(plat::PlatformPath(fs::path(VX_DIST_DIR) / "VORMEX_X.DLL").c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE);
  HANDLE printer = OpenSamplePrinter();
  auto stored = std::make_unique<DriverDevModeCopy>();
  auto work = std::make_unique<DriverDevModeCopy>();
  SetRendererModule(renderer);
  if (renderer == nullptr || printer == nullptr || !ReadPrinterDevmode(stored.get(), printer, kPrinter) ||
      SettingsCoreModule() == nullptr) {
    state.SkipWithError("the renderer, the printer or VORMEX_U cannot be had");
  } else {
    for (auto _ : state) {
      std::memcpy(work.get(), stored.get(), sizeof *work);
      NormalizeSettingsRecord(&work->devmode, &work->DevDMode.DevOption, printer);
      benchmark::DoNotOptimize(work->devmode.oem.nPaperSize);
    }
  }
  SetRendererModule(nullptr);  // lets the kept VORMEX_U go
  if (printer != nullptr) ClosePrinter(printer);
  if (renderer != nullptr) FreeLibrary(renderer);
}

// The job first: while this program's renderer code holds VORMEX_U, a DC's
// renderer would find it loaded.
BENCHMARK(OnePageJob)->Unit(benchmark::kMillisecond);
BENCHMARK(Normalization)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vx_bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("Normalization", "OnePageJob", "job settings normalisation with the kept VORMEX_U / one-page job",
                      0.05);
  benchmark::Shutdown();
  return 0;
}
