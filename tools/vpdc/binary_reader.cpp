// Reads a data file back into its model, for the dumper. It decodes the bytes
// as the driver's format lays them out, independently of the writer, and
// bounds every walk: a chain or directory that loops ends where it comes back,
// counts are cut to what the file can hold, and what looks wrong is noted.
#include <algorithm>
#include <set>

#include "edit_field_form.h"
#include "le_buffer.h"
#include "template_form.h"
#include "vpd_source.h"

namespace vpdc {

namespace {

// The note in RefText spells this number out, so the two must change together.
constexpr size_t kTextLimit = 290;

// Read walks the directory, the section readers take an entry apart, and ReadBody turns its item
// offsets into items or records. Trouble adds a note and drops the smallest part that cannot be
// read, so a damaged file still gives a partial model. Many offsets go to GetU32 and GetText
// unchecked, so the reader relies on those to keep within the buffer. The bytes and the notes are
// held by reference and must outlive the reader.
class Reader {
 public:
  Reader(const std::vector<uint8_t>& b, std::vector<std::string>* notes) : b_(b), notes_(*notes) {}

  VpdSource Read(std::optional<Variant> variant) {
    VpdSource out;
    uint32_t tag = GetU32(b_, 0);
    // The caller's choice wins over the tag. command_ has to be set before the first section is
    // read, since ReadRecords lays out its table by it.
    out.variant = variant ? *variant : tag == kTagCommand ? Variant::kCommand : Variant::kContainer;
    command_ = out.variant == Variant::kCommand;
    if (b_.size() < 8) Note("the file is shorter than its 8-byte header");
    else if (!variant && tag != kTagCommand && tag != kTagContainer)
      Note("the file begins with neither VXDC nor VXDM; read as a container file");
    const uint32_t end = GetU32(b_, 4);
    if (b_.size() >= 8 && end > b_.size())
      Note("the directory ends at " + std::to_string(end) + ", past the end of the file");
    std::set<uint32_t> seen;
    // Entries are linked by offset and need not lie in order. The walk ends at an offset at or
    // past `end`, or at one already visited, so a loop in the links cannot hold it.
    for (uint32_t at = 8; at < end && seen.insert(at).second;) {
      // A command file's entry is 40 bytes and a 16-byte descriptor; a
      // container's 52 bytes and a 12-byte descriptor (then its range block).
      // An entry without its descriptor is read with zeros for it.
      const size_t head = out.variant == Variant::kCommand ? 40 : 52;
      const size_t descriptor = out.variant == Variant::kCommand ? 16 : 12;
      // The sum is made in 64 bits: in 32 bits an entry at 0xFFFFFFF0 plus 40 would wrap to 24 and
      // seem to fit.
      if (uint64_t(at) + head > b_.size()) {
        Note("a section entry at " + std::to_string(at) + " runs past the end of the file");
        break;
      }
      if (uint64_t(at) + head + descriptor > b_.size())
        Note("the section entry at " + std::to_string(at) + " is cut short by the end of the file");
      Section s;
      uint32_t next = out.variant == Variant::kCommand ? ReadCommandSection(at, &s) : ReadSection(at, &s);
      if (s.name.empty()) Note("the section entry at " + std::to_string(at) + " has no name");
      // A section without a form is dropped, but its link is still followed, so the sections after
      // it are kept.
      if (s.form != nullptr) out.sections.push_back(std::move(s));
      at = next;
    }
    return out;
  }

 private:
  void Note(const std::string& text) { notes_.push_back(text); }

  // Form of a section: its code, else the form the driver knows by its name.
  void ChooseForm(Section* s, uint32_t code, uint32_t param) {
    s->form = FindForm(code);
    // Set before the lookup by name, which gets a pointer to it and may replace it. The name must
    // have been read by then.
    s->param = param;
    if (s->form == nullptr) s->form = FormForSectionName(s->name, &s->param);
    if (s->form == nullptr) Note("section \"" + s->name + "\" has an unknown form; left out");
  }

