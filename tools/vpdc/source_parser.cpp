// The source format, line by line:
//   vpd container | vpd command
//   section "<name>" <form> [<key size> <value size>]
//   range min=N max=N default=N
//   default "<key>"
//   item "<key>" field=value ...
//   record "<key>" "<value>"
//   variant "<name>" "<template>"<tail>   (a variant of the templates item before it)
//   pair "<key>" "<value>"      (an attribute of the item before it)
//   field / filter / mode / check  (edit-field rules, edit_field_form.h)
// '#' starts a comment outside quotes; blank lines are ignored.
#include <cstdlib>

#include "edit_field_form.h"
#include "source_tokens.h"
#include "template_form.h"
#include "text_quote.h"
#include "vpd_source.h"

namespace vpdc {

namespace {

// Builds a VpdSource from tokenized lines, each handled by the method for its first word. The
// 'vpd' line comes first because its variant decides which forms and statements are allowed; a
// section line then opens the section that the following lines fill, and pair and variant lines
// attach to its latest item. Rules that need a whole section, the default key and the completeness
// of edit-field lines, are checked when the next section begins and once more in Finish. A handler
// returns false with a message at the first fault.
class Parser {
 public:
  explicit Parser(VpdSource* out) : out_(out) {}

  bool Line(const std::vector<Token>& t, int /*number*/, std::string* error) {
    if (t.empty()) return true;
    if (t[0].quoted) return Fail(error, "a line begins with a keyword");
    const std::string& word = t[0].text;
    if (!have_variant_ && word != "vpd") return Fail(error, "the file begins with 'vpd container' or 'vpd command'");
    if (word == "vpd") return Variant(t, error);
    if (word == "section") return SectionLine(t, error);
    if (section_ == nullptr) return Fail(error, "'" + word + "' outside a section");
    if (word == "range") return RangeLine(t, error);
    if (word == "default") return DefaultLine(t, error);
    if (word == "item") return ItemLine(t, error);
    if (word == "record") return RecordLine(t, error);
    if (word == "variant") return VariantLine(t, error);
    if (word == "pair") return PairLine(t, error);
    if (IsEditFieldStatement(word)) {
      // Inside this class Variant is also a method, but a name before '::' is looked up among
      // types and namespaces, so this still means the enum.
      if (out_->variant == Variant::kCommand) return Fail(error, "VORMEX_M sections have no edit-field rules");
      return ParseEditFieldLine(t, section_, error);
    }
    return Fail(error, "unknown statement '" + word + "'");
  }

  bool Finish(std::string* error) {
    if (!have_variant_) return Fail(error, "no 'vpd container' or 'vpd command' line: the source is empty");
    // The last section has no following section line to trigger its check, so it is done here.
    return CheckDefault(error);
  }

 private:
  static bool Fail(std::string* error, const std::string& message) {
    *error = message;
    return false;
  }

  bool Variant(const std::vector<Token>& t, std::string* error) {
    if (have_variant_) return Fail(error, "a second 'vpd' line");
    if (t.size() != 2 || (t[1].text != "container" && t[1].text != "command"))
      return Fail(error, "expected 'vpd container' or 'vpd command'");
    out_->variant = t[1].text == "command" ? Variant::kCommand : Variant::kContainer;
    have_variant_ = true;
    return true;
  }

  bool SectionLine(const std::vector<Token>& t, std::string* error) {
    // Closes the previous section while section_ still points at it; before the first section it
    // passes at once.
    if (!CheckDefault(error)) return false;
    if (t.size() < 3 || !t[1].quoted || t[2].quoted) return Fail(error, "expected: section \"<name>\" <form>");
    Section s;
    if (!UnquoteText(t[1].text, &s.name, error)) return false;
    // Measured after unquoting, so an escape counts as the bytes it stands for and not as the
    // characters typed.
    if (s.name.empty() || s.name.size() > 31) return Fail(error, "a section name has 1 to 31 characters");
    s.form = FindForm(t[2].text);
    if (s.form == nullptr) return Fail(error, "unknown form '" + t[2].text + "'");
    if (!FormFitsVariant(s.form->walk))
      return Fail(error, out_->variant == Variant::kCommand ? "VORMEX_M sections take the strings form (or records, templates)"
                                                            : "the templates form belongs to VORMEX_M sources");
    // Records sections alone carry two sizes after the form; each must fit 16 bits and be at least
    // 1. Other forms end the line at the form name.
    if (s.form->walk == Walk::kRecords) {
      int64_t k = 0, v = 0;
      if (t.size() != 5 || !ParseNumber(t[3], 1, 0xFFFF, &k) || !ParseNumber(t[4], 1, 0xFFFF, &v))
        return Fail(error, "expected: section \"<name>\" records <key size> <value size>");
      s.param = RecordParam(uint32_t(k), uint32_t(v));
    } else if (t.size() != 3) {
      return Fail(error, "unexpected words after the form");
    }
    out_->sections.push_back(std::move(s));
    // Set after the append, since growing the vector may move the sections. The section is stored
    // only once its whole line was accepted.
    section_ = &out_->sections.back();
    return true;
  }

