// The Default button of the Basic page: each field of the page that differs
// from the default settings takes the default and its control shows it; the
// custom sizes stay. One constraint pass and one changed step for it all.
#include <vx/page_services.h>

#include <dproc/basic_page.h>
#include <dproc/consistency_rules.h>
#include <dproc/constraint_engine.h>
#include <dproc/doc_page.h>
#include <dproc/hints_tooltips.h>

#include "basic_parts.h"

namespace vx::dproc {
namespace {

// Puts the Basic page back to its default settings in one sweep. OnDefault builds a DefaultCopy
// over the live and the default settings and walks the fields; a field is copied, and its control
// touched, only where the two differ. The changed flag collects over all steps and decides at the
// end whether the normalising, the constraint pass and the changed mark are needed. The order
// matters for the scale, which is computed from settings that earlier steps have replaced.
class DefaultCopy {
 public:
  DefaultCopy(HWND page, OEMDEV* settings, const OEMDEV* defaults)
      : page_(page), settings_(settings), defaults_(defaults) {}
  bool changed() const { return changed_; }

  // The field takes the default when it differs; TRUE when it did.
  template <typename T>
  bool Take(T OEMDEV::*field) {
    if (settings_->*field == defaults_->*field) return false;
    settings_->*field = defaults_->*field;
    changed_ = true;
    return true;
  }
  template <typename T>
  void Combo(T OEMDEV::*field, int control) {
    if (Take(field)) SelectComboValue(page_, control, settings_->*field);
  }
  template <typename T>
  void Check(T OEMDEV::*field, int control, int picture = 0) {
    if (!Take(field)) return;
    CheckControl(page_, control, settings_->*field != 0);
    if (picture != 0) InvalidatePage(page_, {picture});
  }
  // The edit may show something the settings never took, such as an empty field. With 1 copy both
  // stored and default, an empty edit is still rewritten to 1 and counts as a change.
  void Copies() {
    BOOL ok = FALSE;
    const LONG shown = EditNumber(page_, kBasicCopies, TRUE, &ok);
    if (!Take(&OEMDEV::nCopies) && ok && shown == LONG(settings_->nCopies)) return;
    changed_ = true;
    ShowEditNumber(page_, kBasicCopies, kBasicCopiesSpin, settings_->nCopies);
  }
  // With automatic scaling on, the fitted zoom takes the place of the default: a default of 100
  // and a fit of 71 give 71. A fit of 0 or less keeps the current scale.
  void Scale(const PageContext* context) {
    SHORT scale = defaults_->nScale;
    if (settings_->bScaleAuto != 0) {
      const LONG fit = CalcFitToPaperZoom(GetPageDevMode(context), settings_, 0);
      scale = fit > 0 ? SHORT(fit) : settings_->nScale;
    }
    if (scale == settings_->nScale) return;
    settings_->nScale = scale;
    changed_ = true;
    ShowEditNumber(page_, kBasicZoom, kBasicZoomSpin, scale);
  }

 private:
  HWND page_;
  OEMDEV* settings_;
  const OEMDEV* defaults_;
  bool changed_ = false;
};

}  // namespace

void OnDefault(HWND page, const PageContext* context) {
  FocusDefaultButton(page);
  OEMDEV* settings = GetPageSettings(context);
  const OEMDEV* defaults = GetDefaultSettings(context);
  if (settings == nullptr || defaults == nullptr) return;
  DefaultCopy copy(page, settings, defaults);
  copy.Check(&OEMDEV::bFullBleed, kBasicFullBleed);
  copy.Combo(&OEMDEV::nPaperSize, kBasicPaperSize);
  copy.Combo(&OEMDEV::nOutPaperSize, kBasicOutPaperSize);
  // The two units have no control to refresh here, but a difference still counts as a change.
  copy.Take(&OEMDEV::byUnitInUserDefPaper);
  copy.Take(&OEMDEV::byUnitOutUserDefPaper);
  copy.Combo(&OEMDEV::nDefaultSource, kBasicTray);
  copy.Combo(&OEMDEV::nMediaType, kBasicMediaType);
  copy.Copies();
  copy.Check(&OEMDEV::bCollate, kBasicCollate, kBasicCollatePicture);
  copy.Check(&OEMDEV::bJobOffset, kBasicJobOffset, kBasicJobOffsetPicture);
  // Binding edge, layout and booklet order are brought in line only when the orientation really
  // changed.
  if (copy.Take(&OEMDEV::nOrientation)) {
    SetOrientationRadios(page, settings->nOrientation);
    CheckBindingEdge(context);
    NormalizePageLayout(settings);
    NormalizeBookletOrder(settings);
    NormalizeLayoutMode(settings);
  }
  // Has to precede Scale, which reads the new automatic flag to choose between fit and default.
  if (copy.Take(&OEMDEV::bScaleAuto)) SetZoomRadios(page, settings->bScaleAuto);
  copy.Scale(context);
  copy.Combo(&OEMDEV::nOutputMethod, kBasicStoreJob);
  copy.Check(&OEMDEV::bPaperOption1, kBasicPaperOption1);
  copy.Check(&OEMDEV::bPaperOption2, kBasicPaperOption2);
  // The constraints run once, after the last field, so they judge the finished set and not a
  // mixture of old and default values.
  if (copy.changed()) {
    NormalizeStapleMode(context);
    NormalizePunchNum(settings);
    DoConstraints(0, page, BasicTooltip(), 0, -1);
    DispHintControl(page, context, kBasicPageId);
    MarkPageChanged(page);
  }
  // Runs even when nothing differed, so the page is refreshed in either case.
  FinishBasicChange(page, context);
}

}  // namespace vx::dproc
