// The Basic page's paper choices: the document and output paper sizes (the
// custom size opens the User Defined Paper dialog), the input tray and the
// paper type it may bring, and the orientation.
#include <vx/paper_lookup.h>
#include <vx/sheet_geometry.h>
#include <vx/sheet_state.h>

#include <dproc/basic_page.h>
#include <dproc/consistency_rules.h>
#include <dproc/constraint_engine.h>
#include <dproc/doc_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/preview_overrides.h>
#include <dproc/sub_dialog.h>

#include <dproc/paper_dialogs.h>

#include "basic_parts.h"

namespace vx::dproc {
namespace {

// Handles the document and output paper sizes, the tray, the paper type and the orientation. A
// handler keeps the old values, puts the choice into the settings, lets the constraint rules judge
// it and restores the old values on a refusal. Meanwhile preview overrides hold the old values;
// they are cleared before the hints and the final repaint. The two size handlers share KeptPaper,
// JudgePaper and EndPaperChange through a PaperChoice, while OnPaperType leaves the keeping to
// ControlChange. The two guards decide whether the custom size dialog may open.
EnterKeyToggle g_paperSizeGuard, g_outputSizeGuard;

// Both answers undo the choice here, whereas CustomSizeRefused looks for kConstraintRefused alone.
bool IsRefusal(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }

LONG Judge(HWND page, WORD control) { return DoConstraints(0, page, BasicTooltip(), control, -1); }

// A paper size with its custom size in millimetres and inches.
struct PaperChoice {
  // Pointers to members let one set of functions serve both papers: settings->*code is nPaperSize
  // with kDocumentPaper and nOutPaperSize with kOutputPaper.
  SHORT OEMDEV::*code;
  OemSize16 OEMDEV::*mm;
  SIZE OEMDEV::*inches;
  // In the order code, millimetres, inches, which the KeptPaper constructor relies on.
  PaperViewSlot slots[3];
  int combo;
};
constexpr PaperChoice kDocumentPaper{&OEMDEV::nPaperSize,
                                     &OEMDEV::sizInUserDefPaperMM,
                                     &OEMDEV::sizInUserDefPaperIN,
                                     {kPaperViewPaperSize, kPaperViewInUserPaperMM, kPaperViewInUserPaperIN},
                                     kBasicPaperSize};
constexpr PaperChoice kOutputPaper{&OEMDEV::nOutPaperSize,
                                   &OEMDEV::sizOutUserDefPaperMM,
                                   &OEMDEV::sizOutUserDefPaperIN,
                                   {kPaperViewOutPaperSize, kPaperViewOutUserPaperMM, kPaperViewOutUserPaperIN},
                                   kBasicOutPaperSize};

// The three fields as they were, shown by the previews until the change ends.
class KeptPaper {
 public:
  KeptPaper(const PageContext* context, OEMDEV* settings, const PaperChoice& choice)
      : settings_(settings), choice_(choice), overrides_(context), code_(settings->*choice.code),
        mm_(settings->*choice.mm), inches_(settings->*choice.inches) {
    // The overrides receive the addresses of this object's own members, so it must stay where it
    // was built; the handlers use it as a plain local.
    overrides_.Paper(choice.slots[0], &code_);
    overrides_.Paper(choice.slots[1], &mm_);
    overrides_.Paper(choice.slots[2], &inches_);
  }
  SHORT code() const { return code_; }
  // Restores all three fields, since the dialog may have changed the dimensions as well as the
  // code. The combo box is left to the caller.
  void PutBack() {
    settings_->*choice_.code = code_;
    settings_->*choice_.mm = mm_;
    settings_->*choice_.inches = inches_;
  }
  void ClearOverrides() { overrides_.Clear(); }

