// The lists whose content the device description decides: colour setting,
// profiles, colour matching, grey and halftone per object kind, simulation
// and destination profiles, the colour destinations, the watermark faces and
// the default watermarks; and the device settings read once (consumables
// button and address, download manager, registry vendor word).
#pragma once

#include <vx/device_model.h>
#include <vx/vpd_file.h>
#include <vx/wmkinfo.h>

namespace vx {

inline constexpr DWORD kWatermarkFonts = 32;
inline constexpr DWORD kDefaultWatermarks = 20;

struct ColourLists {
  OptionEntry colorSetting[11];  // at most 10 rows and the end row
  OptionEntry rgbProf[3];
  OptionEntry profShort[3][3];   // text, images, graphics: the first two profiles
  OptionEntry profLong[3][17];   // every profile
  OptionEntry colorMatch[3][5];
  OptionEntry gray[3][4];
  OptionEntry textHalftone[4];
  OptionEntry imgHalftone[4];
  OptionEntry graphHalftone[6];
  OptionEntry simulation[7];
  OptionEntry destination[2];
  OptionEntry simuGray[4];
  OptionEntry colourDestination[3][2];  // text, images, graphics
  WCHAR wmFonts[kWatermarkFonts][32];
  WmkInfo newWatermark;                 // what the watermark editor starts from
  WmkInfo defaultWatermarks[kDefaultWatermarks];
  WCHAR noWatermarkLabel[32];           // the entry meaning no watermark
};

struct DeviceSettings {
  BYTE xmartButton = 1;        // consumables ordering button shown
  CHAR consumablesUrl[256] = {};
  CHAR downloadManager[256] = {};
  WCHAR vendorName[256] = {};  // first level of the per-user registry key
};

// The built-in contents.
void ResetColourLists(ColourLists* lists);
void ResetDeviceSettings(DeviceSettings* settings);
ColourLists& ModuleColourLists();
DeviceSettings& ModuleDeviceSettings();

// "ColorSetting": at most 10 rows, then the end row.
void BuildColorSettingList(VpdFile* file, ColourLists* lists);
// Profiles, colour matching, grey, halftone, simulation and destination
// profiles. `end_rows`: rows at the end of each list that stay empty (VORMEX_U
// fills every row; VORMEX_D keeps one for the end of its tables).
void BuildColourProfileLists(VpdFile* file, ColourLists* lists, DWORD end_rows = 0);
// kind 1 text, 2 images, 4 graphics; FALSE for another kind or no section.
BOOL LoadColorDestinationList(VpdFile* file, LONG kind, ColourLists* lists, DWORD end_rows = 0);
// The full RGB source lists of text, images and graphics hold every profile
// key of the colour value table with its value, in the table's order.
void FillEveryProfile(ColourLists* lists);
// The built-in watermarks ("WM_001" to "WM_006"), the new-watermark
// template and the label of no watermark; part of ResetColourLists.
void ResetWatermarkLists(ColourLists* lists);
void LoadWatermarkFonts(VpdFile* file, ColourLists* lists);
void LoadDefaultWatermarks(VpdFile* file, bool colour_device, ColourLists* lists);
void ReadDeviceSettings(VpdFile* file, DeviceSettings* settings);
// Staple and punch positions into the model's finisher lists (not on models
// with four binding edges).
BOOL MergeFinisherPositions(DeviceModel* model);
// The twelve values of the staple (or, with `punch`, hole-punch) rule row of
// `keyword`: for binding edges 15, 16 and 17 in turn the mask, tip message,
// substitute and change message; null when the table has no such row.
const LONG* FinisherRuleRow(BOOL punch, LPCSTR keyword);

}  // namespace vx
