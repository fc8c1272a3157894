// Owner-drawn items of the colour combos: the table row whose value is the
// item data, else the printer's profile of that item data, drawn with the
// shared owner-draw helpers.
#include <plat/winuser.h>

#include <ddproc/colour_controls.h>
#include <vx/page_services.h>
#include <vx/profile_display.h>

#include "colour_catalogue.h"

namespace vx::ddproc {
namespace {

using catalogue::Kind;

void DrawRowOrProfile(HWND dialog, const catalogue::Control& control, const DRAWITEMSTRUCT* item) {
  const vx::PageContext* page = vx::GetPageContext(dialog);
  const LONG value = LONG(item->itemData);
  const OptionEntry* table = control.table == nullptr ? nullptr : control.table(page);
  if (const OptionEntry* row = catalogue::RowOfValue(table, value)) {
    const UINT icon = row->head.nMark != 0 ? UINT(WORD(row->head.sIcon)) : 0;
    vx::DrawItemIconText(item, icon, row->szDisplay);
    return;
  }
  if (control.kind == Kind::kTableCombo) return;  // no row, no text
  const catalogue::ProfileList profiles = catalogue::ProfilesOf(control.kind, page);
  const ColorProfileRef* profile = profiles.At(value - catalogue::ProfileBase(control.kind));
  WCHAR text[vx::kProfileDisplayCapacity];
  if (profile != nullptr && vx::FormatProfileDisplayName(*profile, text, vx::kProfileDisplayCapacity))
    vx::DrawItemIconText(item, 0, text);
}

}  // namespace

void DrawColourComboItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  const catalogue::Control* control = item == nullptr ? nullptr : catalogue::Find(int(item->CtlID));
  if (control == nullptr || !IsColourCombo(control->id)) return;
  vx::DrawOwnerDrawnRow(item, [&] { DrawRowOrProfile(dialog, *control, item); });
}

}  // namespace vx::ddproc
