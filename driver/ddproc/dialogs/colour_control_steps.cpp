// Fill, select and store steps of the colour controls.
#include <cstring>
#include <type_traits>

#include <plat/winuser.h>

#include <ddproc/choice_combo.h>
#include <ddproc/colour_controls.h>
#include <ddproc/colour_tables.h>
#include <vx/profile_display.h>

#include "colour_catalogue.h"

namespace vx::ddproc {
namespace {

using catalogue::Control;
using catalogue::Kind;
using catalogue::ProfileList;

// Moves colour settings between the page's live OEMDEV record and the dialog's controls. Begin
// gathers the dialog, page, record and catalogue row into a Step; the control's kind then decides
// how it is filled, selected or stored, and the variant which extra data take part. A combo must
// be filled before it is selected, because selection searches its items. Selecting can also write:
// when nothing matches, item 0 may be chosen and stored. RememberColourControl and
// PutColourControlBack save and restore one control's setting in a record.
constexpr int IDC_SAME_AS_IMAGE = 1477, IDC_SAME_AS_TEXT = 1475;

struct Step {
  HWND dialog;
  const vx::PageContext* page;
  OEMDEV* live;
  const Control* control;
  HWND combo() const { return GetDlgItem(dialog, control->id); }
};

// Success means only that the id is in the catalogue. The live record may still be null, so the
// select and store entry points test it, while filling works without one.
bool Begin(HWND dialog, int id, Step* step) {
  step->dialog = dialog;
  step->page = vx::GetPageContext(dialog);
  step->live = vx::GetPageSettings(step->page);
  step->control = catalogue::Find(id);
  return step->control != nullptr;
}

const OptionEntry* TableOf(const Step& s) { return s.control->table == nullptr ? nullptr : s.control->table(s.page); }

LONG FieldOf(const Step& s) { return catalogue::ReadField(*s.live, s.control->field, s.control->width); }
void SetField(const Step& s, LONG value) { catalogue::WriteField(s.live, s.control->field, s.control->width, value); }

// The display name of a table row into a reference's profile name, at most 40
// characters and the terminator.
void CopyDisplayName(const OptionEntry& row, ColorProfileRef* reference) {
  // One character less than the field holds: DeriveReference has zeroed the reference, and the
  // untouched last character is the terminator.
  constexpr size_t kRoom = sizeof(reference->szProfileName) / sizeof(WCHAR) - 1;
  for (size_t i = 0; i < kRoom && row.szDisplay[i] != 0; ++i) reference->szProfileName[i] = row.szDisplay[i];
}

// The reference of value v: a copy of profile v - base, or cleared with the
// display name of the table row of value v.
void DeriveReference(ColorProfileRef* reference, LONG value, LONG base, const ProfileList& profiles,
                     const OptionEntry* table) {
  // Clearing first leaves nothing of the previous profile when the value has neither a profile nor
  // a row, and supplies the zeros behind a copied display name.
  std::memset(reference, 0, sizeof(ColorProfileRef));
  if (value >= base) {
    // With three profiles, base + 2 copies the last one, while base + 3 is past the end and leaves
    // the reference cleared.
    if (const ColorProfileRef* profile = profiles.At(value - base)) *reference = *profile;
    return;
  }
  if (const OptionEntry* row = catalogue::RowOfValue(table, value)) CopyDisplayName(*row, reference);
}

// Profiles follow the table's choices, each at (table choices + i).
void AppendProfiles(HWND combo, const ProfileList& profiles, LONG first_position, LONG base) {
  for (DWORD i = 0; i < profiles.count; ++i) {
    WCHAR text[vx::kProfileDisplayCapacity];
    if (!vx::FormatProfileDisplayName(profiles.entries[i], text, vx::kProfileDisplayCapacity)) continue;
    // Unlike CB_ADDSTRING, this message doesn't sort the item in, so positions keep the
    // table-then-profiles order on which StoreDestination and SelectProfileCombo depend.
    const LRESULT at = SendMessageW(combo, CB_INSERTSTRING, WPARAM(first_position + LONG(i)), LPARAM(text));
    // The item data keeps the index in the profile list, so value minus base leads back to the
    // same profile.
    if (at >= 0) SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), LPARAM(base + LONG(i)));
  }
}

// The first profile whose download name equals the reference's, letter case
// ignored; -1 when none.
LONG FindByDownloadName(const ProfileList& profiles, const ColorProfileRef& reference) {
  WCHAR wanted[42] = {};
  std::memcpy(wanted, reference.szDownloadName, sizeof(reference.szDownloadName));
  for (DWORD j = 0; j < profiles.count; ++j) {
    WCHAR name[42] = {};
    std::memcpy(name, profiles.entries[j].szDownloadName, sizeof(profiles.entries[j].szDownloadName));
    if (lstrcmpiW(name, wanted) == 0) return LONG(j);
  }
  return -1;
}

