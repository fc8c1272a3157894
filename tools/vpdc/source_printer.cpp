// The canonical text of a data file: one statement a line, fields in the order
// of their form's table, texts quoted the one way text_quote.cpp gives. The
// dumper prints this; a source written this way comes back unchanged.
#include "edit_field_form.h"
#include "template_form.h"
#include "text_quote.h"
#include "vpd_source.h"

namespace vpdc {

namespace {

// Decides only about fields that item.fields holds; PrintItem has already passed over missing
// ones.
bool ShowField(const FieldDef& f, const FieldValue& v) {
  switch (f.kind) {
    case FieldKind::kInlineText:  // always present in the binary; an empty one is not shown
      return !v.text.empty();
    case FieldKind::kInt32:
      // In the paper form a width of 0 is left out, while value=0 is still printed because that
      // field lacks only_when_set.
      return !f.only_when_set || v.number != 0;
    case FieldKind::kInt32List:
      return !v.numbers.empty();
    case FieldKind::kPairList:  // pair lines after the item
      return false;
    // References land here, so a text that is present but empty prints as "" and stays distinct
    // from a field with no entry.
    default:
      return true;
  }
}

// No space follows a comma, since Tokenize would split the list there; {1,2,3} becomes the single
// word 1,2,3.
std::string NumberList(const std::vector<int32_t>& numbers) {
  std::string out;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(numbers[i]);
  }
  return out;
}

std::string FieldText(const FieldDef& f, const FieldValue& v) {
  switch (f.kind) {
    case FieldKind::kTextRef:
    case FieldKind::kInlineText:
      return QuoteText(v.text);
    case FieldKind::kWideRef:
      return QuoteWide(v.wide);
    case FieldKind::kInt32:
    case FieldKind::kInt16Low:
      return std::to_string(v.number);
    case FieldKind::kInt32List:
      return NumberList(v.numbers);
    // ShowField refuses pair lists, so PrintItem does not get here; the case keeps the switch
    // complete.
    case FieldKind::kPairList:
      return "";
  }
  return "";
}

void PrintItem(std::string& out, const FormDef& form, const Item& item) {
  out += "  item " + QuoteText(item.key);
  // The form's table drives the loop, not the map, so an entry of item.fields that the table does
  // not name is not printed.
  for (const FieldDef& f : form.fields) {
    auto it = item.fields.find(f.name);
    if (it == item.fields.end() || !ShowField(f, it->second)) continue;
    out += " " + f.name + "=" + FieldText(f, it->second);
  }
  out += "\n";
  for (const TemplateVariant& v : item.variants) {
    out += "    variant " + QuoteText(v.name) + " " + TemplateTextToSource(v.text) + "\n";
  }
  // Pairs come from the same map as the fields but need lines of their own, which is why they wait
  // until the item line is closed.
  if (const FieldDef* pairs = PairField(form); pairs != nullptr) {
    auto it = item.fields.find(pairs->name);
    // This leaves the whole function, so output added for items without pairs has to go above this
    // block.
    if (it == item.fields.end()) return;
    for (const Record& r : it->second.pairs) out += "    pair " + QuoteText(r.key) + " " + QuoteText(r.value) + "\n";
  }
}

void PrintSection(std::string& out, const Section& s) {
  // s.form is followed without a check and must be set. The leading newline puts a blank line
  // before the section.
  out += "\nsection " + QuoteText(s.name) + " " + s.form->name;
  // The param packs both sizes in one word: RecordParam(32, 256) is 0x01000020 and prints as 32
  // 256.
  if (s.form->walk == Walk::kRecords)
    out += std::string(" ") + std::to_string(RecordKeySize(s.param)) + " " + std::to_string(RecordValueSize(s.param));
  out += "\n";
  if (s.range) {
    out += "  range min=" + std::to_string(s.range->min) + " max=" + std::to_string(s.range->max) +
           " default=" + std::to_string(s.range->def) + "\n";
  }
  if (s.edit) out += PrintEditField(*s.edit);
  if (s.default_key) out += "  default " + QuoteText(*s.default_key) + "\n";
  for (const Item& item : s.items) PrintItem(out, *s.form, item);
  for (const Record& r : s.records) out += "  record " + QuoteText(r.key) + " " + QuoteText(r.value) + "\n";
}

}  // namespace

std::string PrintSource(const VpdSource& source) {
  std::string out = source.variant == Variant::kCommand ? "vpd command\n" : "vpd container\n";
  for (const Section& s : source.sections) PrintSection(out, s);
  return out;
}

}  // namespace vpdc
