// The module-wide default settings: the default OEMDEV that a reset copies and
// the pages and dialogs fall back to, the default DevOption, and the per-page
// list defaults. Each starts as the built-in image and is completed once at
// start-up from the device description. Every module that compiles this in
// keeps its own record.
#pragma once

#include <cstddef>

#include <vx/device_model.h>
#include <vx/devoption.h>
#include <vx/isperpage.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>
#include <vx/vpd_file.h>

namespace vx {

struct PerPageDefaults {
  LONG nStaple = 0;        // default value of "PerPageListStaple"
  SHORT nPaperSource = 0;  // tray code of the default of "PerPageListPaperSrc"
  LONG nPrintType = 0;     // default value of "PerPageListPrintType"
  LONG nInsertPages = 0;   // range default of "PPSInsertPage"
};

#pragma pack(push, 1)
// The tab-paper settings of a per-page list (36 bytes, stored whole as the
// list's "TabSettingData").
struct TabPaper {
  LONG nPaperSize = 9;  // paper code; 9 is A4, 1 Letter
  SIZE sizPaper{2100, 2970};  // 0.1 mm
  LONG ofsHorzTab = 1860;
  LONG nNumberOfTab = 5;
  LONG nSpaceAbove = 34;
  LONG nSpaceBelow = 34;
  LONG nGap = 10;
  LONG nTextPosition = 0;
};
#pragma pack(pop)
static_assert(sizeof(TabPaper) == 36 && offsetof(TabPaper, ofsHorzTab) == 12 && offsetof(TabPaper, nGap) == 28);

// The built-in image, its substitution table and checksum included.
void FillBuiltInOemDev(OEMDEV* record);

struct DefaultSettings {
  OEMDEV oemdev;
  DevOption devoption;
  PerPageDefaults per_page;
  ISPerPage per_page_entry{};  // the default per-page entry
  TabPaper tab_paper;          // the default tab paper of the per-page lists
  LONG locale_paper_code = 9;  // the locale's default paper code
};
// The module's defaults; built-in until the start-up completes them.
DefaultSettings& ModuleDefaults();
void ResetModuleDefaults();

// The tables the builder looks the default RGB source and destination
// choices up in ("RGBProf", "Text_RGBProf", "Img_RGBProf", "Graph_RGBProf",
// "Text_Destination", "Img_Destination", "Graph_Destination"); every other
// lookup goes to the static choice lists.
struct ColourLookupTables {
  const OptionEntry* rgbProf;
  const OptionEntry* rgbSource[3];    // text, images, graphics
  const OptionEntry* destination[3];  // text, images, graphics
};
// Those tables taken from the static choice lists.
ColourLookupTables StaticColourLookupTables();

// Completes `settings->oemdev` and the per-page defaults from the open
// description and its model. `full_module`: the whole driver is installed
// (font download on). `paper_keyword`: the locale's default paper, or null.
// The substitution table is refilled from the font module `font_module`
// beside `instance` (no font module: the built-in pairs stay). The checksum
// is recomputed at the end.
void BuildDefaultOEMDEV(VpdFile* file, const DeviceModel* model, BOOL full_module, LPCSTR paper_keyword,
                        HINSTANCE instance, LPCWSTR font_module, const ColourLookupTables& colour,
                        DefaultSettings* settings);
// The same without a font module, looking colours up in the static lists.
void BuildDefaultOEMDEV(VpdFile* file, const DeviceModel* model, BOOL full_module, LPCSTR paper_keyword,
                        DefaultSettings* settings);

// The media record of each tray of the model's tray list other than automatic
// selection, in order: its key and code, the record's paper type, and the
// automatic tray's weight, colour and punching.
void FillTrayMediaRecords(const DeviceModel* model, OEMDEV* record);

}  // namespace vx

namespace vx {

// Refills the substitution table of `record` from "XLFontSubList" and the
// resident fonts the font module lists: the module `font_module` in the
// directory of `instance`, or at `font_module_path`. The table stays as it is
// when the module, one of its functions or its font list is missing.
void LoadResidentFontSubstitutes(HINSTANCE instance, VpdFile* file, LPCWSTR font_module, OEMDEV* record);
void LoadResidentFontSubstitutesFrom(LPCWSTR font_module_path, VpdFile* file, OEMDEV* record);

}  // namespace vx

// VORMEX_U's completion of its defaults after the device description is
// closed (called from driver/dproc/texts/device_vpd.cpp); VORMEX_D's own
// Default-button steps differ.
namespace vx {

struct UserLocale {
  LONG country;     // country code of the user's default locale
  BOOL us_measure;  // the user's measurement system is US (inch)
};

// Puts the locale's default paper into `settings->oemdev` (paper code, size
// and margins of the model's paper, the six unit bytes) and records its code
// in `locale_paper_code`. The checksum is recomputed.
void SetDefaultOEMDEVPaper(const DeviceModel* model, const UserLocale& locale, DefaultSettings* settings);

// The last step of the start-up's device description pass: the locale's
// default paper, the tab text face of the default per-page entry by the
// model's language, and the default tab paper from the model's tab paper list.
void CompleteDefaultSettings(const DeviceModel* model, const UserLocale& locale, DefaultSettings* settings);

}  // namespace vx