void StoreRgbSource(const Step& s, ColourVariant variant) {
  LONG value = 0;
  // Without a selection both the field and the reference stay as they are.
  if (!ReadComboChoice(s.combo(), &value)) return;
  SetField(s, value);
  // Other variants store the value alone. RememberColourControl tests the same condition, so the
  // two must change together.
  if (variant != ColourVariant::kRgbReference) return;
  DeriveReference(catalogue::ReferenceAt(s.live, s.control->reference), value, kRgbSourceProfileBase,
                  catalogue::RgbSourceProfiles(s.page), TableOf(s));
}

// Destinations: item k below the table's choices is the table's automatic
// choice (mode 0, no reference); the profiles behind them set mode 128.
void StoreDestination(const Step& s) {
  const LRESULT k = SendMessageW(s.combo(), CB_GETCURSEL, 0, 0);
  if (k < 0) return;
  ColorProfileRef* reference = catalogue::ReferenceAt(s.live, s.control->reference);
  // Position minus the number of table rows is the profile index. With two rows, position 1 gives
  // -1 and so no profile, and position 3 gives profile 1.
  const ColorProfileRef* profile = catalogue::DestinationProfiles(s.page).At(LONG(k) - catalogue::RowCount(TableOf(s)));
  std::memset(reference, 0, sizeof(ColorProfileRef));
  // The field records only that a profile is in use, not which one; that is known from the
  // reference alone, so selecting has to search by download name.
  SetField(s, profile == nullptr ? 0 : kResidentProfileBase);
  if (profile != nullptr) *reference = *profile;
}

void StoreSimulation(const Step& s) {
  LONG value = 0;
  if (!ReadComboChoice(s.combo(), &value)) return;
  SetField(s, value);
  // The reference follows the value under every variant here, unlike for RGB sources.
  DeriveReference(catalogue::ReferenceAt(s.live, s.control->reference), value, kResidentProfileBase,
                  catalogue::SimulationProfiles(s.page), TableOf(s));
}

// Graphics follow the image (1477 checked) or the text controls. A field
// whose control the template lacks takes 0 (125 and 124 have no image gray
// treatment); a control without a selection leaves its field as it is.
void StoreSameAs(const Step& s, ColourVariant variant) {
  const bool image = IsDlgButtonChecked(s.dialog, IDC_SAME_AS_IMAGE) == BST_CHECKED;
  s.live->nColorGraphics = image ? 1 : 0;
  // The generic field pointer lets one lambda write fields of different widths, each value cast to
  // the field's own type.
  const auto take = [&](int image_id, int text_id, auto* field) {
    HWND combo = GetDlgItem(s.dialog, image ? image_id : text_id);
    LONG value = 0;
    if (combo == nullptr || ReadComboChoice(combo, &value)) *field = std::remove_reference_t<decltype(*field)>(value);
  };
  // Under kSameAsObjects the graphics RGB source keeps its value and only the three colour object
  // fields follow.
  if (variant != ColourVariant::kSameAsObjects) take(1504, 1509, &s.live->nGraphicsRGBColor);
  take(1354, 1353, &s.live->ColorGraphics.nColorChg);
  take(1335, 1334, &s.live->ColorGraphics.nMkBlack);
  take(1332, 1330, &s.live->ColorGraphics.nScreen);
  // This must come after the takes above, because the reference is derived from the
  // nGraphicsRGBColor just stored.
  if (variant == ColourVariant::kSameAsRgbReference)
    DeriveReference(&s.live->GraphRGBSc, s.live->nGraphicsRGBColor, kRgbSourceProfileBase,
                    catalogue::RgbSourceProfiles(s.page), GetGraphRgbSourceTable(s.page));
}

void SelectProfileCombo(const Step& s, ColourVariant variant) {
  HWND combo = s.combo();
  const ColorProfileRef* reference = catalogue::ReferenceAt(s.live, s.control->reference);
  LONG found = -1;
  if (s.control->kind == Kind::kDestination) {
    // Zero is the automatic choice, shown as item 0. Any other mode can't name an item, so it goes
    // on to the search by name.
    if (FieldOf(s) == 0) {
      SendMessageW(combo, CB_SETCURSEL, 0, 0);
      return;
    }
  } else if (SelectComboByValue(combo, FieldOf(s))) {
    return;
  }
  // Reached for a destination in profile mode, or a simulation whose value no item carries; the
  // download name in the reference is what can still identify the profile.
  found = FindByDownloadName(catalogue::ProfilesOf(s.control->kind, s.page), *reference);
  // A profile sits behind the table's choices, as the fill placed it.
  if (found >= 0) {
    SendMessageW(combo, CB_SETCURSEL, WPARAM(catalogue::RowCount(TableOf(s)) + found), 0);
    return;
  }
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  // CB_SETCURSEL sends no change notification, so item 0 is stored explicitly; otherwise the
  // record would keep a profile the dialog doesn't show.
  StoreColourControl(s.dialog, s.control->id, variant);
}

}  // namespace

