// What the files of the Layout page share: its control ids, the model's
// switches it reads, the lists of its combos and the enabling after every
// change.
#pragma once

#include <plat/winuser.h>
#include <vx/device_model.h>
#include <vx/oemdev.h>

#include <vx/page_context.h>

namespace vx::dproc {

enum LayoutControl : int {
  kNupCheck = 1779, kNupCombo = 1025, kNupStyle = 1124, kCombinationCheck = 1296, kLayoutModeCombo = 1031,
  kRotateCheck = 1289, kBlankPaperCheck = 1290, kChapterCheck = 1294, kChapterLabel = 1035, kChapterEdit = 1147,
  kDoubleSidesLabel = 1065, kDuplexCombo = 1286, kAdhesiveCheck = 1230, kBookletButton = 1128,
  kBindingLabel = 1049, kBindingCombo = 1046, kBindingShiftCheck = 1288, kMarginButton = 1052,
  kImageShiftCheck = 1291, kShiftButton = 1212, kPrintPositionButton = 1204, kLayoutDefault = 1032,
};

// The templates of the five setting dialogs.
inline constexpr WORD kNupStyleDialogId = 116, kBookletDialogId = 134, kBindingMarginDialogId = 117,
                      kImageShiftDialogId = 135, kPrintPositionDialogId = 163;

inline constexpr BYTE kSimplex = 1, kDuplex = 2, kBooklet = 3;
// The largest chapter text in bytes, before its terminator.
inline constexpr int kChapterBytes = 160;

// The model's switches the page reads.
struct LayoutSwitches {
  bool poster, engine2in1, chapter, driver_booklet, four_edges, binding_shift, image_shift, adhesive,
      print_position, driver_covers;
};
LayoutSwitches LayoutModelSwitches();
// nDuplex 3 on a model whose booklets the driver makes (the paper view's
// rule, views/paper_view_rules.cpp).
bool IsDriverBooklet(const OEMDEV& settings);
// An option-item host on NT 4.0: no driver booklet, the other N-up table.
bool IsNt4OptionHost(const PageContext* context);

// ---- Lists (layout_lists.cpp) ---------------------------------------------------
void Layout_FillNup(HWND page, const PageContext* context);
void Layout_FillLayoutModes(HWND page, const OEMDEV& settings);
void Layout_FillDoubleSides(HWND page, const PageContext* context);
void Layout_FillBindingEdges(HWND page, const OEMDEV& settings);
void Layout_SelectLayoutMode(HWND page, const OEMDEV& settings);
void Layout_SelectDuplex(HWND page, const OEMDEV& settings);
// The row with nBinding, else the current or the first row, whose value is
// then written into nBinding; an empty list selects nothing.
void Layout_SelectBindingEdge(HWND page, OEMDEV* settings);
// The selected row of a combo, or null.
const OptionHead* Layout_SelectedRow(HWND page, int combo);

// ---- Controls (layout_controls.cpp) ---------------------------------------------
// Every check box, selection and the chapter text from the settings.
void Layout_ShowSettings(HWND page, const PageContext* context);
void UpdateLayoutControls(HWND page, const PageContext* context);
void Layout_DisableLocked(HWND page, const PageContext* context);
void Layout_Check(HWND page, int control, BYTE value);
BYTE Layout_IsChecked(HWND page, int control);

// ---- Changes (layout_changes.cpp) ------------------------------------------------
BOOL LayoutPage_OnCommand(HWND page, WPARAM wparam, LPARAM lparam);
// The zoom that fits the paper when the automatic zoom is on.
void Layout_UpdateZoom(const PageContext* context);
// dmDuplex of the working DEVMODE and the host's duplex item from nDuplex.
void Layout_UpdateDuplex(const PageContext* context);
void Layout_OnDefault(HWND page);
// The host's N-up items from the settings (option-item hosts only).
void Layout_UpdateNupItems(const PageContext* context, const OEMDEV& settings);
// The refill and reselection of the binding edges after a change.
void Layout_RefreshBindingEdges(HWND page, const PageContext* context);

// ---- Leaving and drawing ----------------------------------------------------------
LONG LayoutPage_OnKillActive(HWND page, const PageContext* context);
void LayoutPage_DrawItem(HWND page, const DRAWITEMSTRUCT* item);
void LayoutPage_MeasureItem(HWND page, MEASUREITEMSTRUCT* item);
void LayoutPage_ClipTest(HWND page, DWORD mode);

}  // namespace vx::dproc
