// Lays a data file out from its model.
//
// Container (VORMEX_D.VPD, VORMEX__.VPD):
//   0      header: format tag, end of directory
//   8      per section: 52-byte entry, 12-byte descriptor, 48-byte range block
//          when the section has one, then the edit-field rules when it has
//          them; entries chained in source order, the
//          last one naming the end of directory as its next
//   ...    end of directory; then per section its items (or record table and
//          records) and its index table; then the 8-bit and the wide text pool
// The entry's 12 unread bytes keep the form code, its parameter and flags.
//
// Command file (VORMEX_M.VPD): the same, with 40-byte section headers each
// followed by the count and index table offset and then the form code and its
// parameter (8 bytes the driver does not read).
#include <map>

#include "edit_field_form.h"
#include "le_buffer.h"
#include "template_form.h"
#include "vpd_source.h"

namespace vpdc {

namespace {

// Bit in the flags word at entry offset 44; it is OR-ed with kFlagEditField, so the two must not
// share a bit.
constexpr uint32_t kFlagRange = 1;

// Builds the file in one growing buffer. Section heads are reserved as zeros, bodies are appended
// behind them, and each head is filled once its body's offsets are known. Text references are
// queued and patched when the pools are written.
class Writer {
 public:
  Writer(const VpdSource& source, std::vector<uint8_t>* out) : src_(source), b_(*out) {}

  bool Write(std::string* error) {
    // Stored offsets count from the start of the buffer, so whatever the caller's vector held is
    // dropped first.
    b_.assign(8, 0);
    PutU32(b_, 0, src_.variant == Variant::kCommand ? kTagCommand : kTagContainer);
    std::vector<size_t> heads;
    // All heads are reserved before any body, so a section can name its successor's head. In a
    // container, a first section without a range sits at 8 and takes 64 bytes, which puts the
    // second at 72.
    for (const Section& s : src_.sections) {
      heads.push_back(b_.size());
      b_.resize(b_.size() + FixedSize(s), 0);
    }
    const uint32_t end = uint32_t(b_.size());
    PutU32(b_, 4, end);
    for (size_t i = 0; i < src_.sections.size(); ++i) {
      uint32_t next = i + 1 < heads.size() ? uint32_t(heads[i + 1]) : end;
      if (!WriteSection(src_.sections[i], heads[i], next, error)) return false;
    }
    // The pools come last because writing the sections is what fills the reference lists.
    return WritePools(error);
  }

 private:
  // Must agree with the offsets WriteSection writes, or a head would run into the next one. Edit
  // rules without a range get no room here, and WriteSection likewise drops their flag.
  size_t FixedSize(const Section& s) const {
    if (src_.variant == Variant::kCommand) return 40 + 8 + 8;
    return 52 + 12 + (s.range ? 48 : 0) + (s.range && s.edit ? EditFieldSize(*s.edit) : 0);
  }