void AppendDeviceRgbProfiles(HWND dialog, int combo) {
  const vx::PageContext* page = vx::GetPageContext(dialog);
  if (vx::IsSheetStateHost(page)) return;
  HWND window = GetDlgItem(dialog, combo);
  // The count is taken after the table's rows are in, so the profiles land behind them; calling
  // this before the fill would put them first.
  const LRESULT count = SendMessageW(window, CB_GETCOUNT, 0, 0);
  AppendProfiles(window, catalogue::RgbSourceProfiles(page), count < 0 ? 0 : LONG(count), kRgbSourceProfileBase);
}

// The dialog's message code also relies on this to tell which notification a control's change
// arrives with.
bool IsColourCombo(int id) {
  const Control* control = catalogue::Find(id);
  return control != nullptr && control->kind != Kind::kCheckBox && control->kind != Kind::kSameAs;
}

void FillColourControl(HWND dialog, int id, ColourVariant variant) {
  Step s;
  if (!Begin(dialog, id, &s) || !IsColourCombo(id)) return;
  // This empties the combo, so it has to run before any profiles are appended.
  FillChoiceCombo(s.combo(), TableOf(s));
  switch (s.control->kind) {
    case Kind::kRgbSource:
      if (variant != ColourVariant::kTableOnly) AppendDeviceRgbProfiles(dialog, id);
      break;
    case Kind::kDestination:
    case Kind::kSimulation:
      AppendProfiles(s.combo(), catalogue::ProfilesOf(s.control->kind, s.page), catalogue::RowCount(TableOf(s)),
                     kResidentProfileBase);
      break;
    default: break;
  }
}

void SelectColourControl(HWND dialog, int id, ColourVariant variant) {
  Step s;
  if (!Begin(dialog, id, &s) || s.live == nullptr) return;
  switch (s.control->kind) {
    case Kind::kCheckBox:
      CheckDlgButton(dialog, id, FieldOf(s) != 0 ? BST_CHECKED : BST_UNCHECKED);
      return;
    case Kind::kSameAs: {
      // Either id sets both buttons, which keeps them opposite; any value other than 1 shows as
      // following the text.
      const bool image = s.live->nColorGraphics == 1;
      CheckDlgButton(dialog, IDC_SAME_AS_IMAGE, image ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, IDC_SAME_AS_TEXT, image ? BST_UNCHECKED : BST_CHECKED);
      return;
    }
    case Kind::kDestination:
    case Kind::kSimulation:
      SelectProfileCombo(s, variant);
      return;
    default:
      // Table combos and RGB sources come here. Without the fallback flag an unmatched value stays
      // in the record and the combo shows no selection; with it, item 0 is shown and stored.
      if (SelectComboByValue(s.combo(), FieldOf(s)) || !s.control->fallback) return;
      SendMessageW(s.combo(), CB_SETCURSEL, 0, 0);
      StoreColourControl(dialog, id, variant);
  }
}

// Storing never calls a select step, so the select steps can call it for their fallback without
// looping.
void StoreColourControl(HWND dialog, int id, ColourVariant variant) {
  Step s;
  if (!Begin(dialog, id, &s) || s.live == nullptr) return;
  switch (s.control->kind) {
    case Kind::kTableCombo: {
      LONG value = 0;
      if (ReadComboChoice(s.combo(), &value)) SetField(s, value);
      return;
    }
    case Kind::kRgbSource: StoreRgbSource(s, variant); return;
    case Kind::kDestination: StoreDestination(s); return;
    case Kind::kSimulation: StoreSimulation(s); return;
    case Kind::kCheckBox: SetField(s, IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0); return;
    case Kind::kSameAs: StoreSameAs(s, variant); return;
  }
}

ColourControlMemory RememberColourControl(const OEMDEV& record, int id, ColourVariant variant) {
  ColourControlMemory memory;
  const Control* control = catalogue::Find(id);
  if (control == nullptr) return memory;
  memory.value = catalogue::ReadField(record, control->field, control->width);
  // The reference is saved only for the kinds and variant whose store rewrites it, so putting the
  // control back leaves other references alone.
  const bool rewritten = control->kind == Kind::kDestination || control->kind == Kind::kSimulation ||
                         (control->kind == Kind::kRgbSource && variant == ColourVariant::kRgbReference);
  if (rewritten && control->reference != 0) {
    memory.hasReference = true;
    std::memcpy(&memory.reference, reinterpret_cast<const BYTE*>(&record) + control->reference,
                sizeof(ColorProfileRef));
  }
  return memory;
}

void PutColourControlBack(OEMDEV* record, int id, const ColourControlMemory& memory) {
  const Control* control = catalogue::Find(id);
  if (control == nullptr || record == nullptr) return;
  catalogue::WriteField(record, control->field, control->width, memory.value);
  // The memory must come from the same id. The flag is set only for a control with a reference
  // position, so ReferenceAt isn't null here.
  if (memory.hasReference) *catalogue::ReferenceAt(record, control->reference) = memory.reference;
}

bool ChangeStepAnswersZero(int id) {
  switch (id) {
    // These are the simulation combo, the four destination combos and the bMatchPaperColor check
    // box.
    case 1524: case 1525: case 1526: case 1584: case 1592: case 1599: return true;
    default: return false;
  }
}

}  // namespace vx::ddproc
