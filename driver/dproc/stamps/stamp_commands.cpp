// The stamp page's command handlers, found by the whole WPARAM (control id
// and notification code). A handler of a control the template lacks does
// nothing, so template 190 answers the controls of template 104 unchanged.
#include <cstring>

#include <plat/commctrl.h>
#include <vx/device_model.h>

#include <dproc/constraint_engine.h>
#include <dproc/date_time_page_dialog.h>
#include <dproc/copy_protect.h>
#include <dproc/dev_header_footer.h>
#include <dproc/dialog_services.h>
#include <dproc/doc_page.h>
#include <dproc/form_lists.h>
#include <dproc/header_footer_numbering.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_state.h>
#include <dproc/overlay_dialogs.h>
#include <dproc/stamp_page.h>
#include <dproc/sub_dialog.h>
#include <dproc/watermark_editor.h>

#include "stamp_parts.h"

namespace vx::dproc {
namespace {

// Carries out the stamp page's commands on its OEMDEV settings. StampPage_OnCommand bundles page,
// context and settings into a Call and picks a handler by the WPARAM. The switch and list handlers
// store the new choice first, let Judge run the constraints over it, and put the old value back
// when it is refused; the changed mark and the redrawing follow from what remains. The detail
// handlers run a sub-dialog and take over its results only on IDOK.
constexpr WORD kWatermarkEditor = 111;
constexpr WORD kOverlayInfoForms = 119, kOverlayInfoDevice = 195;
constexpr WORD kDateTimeType1 = 2055, kDateTimeOther = 191, kHeaderFooterDetail = 185, kNumbering = 193;
constexpr WORD kCopyProtectType3 = 198, kCopyProtectTabbed = 2124;

// Built anew for each command and passed by reference. Handlers may use `s` without a test,
// because StampPage_OnCommand returns earlier when it is null.
struct Call {
  HWND page;
  const PageContext* context;
  OEMDEV* s;
};

bool Refused(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }

// The new value is not an argument: callers write it into the settings before the call and restore
// it themselves when Refused says so.
LONG Judge(const Call& c, WORD control) { return DoConstraints(0, c.page, StampState().tooltip, control, -1); }

void ShowHints(const Call& c) { DispHintControl(c.page, c.context, kStampPageId); }

// A check box into its byte field with the check and restore; TRUE when the
// field changed.
bool CheckBoxChange(const Call& c, int control, BYTE& field) {
  const BYTE old = field;
  field = StampIsChecked(c.page, control) ? 1 : 0;
  if (Refused(Judge(c, WORD(control)))) {
    field = old;
    StampCheck(c.page, control, field);
  }
  // Compared after a possible restore, so a refused click counts as no change. With the field at
  // 0, a tick sets it to 1; a refusal returns both field and box to 0, and the answer is FALSE.
  return field != old;
}

// The record is rebuilt before anything is invalidated, so the painting that follows finds the new
// one.
void Repaint(const Call& c) {
  StampRebuildDrawRecord(c.context);
  StampInvalidatePanel(c.page);
  InvalidateRect(c.page, nullptr, FALSE);
}

// The watermark editor run by the fit check, without the sub-dialog mark.
INT_PTR RunFitEditor(const Call& c) {
  return MyDialogBox(Module().hDialogResources, c.page, kWatermarkEditor, WatermarkEditDlgProc,
                     reinterpret_cast<LPARAM>(c.context));
}

// The common end after the editor: constraints for "Edit / NewAdd", the
// controls, the preview, the changed step.
void AfterEditor(const Call& c) {
  // The answer is not used, since there is no single old value here to put back.
  Judge(c, kStampWatermarkEdit);
  StampPage_UpdateControls(c.page, c.context);
  Repaint(c);
  MarkPageChanged(c.page);
  // Updated a second time so that the controls also reflect the state after MarkPageChanged.
  StampPage_UpdateControls(c.page, c.context);
}

void OnWatermark(const Call& c) {
  const BYTE old = c.s->bWmk;
  c.s->bWmk = StampIsChecked(c.page, kStampWatermark) ? 1 : 0;
  // Read before Judge, so the constraints run with both the switch and the chosen watermark in the
  // settings.
  if (c.s->bWmk != 0) StampReadWatermarkSelection(c.page, c.context);
  if (Refused(Judge(c, kStampWatermark))) {
    c.s->bWmk = old;
    StampCheck(c.page, kStampWatermark, old);
  }
  // Asked only if the watermark is still on after a possible restore. The result is kept until the
  // page has been brought up to date, and only then does the editor open.
  const BOOL reduced = c.s->bWmk != 0 && StampCheckWatermarkFit(c.page, c.context);
  ShowHints(c);
  if (c.s->bWmk != old) {
    MarkPageChanged(c.page);
    Repaint(c);
  }
  StampPage_UpdateControls(c.page, c.context);
  if (!reduced) return;
  // Leaving the editor without OK takes the click back: a switch that went from 0 to 1 returns to
  // 0 and its box is cleared. AfterEditor runs in both cases, so the preview follows.
  if (RunFitEditor(c) != IDOK) {
    c.s->bWmk = old;
    StampCheck(c.page, kStampWatermark, old);
  }
  AfterEditor(c);
}

void OnWatermarkSelected(const Call& c) {
  const WORD old = c.s->wWmkListPos;
  // When the selection cannot be read, the list is filled again and its first position is selected
  // and read in its place. `old` was saved before this, so a refusal still returns to the earlier
  // position.
  if (!StampReadWatermarkSelection(c.page, c.context)) {
    StampFillWatermarkList(c.page, c.context);
    c.s->wWmkListPos = 0;
    StampSyncWatermark(c.page, c.context);
    StampReadWatermarkSelection(c.page, c.context);
  }
  if (Refused(Judge(c, kStampWatermarkList))) {
    c.s->wWmkListPos = old;
    StampSyncWatermark(c.page, c.context);
  }
  // Comes after the restore, so the fit is checked for the position that remains.
  const BOOL reduced = StampCheckWatermarkFit(c.page, c.context);
  ShowHints(c);
  if (c.s->wWmkListPos != old) MarkPageChanged(c.page);
  StampRebuildDrawRecord(c.context);
  StampInvalidatePanel(c.page);
  // With the watermark off, a new list position needs only the panel redrawn.
  if (c.s->bWmk != 0) InvalidateRect(c.page, nullptr, FALSE);
  StampPage_UpdateControls(c.page, c.context);
  if (!reduced) return;
  // After OK the list is filled again before the selection is synchronised, since that needs the
  // current items. Otherwise the position from before the click returns, and the same call shows
  // it.
  if (RunFitEditor(c) == IDOK) StampFillWatermarkList(c.page, c.context);
  else c.s->wWmkListPos = old;
  StampSyncWatermark(c.page, c.context);
  AfterEditor(c);
}

void OnWatermarkEdit(const Call& c) {
  // Anything but OK leaves settings, list and preview as they are.
  if (RunSubDialog(c.page, c.context, kWatermarkEditor, WatermarkEditDlgProc, 0) != IDOK) return;
  StampFillWatermarkList(c.page, c.context);
  StampSyncWatermark(c.page, c.context);
  AfterEditor(c);
}

void OnOverlay(const Call& c) {
  const bool changed = CheckBoxChange(c, kStampOverlay, c.s->bOverlay);
  ShowHints(c);
  if (changed) {
    HWND list = GetDlgItem(c.page, kStampOverlayList);
    if (c.s->bOverlay != 0 && list != nullptr && SendMessageW(list, LB_GETCOUNT, 0, 0) > 0) {
      // -1 stands for no position. Switching the overlay on with a filled list then takes the
      // first row, so the read below has a selection to work from.
      if (c.s->nFormListPos == -1) {
        c.s->nFormListPos = 0;
        SendMessageW(list, LB_SETCURSEL, 0, 0);
      }
      StampReadOverlaySelection(c.page, c.context);
    }
    MarkPageChanged(c.page);
  }
  // Runs after a refused click too, when the settings are back at their old values.
  StampRefresh(c.page, c.context);
}

void OnCreateForm(const Call& c) {
  if (CheckBoxChange(c, kStampCreateForm, c.s->bCreateForm)) MarkPageChanged(c.page);
  ShowHints(c);
  StampRefresh(c.page, c.context);
}

void OnOverlaySelected(const Call& c) {
  // Position, name and source type are saved together because the read below may replace them
  // before Judge has answered.
  const SHORT old_position = c.s->nFormListPos;
  CHAR old_name[sizeof c.s->szOvlFname_PS];
  std::memcpy(old_name, c.s->szOvlFname_PS, sizeof old_name);
  const LONG old_type = c.s->dwOvlSrcType;
  StampReadOverlaySelection(c.page, c.context);
  if (Refused(Judge(c, kStampOverlayList))) {
    c.s->nFormListPos = old_position;
    // In form file mode the position alone is put back; otherwise the name and source type return
    // with it.
    if (!StampFormFileMode()) {
      std::memcpy(c.s->szOvlFname_PS, old_name, sizeof old_name);
      c.s->dwOvlSrcType = old_type;
    }
    // A position of -1 clears the selection. Setting it by message sends no LBN_SELCHANGE, so this
    // handler is not entered again.
    SendMessageW(GetDlgItem(c.page, kStampOverlayList), LB_SETCURSEL, WPARAM(c.s->nFormListPos), 0);
  }
  ShowHints(c);
  // Terminated only now, because the restore above needs the saved bytes unaltered.
  old_name[sizeof old_name - 1] = 0;
  CHAR name[sizeof c.s->szOvlFname_PS] = {};
  std::memcpy(name, c.s->szOvlFname_PS, sizeof name - 1);
  // Outside form file mode a different name counts as a change even at the same position. Case is
  // ignored, so "FORM1" and "form1" are the same.
  if (c.s->nFormListPos != old_position || (!StampFormFileMode() && lstrcmpiA(name, old_name) != 0))
    MarkPageChanged(c.page);
  StampRefresh(c.page, c.context);
}

// The entry the overlay information dialog opens on: the selected row's,
// else the list's first, else none.
LPVOID CurrentOverlay(const Call& c) {
  HWND list = GetDlgItem(c.page, kStampOverlayList);
  const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (selected != LB_ERR) {
    const LRESULT data = SendMessageW(list, LB_GETITEMDATA, WPARAM(selected), 0);
    // A selected row without an entry falls through to the list's first entry.
    if (data != LB_ERR && data != 0) return reinterpret_cast<LPVOID>(data);
  }
  const PageWork* work = GetPageWork(c.context);
  if (work == nullptr || work->pFormList == nullptr) return nullptr;
  // `pFormList` is untyped and its real type depends on the mode, so this test has to match the
  // one used when the list was filled.
  if (StampFormFileMode()) return static_cast<FormFileList*>(work->pFormList)->pFirst;
  return static_cast<DevFormList*>(work->pFormList)->pFirst;
}

void OnOverlayInfo(const Call& c) {
  PageWork* work = GetPageWork(c.context);
  if (work == nullptr) return;
  // Set before the dialog runs, so the dialog can find the entry it opens on.
  work->pCurrentOverlay = CurrentOverlay(c);
  const WORD dialog = StampFormFileMode() ? kOverlayInfoForms : kOverlayInfoDevice;
  if (RunSubDialog(c.page, c.context, dialog, OverlayInfoDlgProc, 0) != IDOK) return;
  // The list may have changed in the dialog. If no row is left, the overlay is switched off in the
  // box and in the settings.
  if (StampFillOverlayList(c.page, c.context) == 0) {
    StampCheck(c.page, kStampOverlay, FALSE);
    c.s->bOverlay = 0;
  }
  StampSelectOverlayPosition(c.page, c.context);
  if (!StampFormFileMode()) StampReadOverlaySelection(c.page, c.context);
  // Passes 0 because no single control caused the change; the answer is not used.
  Judge(c, 0);
  ShowHints(c);
  MarkPageChanged(c.page);
  StampPage_UpdateControls(c.page, c.context);
}

// Header/footer and copy protection: the check and the preview's panel.
void OnStampSwitch(const Call& c, int control, BYTE& field, bool invalidate_page) {
  const bool changed = CheckBoxChange(c, control, field);
  ShowHints(c);
  if (changed) {
    MarkPageChanged(c.page);
    StampRebuildDrawRecord(c.context);
    StampInvalidatePanel(c.page);
  }
  StampPage_UpdateControls(c.page, c.context);
  // Asked for by copy protection alone, and done even when the click was refused.
  if (invalidate_page) InvalidateRect(c.page, nullptr, FALSE);
}

// Date/time, page number and numbering: the check only.
void OnPlainSwitch(const Call& c, int control, BYTE& field) {
  if (CheckBoxChange(c, control, field)) MarkPageChanged(c.page);
  StampRefresh(c.page, c.context);
}

void OnDevSetting(const Call& c) {
  HWND combo = GetDlgItem(c.page, kStampDevSetting);
  const LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  const LRESULT data = at == CB_ERR ? CB_ERR : SendMessageW(combo, CB_GETITEMDATA, WPARAM(at), 0);
  // Stops before the cast below: neither a missing selection nor an item without a row gives a
  // value to read.
  if (data == CB_ERR || data == 0) return;
  const SHORT old = c.s->nHFE_DevSetting;
  c.s->nHFE_DevSetting = SHORT(reinterpret_cast<const MarkedOptionEntry*>(data)->entry.head.nValue);
  if (Refused(Judge(c, kStampDevSetting))) {
    c.s->nHFE_DevSetting = old;
    // Selects the restored value again, as the combo still shows the refused choice.
    StampSelectDevSetting(c.page, *c.s);
  }
  ShowHints(c);
  if (c.s->nHFE_DevSetting != old) MarkPageChanged(c.page);
  StampRefresh(c.page, c.context);
}

// A detail dialog of template 104 with the sub-dialog mark; TRUE on OK.
bool RunDetail(const Call& c, WORD dialog, DLGPROC procedure) {
  return RunSubDialog(c.page, c.context, dialog, procedure, 0) == IDOK;
}

void OnDetail(const Call& c, int control) {
  const DeviceModel* model = ModuleDeviceModel();
  switch (control) {
    case kStampDateTimeSetting: {
      // Only type 1 selects template 2055; other types, and a missing model, lead to 191. Both run
      // the same procedure.
      const WORD dialog = model != nullptr && model->nDateTimePageDlgType == 1 ? kDateTimeType1 : kDateTimeOther;
      if (RunDetail(c, dialog, DateTimePageEditDlgProc)) {
        // The dialog works on the same settings, so the page's two boxes are set again from the
        // fields.
        StampCheck(c.page, kStampDateTime, c.s->DateTimePageNo.bDateTime);
        StampCheck(c.page, kStampPageNumber, c.s->DateTimePageNo.bPageNo);
        StampPage_UpdateControls(c.page, c.context);
        MarkPageChanged(c.page);
        StampPage_UpdateControls(c.page, c.context);
      }
      break;
    }
    case kStampHeaderFooterSetting:
      if (RunDetail(c, kHeaderFooterDetail, HeaderFooterDetailDlgProc)) {
        StampSelectDevSetting(c.page, *c.s);
        MarkPageChanged(c.page);
        StampPage_UpdateControls(c.page, c.context);
      }
      break;
    case kStampNumberingSetting:
      if (RunDetail(c, kNumbering, NumberingDlgProc)) {
        StampPage_UpdateControls(c.page, c.context);
        MarkPageChanged(c.page);
        StampPage_UpdateControls(c.page, c.context);
      }
      break;
    default: {
      // Reached only for the copy protection button, as the dispatcher passes just four ids. A
      // missing model counts as tabbed, and type 3 alone gives the simple dialog. One flag picks
      // both template and procedure, which must stay paired.
      const bool tabbed = model == nullptr || model->nCopyProtectDlgType != 3;
      if (RunDetail(c, tabbed ? kCopyProtectTabbed : kCopyProtectType3,
                    tabbed ? CopyProtectEditDlgProc : CopyProtectSimpleDlgProc)) {
        MarkPageChanged(c.page);
        StampPage_UpdateControls(c.page, c.context);
      }
      if (tabbed) InvalidateRect(c.page, nullptr, FALSE);
      // Returns past the common repaint below, so the simple dialog does not invalidate the page
      // here.
      return;
    }
  }
  // The other three buttons repaint the page even when their dialog was cancelled.
  InvalidateRect(c.page, nullptr, FALSE);
}

}  // namespace

BOOL StampPage_OnCommand(HWND page, WPARAM wparam, LPARAM) {
  // Commands that arrive while DWLP_USER is still zero are left unhandled.
  if (GetWindowLongPtrW(page, DWLP_USER) == 0) return FALSE;
  const PageContext* context = GetPageContext(page);
  const Call c{page, context, GetPageSettings(context)};
  const int control = LOWORD(wparam);
  if (c.s == nullptr || GetDlgItem(page, control) == nullptr) return FALSE;
  // Switching on the whole WPARAM makes a bare id match only notification code 0, which is
  // BN_CLICKED. A button's BN_SETFOCUS (6) sets the high word and ends in the default case, while
  // the lists and the combo name their codes explicitly.
  switch (wparam) {
    case kStampWatermark: OnWatermark(c); return TRUE;
    case MAKEWPARAM(kStampWatermarkList, LBN_SELCHANGE): OnWatermarkSelected(c); return TRUE;
    case kStampWatermarkEdit: OnWatermarkEdit(c); return TRUE;
    case kStampOverlay: OnOverlay(c); return TRUE;
    case kStampCreateForm: OnCreateForm(c); return TRUE;
    case MAKEWPARAM(kStampOverlayList, LBN_SELCHANGE): OnOverlaySelected(c); return TRUE;
    case kStampOverlayInfo: OnOverlayInfo(c); return TRUE;
    case kStampHeaderFooter: OnStampSwitch(c, kStampHeaderFooter, c.s->bHeadFooter, false); return TRUE;
    case kStampCopyProtect: OnStampSwitch(c, kStampCopyProtect, c.s->bCopyProtect, true); return TRUE;
    case kStampDateTime: OnPlainSwitch(c, kStampDateTime, c.s->DateTimePageNo.bDateTime); return TRUE;
    case kStampPageNumber: OnPlainSwitch(c, kStampPageNumber, c.s->DateTimePageNo.bPageNo); return TRUE;
    case kStampNumbering: OnPlainSwitch(c, kStampNumbering, c.s->bNumbering); return TRUE;
    case MAKEWPARAM(kStampDevSetting, CBN_SELENDOK): OnDevSetting(c); return TRUE;
    case kStampDateTimeSetting:
    case kStampHeaderFooterSetting:
    case kStampNumberingSetting:
    case kStampCopyProtectSetting: OnDetail(c, control); return TRUE;
    case kStampDefault: StampPage_Default(page, context); return TRUE;
    default: return FALSE;
  }
}

}  // namespace vx::dproc
