// BuildDefaultOEMDEV and the module's default records.
#include <cstring>

#include <vx/devmode_check.h>

#include <vx/static_choice_lists.h>

#include "default_steps.h"

namespace vx {

// Built on the first call and then shared by the whole module. Callers get a reference to the one
// record, so a change made through it is seen by all of them until ResetModuleDefaults.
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
  // The same code that FillPaper stores in nPaperSize, so both agree after a reset.
  s.locale_paper_code = 9;
}

ColourLookupTables StaticColourLookupTables() {
  return {FindStaticChoiceList(u"RGBProf"),
          {FindStaticChoiceList(u"Text_RGBProf"), FindStaticChoiceList(u"Img_RGBProf"),
           FindStaticChoiceList(u"Graph_RGBProf")},
          {FindStaticChoiceList(u"Text_Destination"), FindStaticChoiceList(u"Img_Destination"),
           FindStaticChoiceList(u"Graph_Destination")}};
}

// Lays the description over what settings already holds, group by group. FontsAndBinding has to
// follow PaperAndMedia and Finishing, since it uses the user paper and the binding shifts they
// store. If file, model or settings is null, nothing changes.
void BuildDefaultOEMDEV(VpdFile* file, const DeviceModel* model, BOOL full_module, LPCSTR paper_keyword,
                        HINSTANCE instance, LPCWSTR font_module, const ColourLookupTables& colour,
                        DefaultSettings* settings) {
  if (file == nullptr || model == nullptr || settings == nullptr) return;
  defaults::BuildContext c{file, model, settings->oemdev, settings->per_page, colour};
  defaults::PaperAndMedia(c, paper_keyword);
  defaults::Finishing(c);
  defaults::Watermark(c);
  defaults::ColourAndQuality(c);
  defaults::FontsAndBinding(c, full_module);
  if (font_module != nullptr) LoadResidentFontSubstitutes(instance, file, font_module, &settings->oemdev);
  defaults::TrayMediaAndCovers(c);
  // Computed after the last step, so that it covers every field written above.
  settings->oemdev.dwChecksum = OemDev_Checksum(&settings->oemdev);
}

void BuildDefaultOEMDEV(VpdFile* file, const DeviceModel* model, BOOL full_module, LPCSTR paper_keyword,
                        DefaultSettings* settings) {
  // The null font module makes the full version skip the resident fonts.
  BuildDefaultOEMDEV(file, model, full_module, paper_keyword, nullptr, nullptr, StaticColourLookupTables(),
                     settings);
}

}  // namespace vx
