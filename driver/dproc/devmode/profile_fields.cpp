// The profile fields and their choices; see profile_fields.h.
#include <optional>

#include <plat/memory.h>
#include <vx/colour_lists.h>
#include <vx/option_entry.h>
#include <vx/static_choice_lists.h>

#include <dproc/resident_profile_lists.h>

#include <dproc/profile_choices.h>
#include "profile_fields.h"

namespace vx::dproc {
namespace {

struct ProfileField {
  const char* key;
  const OptionEntry* (*rows)(const ColourLists&);  // the colour list of the colour settings
  const char16_t* adjust_list;                     // the colour adjustment's list, or null
  std::optional<ProfileList> resident;             // the kind of the printer's profiles it may name
};

using L = const ColourLists&;
constexpr auto kRgb = ProfileList::kRgbSource;
constexpr auto kDest = ProfileList::kDestination;
constexpr auto kSimu = ProfileList::kSimulation;

const ProfileField kFields[] = {
    {"nCommonRGBColor", [](L l) -> const OptionEntry* { return l.rgbProf; }, nullptr, std::nullopt},
    {"nCharRGBColor", [](L l) -> const OptionEntry* { return l.profLong[0]; }, u"ColAdj_RGBProf", kRgb},
    {"nImageRGBColor", [](L l) -> const OptionEntry* { return l.profLong[1]; }, u"ColAdj_RGBProf", kRgb},
    {"nGraphicsRGBColor", [](L l) -> const OptionEntry* { return l.profLong[2]; }, u"ColAdj_RGBProf", kRgb},
    {"nCharDestColor", [](L l) -> const OptionEntry* { return l.colourDestination[0]; }, u"ColAdj_DestinationProf",
     kDest},
    {"nImageDestColor", [](L l) -> const OptionEntry* { return l.colourDestination[1]; }, u"ColAdj_DestinationProf",
     kDest},
    {"nGraphDestColor", [](L l) -> const OptionEntry* { return l.colourDestination[2]; }, u"ColAdj_DestinationProf",
     kDest},
    {"nDestProfileMode", [](L l) -> const OptionEntry* { return l.destination; }, nullptr, kDest},
    {"nSimProfileMode", [](L l) -> const OptionEntry* { return l.simulation; }, u"ColAdj_SimulationProf", kSimu},
    {"nSimCMYKGray", [](L l) -> const OptionEntry* { return l.simuGray; }, u"ColAdj_Simu_CMYKGray", std::nullopt},
};

const ProfileField* FindField(std::string_view key) {
  for (const ProfileField& field : kFields)
    if (key == field.key) return &field;
  return nullptr;
}

// A row of the list holds the value; with `shown_only` not a row of a
// resident profile (the adjustment's lists name some that are never offered).
bool InRows(const OptionEntry* rows, LONG value, bool shown_only) {
  for (const OptionEntry* row = rows; row != nullptr && OptionIsRow(&row->head); ++row)
    if (row->head.nValue == value) return !(shown_only && IsHiddenProfileRow(row->head));
  return false;
}

DWORD ResidentCount(HANDLE printer, ProfileList kind) {
  if (printer == nullptr) return 0;
  ColorProfileRef* entries = nullptr;
  DWORD count = 0;
  if (kind == kRgb) ReadRgbSourceProfileList(printer, &entries, &count);
  else if (kind == kSimu) ReadSimulationProfileList(printer, &entries, &count);
  else ReadDestinationProfileList(printer, &entries, &count);
  if (entries != nullptr) LocalFree(entries);
  return count;
}

// From the list's limit on, a value names the printer's profile of that place.
bool IsResident(HANDLE printer, ProfileList kind, LONG value) {
  const LONG limit = ProfileIndexLimit(kind);
  return value >= limit && DWORD(value - limit) < ResidentCount(printer, kind);
}

}  // namespace

bool ProfileFieldOffers(const DeviceModel& model, HANDLE printer, std::string_view key, LONG value) {
  const ProfileField* field = FindField(key);
  if (field == nullptr) return false;
  if (InRows(field->rows(ModuleColourLists()), value, false)) return true;
  if (field->adjust_list != nullptr && model.nColorAdjustIccProf != 0 &&
      InRows(FindStaticChoiceList(field->adjust_list), value, true))
    return true;
  return field->resident.has_value() && IsResident(printer, *field->resident, value);
}

}  // namespace vx::dproc
