// The profile choices of the profile pane: fixed rows, printer-resident
// entries of the sheet's shared lists and the OEMDEV fields they are kept in.
#include <cstring>

#include <vx/static_choice_lists.h>

#include <dproc/colour_adjust.h>

#include <dproc/profile_choices.h>

namespace vx::dproc {
namespace {

// Keeps a profile choice as two fields that belong together: an index and a profile record. An
// index below the list's limit is the value of a fixed row; from the limit up it counts into the
// page's shared list of printer entries. SetProfileChoice writes both fields, and the setters and
// the default copy go through it so that they stay in step. Lookups answer null or zero when the
// page, its work data or the list is missing.
constexpr DWORD kProfileNameUnits = 41;  // 40 characters and the terminator

// Only a view of the arrays in the page work; it owns nothing.
struct SharedList {
  const ColorProfileRef* entries;
  DWORD count;
};

SharedList Shared(const PageContext* page, ProfileList list) {
  const PageWork* work = page != nullptr ? GetPageWork(page) : nullptr;
  if (work == nullptr) return {};
  switch (list) {
    case ProfileList::kRgbSource: return {work->pRgbSourceProfiles, work->nRgbSourceProfiles};
    case ProfileList::kDestination: return {work->pDestinationProfiles, work->nDestinationProfiles};
    case ProfileList::kSimulation: return {work->pSimulationProfiles, work->nSimulationProfiles};
  }
  return {};
}

// Searches by the row's value, not its position; null if no fixed row has that value.
const OptionEntry* RowOfValue(ProfileList list, LONG value) {
  const OptionEntry* rows = ProfileFixedRows(list);
  for (DWORD i = 0; rows != nullptr && OptionIsRow(&rows[i].head); ++i)
    if (rows[i].head.nValue == value) return &rows[i];
  return nullptr;
}

}  // namespace

// Values other than 1 and 2 fall back to text.
ProfileObject ProfileObjectOf(LONG value) {
  return value == 1 ? kProfilePhoto : value == 2 ? kProfileFigure : kProfileText;
}

// The first index that means a printer entry rather than a fixed row.
LONG ProfileIndexLimit(ProfileList list) { return list == ProfileList::kRgbSource ? 256 : 128; }

const OptionEntry* ProfileFixedRows(ProfileList list) {
  switch (list) {
    case ProfileList::kRgbSource: return FindStaticChoiceList(u"ColAdj_RGBProf");
    case ProfileList::kDestination: return FindStaticChoiceList(u"ColAdj_DestinationProf");
    case ProfileList::kSimulation: return FindStaticChoiceList(u"ColAdj_SimulationProf");
  }
  return nullptr;
}

// Looks for "_DL" anywhere in the keyword. The bound of i + 2 keeps the look-ahead inside the
// array.
bool IsHiddenProfileRow(const OptionHead& row) {
  for (DWORD i = 0; i + 2 < kOptionKeywordSize && row.szKeyword[i] != 0; ++i)
    if (row.szKeyword[i] == '_' && row.szKeyword[i + 1] == 'D' && row.szKeyword[i + 2] == 'L') return true;
  return false;
}

// A null array counts as empty whatever its stored count says.
DWORD SharedProfileCount(const PageContext* page, ProfileList list) {
  const SharedList shared = Shared(page, list);
  return shared.entries != nullptr ? shared.count : 0;
}

// For the RGB source list, index 258 means entry 2 and needs a count of at least 3. Indexes under
// the limit are turned away first, so the unsigned subtraction cannot wrap.
const ColorProfileRef* SharedProfileEntry(const PageContext* page, ProfileList list, LONG index) {
  const LONG limit = ProfileIndexLimit(list);
  if (index < limit) return nullptr;
  const SharedList shared = Shared(page, list);
  if (shared.entries == nullptr || DWORD(index - limit) >= shared.count) return nullptr;
  return &shared.entries[index - limit];
}

namespace {

// The index field of a list for a kind of object, in a live or a read-only record.
template <typename Record>
auto IndexIn(Record& s, ProfileList list, ProfileObject kind) -> decltype((s.nSimProfileMode)) {
  // The double parentheses in the return type make it a reference, const for a const record, so
  // one body serves both reading and writing.
  switch (list) {
    case ProfileList::kRgbSource:
      return kind == kProfilePhoto ? s.nImageRGBColor : kind == kProfileFigure ? s.nGraphicsRGBColor : s.nCharRGBColor;
    case ProfileList::kDestination:
      return kind == kProfilePhoto ? s.nImageDestColor : kind == kProfileFigure ? s.nGraphDestColor : s.nCharDestColor;
    case ProfileList::kSimulation: break;
  }
  // There is a single simulation field, so the kind of object plays no part here.
  return s.nSimProfileMode;
}

}  // namespace

SHORT& ProfileIndexField(OEMDEV& s, ProfileList list, ProfileObject kind) { return IndexIn(s, list, kind); }
SHORT ProfileIndexOf(const OEMDEV& s, ProfileList list, ProfileObject kind) { return IndexIn(s, list, kind); }

// Must pick fields by the same list and kind as IndexIn, otherwise an index would be paired with
// another object's profile.
ColorProfileRef& ProfileRefField(OEMDEV& s, ProfileList list, ProfileObject kind) {
  switch (list) {
    case ProfileList::kRgbSource:
      return kind == kProfilePhoto ? s.ImageRGBSc : kind == kProfileFigure ? s.GraphRGBSc : s.CharRGBSc;
    case ProfileList::kDestination:
      return kind == kProfilePhoto ? s.ImageDestSc : kind == kProfileFigure ? s.GraphDestSc : s.CharDestSc;
    case ProfileList::kSimulation: break;
  }
  return s.SimProfile;
}

// Sets the index and rebuilds the matching profile record. If the index finds neither a shared
// entry nor a fixed row, the index is still stored and the record stays zeroed.
void SetProfileChoice(const PageContext* page, ProfileList list, ProfileObject kind, LONG index) {
  OEMDEV* settings = GetPageSettings(page);
  if (settings == nullptr) return;
  ProfileIndexField(*settings, list, kind) = SHORT(index);
  ColorProfileRef& profile = ProfileRefField(*settings, list, kind);
  // Clearing first removes the previous profile and also supplies the terminator for the name
  // copied below.
  std::memset(&profile, 0, sizeof profile);
  if (index >= ProfileIndexLimit(list)) {
    if (const ColorProfileRef* entry = SharedProfileEntry(page, list, index)) profile = *entry;
    return;
  }
  if (const OptionEntry* row = RowOfValue(list, index)) {
    // Copies at most 40 characters, so the last unit stays zero and longer display names are cut.
    for (DWORD i = 0; i + 1 < kProfileNameUnits && row->szDisplay[i] != 0; ++i)
      profile.szProfileName[i] = row->szDisplay[i];
  }
}

void ColorAdjust_SetRgbSource(const PageContext* page, LONG kind, LONG index) {
  SetProfileChoice(page, ProfileList::kRgbSource, ProfileObjectOf(kind), index);
}

void ColorAdjust_SetDestination(const PageContext* page, LONG kind, LONG index) {
  SetProfileChoice(page, ProfileList::kDestination, ProfileObjectOf(kind), index);
}

void ColorAdjust_SetSimulation(const PageContext* page, LONG index) {
  // The kind is only a filler argument, as simulation ignores it.
  SetProfileChoice(page, ProfileList::kSimulation, kProfileText, index);
}

namespace {

// The list's default for `kind` into the live settings when it differs; a
// printer-resident default the shared list does not hold is left out.
bool TakeDefaultChoice(const PageContext* page, ProfileList list, ProfileObject kind, OEMDEV& s, const OEMDEV& d) {
  // Only the indexes are compared; equal indexes leave the live profile record as it is.
  const SHORT from = ProfileIndexOf(d, list, kind);
  if (from == ProfileIndexField(s, list, kind)) return false;
  // A destination default of 130 needs three shared entries; with fewer, the live choice is kept
  // instead of getting an index without a profile.
  if (from >= ProfileIndexLimit(list) && SharedProfileEntry(page, list, from) == nullptr) return false;
  SetProfileChoice(page, list, kind, from);
  return true;
}

}  // namespace

// Works only with per-object settings and an object selected. RGB source and destination are
// copied for that object, while simulation, paper colour and gray handling are shared by the
// objects.
BOOL ColorAdjust_CopyDefaultProfiles(const PageContext* page) {
  OEMDEV* s = GetPageSettings(page);
  const OEMDEV* d = GetDefaultSettings(page);
  const LONG object = ColorAdjust_SelectedObject(page);
  if (s == nullptr || d == nullptr || s->ColorAdjustMFP.nMatchSettings != 1 || object == -1) return FALSE;
  // Here values other than 0 and 1 count as figures, whereas ProfileObjectOf turns unknown values
  // into text.
  const ProfileObject kind = object == 0 ? kProfileText : object == 1 ? kProfilePhoto : kProfileFigure;
  bool changed = TakeDefaultChoice(page, ProfileList::kRgbSource, kind, *s, *d);
  // The call stands before the || so that an earlier change does not short-circuit it away.
  changed = TakeDefaultChoice(page, ProfileList::kDestination, kind, *s, *d) || changed;
  changed = TakeDefaultChoice(page, ProfileList::kSimulation, kProfileText, *s, *d) || changed;
  if (s->bMatchPaperColor != d->bMatchPaperColor) s->bMatchPaperColor = d->bMatchPaperColor, changed = true;
  if (s->nSimCMYKGray != d->nSimCMYKGray) s->nSimCMYKGray = d->nSimCMYKGray, changed = true;
  return changed ? TRUE : FALSE;
}

}  // namespace vx::dproc