 private:
  OEMDEV* settings_;
  const PaperChoice& choice_;
  PreviewOverrideScope overrides_;
  SHORT code_;
  OemSize16 mm_;
  SIZE inches_;
};

// The User Defined Paper dialog for the custom size; IDOK or another result.
INT_PTR RunUserPaper(HWND page, const PageContext* context, bool output) {
  PageWork* work = GetPageWork(context);
  // Callers treat this like a cancelled dialog and return to the former size.
  if (work == nullptr) return IDCANCEL;
  // The flags live in the page's work data and outlast this call, so a bit that does not belong to
  // this run is cleared before the dialog opens.
  work->nPageFlags &= output ? ~LONG(0x04) : ~kSubDlgOutputPaper;
  return RunSubDialog(page, context, 151, UserPaperDlgProc, output ? 0x02 : 0);
}

// The constraint pass after a paper choice; the custom size in inches again
// after the dialog's OK.
void JudgePaper(HWND page, const PageContext* context, const PaperChoice& choice, KeptPaper& kept, INT_PTR dialog) {
  OEMDEV* settings = GetPageSettings(context);
  const LONG result = Judge(page, WORD(choice.combo));
  if (IsRefusal(result)) {
    kept.PutBack();
    // After an accepted dialog the whole page is activated again, which refills it; otherwise
    // reselecting the old row in the combo box is enough.
    if (dialog == IDOK) SendPageSetActive(page);
    else SelectComboValue(page, choice.combo, settings->*choice.code);
  } else if (result == kConstraintDone && dialog == IDOK) {
    // The inches are derived once more from the millimetres as they stand after the pass, so the
    // two forms agree.
    RecomputeInchSize(ModuleDeviceModel(), settings->*choice.mm, &(settings->*choice.inches));
  }
}

void EndPaperChange(HWND page, const PageContext* context, const PaperChoice& choice, KeptPaper& kept) {
  // Comes first, so that the hints and the repaint that follow show the new state and not the kept
  // one.
  kept.ClearOverrides();
  DispHintControl(page, context, kBasicPageId);
  if (GetPageSettings(context)->*choice.code != kept.code()) MarkPageChanged(page);
}

// Step 4 of a custom size choice: its marked row refused by the rules.
bool CustomSizeRefused(HWND page, const OptionHead* row, const PaperChoice& choice) {
  // A missing or unmarked row skips the constraint pass here, and the choice is then judged later
  // by JudgePaper.
  return row != nullptr && row->nMark != 0 && Judge(page, WORD(choice.combo)) == kConstraintRefused;
}

}  // namespace

void OnPaperSize(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  const OptionHead* row = SelectedRow(page, kBasicPaperSize);
  if (settings == nullptr || row == nullptr) return;
  KeptPaper kept(context, settings, kDocumentPaper);
  settings->nPaperSize = SHORT(row->nValue);
  // Zero means that no dialog ran, so later comparisons with IDOK fail.
  INT_PTR dialog = 0;
  bool judge = true;
  if (settings->nPaperSize != kUserDefinedPaper) {
    // Choosing the same standard size again ends here. The custom size does not take this way out,
    // so choosing it again can reopen the dialog for new dimensions.
    if (settings->nPaperSize == kept.code() || !BasicPage_GetPaperSize(page, context)) return;
  } else if (const PaperListEntry* custom = FindInPaperRow(context, kUserDefinedPaper);
             CustomSizeRefused(page, custom != nullptr ? &custom->head : nullptr, kDocumentPaper)) {
    kept.PutBack();
    SelectComboValue(page, kBasicPaperSize, settings->nPaperSize);
    // The rules have already refused this choice, so they are not run a second time.
    judge = false;
  } else if (g_paperSizeGuard.ShouldOpen()) {
    dialog = RunUserPaper(page, context, false);
    if (dialog != IDOK) {
      // Only the code goes back after a cancel, and the constraint pass below then judges the
      // former size. When the guard keeps the dialog shut, the custom size is judged with the
      // dimensions it already has.
      settings->nPaperSize = kept.code();
      SelectComboValue(page, kBasicPaperSize, settings->nPaperSize);
    }
  }
  if (judge) JudgePaper(page, context, kDocumentPaper, kept, dialog);
  EndPaperChange(page, context, kDocumentPaper, kept);
  // TRUE leaves the edit alone when it already shows the fitting zoom.
  if (settings->bScaleAuto != 0) ShowFitZoom(page, context, TRUE);
  FinishBasicChange(page, context);
}

void OnOutputSize(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  const OptionHead* row = SelectedRow(page, kBasicOutPaperSize);
  if (settings == nullptr || row == nullptr) return;
  KeptPaper kept(context, settings, kOutputPaper);
  settings->nOutPaperSize = SHORT(row->nValue);
  INT_PTR dialog = 0;
  bool judge = true;
  if (settings->nOutPaperSize == kUserDefinedPaper) {
    if (CustomSizeRefused(page, row, kOutputPaper)) {
      kept.PutBack();
      SelectComboValue(page, kBasicOutPaperSize, settings->nOutPaperSize);
      judge = false;
    } else if (g_outputSizeGuard.ShouldOpen()) {
      dialog = RunUserPaper(page, context, true);
      if (dialog != IDOK) {
        settings->nOutPaperSize = kept.code();
        SelectComboValue(page, kBasicOutPaperSize, settings->nOutPaperSize);
      }
    }
  }
  if (judge) {
    // Read after the dialog, because a cancel has selected the former row again by then.
    BasicPage_GetOutputSize(page, context);
    // Runs before the constraint pass, so the edit shows the zoom for the new output size by the
    // time the rules judge it.
    if (settings->bScaleAuto != 0) ShowFitZoom(page, context, FALSE);
    JudgePaper(page, context, kOutputPaper, kept, dialog);
  }
  EndPaperChange(page, context, kOutputPaper, kept);
  FinishBasicChange(page, context);
}

void OnTray(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  const DeviceModel* model = ModuleDeviceModel();
  if (settings == nullptr || model == nullptr) return;
  const SHORT kept_tray = settings->nDefaultSource, kept_type = settings->nMediaType;
  const bool per_tray = model->nPaperSourceTraySetting != 0;
  const bool type_follows = per_tray && model->nMediaTypeDetail == 0;
  PreviewOverrideScope overrides(context);
  overrides.Printer(kPrnViewDefaultSource, kept_tray);
  BasicPage_GetTray(page, context);
  // Takes the paper type stored for the current tray. The automatic tray has none of its own, and
  // a slot outside 0 to kNoTraySlot - 1 leaves the type as it is.
  const auto type_of_tray = [&] {
    if (settings->nDefaultSource == kAutomaticTray) return;
    const int slot = FindTrayMediaSlot(model, settings->nDefaultSource, settings);
    if (slot >= 0 && slot < kNoTraySlot) settings->nMediaType = settings->PTInfoEach[slot].nPaperType2;
  };
  // The tray's type is set before the rules run, so they judge tray and type together.
  if (type_follows && settings->nDefaultSource != kAutomaticTray) {
    type_of_tray();
    SelectComboValue(page, kBasicMediaType, settings->nMediaType);
  }
  const LONG result = Judge(page, kBasicTray);
  // Taken before a refusal can restore the tray. A refused change therefore still reaches the last
  // step, which reads the type of the restored tray.
  const bool tray_changed = type_follows && settings->nDefaultSource != kept_tray;
  if (IsRefusal(result)) {
    settings->nDefaultSource = kept_tray;
    if (DEVMODEW* devmode = GetPageDevMode(context)) devmode->dmDefaultSource = kept_tray;
    // type_of_tray does nothing for the automatic tray, so its former type has to be put back by
    // hand.
    if (per_tray && kept_tray == kAutomaticTray) settings->nMediaType = kept_type;
    SelectComboValue(page, kBasicTray, settings->nDefaultSource);
  }
  overrides.Clear();
  DispHintControl(page, context, kBasicPageId);
  if (settings->nDefaultSource != kept_tray) MarkPageChanged(page);
  if (tray_changed) {
    type_of_tray();
    SelectComboValue(page, kBasicMediaType, settings->nMediaType);
  }
  FinishBasicChange(page, context);
}

BOOL OnPaperType(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return TRUE;
  ControlChange change(page, kBasicPageId, BasicTooltip(), kBasicMediaType);
  change.Keep(settings->nMediaType);
  // On FALSE the reader has already restored the type, and the handler stops before the rules run.
  if (!BasicPage_GetPaperType(page, context)) return FALSE;
  change.Judge();
  if (change.Restored()) SelectComboValue(page, kBasicMediaType, settings->nMediaType);
  FinishBasicChange(page, context);
  return TRUE;
}

void OnOrientation(HWND page, const PageContext* context, int control) {
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return;
  const BYTE kept = settings->nOrientation;
  PreviewOverrideScope overrides(context);
  overrides.Paper(kPaperViewOrientation, &kept);
  // Besides storing the orientation, the reader already adjusts the layout settings and refreshes
  // the controls; the rules judge that result.
  BasicPage_GetOrientation(page, context);
  if (IsRefusal(Judge(page, WORD(control)))) {
    settings->nOrientation = kept;
    // The reader wrote the mirror too, so setting, DEVMODE and radio buttons all go back together.
    if (DEVMODEW* devmode = GetPageDevMode(context)) devmode->dmOrientation = kept;
    SetOrientationRadios(page, kept);
  }
  overrides.Clear();
  DispHintControl(page, context, kBasicPageId);
  // After a refusal the values are equal and nothing runs. Otherwise the adjustments are repeated
  // in the reader's order on the settings the constraint pass left.
  if (settings->nOrientation != kept) {
    CheckBindingEdge(context);
    NormalizePageLayout(settings);
    NormalizeBookletOrder(settings);
    NormalizeLayoutMode(settings);
    MarkPageChanged(page);
  }
  FinishBasicChange(page, context, {kBasicOrientationPicture});
}

}  // namespace vx::dproc