  // Appends the section's body first, then fills the head at `head`. Values a walk does not set
  // stay 0 in the head.
  bool WriteSection(const Section& s, size_t head, uint32_t next, std::string* error) {
    error_section_ = s.name;
    uint32_t first = 0, count = 0, def = 0, index = 0;
    // A record section counts as one item: its index table has a single entry, the offset of the
    // record table, which is also the default.
    if (s.form->walk == Walk::kRecords) {
      if (!WriteRecords(s, &index, &def, error)) return false;
      count = 1;
    } else if (s.form->walk == Walk::kTemplates) {
      std::vector<uint32_t> offsets;
      WriteTemplateItems(s, b_, &offsets);
      count = uint32_t(offsets.size());
      index = WriteIndex(offsets);
    } else if (s.form->walk != Walk::kNone) {
      // An exact_items of 0 means the form sets no fixed number of items.
      if (s.form->exact_items != 0 && s.items.size() != s.form->exact_items)
        return Fail(error, "a " + s.form->name + " section has exactly " + std::to_string(s.form->exact_items) +
                               " items");
      // With a block head, the default field carries the block's offset, so there is no place left
      // for a chosen default.
      if (s.form->block_head != 0 && s.default_key) return Fail(error, "a " + s.form->name + " section has no default");
      const uint32_t block = uint32_t(b_.size());
      b_.resize(b_.size() + s.form->block_head, 0);
      std::vector<uint32_t> offsets;
      if (!WriteItems(s, &offsets, error)) return false;
      count = uint32_t(offsets.size());
      first = offsets.empty() ? 0 : offsets[0];
      // Without a block head the default starts as the first item, or 0 when there are no items.
      def = s.form->block_head != 0 ? block : first;
      // The first item with the wanted key wins; a key that matches none leaves the first item as
      // default.
      for (size_t i = 0; s.default_key && i < s.items.size(); ++i) {
        if (s.items[i].key == *s.default_key) {
          def = offsets[i];
          break;
        }
      }
      index = WriteIndex(offsets);
    }
    char name[32] = {};
    // Copying at most 31 bytes keeps the last of the 32 zero, so a longer name is cut but still
    // terminated.
    std::memcpy(name, s.name.data(), std::min<size_t>(s.name.size(), 31));
    PutBytes(b_, head, name, 32);
    // Only chained forms are entered through the first item; for the others this word is 0.
    PutU32(b_, head + 32, s.form->walk == Walk::kChain ? first : 0);
    // A command section ends here: its head has no room for a default, flags or a range.
    if (src_.variant == Variant::kCommand) {
      PutU32(b_, head + 36, next);
      PutU32(b_, head + 40, count);
      PutU32(b_, head + 44, index);
      PutU32(b_, head + 48, s.form->code);
      PutU32(b_, head + 52, s.param);
      return true;
    }
    PutU32(b_, head + 36, s.form->code);
    PutU32(b_, head + 40, s.param);
    PutU32(b_, head + 44, (s.range ? kFlagRange : 0) | (s.range && s.edit ? kFlagEditField : 0));
    PutU32(b_, head + 48, next);
    PutU32(b_, head + 52, count);
    PutU32(b_, head + 56, def);
    PutU32(b_, head + 60, index);
    if (s.range) {
      // The three values fill the last 12 bytes of the 48-byte range block, which starts 64 bytes
      // into the head.
      PutU32(b_, head + 64 + 36, uint32_t(s.range->min));
      PutU32(b_, head + 64 + 40, uint32_t(s.range->max));
      PutU32(b_, head + 64 + 44, uint32_t(s.range->def));
      if (s.edit) WriteEditField(*s.edit, b_, head + 64);
    }
    return true;
  }

  bool WriteItems(const Section& s, std::vector<uint32_t>* offsets, std::string* error) {
    const FormDef& form = *s.form;
    // Offsets are worked out before any item is written, so a chained item can point forward. With
    // the buffer at 200 and 16-byte items they are 200, 216 and 232. This holds only while nothing
    // else is appended between items.
    for (size_t i = 0; i < s.items.size(); ++i) offsets->push_back(uint32_t(b_.size() + i * form.item_size));
    for (size_t i = 0; i < s.items.size(); ++i) {
      const Item& item = s.items[i];
      size_t at = b_.size();
      b_.resize(at + form.item_size, 0);
      if (!Key(form, at, item.key, error)) return false;
      for (const FieldDef& f : form.fields) {
        auto it = item.fields.find(f.name);
        // A field the source leaves out keeps the zeros from the resize.
        if (it != item.fields.end() && !PutField(at, f, it->second, error)) return false;
      }
      // The last item's link stays 0, which ends the chain.
      if (form.walk == Walk::kChain && i + 1 < s.items.size()) PutU32(b_, at + form.next_offset, (*offsets)[i + 1]);
    }
    return WritePairs(s, *offsets, error);
  }

