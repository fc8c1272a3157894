// One control change of a Quality page: the fields kept, the control read
// into them, the constraint engine's judgement (a refusal puts them back and
// the control is reselected), the hints and the changed step, then the
// page's enabling and, for the changes the preview shows, the page repainted.
#pragma once

#include <dproc/quality_pages.h>
#include <dproc/sub_dialog.h>

namespace vx::dproc {

struct QualityPageKind {
  WORD page_id;
  HWND (*tooltip)();
  QualityRefresh update;
};

template <typename Read, typename Reselect, typename... Fields>
void QualityChange(HWND page, const QualityPageKind& kind, int control, bool repaint, Read read, Reselect reselect,
                   Fields&... fields) {
  {
    ControlChange change(page, kind.page_id, kind.tooltip(), WORD(control));
    (change.Keep(fields), ...);
    read();
    change.Judge();
    if (change.Restored()) reselect();
  }
  kind.update(page, GetPageContext(page));
  if (repaint) InvalidateRect(page, nullptr, FALSE);
}

// A check box's change: its field is 1 when it is ticked.
inline void QualityCheckChange(HWND page, const QualityPageKind& kind, int control, BYTE& field) {
  QualityChange(
      page, kind, control, true, [&] { field = IsDlgButtonChecked(page, control) == BST_CHECKED ? 1 : 0; },
      [&] { CheckDlgButton(page, control, field != 0 ? BST_CHECKED : BST_UNCHECKED); }, field);
}

// A drop list of static rows: its field takes the chosen row's value.
inline void QualityListChange(HWND page, const QualityPageKind& kind, int control, bool repaint, BYTE& field) {
  QualityChange(
      page, kind, control, repaint,
      [&] {
        LONG value = 0;
        if (Quality_ReadOption(page, control, &value)) field = BYTE(value);
      },
      [&] { Quality_SelectOption(page, control, field); }, field);
}

// List 1028: nColorMatch, and under an option-item host the ICM method that
// follows it (put back with it on a refusal, the host's item too).
void QualityMatchChange(HWND page, const QualityPageKind& kind);

}  // namespace vx::dproc