  uint32_t ReadSection(uint32_t at, Section* s) {
    s->name = GetText(b_, at, 31);
    ChooseForm(s, GetU32(b_, at + 36), GetU32(b_, at + 40));
    // Taken before the form is looked at, so that an unknown section still leads on to the next
    // entry.
    const uint32_t next = GetU32(b_, at + 48);
    if (s->form == nullptr) return next;
    // Bit 0 announces the range block, which follows the 64 bytes of entry and descriptor and ends
    // at 112. If it is cut off, the range and the edit-field rules are both skipped, but the items
    // are still read.
    if ((GetU32(b_, at + 44) & 1) && uint64_t(at) + 112 > b_.size()) {
      Note("the range block of section \"" + s->name + "\" runs past the end of the file");
    } else if (GetU32(b_, at + 44) & 1) {
      s->range = RangeValues{int32_t(GetU32(b_, at + 100)), int32_t(GetU32(b_, at + 104)),
                             int32_t(GetU32(b_, at + 108))};
      // Reached only with bit 0 set as well, since the rules are read from the same block, from
      // offset 64 on.
      if (GetU32(b_, at + 44) & kFlagEditField) ReadEditFieldRules(s, at);
    }
    ReadBody(s, GetU32(b_, at + 32), int32_t(GetU32(b_, at + 52)), GetU32(b_, at + 56), GetU32(b_, at + 60));
    return next;
  }

  void ReadEditFieldRules(Section* s, uint32_t at) {
    EditFieldValues edit;
    std::string note;
    // Read into a local first, so that rules which fail halfway leave s->edit untouched.
    if (ReadEditField(b_, uint64_t(at) + 64, &edit, &note)) {
      s->edit = std::move(edit);
    } else {
      Note("the edit-field rules of section \"" + s->name + "\": " + note + "; left out");
    }
  }

  uint32_t ReadCommandSection(uint32_t at, Section* s) {
    s->name = GetText(b_, at, 31);
    ChooseForm(s, GetU32(b_, at + 48), GetU32(b_, at + 52));
    const bool command_form = s->form != nullptr && (s->form->walk == Walk::kChain || s->form->walk == Walk::kRecords ||
                                                     s->form->walk == Walk::kTemplates);
    if (s->form != nullptr && !command_form) {
      Note("section \"" + s->name + "\" of a command file is not of a command-file form; left out");
      // Clearing the form skips the body here and makes Read drop the section.
      s->form = nullptr;
    }
    const uint32_t first = GetU32(b_, at + 32);
    // The entry has no default-item word of its own, so the first item's offset stands in for it;
    // for a form with a block head it is also where the block starts.
    if (s->form != nullptr) ReadBody(s, first, int32_t(GetU32(b_, at + 40)), first, GetU32(b_, at + 44));
    return GetU32(b_, at + 36);
  }