  // A nonzero key_size means the key is stored inside the item; otherwise the item holds an offset
  // into the text pool.
  bool Key(const FormDef& form, size_t at, const std::string& key, std::string* error) {
    if (form.key_size != 0) return Inline(at + form.key_offset, key, form.key_size, error);
    return Ref(at + form.key_offset, key, error);
  }

  // The pairs of each item after the items: the item holds their count and
  // the offset of the first; a pair is a key and a value of half its size each.
  bool WritePairs(const Section& s, const std::vector<uint32_t>& offsets, std::string* error) {
    const FieldDef* field = PairField(*s.form);
    if (field == nullptr) return true;
    // For a pair list the field size is that of one pair, not of the room in the item, which is 8
    // bytes. A size of 64 gives 32 bytes each for key and value.
    const uint32_t half = field->size / 2;
    for (size_t i = 0; i < s.items.size(); ++i) {
      auto it = s.items[i].fields.find(field->name);
      // An item without pairs keeps a zero count and a zero offset.
      if (it == s.items[i].fields.end() || it->second.pairs.empty()) continue;
      PutU32(b_, offsets[i] + field->offset, uint32_t(it->second.pairs.size()));
      // The first pair is appended right after this, so the current end of the buffer is its
      // offset.
      PutU32(b_, offsets[i] + field->offset + 4, uint32_t(b_.size()));
      for (const Record& r : it->second.pairs) {
        size_t at = b_.size();
        b_.resize(at + field->size, 0);
        if (!Inline(at, r.key, half, error) || !Inline(at + half, r.value, half, error)) return false;
      }
    }
    return true;
  }

  bool PutField(size_t at, const FieldDef& f, const FieldValue& v, std::string* error) {
    switch (f.kind) {
      case FieldKind::kTextRef:
        return Ref(at + f.offset, v.text, error);
      case FieldKind::kWideRef:
        return WideRef(at + f.offset, v.wide, error);
      case FieldKind::kInt32:
      case FieldKind::kInt16Low:
        // Both kinds fill a whole 4-byte slot; -1 is stored as four FF bytes.
        PutU32(b_, at + f.offset, uint32_t(int32_t(v.number)));
        return true;
      case FieldKind::kInlineText:
        return Inline(at + f.offset, v.text, f.size, error);
      case FieldKind::kInt32List:
        // The field size bounds the list: 12 bytes take three numbers, further ones are not
        // written, and missing ones stay 0.
        for (size_t i = 0; i < v.numbers.size() && i < f.size / 4; ++i) PutU32(b_, at + f.offset + 4 * i, uint32_t(v.numbers[i]));
        return true;
      case FieldKind::kPairList:
        return true;  // WritePairs
    }
    return false;
  }

  // Writes a 12-byte table (count, then the first record's offset twice) and the fixed-size
  // records behind it. With the table at 400, a 16-byte key and a 32-byte value, the records start
  // at 412 and 460.
  bool WriteRecords(const Section& s, uint32_t* index, uint32_t* table_out, std::string* error) {
    const uint32_t key_size = RecordKeySize(s.param), value_size = RecordValueSize(s.param);
    const size_t table = b_.size();
    const uint32_t first = uint32_t(table + 12);
    PutU32(b_, table, uint32_t(s.records.size()));
    PutU32(b_, table + 4, first);
    PutU32(b_, table + 8, first);
    for (const Record& r : s.records) {
      size_t at = b_.size();
      b_.resize(at + key_size + value_size, 0);
      if (!Inline(at, r.key, key_size, error) || !Inline(at + key_size, r.value, value_size, error)) return false;
    }
    *table_out = uint32_t(table);
    *index = WriteIndex({uint32_t(table)});
    return true;
  }

  // Returns 0 and appends nothing for an empty list. Since the file header occupies offset 0, that
  // value cannot be mistaken for a real table.
  uint32_t WriteIndex(const std::vector<uint32_t>& offsets) {
    if (offsets.empty()) return 0;
    size_t at = b_.size();
    for (size_t i = 0; i < offsets.size(); ++i) PutU32(b_, at + 4 * i, offsets[i]);
    return uint32_t(at);
  }