  bool RangeLine(const std::vector<Token>& t, std::string* error) {
    if (out_->variant == Variant::kCommand) return Fail(error, "VORMEX_M sections have no range block");
    if (section_->range) return Fail(error, "a second range");
    std::map<std::string, int64_t> values;
    if (!Pairs(t, 1, &values, error)) return false;
    RangeValues r;
    for (auto& [name, v] : values) {
      if (name == "min") r.min = int32_t(v);
      else if (name == "max") r.max = int32_t(v);
      else if (name == "default") r.def = int32_t(v);
      else return Fail(error, "a range has min, max and default");
    }
    // Names other than these three were refused in the loop, so three entries mean that each of
    // them is present.
    if (values.size() != 3) return Fail(error, "a range has min, max and default");
    section_->range = r;
    return true;
  }

  // Reads name = number triples starting at token `from`. It does not judge the names; the caller
  // does that on the finished map.
  bool Pairs(const std::vector<Token>& t, size_t from, std::map<std::string, int64_t>* out, std::string* error) {
    for (size_t i = from; i < t.size(); i += 3) {
      int64_t v = 0;
      if (i + 2 >= t.size() || t[i].quoted || t[i + 1].text != "=" ||
          !ParseNumber(t[i + 2], INT32_MIN, INT32_MAX, &v))
        return Fail(error, "expected name=number");
      (*out)[t[i].text] = v;
    }
    return true;
  }

  bool DefaultLine(const std::vector<Token>& t, std::string* error) {
    if (t.size() != 2 || !t[1].quoted) return Fail(error, "expected: default \"<key>\"");
    if (section_->default_key) return Fail(error, "a second default");
    std::string key;
    if (!UnquoteText(t[1].text, &key, error)) return false;
    section_->default_key = key;
    return true;
  }

  bool ItemLine(const std::vector<Token>& t, std::string* error) {
    const FormDef* form = section_->form;
    // Of the forms, these walks hold items; a records section is filled by record lines instead.
    if (form->walk != Walk::kChain && form->walk != Walk::kIndex && form->walk != Walk::kTemplates)
      return Fail(error, "a " + form->name + " section has no items");
    if (t.size() < 2 || !t[1].quoted) return Fail(error, "expected: item \"<key>\" field=value ...");
    // Kept local until every field has parsed, so a faulty line adds no partial item to the
    // section.
    Item item;
    if (!UnquoteText(t[1].text, &item.key, error)) return false;
    for (size_t i = 2; i < t.size(); i += 3) {
      if (i + 2 >= t.size() || t[i].quoted || t[i + 1].text != "=") return Fail(error, "expected field=value");
      const FieldDef* field = FindField(*form, t[i].text);
      if (field == nullptr) return Fail(error, "a " + form->name + " item has no field '" + t[i].text + "'");
      // Has to come before the item.fields[...] below, which creates the entry and would make
      // every field look repeated. Fields not named on the line stay absent from the map.
      if (item.fields.count(field->name)) return Fail(error, "field '" + field->name + "' given twice");
      if (!FieldValueOf(*field, t[i + 2], &item.fields[field->name], error)) return false;
    }
    section_->items.push_back(std::move(item));
    return true;
  }

  static const FieldDef* FindField(const FormDef& form, const std::string& name) {
    for (const FieldDef& f : form.fields) {
      if (f.name == name) return &f;
    }
    return nullptr;
  }

  // Fills the one member of FieldValue that belongs to the field's kind: text, wide, number or
  // numbers. Texts must be quoted, and numbers are checked against the width of the field.
  static bool FieldValueOf(const FieldDef& f, const Token& t, FieldValue* out, std::string* error) {
    switch (f.kind) {
      case FieldKind::kTextRef:
      case FieldKind::kInlineText:
        if (!t.quoted) return Fail(error, "field '" + f.name + "' takes a quoted text");
        return UnquoteText(t.text, &out->text, error);
      case FieldKind::kWideRef:
        if (!t.quoted) return Fail(error, "field '" + f.name + "' takes a quoted text");
        return UnquoteWide(t.text, &out->wide, error);
      case FieldKind::kInt32:
        if (!ParseNumber(t, INT32_MIN, INT32_MAX, &out->number)) return Fail(error, "field '" + f.name + "' takes a 32-bit number");
        return true;
      case FieldKind::kInt16Low:
        if (!ParseNumber(t, INT16_MIN, INT16_MAX, &out->number)) return Fail(error, "field '" + f.name + "' takes a 16-bit number");
        return true;
      case FieldKind::kInt32List:
        return NumberList(f, t, &out->numbers, error);
      case FieldKind::kPairList:
        // Pair lists can hold many entries, so they come from PairLine and not from a field=value
        // on the item line.
        return Fail(error, "field '" + f.name + "' is given by pair lines");
    }
    return false;
  }

  // A container takes every walk but templates; a command source takes chain, records and
  // templates.
  bool FormFitsVariant(Walk walk) const {
    if (out_->variant == Variant::kContainer) return walk != Walk::kTemplates;
    return walk == Walk::kChain || walk == Walk::kRecords || walk == Walk::kTemplates;
  }

