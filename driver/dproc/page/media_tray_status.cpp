// A tray's answer of the device (size, orientation, media type, weight,
// colour, hole as keywords) resolved against the model's media lists into
// the tray's DevOption record.
#include <cstring>

#include <plat/text.h>
#include <vx/default_settings.h>
#include <vx/device_lists.h>
#include <vx/text_field.h>

#include <dproc/media_type_list.h>

namespace vx::dproc {
namespace {

// Turns the keywords a device reports for one tray into the numeric values of the model's lists
// and stores them in that tray's record. Each field goes through Take, which writes only when
// Resolve finds a value, so an unresolved field keeps what it held. The model's dialog type
// decides whether weight, colour and hole are looked at.
constexpr LONG kNotReported = -1, kHoleNotReported = 255;

LONG DialogType() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr ? model->nDlgMediaType : 0;
}

const OptionEntry* EntryByValue(const OptionEntry* list, LONG value) {
  for (size_t i = 0; list != nullptr && list[i].head.szKeyword[0] != 0; ++i)
    if (list[i].head.nValue == value) return &list[i];
  return nullptr;
}

const OptionEntry* EntryByKeyword(const OptionEntry* list, LPCSTR key) {
  for (size_t i = 0; list != nullptr && list[i].head.szKeyword[0] != 0; ++i)
    if (lstrcmpiA(list[i].head.szKeyword, key) == 0) return &list[i];
  return nullptr;
}

// The value `text` names in `list`; an empty text names the not-reported
// entry, else the default tray's entry. FALSE: nothing to store.
bool Resolve(const OptionEntry* list, LPCSTR text, LONG not_reported, LONG fallback, LONG* value) {
  CHAR key[33] = {};
  CopyTextField(key, sizeof key, text);
  // Only an empty text falls back: first to the entry with the not-reported value, then to the one
  // with the default tray's value. The entry's keyword then goes through the same search as a
  // reported one.
  if (key[0] == 0) {
    const OptionEntry* entry = EntryByValue(list, not_reported);
    if (entry == nullptr) entry = EntryByValue(list, fallback);
    if (entry == nullptr) return false;
    CopyTextField(key, 32, entry->head.szKeyword);
  }
  const OptionEntry* entry = EntryByKeyword(list, key);
  // A reported keyword that the list lacks gets no fallback; the caller's field stays unchanged.
  if (entry == nullptr) return false;
  *value = entry->head.nValue;
  return true;
}

// The fields may have different integer types, so the search works in LONG and the result is
// converted back to the field's own type.
template <typename Field>
void Take(const OptionEntry* list, LPCSTR text, LONG not_reported, Field fallback, Field* field) {
  LONG value = 0;
  if (Resolve(list, text, not_reported, LONG(fallback), &value)) *field = Field(value);
}

}  // namespace

void ApplyTrayStatus(DevOption* options, DWORD tray, const TrayStatusRecord& record) {
  const MediaTypeLists* lists = ModuleMediaTypeLists();
  // The tray number indexes both the record and the defaults, so it is checked before either is
  // touched.
  if (options == nullptr || lists == nullptr || tray >= DEVOPTION_TRAYS) return;
  TrayMediaEntry& out = options->TrayMedia[tray];
  const TrayMediaEntry& def = ModuleDefaults().devoption.TrayMedia[tray];
  const LONG type = DialogType();
  Take(lists->lists[kMediaSize], record.szPaperSize, kNotReported, def.PaperSize, &out.PaperSize);
  Take(lists->lists[kMediaOrientation], record.szOrientation, kNotReported, def.PaperDir, &out.PaperDir);
  Take(lists->lists[kMediaType], record.szMediaType, kNotReported, def.PaperType, &out.PaperType);
  // Weight is taken for dialog type 1 alone. Type 3 stops after the media type, and other types go
  // on to colour and hole.
  if (type == 1) Take(lists->lists[kMediaWeight], record.szMediaWeight, kNotReported, def.PaperWeight, &out.PaperWeight);
  if (type == 3) return;
  Take(lists->lists[kMediaColor], record.szMediaColor, kNotReported, def.PaperColor, &out.PaperColor);
  // Hole marks "not reported" with 255 where the other fields use -1.
  Take(lists->lists[kMediaHole], record.szHole, kHoleNotReported, def.PaperPrePunched, &out.PaperPrePunched);
}

}  // namespace vx::dproc
