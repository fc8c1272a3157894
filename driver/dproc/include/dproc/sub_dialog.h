// The sub-dialogs the document pages open: the run from the page (mode bits,
// the snapshot the previews draw from, VORMEX_S's template through
// MyDialogBox), the sub-dialog's own common steps (VORMEX_D's hook first, the
// backup of the live settings, string sets and hints; Cancel restores the
// backup), one change of a control with its preview overrides, and the
// Enter-key guard of the combo boxes whose choice opens a dialog.
#pragma once

#include <cstring>

#include <plat/commctrl.h>
#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>

#include <dproc/preview_overrides.h>
#include <vx/page_context.h>

namespace vx::dproc {

// Mode bits of the page flags word handed to sub-dialogs.
inline constexpr LONG kSubDlgSpinStep = 0x01;      // the next edit change comes from an up-down step
inline constexpr LONG kSubDlgOutputPaper = 0x06;   // the User Defined Paper dialog edits the output paper
inline constexpr LONG kSubDlgSecuredJob = 0x08;    // User Setting opened from the output method "SecuredJob"
inline constexpr LONG kSubDlgOutputMethod = 0x10;  // User Setting opened from another output method

// Runs template `template_id` of VORMEX_S as a sub-dialog of `page` with the
// page's context: the mode bits set while it is open, the sub-dialog flag
// with its snapshot, and the changed step after OK. The dialog's result.
INT_PTR RunSubDialog(HWND page, const PageContext* context, WORD template_id, DLGPROC procedure, LONG mode_bits);

// The common steps of a sub-dialog's messages, called first by its
// procedure: TRUE when the message ends there with *result (VORMEX_D's hook
// handled it). At WM_INITDIALOG (lParam the page context) the context is
// kept, the live settings copied to the backup, "Property_0" and `strings`
// applied and the hints shown. The common dialog step (`CommonDlgPreProc`)
// runs between the two unless `common_step` is FALSE.
BOOL SubDialogPreProc(WORD template_id, const DlgDispString* strings, HWND dialog, UINT message, WPARAM wparam,
                      LPARAM lparam, INT_PTR* result, BOOL common_step = TRUE);
// Cancel of a sub-dialog: the backup copied back over the live settings,
// then IDCANCEL.
void SubDialogCancel(HWND dialog);

// The usual first steps of a dialog's WM_INITDIALOG: the tool windows made
// again with a tooltip window of the dialog's own, the stop-icon rectangles,
// the constraint pass and the hints of `hint_dialog`. The tooltip window.
HWND StartDialogTips(HWND dialog, const PageContext* context, WORD hint_dialog);
// WM_DRAWITEM of a dialog whose only owner-drawn control is the stop icon
// `control`: TRUE when `item` was that icon (drawn).
BOOL DrawDialogStopIcon(HWND dialog, int control, const DRAWITEMSTRUCT* item);

// What a sub-dialog does of its own, for SubDialogProc; a step left null is
// a message the dialog does not answer (FALSE).
struct SubDialogSteps {
  WORD wTemplate;
  DlgDispString* (*pStrings)();
  const DWORD* pHelp;  // control, context pairs ending at 0
  // WM_INITDIALOG with the page context; the message answers `bInitResult`.
  void (*pInit)(HWND dialog, const PageContext* context);
  BOOL bInitResult = FALSE;
  INT_PTR (*pCommand)(HWND dialog, WPARAM wparam) = nullptr;
  // UDN_DELTAPOS of any up-down control.
  BOOL (*pDeltaPos)(HWND dialog, const PageContext* context, const NMUPDOWN* change) = nullptr;
  BOOL (*pDrawItem)(HWND dialog, const DRAWITEMSTRUCT* item) = nullptr;
  BOOL (*pMeasureItem)(MEASUREITEMSTRUCT* item) = nullptr;
  void (*pDestroy)(HWND dialog) = nullptr;  // WM_DESTROY, answered FALSE
  BOOL bCommonStep = TRUE;                  // SubDialogPreProc's common dialog step
};

// The procedure of a sub-dialog made of `steps`: SubDialogPreProc first,
// then the dialog's steps, and help from its control/help pairs.
INT_PTR SubDialogProc(const SubDialogSteps& steps, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// One change of a control, steps 3 to 7 of the change handler: the fields
// kept with Keep are put back when the engine refuses or the user declines,
// the preview overrides set with them are cleared on every way out, the
// hints shown again and, when a kept field ends changed, the changed step.
class ControlChange {
 public:
  ControlChange(HWND dialog, WORD dialog_id, HWND tooltip, WORD control);
  ~ControlChange() = default;
  ControlChange(const ControlChange&) = delete;
  ControlChange& operator=(const ControlChange&) = delete;

  // Keeps the field's value before the change (before the control is read).
  template <typename T>
  void Keep(T& field) {
    KeepBytes(&field, sizeof(T));
  }
  template <typename T>
  void Keep(T& field, PaperViewSlot slot) {
    KeepBytes(&field, sizeof(T));
    overrides_.Paper(slot, &field);
  }
  template <typename T>
  void Keep(T& field, PrnViewSlot slot) {
    KeepBytes(&field, sizeof(T));
    LONG value = 0;
    std::memcpy(&value, &field, sizeof(T) < sizeof(value) ? sizeof(T) : sizeof(value));
    overrides_.Printer(slot, value);
  }
  // DoConstraints for the control; on 100 (and on 101 unless
  // `restore_on_refusal` is FALSE) the kept fields are restored. The
  // engine's result.
  LONG Judge(BOOL restore_on_refusal = TRUE);
  // TRUE when Judge put the old values back: the page reselects the control.
  BOOL Restored() const { return restored_; }

 private:
  static constexpr int kMaxFields = 8;
  static constexpr size_t kMaxFieldBytes = 16;
  struct Kept {
    void* field;
    size_t size;
    BYTE old[kMaxFieldBytes];
  };
  void KeepBytes(void* field, size_t size);

  HWND dialog_;
  WORD dialog_id_;
  HWND tooltip_;
  WORD control_;
  PreviewOverrideScope overrides_;
  Kept kept_[kMaxFields] = {};
  int count_ = 0;
  BOOL restored_ = FALSE;
};

// The guard of a combo box whose choice opens a sub-dialog: with the Enter
// key down each CBN_SELENDOK flips the toggle and the dialog opens only when
// it has just become 1 (every second such notification); without the key it
// always opens. One static toggle per handler.
class EnterKeyToggle {
 public:
  BOOL ShouldOpen();

 private:
  LONG toggle_ = 0;
};

}  // namespace vx::dproc