  void ReadBody(Section* s, uint32_t first, int32_t count, uint32_t def, uint32_t index) {
    if (count < 0) {
      Note("section \"" + s->name + "\" has a negative item count");
      // Without this the cast below would turn -1 into 4294967295 items.
      count = 0;
    }
    std::vector<uint32_t> offsets;
    if (s->form->walk == Walk::kChain) offsets = Chain(first, uint32_t(count), s->form->next_offset);
    if (s->form->walk == Walk::kIndex || s->form->walk == Walk::kRecords || s->form->walk == Walk::kTemplates)
      offsets = Index(index, uint32_t(count));
    // A block of records is read as the driver reads it: from the head the
    // default-item word names, as many records as it takes.
    if (s->form->block_head != 0) {
      // The block's offsets replace those of the walk. A fixed exact_items overrides the count in
      // the file. With `def` 200, a head of 8 and items of 20 bytes the offsets are 208, 228, 248;
      // `o` is 64 bits wide, so it stops at the 32-bit limit instead of wrapping.
      offsets.clear();
      const uint32_t n = s->form->exact_items != 0 ? s->form->exact_items : uint32_t(count);
      for (uint64_t i = 0, o = uint64_t(def) + s->form->block_head; i < n && o <= UINT32_MAX; ++i, o += s->form->item_size)
        offsets.push_back(uint32_t(o));
    }
    // Items cut off by the end of the file are noted and left out.
    if (s->form->walk == Walk::kChain || s->form->walk == Walk::kIndex) {
      const auto past = std::find_if(offsets.begin(), offsets.end(),
                                     [&](uint32_t o) { return uint64_t(o) + s->form->item_size > b_.size(); });
      if (past != offsets.end()) {
        Note("item " + std::to_string(past - offsets.begin() + 1) + " of section \"" + s->name + "\" at " +
             std::to_string(*past) + " runs past the end of the file; it and the rest are left out");
        // Cuts from the first item that does not fit, so later ones are lost even where they would
        // fit. The loops below then work on whole items only.
        offsets.erase(past, offsets.end());
      }
    }
    if (s->form->walk == Walk::kTemplates) {
      // Template and record offsets come here without the cut above, so their own readers must do
      // the checking.
      ReadTemplateItems(b_, offsets, s, &notes_);
      return;
    }
    if (s->form->walk == Walk::kRecords) {
      // Only the first index entry counts: it names the record table, which carries a count of its
      // own.
      if (!offsets.empty()) ReadRecords(s, offsets[0]);
      return;
    }
    for (uint32_t o : offsets) s->items.push_back(ReadItem(*s->form, o));
    // items and offsets run in parallel. The search starts at 1 because the first item is the
    // default when no key is given; default_key therefore stays unset when `def` names the first
    // item or none of them.
    for (size_t i = 1; i < offsets.size(); ++i) {
      if (offsets[i] == def) {
        s->default_key = s->items[i].key;
        break;
      }
    }
  }

  std::vector<uint32_t> Chain(uint32_t first, uint32_t count, uint32_t next_offset) {
    std::vector<uint32_t> out;
    std::set<uint32_t> seen;
    for (uint32_t at = first, i = 0; i < count; ++i, at = GetU32(b_, uint64_t(at) + next_offset)) {
      // With links 100 to 160 and back to 100 and a count of 5, the result is 100 and 160 and one
      // note. Offsets past the end of the file are not caught here but in ReadBody.
      if (!seen.insert(at).second) {
        Note("a chain of items loops back to " + std::to_string(at));
        break;
      }
      out.push_back(at);
    }
    return out;
  }

  std::vector<uint32_t> Index(uint32_t table, uint32_t count) {
    std::vector<uint32_t> out;
    for (uint64_t i = 0; i < count; ++i) {
      // Checked entry by entry, so a count too large keeps what is there: a table at 96 in a file
      // of 110 bytes yields three offsets, as the fourth would end at 112.
      if (uint64_t(table) + 4 * i + 4 > b_.size()) {
        Note("an index table runs past the end of the file");
        break;
      }
      out.push_back(GetU32(b_, table + 4 * i));
    }
    return out;
  }