  // The size includes the closing NUL, so a 32-byte field takes 31 bytes of text. The NUL itself
  // is not written: callers must pass a field that is already zeroed.
  bool Inline(size_t at, const std::string& text, uint32_t size, std::string* error) {
    if (text.size() + 1 > size) return Fail(error, "text \"" + text + "\" does not fit its " + std::to_string(size) + "-byte field");
    if (text.find('\0') != std::string::npos) return Fail(error, "a text holds a NUL byte");
    PutBytes(b_, at, text.data(), text.size());
    return true;
  }

  // Only queues the text; the 4-byte slot at `at` stays 0 until WritePools stores the offset
  // there.
  bool Ref(size_t at, const std::string& text, std::string* error) {
    if (text.find('\0') != std::string::npos) return Fail(error, "a text holds a NUL byte");
    if (text.size() > 290) return Fail(error, "an 8-bit text has at most 290 characters");
    text_refs_.push_back({at, text});
    return true;
  }

  // The limit counts 16-bit units, so a surrogate pair uses up two.
  bool WideRef(size_t at, const std::u16string& text, std::string* error) {
    if (text.find(u'\0') != std::u16string::npos) return Fail(error, "a wide text holds a NUL unit");
    if (text.size() > 290) return Fail(error, "a wide text has at most 290 characters");
    wide_refs_.push_back({at, text});
    return true;
  }

  // The pools: each distinct text once, in order of first use.
  bool WritePools(std::string*) {
    std::map<std::string, uint32_t> texts;
    for (auto& [at, text] : text_refs_) {
      // The offset offered here is the current end of the buffer. It is kept only if the text is
      // new, in which case the text is appended exactly there; otherwise the earlier offset is
      // used.
      auto [it, added] = texts.emplace(text, uint32_t(b_.size()));
      if (added) PutBytes(b_, b_.size(), text.c_str(), text.size() + 1);
      PutU32(b_, at, it->second);
    }
    // Puts the wide pool on an even offset, so each 16-bit unit is aligned within the file.
    if (b_.size() % 2) b_.push_back(0);
    std::map<std::u16string, uint32_t> wides;
    for (auto& [at, text] : wide_refs_) {
      auto [it, added] = wides.emplace(text, uint32_t(b_.size()));
      if (added) {
        size_t base = b_.size();
        // One unit more than the text is added, and its zeros are the terminator. Units are stored
        // low byte first: 0x0041 becomes 41 00.
        b_.resize(base + 2 * (text.size() + 1), 0);
        for (size_t i = 0; i < text.size(); ++i) {
          b_[base + 2 * i] = uint8_t(text[i]);
          b_[base + 2 * i + 1] = uint8_t(text[i] >> 8);
        }
      }
      PutU32(b_, at, it->second);
    }
    return true;
  }

  // Returns false so that callers can report and leave in one statement; the prefix is the section
  // WriteSection entered last.
  bool Fail(std::string* error, const std::string& message) {
    *error = "section \"" + error_section_ + "\": " + message;
    return false;
  }

  const VpdSource& src_;
  // The caller's vector, which may reallocate as it grows; positions are therefore kept as
  // offsets, not pointers.
  std::vector<uint8_t>& b_;
  std::string error_section_;
  // Position of the slot to patch, with the text whose pool offset goes there.
  std::vector<std::pair<size_t, std::string>> text_refs_;
  std::vector<std::pair<size_t, std::u16string>> wide_refs_;
};

}  // namespace

// On false, the output vector holds a partly built file and must not be used.
bool WriteBinary(const VpdSource& source, std::vector<uint8_t>* out, std::string* error) {
  return Writer(source, out).Write(error);
}

}  // namespace vpdc
