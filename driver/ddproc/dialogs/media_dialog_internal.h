// What the parts of the media-type dialogs share; private to them.
#pragma once

#include <array>
#include <cstddef>

#include <plat/winuser.h>
#include <vx/device_lists.h>

namespace vx::ddproc {

// A combo and the record field it edits, with the media-type list its
// choices come from.
struct MediaComboField {
  int combo;
  vx::MediaTypeList list;
  size_t offset;  // in TrayMediaEntry
  bool byteField;
};
// Size, direction, type, weight, colour, opening: the order of the combos
// and of the list's columns from Size on.
const std::array<MediaComboField, 6>& MediaComboFields();
// The field of a combo, or null for another control.
const MediaComboField* MediaComboFieldOf(int combo);

// The slot of the previous window procedure of list 1844 of template 155,
// 165 or 166; null for another template.
WNDPROC* MediaListPreviousSlot(WORD template_id);

}  // namespace vx::ddproc