  Item ReadItem(const FormDef& form, uint32_t at) {
    Item item;
    // A key size means the text stands in the item itself, its last byte kept for the terminator;
    // zero means the item holds the offset of the text.
    item.key = form.key_size != 0 ? GetText(b_, uint64_t(at) + form.key_offset, form.key_size - 1)
                                  : RefText(GetU32(b_, uint64_t(at) + form.key_offset));
    for (const FieldDef& f : form.fields) {
      uint64_t p = uint64_t(at) + f.offset;
      FieldValue v;
      switch (f.kind) {
        case FieldKind::kTextRef:
          // This continues the loop over the fields, not just the switch, so a zero reference
          // leaves the field out of the item, which is not the same as an empty text.
          if (GetU32(b_, p) == 0) continue;
          v.text = RefText(GetU32(b_, p));
          break;
        case FieldKind::kWideRef:
          if (GetU32(b_, p) == 0) continue;
          v.wide = WideText(GetU32(b_, p));
          break;
        case FieldKind::kInt32:
          v.number = int32_t(GetU32(b_, p));
          break;
        case FieldKind::kInt16Low:
          // Only the low half counts and keeps its sign: 0x0001FFFF reads as -1.
          v.number = int16_t(GetU32(b_, p) & 0xFFFF);
          break;
        case FieldKind::kInlineText:
          v.text = GetText(b_, p, f.size - 1);
          break;
        case FieldKind::kInt32List:
          for (uint32_t i = 0; i < f.size / 4; ++i) v.numbers.push_back(int32_t(GetU32(b_, p + 4 * i)));
          while (!v.numbers.empty() && v.numbers.back() == 0) v.numbers.pop_back();
          break;
        case FieldKind::kPairList:
          v.pairs = Pairs(f, GetU32(b_, p), GetU32(b_, p + 4));
          break;
      }
      item.fields[f.name] = v;
    }
    return item;
  }

  // At most the pairs that lie whole inside the file, whatever the count says.
  std::vector<Record> Pairs(const FieldDef& f, uint32_t count, uint32_t first) {
    std::vector<Record> out;
    // The field's size is that of one pair, two texts of equal room: 64 bytes make two of 32, each
    // of at most 31 characters.
    const uint32_t half = f.size / 2;
    for (uint64_t i = 0, at = first; i < count; ++i, at += f.size) {
      if (at + f.size > b_.size()) {
        Note("the pairs of an item run past the end of the file");
        break;
      }
      out.push_back({GetText(b_, at, half - 1), GetText(b_, at + half, half - 1)});
    }
    return out;
  }

  // Only makes the note; the caller goes on to read at that offset all the same.
  void CheckTextAt(uint32_t at) {
    if (at >= b_.size()) Note("a text at " + std::to_string(at) + " lies past the end of the file");
  }

  std::u16string WideText(uint32_t at) {
    CheckTextAt(at);
    // Cut at the same limit as RefText, but without a note.
    return GetWide(b_, at, kTextLimit);
  }

  std::string RefText(uint32_t at) {
    CheckTextAt(at);
    bool terminated = true;
    std::string text = GetText(b_, at, kTextLimit, &terminated);
    if (!terminated) Note("a text at " + std::to_string(at) + " is longer than 290 characters; cut");
    return text;
  }

  void ReadRecords(Section* s, uint32_t table) {
    const uint32_t key_size = RecordKeySize(s->param), value_size = RecordValueSize(s->param);
    // This count, not the section's, governs the loop below; a negative one gives no records.
    const int32_t count = int32_t(GetU32(b_, table));
    // The record table of a command file is {count, first}; the container's
    // {count, first head, first}.
    uint64_t at = GetU32(b_, uint64_t(table) + (command_ ? 4 : 8));
    for (int32_t i = 0; i < count; ++i, at += key_size + value_size) {
      // A key size of zero has to stop here too, since key_size - 1 would wrap to a huge length.
      if (key_size == 0 || at + key_size + value_size > b_.size()) {
        Note("the records of section \"" + s->name + "\" run past the end of the file");
        break;
      }
      s->records.push_back({GetText(b_, at, key_size - 1), GetText(b_, at + key_size, value_size - 1)});
    }
  }

  const std::vector<uint8_t>& b_;
  std::vector<std::string>& notes_;
  bool command_ = false;
};

}  // namespace

// `notes` must not be null; new notes are added after those it already holds. Without a variant
// the file's tag decides.
VpdSource ReadBinary(const std::vector<uint8_t>& bytes, std::optional<Variant> variant,
                     std::vector<std::string>* notes) {
  return Reader(bytes, notes).Read(variant);
}

}  // namespace vpdc
