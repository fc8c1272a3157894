// The item forms of the data files, as tables of fields: one table drives the
// parser, the printer, the binary writer and the binary reader, so a new item
// form is one new entry in vpd_forms.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vpdc {

enum class FieldKind {
  kTextRef,     // u32 offset of an 8-bit text in the pool; 0 when absent
  kWideRef,     // u32 offset of a UTF-16 text in the pool; 0 when absent
  kInt32,       // signed 32-bit
  kInt16Low,    // signed 16-bit in the low half of a 32-bit word
  kInlineText,  // 8-bit text of a fixed size inside the item, NUL-terminated
  kInt32List,   // size / 4 signed 32-bit numbers: a block of the item
  kPairList,    // u32 count and u32 offset of key/value pairs of pair_size bytes
};

struct FieldDef {
  std::string name;
  uint32_t offset;
  FieldKind kind;
  uint32_t size = 4;  // bytes; kInlineText and kInt32List; kPairList: bytes of a pair
  bool only_when_set = false;  // kInt32: printed only when not 0 (lists: always so)
};

enum class Walk {
  kChain,    // 16-byte string items chained by their next field (and indexed)
  kIndex,    // items reached through the index table
  kRecords,  // the first index entry points to a record table of key/value records
  kNone,     // no items (a section of a range block only)
  kTemplates,  // VORMEX_M templates: indexed items, each with a chain of variants (template_form.h)
};

struct FormDef {
  std::string name;    // as written after the section name in the source
  uint32_t code;       // kept in the section entry so the dumper knows the form
  Walk walk;
  uint32_t item_size;  // bytes per item (0 for records and none)
  uint32_t next_offset;  // chain: where an item names the next one
  std::vector<FieldDef> fields;  // besides the key
  uint32_t key_offset = 0;       // where the item holds its key
  uint32_t key_size = 0;         // 0: a text ref; else an inline text of this size
  // Items laid out one after another behind a head of this many bytes; the
  // descriptor's default-item word names the head (0: no such block).
  uint32_t block_head = 0;
  uint32_t exact_items = 0;      // the count the driver reads, when fixed
};

// The pair list field of a form, or null.
const FieldDef* PairField(const FormDef& form);

// The form of the given name / code, or null.
const FormDef* FindForm(const std::string& name);
const FormDef* FindForm(uint32_t code);
// The form that sections of this name have in files that carry no form code.
const FormDef* FormForSectionName(const std::string& section, uint32_t* record_param);
const std::vector<FormDef>& AllForms();

// Record sizes of a records section, packed into the section's form parameter.
inline uint32_t RecordParam(uint32_t key_size, uint32_t value_size) { return key_size | value_size << 16; }
inline uint32_t RecordKeySize(uint32_t param) { return param & 0xFFFF; }
inline uint32_t RecordValueSize(uint32_t param) { return param >> 16; }

// Format tags at offset 0 of a compiled file (not read by the driver).
constexpr uint32_t kTagContainer = 0x43445856;  // "VXDC"
constexpr uint32_t kTagCommand = 0x4D445856;    // "VXDM"

}  // namespace vpdc
