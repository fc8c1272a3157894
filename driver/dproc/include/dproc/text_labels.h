// Module labels that are not dialog controls: picked by key out of some string
// sets after they are loaded, with built-in texts kept when the set has no
// text for the key.
#pragma once

#include <plat/types.h>

#include <vx/dlg_disp_string.h>

namespace vx::dproc {

constexpr DWORD kPresetNameCapacity = 32;  // 31 characters
constexpr DWORD kLabelCapacity = 48;       // 47 characters
constexpr DWORD kPerPageColumns = 9;
constexpr DWORD kPerPageKinds = 8;

struct PerPageItemKind {
  LONG nType;
  WCHAR szName[kLabelCapacity];
  const void* pList;  // choice list of the device model for types 1 to 3, else null
};

struct TextLabels {
  WCHAR szEasySetDefault[kPresetNameCapacity];
  WCHAR szEasySetUntitled[kPresetNameCapacity];
  WCHAR szPerPageColumn[kPerPageColumns][kLabelCapacity];
  PerPageItemKind perPageKinds[kPerPageKinds];
  WCHAR szPPListPrintTypeStart[kLabelCapacity];
  WCHAR szPPListPrintTypeEnd[kLabelCapacity];
  WCHAR szPPViewPrintType[kLabelCapacity];
  WCHAR szPPViewTabPosition[kLabelCapacity];
  WCHAR szPPViewPageNumber[kLabelCapacity];
  WCHAR szTabPaperView[4][kLabelCapacity];  // top space, bottom space, gap, text position
  WCHAR szTabPositionNumber[kLabelCapacity];
  WCHAR szCreateOvlFormTitle[kLabelCapacity];
  WCHAR szImportOvlFormTitle[kLabelCapacity];
  WCHAR szOvlFormColumn[3][kLabelCapacity];  // file name, overlay name, location
  WCHAR szOvlInfo[7][kLabelCapacity];
  WCHAR szOverlayNone[kLabelCapacity];       // the overlay list's "no overlay" entry
  WCHAR szProfileKind[3][kLabelCapacity];    // RGB colour, simulation, destination
  WCHAR szProfileColumn[3][kLabelCapacity];  // file name, profile name, location
  WCHAR szPrinterFontNotUse[kLabelCapacity];
  WCHAR szVersionDriver[kLabelCapacity];
  WCHAR szCopyright[3][kLabelCapacity];
};

// Built-in texts.
void ResetTextLabels(TextLabels* labels);
// The module's labels.
TextLabels& ModuleTextLabels();
// Copies the texts that the loaded set `set` (named `set_name`) has for the
// labels picked from that set; a key the set lacks or leaves empty keeps the
// label as it is.
void PickLabels(LPCSTR set_name, DlgDispString* set, TextLabels* labels);

}  // namespace vx::dproc
