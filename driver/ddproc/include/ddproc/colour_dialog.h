// The one message engine of the colour-setting dialogs. Each template's
// procedure describes itself with a ColourDialogTemplate (logical dialog id,
// help, the controls to disable without change permission, owner-drawn
// combos and stop icons, and the step lists it runs on each message) and
// hands every message to RunColourDialog.
//
// The engine loads VORMEX_U again beside this module at WM_INITDIALOG and
// binds its page-framework exports (ddproc/ui_module.h); it keeps a backup
// of the live OEMDEV that Cancel puts back whole; each change of a control is
// checked with the constraint engine and undone when that refuses it.
#pragma once

#include <plat/winuser.h>

#include <ddproc/colour_controls.h>

namespace vx::ddproc {

enum class ColourStepKind : BYTE { kFill, kSelect, kStore };

// One step of a list; a list ends at id 0.
struct ColourStep {
  WORD id;
  ColourStepKind kind;
  ColourVariant variant = ColourVariant::kStandard;
};

// A pair of the help-id table; the table ends at {0, 0}; a context of all
// bits set means no topic.
struct HelpIdPair {
  DWORD control;
  DWORD context;
};

// The fields a Default copies from the default record. A value or mode field
// comes with its profile reference, an object group with its four bytes.
enum class ColourField : BYTE {
  kEnd = 0,
  kCommonRgb,                                  // nCommonRGBColor
  kImageRgb, kCharRgb, kGraphicsRgb,           // nXxxRGBColor with XxxRGBSc
  kImageGroup, kCharGroup, kGraphicsGroup,     // ColorImage, ColorChar, ColorGraphics
  kColorGraphics,                              // nColorGraphics
  kImageDest, kCharDest, kGraphDest,           // nXxxDestColor with XxxDestSc
  kImageEdge, kCharEdge, kGraphEdge,
  kSimulation,                                 // nSimProfileMode with SimProfile
  kDestination,                                // nDestProfileMode with DestProfile
  kMatchPaperColor,
  kSimCmykGray,
};

struct ColourDialogTemplate {
  WORD dialogId;                    // the id DispHintControl collects hints under
  DWORD helpContext;                // of the Help button
  const HelpIdPair* helpIds;
  const LONG* disableList;          // ends at the first id <= 0
  const WORD* ownerDrawnCombos;     // ends at 0; item height 16
  const WORD* stopIcons;            // ends at 0
  const ColourStep* init;           // fill and select at WM_INITDIALOG
  const ColourStep* activate;       // on activation; null: WM_ACTIVATE not answered
  const ColourStep* profilesChanged;  // message 1124; null: not answered
  const ColourStep* afterDefault;   // the refresh after Default
  const ColourStep* okStore;        // the store list of OK
  const ColourStep* changes;        // controls with a change step and its variant
  const ColourField* defaults;      // copied by Default; ends at kEnd
  bool downloadManager;             // 1393 is disabled when no download manager is installed
};

inline constexpr UINT WM_COLOUR_PROFILES_CHANGED = WM_USER + 100;  // 1124
inline constexpr int IDC_DOWNLOAD_MANAGER = 1393, IDC_MANAGE_PROFILES = 1528;

// Answers one message of a colour dialog described by `t`; sets *handled to
// 1 (when not null) for the messages it takes over.
INT_PTR RunColourDialog(const ColourDialogTemplate& t, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam,
                        LONG* handled);

// The change step of a control: store the choice, ask the constraint engine
// (constraint id: the control id) and, when it refuses (100 or 101), put the
// field back (with the profile reference a profile control's store rewrote)
// and show it again; then the hints. TRUE, or 0 for the controls
// whose change answers 0.
INT_PTR ColorControlChanged(HWND dialog, int id, ColourVariant variant, LONG* handled);

// Copies the listed fields of `from` into `to`.
void CopyColourFields(const ColourField* fields, const OEMDEV& from, OEMDEV* to);

}  // namespace vx::ddproc
