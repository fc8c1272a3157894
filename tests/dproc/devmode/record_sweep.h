// The seeded draw of whole records for the sweeps of records on printers of
// the sample model and its variants: the seed (VX_RECORD_SWEEP_SEED), a
// record's draws from it, the record drawn from the model's lists and
// ranges, the models swept, and the cut-down of a record that makes a
// finding to the fields that still make it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <vx/option_entry.h>
#include <vx/paper_lookup.h>

#include <dproc/choice_offers.h>

#include "choice_variants.h"
#include "record_doors.h"

namespace recordsweep {

using namespace recorddoors;

inline constexpr std::uint64_t kDefaultSeed = 0x5eed0fd0025;

// The seed of the sweep: VX_RECORD_SWEEP_SEED (decimal, or hexadecimal after
// 0x) when set, else the default.
inline std::uint64_t SweepSeed() {
  const char* text = std::getenv("VX_RECORD_SWEEP_SEED");
  return text != nullptr && *text != 0 ? std::strtoull(text, nullptr, 0) : kDefaultSeed;
}

inline std::string Hex(std::uint64_t value) {
  std::ostringstream out;
  out << "0x" << std::hex << value;
  return out.str();
}

// The draws of one record: a splitmix64 sequence from the seed, the model
// and the record's number, the same on every machine.
class Draws {
 public:
  Draws(std::uint64_t seed, size_t model, int record)
      : state_(seed ^ (std::uint64_t(model) << 32) ^ std::uint64_t(record) * 0x9e3779b97f4a7c15u) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  size_t Below(size_t n) { return n == 0 ? 0 : size_t(Next() % n); }
  bool Chance(int percent) { return Below(100) < size_t(percent); }
  LONG Within(LONG low, LONG high) { return low + LONG(Below(size_t(LONGLONG(high) - low + 1))); }
  template <typename T>
  const T& Pick(const std::vector<T>& values) {
    return values[Below(values.size())];
  }

 private:
  std::uint64_t state_;
};

// The values of the rows of a list of the model (rows may lie at any
// address).
inline std::vector<LONG> RowValues(const void* list) {
  std::vector<LONG> values;
  for (auto* row = static_cast<const OptionHead*>(list); OptionIsRow(row); row = OptionNext(row)) {
    LONG value = 0;
    std::memcpy(&value, reinterpret_cast<const BYTE*>(row) + offsetof(OptionHead, nValue), sizeof value);
    values.push_back(value);
  }
  return values;
}

inline const SettingKeyRow& Key(const char* key) { return *FindOemDevKey(key); }

// A choice field the model offers and the values its list holds, in the
// field's width.
struct Choice {
  const SettingKeyRow* row;
  std::vector<LONG> values;
};

inline std::vector<Choice> OfferedChoices(const DeviceModel& m) {
  std::vector<Choice> choices;
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const SettingKeyRow& row = OemDevKeyTable()[i];
    if (!IsIntegerSetting(row) || !IsChoiceField(row.key) || !ChoiceFieldOffered(m, row.key)) continue;
    std::vector<LONG> values;
    for (const LONG value : RowValues(ChoiceFieldRows(m, row.key))) values.push_back(InWidth(value, row.width));
    if (values.empty() && IsSwitch(row)) values = {0, 1};
    if (!values.empty()) choices.push_back({&row, values});
  }
  return choices;
}

// A record drawn, and the fields it holds outside their ranges.
struct Drawn {
  OEMDEV record;
  std::vector<std::string> outside;
};

// The record drawn from `d` on `m`, starting from `base`.
class RecordDraw {
 public:
  RecordDraw(const DeviceModel& m, const OEMDEV& base)
      : m_(m), base_(base), choices_(OfferedChoices(m)), papers_(RowValues(m.pPaperSize)),
        outputs_(RowValues(m.pOutPaperSize)), trays_(RowValues(m.pInTray)) {
    for (const LONG paper : papers_) custom_ = custom_ || paper == kUserDefinedPaper;
  }

