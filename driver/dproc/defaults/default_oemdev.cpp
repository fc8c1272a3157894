// BuildDefaultOEMDEV and the module's default records.
#include <cstring>

#include <vx/devmode_check.h>

#include "default_steps.h"

namespace vx::dproc {

// Keeps one module-wide record of default settings and fills a caller's record for a given model.
// The module record is built on first use and reset in place, so references to it stay valid.
DefaultSettings& ModuleDefaults() {
  static DefaultSettings settings = [] {
    DefaultSettings s{};
    FillBuiltInOemDev(&s.oemdev);
    return s;
  }();
  return settings;
}

void ResetModuleDefaults() {
  DefaultSettings& s = ModuleDefaults();
  FillBuiltInOemDev(&s.oemdev);
  std::memset(&s.devoption, 0, sizeof(s.devoption));
  s.per_page = {};
  s.per_page_entry = {};
  s.tab_paper = {};
  s.locale_paper_code = 9;
}

void BuildDefaultOEMDEV(VpdFile* file, const DeviceModel* model, BOOL full_module, LPCSTR paper_keyword,
                        DefaultSettings* settings) {
  // A null here leaves the record untouched; paper_keyword is passed on unchecked.
  if (file == nullptr || model == nullptr || settings == nullptr) return;
  defaults::BuildContext c{file, model, settings->oemdev, settings->per_page};
  defaults::PaperAndMedia(c, paper_keyword);
  defaults::Finishing(c);
  defaults::Watermark(c);
  defaults::ColourAndQuality(c);
  defaults::FontsAndBinding(c, full_module);
  defaults::TrayMediaAndCovers(c);
  // Computed last so that it covers what the steps wrote; add new steps above it.
  settings->oemdev.dwChecksum = OemDev_Checksum(&settings->oemdev);
}

}  // namespace vx::dproc
