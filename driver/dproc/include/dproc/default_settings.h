// The module-wide default settings of VORMEX_U: the default OEMDEV that a
// reset copies and the pages fall back to, the default DevOption, and the
// per-page list defaults. Each starts as the built-in image and is completed
// once at start-up from the device description.
#pragma once

#include <vx/device_model.h>
#include <vx/devoption.h>
#include <vx/oemdev.h>
#include <vx/vpd_file.h>

namespace vx::dproc {

struct PerPageDefaults {
  LONG nStaple = 0;        // default value of "PerPageListStaple"
  SHORT nPaperSource = 0;  // tray code of the default of "PerPageListPaperSrc"
  LONG nPrintType = 0;     // default value of "PerPageListPrintType"
  LONG nInsertPages = 0;   // range default of "PPSInsertPage"
};

// The built-in image, its substitution table and checksum included.
void FillBuiltInOemDev(OEMDEV* record);

struct DefaultSettings {
  OEMDEV oemdev;
  DevOption devoption;
  PerPageDefaults per_page;
};
// The module's defaults; built-in until the start-up completes them.
DefaultSettings& ModuleDefaults();
void ResetModuleDefaults();

// Completes `settings->oemdev` and the per-page defaults from the open
// description and its model. `full_module`: the whole driver is installed
// (font download on). `paper_keyword`: the locale's default paper, or null.
// The checksum is recomputed at the end.
void BuildDefaultOEMDEV(VpdFile* file, const DeviceModel* model, BOOL full_module, LPCSTR paper_keyword,
                        DefaultSettings* settings);

}  // namespace vx::dproc

namespace vx::dproc {

// Refills the substitution table of `record` from "XLFontSubList" and the
// resident fonts the font module lists: the module `font_module` in the
// directory of `instance`, or at `font_module_path`. The table stays as it is
// when the module, one of its functions or its font list is missing.
void LoadResidentFontSubstitutes(HINSTANCE instance, VpdFile* file, LPCWSTR font_module, OEMDEV* record);
void LoadResidentFontSubstitutesFrom(LPCWSTR font_module_path, VpdFile* file, OEMDEV* record);

}  // namespace vx::dproc
