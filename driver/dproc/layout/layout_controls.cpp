// The Layout page's check boxes and selections from the settings, and the
// enabling after every change: N-up, driver booklet, combination, binding
// margin, image shift and chapter, then the permission.
#include <plat/text.h>
#include <vx/device_model.h>

#include <dproc/common_helpers.h>
#include <dproc/doc_page.h>
#include <dproc/layout_page.h>
#include <dproc/page_helpers.h>

#include <dproc/layout_parts.h>

namespace vx::dproc {
namespace {

// The setting buttons stay usable (their dialogs lock their own controls):
// Print Position Setting (1204) is not locked here.
const int kLocked[] = {1235, 1123, 1130, 1131, 1132, 1133, 1134, 1779, 1025, 1065, 1286, 1230,
                       1049, 1046, 1288, 1289, 1290, 1291, 1294, 1035, 1147, 1032};

void Enable(HWND page, int control, bool enable) { EnableVisibleWindow(GetDlgItem(page, control), enable); }

}  // namespace

void Layout_Check(HWND page, int control, BYTE value) {
  CheckDlgButton(page, control, value != 0 ? BST_CHECKED : BST_UNCHECKED);
}

BYTE Layout_IsChecked(HWND page, int control) { return IsDlgButtonChecked(page, control) == BST_CHECKED ? 1 : 0; }

void Layout_ShowSettings(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  Layout_Check(page, kNupCheck, s->bNup);
  Layout_SelectNup(page, context);
  Layout_Check(page, kCombinationCheck, s->bLayout);
  Layout_SelectLayoutMode(page, *s);
  Layout_SelectDuplex(page, *s);
  Layout_Check(page, kAdhesiveCheck, s->bMusenToji);
  Layout_SelectBindingEdge(page, s);
  Layout_Check(page, kBindingShiftCheck, s->bBinding);
  Layout_Check(page, kRotateCheck, s->bRotate180);
  Layout_Check(page, kBlankPaperCheck, s->bStopBlankPaper);
  Layout_Check(page, kImageShiftCheck, s->bImgShift);
  Layout_Check(page, kChapterCheck, s->bChapterMode);
  CHAR text[kChapterBytes + 1] = {};
  for (int i = 0; i < kChapterBytes && s->szChapterPage[i] != 0; ++i) text[i] = s->szChapterPage[i];
  SetDlgItemTextA(page, kChapterEdit, text);
}

void UpdateLayoutControls(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s != nullptr) {
    Enable(page, kNupStyle, s->bNup != 0);
    Enable(page, kNupCombo, s->bNup != 0);
    const bool booklet = IsDriverBooklet(*s);
    if (booklet && LayoutModelSwitches().binding_shift && s->bBinding != 0) {
      Layout_Check(page, kBindingShiftCheck, 0);
      s->bBinding = Layout_IsChecked(page, kBindingShiftCheck);
    }
    for (int control : {kBindingShiftCheck, kBindingCombo, kMarginButton, kBindingLabel}) Enable(page, control, !booklet);
    Enable(page, kBookletButton, booklet);
    Enable(page, kLayoutModeCombo, s->bLayout != 0);
    Enable(page, kMarginButton, s->bBinding != 0 && !booklet);
    Enable(page, kShiftButton, s->bImgShift != 0);
    Enable(page, kChapterEdit, s->bChapterMode != 0);
    Enable(page, kChapterLabel, s->bChapterMode != 0);
    // A four-edge model whose N-up kind leaves the sheet undecided has no edges.
    HWND edges = GetDlgItem(page, kBindingCombo);
    if (edges != nullptr && SendMessageW(edges, CB_GETCOUNT, 0, 0) <= 0) EnableWindow(edges, FALSE);
  }
  UpdateDeviceWebButton(page, context);
  Layout_DisableLocked(page, context);
}

void Layout_DisableLocked(HWND page, const PageContext* context) {
  DisableWithoutPermission(page, context, kLocked);
}

}  // namespace vx::dproc
