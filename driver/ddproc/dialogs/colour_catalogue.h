// The catalogue of the colour controls: per control id its kind, its field
// (byte position and width in OEMDEV), the profile reference it carries and
// its choice table. Private to the colour dialog steps.
#pragma once

#include <plat/winuser.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>
#include <vx/sheet_state.h>

#include <vx/page_context.h>

namespace vx::ddproc::catalogue {

enum class Kind : BYTE { kTableCombo, kRgbSource, kDestination, kSimulation, kCheckBox, kSameAs };

using TableOf = const OptionEntry* (*)(const vx::PageContext* page);

struct Control {
  WORD id;
  Kind kind;
  BYTE width;        // bytes of the primary field: 1 or 2
  WORD field;        // its position in OEMDEV
  WORD reference;    // position of its ColorProfileRef, 0 for none
  TableOf table;
  bool fallback;     // a value no item carries selects item 0 and stores it
};

// The control of that id, or null.
const Control* Find(int id);

// A printer-resident profile list of the page's work area.
struct ProfileList {
  const ColorProfileRef* entries = nullptr;
  DWORD count = 0;
  const ColorProfileRef* At(LONG index) const {
    return index >= 0 && DWORD(index) < count && entries != nullptr ? &entries[index] : nullptr;
  }
};
ProfileList RgbSourceProfiles(const vx::PageContext* page);
ProfileList SimulationProfiles(const vx::PageContext* page);
ProfileList DestinationProfiles(const vx::PageContext* page);
// The list a profile combo of this kind offers.
ProfileList ProfilesOf(Kind kind, const vx::PageContext* page);
// The item data of profile 0 of that list.
LONG ProfileBase(Kind kind);

// The row of `table` whose value is `value`, or null.
const OptionEntry* RowOfValue(const OptionEntry* table, LONG value);
LONG RowCount(const OptionEntry* table);

// Reading and writing a field at its position.
LONG ReadField(const OEMDEV& record, WORD position, BYTE width);
void WriteField(OEMDEV* record, WORD position, BYTE width, LONG value);
ColorProfileRef* ReferenceAt(OEMDEV* record, WORD position);

}  // namespace vx::ddproc::catalogue
