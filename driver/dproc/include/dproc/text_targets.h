// Where the device description's texts go: the module's string sets and
// choice tables by name, the dialog ranges and the labels. The module has one
// set of targets; tests hand the loading sequence targets of their own.
#pragma once

#include <span>

#include <vx/device_model.h>

#include <dproc/choice_table.h>
#include <vx/colour_lists.h>
#include <vx/device_lists.h>
#include <dproc/dialog_ranges.h>
#include <vx/dlg_disp_string.h>
#include <dproc/text_labels.h>

namespace vx::dproc {

// A name is the section a set or table is loaded from; a second set or table
// loaded from the same section is named "<section>#<what>" ("Dlg_HeaderFooter#2").
struct NamedSet {
  LPCSTR name;
  DlgDispString* set;
};
struct NamedTable {
  LPCSTR name;
  ChoiceTable table;
};

// Facts of the device model that choose between steps.
struct TextModelSwitches {
  bool has_color_adjust_dialog = false;
  bool copy_protect_dialog_type3 = false;
};

struct TextTargets {
  std::span<const NamedSet> sets;
  std::span<const NamedTable> tables;
  DialogRanges* ranges = nullptr;
  TextLabels* labels = nullptr;
  TextModelSwitches switches;
  DeviceModel* model = nullptr;  // the per-page item kinds refer to its lists
  // Where the device option list goes, with the default choices; no list is
  // built when either is null.
  DeviceOptionRow** device_options = nullptr;
  DevOption* device_option_defaults = nullptr;
  ColourLists* colour = nullptr;  // colour lists, watermark faces and defaults; none built when null
};

// Null when the targets have no set or table of that name (whole name, case
// ignored): its step then does nothing.
DlgDispString* FindSet(const TextTargets& targets, LPCSTR name);
const ChoiceTable* FindTable(const TextTargets& targets, LPCSTR name);

// The module's own targets, with the lists and switches of the module's
// device model when one is built.
TextTargets ModuleTextTargets();

// The string set "Property_1" of the Basic page.
DlgDispString* BasicPageStrings();
// The string set "Property_3" of the Cover Page.
DlgDispString* CoverPageStrings();
// The string set "Property_4" of the stamp page.
DlgDispString* StampPageStrings();
// The string set "Property_Other" of the Other page.
DlgDispString* OtherPageStrings();
// The Version dialog's set "Dlg_VersionInfo".
DlgDispString* VersionDialogStrings();

}  // namespace vx::dproc