  Drawn Of(Draws& d) const {
    Drawn drawn{base_, {}};
    OEMDEV& r = drawn.record;
    // The choices, each nine times in ten.
    for (const Choice& choice : choices_)
      if (d.Chance(90)) Put(&r, *choice.row, d.Pick(choice.values));
    // The paper: the custom size one time in three, its sizes within the
    // model's custom ranges; another of the model's list with its own sizes
    // or any.
    if (!papers_.empty() && d.Chance(90)) {
      const bool custom = custom_ && d.Chance(33);
      const LONG paper = custom ? LONG(kUserDefinedPaper) : d.Pick(papers_);
      r.nPaperSize = SHORT(paper);
      if (custom) {
        Bounded(d, {"sizPaper.cx", m_.wUserPaperWidthMin, m_.wUserPaperWidthMax}, &drawn);
        Bounded(d, {"sizPaper.cy", m_.wUserPaperLengthMin, m_.wUserPaperLengthMax}, &drawn);
      } else if (const auto* row = reinterpret_cast<const PaperSizeEntry*>(OptionFindValue(m_.pPaperSize, paper));
                 row != nullptr && d.Chance(50)) {
        r.sizPaper = {SHORT(row->nWidth), SHORT(row->nLength)};
      } else {
        for (const Range& range : Ranges(m_))
          if (range.key.rfind("sizPaper.", 0) == 0) Bounded(d, range, &drawn);
      }
    }
    // The output paper, with sizes of its own unless it follows the paper.
    if (!outputs_.empty() && d.Chance(75)) {
      r.nOutPaperSize = SHORT(d.Pick(outputs_));
      if (!IsOutputSizeMode(r.nOutPaperSize)) {
        Bounded(d, {"sizOutPaper.cx", 1, 0x7FFF}, &drawn);
        Bounded(d, {"sizOutPaper.cy", 1, 0x7FFF}, &drawn);
      }
    }
    FollowDocumentPaperSize(&r);
    if (!trays_.empty() && d.Chance(75)) r.nDefaultSource = SHORT(d.Pick(trays_));
    for (const Range& range : Ranges(m_))
      if (range.key.rfind("sizPaper.", 0) != 0) Bounded(d, range, &drawn);
    return drawn;
  }

 private:
  // A bounded field: inside its range (at an edge three times in ten), just
  // outside it one time in twenty-five, or left as it is.
  static void Bounded(Draws& d, const Range& range, Drawn* drawn) {
    const SettingKeyRow& row = Key(range.key.c_str());
    const size_t way = d.Below(100);
    if (way >= 88) return;
    const LONGLONG edges[] = {range.low, LONGLONG(range.low) + 1, LONGLONG(range.high) - 1, range.high};
    LONGLONG value = way < 30 ? edges[d.Below(std::size(edges))] : d.Within(range.low, range.high);
    if (way < 4) {
      value = d.Chance(50) ? LONGLONG(range.low) - 1 : LONGLONG(range.high) + 1;
      if (value < Lowest(row.width) || value > Highest(row.width)) value = LONGLONG(range.low) - 1;
      if (value < Lowest(row.width)) return;
      drawn->outside.push_back(range.key);
    }
    Put(&drawn->record, row, LONG(value));
  }

  const DeviceModel& m_;
  OEMDEV base_;
  std::vector<Choice> choices_;
  std::vector<LONG> papers_, outputs_, trays_;
  bool custom_ = false;
};

// The models: the sample, then each variant.
struct Model {
  std::string name;
  choicetest::SourceEdit edit;
};
inline const std::vector<Model>& Models() {
  static const std::vector<Model> models = [] {
    std::vector<Model> all = {{plat::ToUtf8(kSamplePrinter), nullptr}};
    for (const choicetest::ModelVariant& variant : choicetest::ModelVariants()) all.push_back({variant.name, variant.edit});
    return all;
  }();
  return models;
}

inline std::string ModelName(const testing::TestParamInfo<size_t>& info) {
  std::string name;
  for (char ch : Models()[info.param].name)
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  return name;
}

// The fields of `drawn` that still make a finding, which `still` tells of
// a record: runs of fields, halved in turn, given back their values in
// `base` unless the finding then goes; the fields left with their values.
inline std::string CutDown(Drawn drawn, const OEMDEV& base, const std::function<bool(const Drawn&)>& still) {
  const std::vector<std::string> keys = Differences(drawn.record, base);
  for (size_t run = std::max<size_t>(keys.size() / 2, 1);; run /= 2) {
    for (size_t at = 0; at < keys.size(); at += run) {
      Drawn fewer = drawn;
      for (size_t i = at; i < std::min(at + run, keys.size()); ++i) {
        const SettingKeyRow& row = Key(keys[i].c_str());
        Put(&fewer.record, row, FieldValue(base, row));
        std::erase(fewer.outside, keys[i]);
      }
      if (Differences(fewer.record, drawn.record).empty()) continue;
      if (still(fewer)) drawn = fewer;
    }
    if (run == 1) break;
  }
  std::string fields;
  for (const std::string& key : Differences(drawn.record, base))
    fields += (fields.empty() ? "" : ", ") + key + "=" + std::to_string(FieldValue(drawn.record, Key(key.c_str())));
  return fields;
}

}  // namespace recordsweep
