// The profile choices of the colour adjustment profile pane: the fixed rows
// of the three profile lists, the printer-resident profiles of the sheet's
// shared lists that stand behind indexes at or above a list's limit, and the
// OEMDEV fields an index and its profile reference are kept in, per kind of
// object. The colour adjustment's panes fill their lists from them, and the
// check of imported settings (devmode/profile_fields.cpp) takes the same rows.
#pragma once

#include <plat/types.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>
#include <vx/page_context.h>

#include <dproc/colour_adjust_panes.h>

namespace vx::dproc {

enum class ProfileList : int { kRgbSource, kDestination, kSimulation };

// The kind of object of the per-object profiles.
enum ProfileObject : LONG { kProfileText = 0, kProfilePhoto = 1, kProfileFigure = 2 };
// 1 photo, 2 figure, any other value text.
ProfileObject ProfileObjectOf(LONG value);

// Indexes at or above the limit (256 for RGB source, 128 for the others)
// name entry index - limit of the sheet's shared list of that kind.
LONG ProfileIndexLimit(ProfileList list);
// The fixed rows of the list ("ColAdj_RGBProf", "ColAdj_DestinationProf",
// "ColAdj_SimulationProf"), or null.
const OptionEntry* ProfileFixedRows(ProfileList list);
// The rows that stand for printer-resident profiles (their keyword holds
// "_DL"): never offered.
bool IsHiddenProfileRow(const OptionHead& row);

// The number of entries of the shared list (0 without one).
DWORD SharedProfileCount(const PageContext* page, ProfileList list);
// The shared entry an index names, or null when the index is below the
// limit or past the list's end (also for an empty or missing list). An index
// may come from a DEVMODE, a preset or the printer's default record, so it is
// checked before any entry is read.
const ColorProfileRef* SharedProfileEntry(const PageContext* page, ProfileList list, LONG index);

// The index field and the profile reference of a list for a kind of object
// (the simulation list has one pair for the whole job).
SHORT& ProfileIndexField(OEMDEV& settings, ProfileList list, ProfileObject kind);
SHORT ProfileIndexOf(const OEMDEV& settings, ProfileList list, ProfileObject kind);
ColorProfileRef& ProfileRefField(OEMDEV& settings, ProfileList list, ProfileObject kind);

// ColorAdjust_SetRgbSource and its kin for one list (dproc/colour_adjust_panes.h).
void SetProfileChoice(const PageContext* page, ProfileList list, ProfileObject kind, LONG index);

}  // namespace vx::dproc
