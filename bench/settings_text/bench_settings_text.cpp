// The settings text: reading the full form of the sample's exported
// settings (its default settings record and device block, as the sample
// model completes them) into a bundle, parse included, against parsing the
// same text alone. Every key of the read is one lookup; the ratio shows
// what the lookups cost on top of the parse. Target: at most 3.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <plat/kernel.h>
#include <vx/default_settings.h>
#include <vx/device_model.h>
#include <vx/vpd_file.h>

#include <dproc/settings_sections.h>

#include "ratio_reporter.h"

namespace {

using namespace vx;
using namespace vx::dproc;

// The full form written from the sample model's defaults.
const std::u16string& SampleText() {
  static const std::u16string text = [] {
    const std::u16string path = plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_D.VPD");
    VpdFile* file = VpdOpen(path.c_str());
    if (file == nullptr) return std::u16string();
    DeviceModel* model = BuildDeviceModel(file);
    auto settings = std::make_unique<DefaultSettings>();
    FillBuiltInOemDev(&settings->oemdev);
    BuildDefaultOEMDEV(file, model, TRUE, nullptr, settings.get());
    VpdClose(file);
    FreeDeviceModel(model);
    auto bundle = std::make_unique<SettingsBundle>();
    std::memset(bundle.get(), 0, sizeof(SettingsBundle));
    bundle->pOemDev = &settings->oemdev;
    bundle->DevOption = settings->devoption;
    SettingFile* document = SettingFile_Create();
    SettingFile_XferAll(TRUE, document, bundle.get());
    DWORD bytes = 0;
    LPWSTR text = SettingFile_ToText(document, &bytes);
    std::u16string out(text, bytes / sizeof(WCHAR));
    GlobalFree(text);
    SettingFile_Free(document);
    return out;
  }();
  return text;
}

void ReadFullForm(benchmark::State& state) {
  const std::u16string& text = SampleText();
  auto settings = std::make_unique<OEMDEV>();
  auto bundle = std::make_unique<SettingsBundle>();
  for (auto _ : state) {
    SettingFile* document = SettingFile_Parse(text.data(), DWORD(text.size()));
    std::memset(bundle.get(), 0, sizeof(SettingsBundle));
    bundle->pOemDev = settings.get();
    benchmark::DoNotOptimize(SettingFile_XferAll(FALSE, document, bundle.get()));
    SettingsBundle_FreeLists(bundle.get());
    SettingFile_Free(document);
  }
}

void ParseOnly(benchmark::State& state) {
  const std::u16string& text = SampleText();
  for (auto _ : state) {
    SettingFile* document = SettingFile_Parse(text.data(), DWORD(text.size()));
    benchmark::DoNotOptimize(document);
    SettingFile_Free(document);
  }
}

BENCHMARK(ReadFullForm)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (SampleText().empty()) {
    std::fprintf(stderr, "the sample model %s/VORMEX_D.VPD cannot be read\n", VX_DIST_DIR);
    return 1;
  }
  std::printf("sample full form: %zu characters\n", SampleText().size());
  benchmark::Initialize(&argc, argv);
  vx_bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("ReadFullForm", "ParseOnly", "settings text full-form read / parse alone time ratio", 3.0);
  benchmark::Shutdown();
  return 0;
}
