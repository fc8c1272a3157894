// The steps of the colour dialog engine that act on the record and on
// VORMEX_U: binding at initialisation, the constraint and hint calls, the
// change step and the Default step.
#include <cstddef>
#include <cstring>

#include <ddproc/colour_dialog.h>
#include <ddproc/string_sets.h>
#include <ddproc/ui_module.h>
#include <vx/page_services.h>

#include "colour_dialog_internal.h"

namespace vx::ddproc {
namespace {

// Copies chosen parts of the OEMDEV record as raw bytes and runs what has to follow a change to
// it. A field name becomes an offset, a size and, for some fields, the offset of a profile
// reference, and the copy goes by those numbers alone. The live record comes from the dialog's
// page context, while the module handle, export pointers and tooltip window sit in the shared
// DialogBinding() that BindUiModule fills. A control change and a Default both write the record
// first, then check constraints, then show hints.
struct FieldRange {
  size_t position;
  size_t size;
  size_t reference;  // 0: none
};

// A new field needs a case here, or a Default copies nothing for it: the fallthrough result has
// size 0 and reference 0.
FieldRange RangeOf(ColourField field) {
  constexpr size_t kRef = sizeof(ColorProfileRef);
  switch (field) {
    case ColourField::kCommonRgb: return {offsetof(OEMDEV, nCommonRGBColor), 2, 0};
    case ColourField::kImageRgb: return {offsetof(OEMDEV, nImageRGBColor), 2, offsetof(OEMDEV, ImageRGBSc)};
    case ColourField::kCharRgb: return {offsetof(OEMDEV, nCharRGBColor), 2, offsetof(OEMDEV, CharRGBSc)};
    case ColourField::kGraphicsRgb: return {offsetof(OEMDEV, nGraphicsRGBColor), 2, offsetof(OEMDEV, GraphRGBSc)};
    case ColourField::kImageGroup: return {offsetof(OEMDEV, ColorImage), sizeof(OemColorObject), 0};
    case ColourField::kCharGroup: return {offsetof(OEMDEV, ColorChar), sizeof(OemColorObject), 0};
    case ColourField::kGraphicsGroup: return {offsetof(OEMDEV, ColorGraphics), sizeof(OemColorObject), 0};
    case ColourField::kColorGraphics: return {offsetof(OEMDEV, nColorGraphics), 1, 0};
    case ColourField::kImageDest: return {offsetof(OEMDEV, nImageDestColor), 2, offsetof(OEMDEV, ImageDestSc)};
    case ColourField::kCharDest: return {offsetof(OEMDEV, nCharDestColor), 2, offsetof(OEMDEV, CharDestSc)};
    case ColourField::kGraphDest: return {offsetof(OEMDEV, nGraphDestColor), 2, offsetof(OEMDEV, GraphDestSc)};
    case ColourField::kImageEdge: return {offsetof(OEMDEV, nImgEdge), 1, 0};
    case ColourField::kCharEdge: return {offsetof(OEMDEV, nTextEdge), 1, 0};
    case ColourField::kGraphEdge: return {offsetof(OEMDEV, nGraphEdge), 1, 0};
    case ColourField::kSimulation: return {offsetof(OEMDEV, nSimProfileMode), 2, offsetof(OEMDEV, SimProfile)};
    case ColourField::kDestination: return {offsetof(OEMDEV, nDestProfileMode), 2, offsetof(OEMDEV, DestProfile)};
    case ColourField::kMatchPaperColor: return {offsetof(OEMDEV, bMatchPaperColor), 1, 0};
    case ColourField::kSimCmykGray: return {offsetof(OEMDEV, nSimCMYKGray), 2, 0};
    case ColourField::kEnd: break;
  }
  // CopyColourFields copies sizeof(ColorProfileRef) bytes for each reference, so a changed layout
  // must stop the build instead of shifting record bytes.
  static_assert(kRef == 172);
  return {0, 0, 0};
}

void CopyBytes(const OEMDEV& from, OEMDEV* to, size_t position, size_t size) {
  std::memcpy(reinterpret_cast<BYTE*>(to) + position, reinterpret_cast<const BYTE*>(&from) + position, size);
}

}  // namespace

// Both records must be whole OEMDEVs, and a null list copies nothing. For {kImageRgb, kEnd} it
// copies the 2 bytes of nImageRGBColor and then the 172 bytes of ImageRGBSc, so a mode never
// arrives without its profile.
void CopyColourFields(const ColourField* fields, const OEMDEV& from, OEMDEV* to) {
  for (size_t i = 0; fields != nullptr && fields[i] != ColourField::kEnd; ++i) {
    const FieldRange range = RangeOf(fields[i]);
    CopyBytes(from, to, range.position, range.size);
    if (range.reference != 0) CopyBytes(from, to, range.reference, sizeof(ColorProfileRef));
  }
}

namespace colour_dialog {

void BindUiModule(HWND dialog, LPARAM page_context) {
  ColorDialogBinding& binding = DialogBinding();
  if (LoadUiModule() == nullptr) return;
  if (auto common = BoundExport<ReplaceDlgDispStringFn>(binding.hUiModule, "ReplaceDlgDispStringCmnItem"))
    common(dialog, vx::PropertyPageStrings());
  if (auto replace = BoundExport<ReplaceDlgDispStringFn>(binding.hUiModule, "ReplaceDlgDispString"))
    replace(dialog, ColorSettingStrings());
  // The tooltip window has to exist before the first DoConstraints call below, which is handed its
  // handle.
  if (auto create = BoundExport<CreateToolWndFn>(binding.hUiModule, "CreateToolWnd")) binding.hTooltip = create(dialog);
  if (auto store = BoundExport<StoreStopIconRectExpFn>(binding.hUiModule, "StoreStopIconRectExp")) store(dialog);
  // This pointer and dispHintControl are kept in the binding because CheckConstraints and
  // ShowHints call them again later; the exports above are used once.
  binding.doConstraints = BoundExport<DoConstraintsFn>(binding.hUiModule, "DoConstraints");
  if (binding.doConstraints != nullptr) binding.doConstraints(0, dialog, binding.hTooltip, 0, -1);
  binding.dispHintControl = BoundExport<DispHintControlFn>(binding.hUiModule, "DispHintControl");
  if (binding.dispHintControl != nullptr) binding.dispHintControl(dialog, page_context, binding.wDialogId);
}

LONG CheckConstraints(HWND dialog, WORD control) {
  const ColorDialogBinding& binding = DialogBinding();
  if (binding.hUiModule == nullptr || binding.doConstraints == nullptr) return 0;
  return binding.doConstraints(0, dialog, binding.hTooltip, control, -1);
}

void ShowHints(HWND dialog) {
  const ColorDialogBinding& binding = DialogBinding();
  if (binding.hUiModule == nullptr || binding.dispHintControl == nullptr) return;
  binding.dispHintControl(dialog, GetWindowLongPtrW(dialog, DWLP_USER), binding.wDialogId);
}

// Steps run strictly in list order up to the first id 0; a null list runs nothing, so a template
// may leave a list out.
void RunSteps(HWND dialog, const ColourStep* steps) {
  for (size_t i = 0; steps != nullptr && steps[i].id != 0; ++i) {
    const ColourStep& step = steps[i];
    switch (step.kind) {
      case ColourStepKind::kFill: FillColourControl(dialog, step.id, step.variant); break;
      case ColourStepKind::kSelect: SelectColourControl(dialog, step.id, step.variant); break;
      case ColourStepKind::kStore: StoreColourControl(dialog, step.id, step.variant); break;
    }
  }
}

void SetHandled(LONG* handled) {
  if (handled != nullptr) *handled = 1;
}

// The message counts as handled even when a record is missing. The copy comes before the check,
// the hints and the selects because these work on the restored values.
INT_PTR DefaultStep(const ColourDialogTemplate& t, HWND dialog, LONG* handled) {
  const vx::PageContext* page = vx::GetPageContext(dialog);
  const OEMDEV* defaults = vx::GetDefaultSettings(page);
  vx::FocusDefaultButton(dialog);
  SetHandled(handled);
  OEMDEV* live = vx::GetPageSettings(page);
  // Without a default record (or a live one) there is nothing to reset to.
  if (defaults == nullptr || live == nullptr) return 0;
  CopyColourFields(t.defaults, *defaults, live);
  CheckConstraints(dialog, 0);
  ShowHints(dialog);
  RunSteps(dialog, t.afterDefault);
  return 0;
}

}  // namespace colour_dialog

INT_PTR ColorControlChanged(HWND dialog, int id, ColourVariant variant, LONG* handled) {
  OEMDEV* live = vx::GetPageSettings(vx::GetPageContext(dialog));
  if (live != nullptr) {
    // The old value must be taken before the store overwrites it; it is what a refusal, answer 100
    // or 101, puts back.
    const ColourControlMemory before = RememberColourControl(*live, id, variant);
    StoreColourControl(dialog, id, variant);
    const LONG answer = colour_dialog::CheckConstraints(dialog, WORD(id));
    // A refused choice takes no effect: the field and, for a profile, its
    // reference are put back before the control is selected from them.
    if (answer == 100 || answer == 101) {
      PutColourControlBack(live, id, before);
      SelectColourControl(dialog, id, variant);
    }
    // Runs after a refusal has been undone, so the hints follow the value that finally stands.
    colour_dialog::ShowHints(dialog);
  }
  colour_dialog::SetHandled(handled);
  return ChangeStepAnswersZero(id) ? 0 : TRUE;
}

}  // namespace vx::ddproc
