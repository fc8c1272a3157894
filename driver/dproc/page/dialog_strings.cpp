// Applying dialog string sets.
#include <dproc/dialog_strings.h>

namespace vx::dproc {
namespace {

// Writes a table of texts into a dialog: entry 0 goes to the window title, the later ones to the
// controls they name. The table ends at the entry whose first control id is 0, and the two public
// calls differ only in whether the common entries are passed over.
constexpr DWORD kFirstCommonEntry = 1, kLastCommonEntry = 5;

void ApplyEntry(HWND dialog, const DlgDispString& entry, bool caption) {
  if (entry.szText[0] == 0) return;
  // One text can serve several controls; id 0 ends the slots, while kNoControl only skips its own.
  for (DWORD slot = 0; slot < kDlgControlSlots && entry.nCtrlId[slot] != 0; ++slot) {
    if (entry.nCtrlId[slot] == kNoControl) continue;
    if (caption) SetWindowTextW(dialog, entry.szText);
    else SetDlgItemTextW(dialog, entry.nCtrlId[slot], entry.szText);
  }
}

LONG Apply(HWND dialog, const DlgDispString* set, bool skip_common) {
  if (dialog == nullptr || set == nullptr) return 1;
  for (DWORD n = 0; set[n].nCtrlId[0] != 0; ++n) {
    // With skipping on, entries 1 to 5 are left alone, while 0 and 6 onwards are applied.
    if (skip_common && n >= kFirstCommonEntry && n <= kLastCommonEntry) continue;
    ApplyEntry(dialog, set[n], n == 0);
  }
  return 1;
}

}  // namespace

LONG ReplaceDlgDispString(HWND dialog, const DlgDispString* set) { return Apply(dialog, set, false); }

LONG ReplaceDlgDispStringCmnItem(HWND dialog, const DlgDispString* set) { return Apply(dialog, set, true); }

}  // namespace vx::dproc