  // variant "<name>" "<template>"[tail] | variant "<name>" text="<text>"
  bool VariantLine(const std::vector<Token>& t, std::string* error) {
    if (section_->form->walk != Walk::kTemplates) return Fail(error, "variants belong to a templates section");
    if (section_->items.empty()) return Fail(error, "a variant belongs to an item before it");
    TemplateVariant v;
    // The size is tested first, which makes t[1] here and t[2] below valid to read.
    if (t.size() < 3 || !t[1].quoted || !UnquoteText(t[1].text, &v.name, error))
      return Fail(error, "expected: variant \"<name>\" \"<template>\"");
    // The text= spelling makes five tokens and is taken as a plain quoted text. The other spelling
    // has a quoted template and at most one unquoted tail token, and goes through
    // TemplateTextFromSource.
    if (t.size() == 5 && !t[2].quoted && t[2].text == "text" && t[3].text == "=" && t[4].quoted) {
      if (!UnquoteText(t[4].text, &v.text, error)) return false;
    } else if (t[2].quoted && t.size() <= 4 && (t.size() == 3 || !t[3].quoted)) {
      v.text = TemplateTextFromSource(t[2].text, t.size() == 4 ? t[3].text : "");
    } else {
      return Fail(error, "expected: variant \"<name>\" \"<template>\"[tail] or text=\"<text>\"");
    }
    if (!CheckTemplateVariant(v, error)) return false;
    section_->items.back().variants.push_back(std::move(v));
    return true;
  }

  // "1,2,-3": at most size / 4 numbers; trailing zeros are dropped, as the
  // block holds zeros after the numbers given.
  static bool NumberList(const FieldDef& f, const Token& t, std::vector<int32_t>* out, std::string* error) {
    // The limit comes from the field's size in bytes: a 16-byte field takes up to 4 numbers.
    const std::string message = "field '" + f.name + "' takes up to " + std::to_string(f.size / 4) +
                                " 32-bit numbers separated by commas";
    if (t.quoted) return Fail(error, message);
    size_t start = 0;
    while (start <= t.text.size()) {
      size_t comma = t.text.find(',', start);
      if (comma == std::string::npos) comma = t.text.size();
      int64_t v = 0;
      if (!ParseNumber({t.text.substr(start, comma - start), false}, INT32_MIN, INT32_MAX, &v)) return Fail(error, message);
      out->push_back(int32_t(v));
      start = comma + 1;
    }
    // Tested before the zeros are trimmed, so written zeros count too: '1,0,0' is refused for an
    // 8-byte field, while '1,0' is accepted and stored as just 1.
    if (out->size() > f.size / 4) return Fail(error, message);
    while (!out->empty() && out->back() == 0) out->pop_back();
    return true;
  }

  bool PairLine(const std::vector<Token>& t, std::string* error) {
    const FieldDef* field = PairField(*section_->form);
    if (field == nullptr) return Fail(error, "a " + section_->form->name + " item has no pairs");
    if (section_->items.empty()) return Fail(error, "a pair belongs to an item before it");
    if (t.size() != 3 || !t[1].quoted || !t[2].quoted) return Fail(error, "expected: pair \"<key>\" \"<value>\"");
    Record r;
    if (!UnquoteText(t[1].text, &r.key, error) || !UnquoteText(t[2].text, &r.value, error)) return false;
    // The first pair creates the field's entry in the item, and later ones append to it in source
    // order.
    section_->items.back().fields[field->name].pairs.push_back(std::move(r));
    return true;
  }

  bool RecordLine(const std::vector<Token>& t, std::string* error) {
    if (section_->form->walk != Walk::kRecords) return Fail(error, "records belong to a records section");
    if (t.size() != 3 || !t[1].quoted || !t[2].quoted) return Fail(error, "expected: record \"<key>\" \"<value>\"");
    Record r;
    if (!UnquoteText(t[1].text, &r.key, error) || !UnquoteText(t[2].text, &r.value, error)) return false;
    section_->records.push_back(std::move(r));
    return true;
  }

  // Checks the section now open, if there is one. It runs when the section is complete, so a
  // default line may stand before the item it names. A records section has no items, so a default
  // there ends in the error.
  bool CheckDefault(std::string* error) {
    if (section_ != nullptr && !CheckEditFieldSection(*section_, error)) return false;
    if (section_ == nullptr || !section_->default_key) return true;
    for (const Item& item : section_->items) {
      if (item.key == *section_->default_key) return true;
    }
    return Fail(error, "default names no item of section \"" + section_->name + "\"");
  }

  VpdSource* out_;
  // Points into out_->sections; null until the first section line, which is what Line tests before
  // it calls a handler that needs a section.
  Section* section_ = nullptr;
  bool have_variant_ = false;
};

}  // namespace

// Replaces the previous contents of *out. After a failure it may hold the sections read before the
// fault, so use it only when the result is true.
bool ParseSource(const std::string& text, VpdSource* out, std::string* error) {
  *out = VpdSource{};
  Parser parser(out);
  return ParseSourceLines(text, parser, error);
}

}  // namespace vpdc
