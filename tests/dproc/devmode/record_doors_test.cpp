// The record check held where it acts, on the sample printer of build/dist
// (record_doors.h). Each integer field of the settings text at values about its edges (its
// type's extremes, 0 and 1, each choice its page lists and the neighbours,
// each bound of its range and the neighbours), alone and under each switch
// that governs it, goes into a settings file handed to the printer's import
// (SPRINST_SettingImport) and into the private record of a DEVMODE whose
// public fields select nothing, handed to the document properties. The
// import refuses (7) exactly the records the door's normalisation changes,
// the merge's own fix-ups apart; it takes (0) what the model offers and the
// record the door gives back.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include <vx/option_entry.h>
#include <vx/paper_lookup.h>

#include <dproc/choice_offers.h>

#include "record_doors.h"

namespace {

using namespace recorddoors;

// The record a sweep starts from: the base record with fields set (a switch
// turned over, a custom paper), the fields it governs and the ranges that
// hold under it.
struct Condition {
  std::string what;
  std::vector<std::pair<const SettingKeyRow*, LONG>> set;
  std::vector<const SettingKeyRow*> governs;
  std::vector<Range> ranges;
};

std::string Parent(const std::string& key) {
  const size_t dot = key.rfind('.');
  return dot == std::string::npos ? std::string() : key.substr(0, dot);
}
// The record names an on/off field "b<Name>" and the fields it governs
// "n<Name>...", "by<Name>...", "w<Name>..." beside it, in OEMDEV itself or
// in the same inner record (bNup and nNup, bFolding and nFoldingMode,
// CoverPrinter.bSeparator and CoverPrinter.nSeparatorTray), or the other way
// round (bScaleAuto and nScale): the name without its type prefix.
std::string Stem(const std::string& leaf) {
  size_t i = 0;
  while (i < leaf.size() && std::islower(static_cast<unsigned char>(leaf[i]))) ++i;
  return leaf.substr(i);
}
bool Governs(const SettingKeyRow& on_off, const SettingKeyRow& field) {
  if (!IsIntegerSetting(field) || IsSwitch(field) || Parent(on_off.key) != Parent(field.key)) return false;
  const std::string a = Stem(Leaf(on_off.key)), b = Stem(Leaf(field.key));
  return !a.empty() && !b.empty() && (b.rfind(a, 0) == 0 || a.rfind(b, 0) == 0);
}

// The groups of keys of the settings text, each from its first key on, in
// the order of the key table: the paper and page with the trays' media; the
// copies, output, authentication, layout and finishing; the covers,
// watermark, stamps and overlays; the colour, profiles and fonts.
struct KeyGroup {
  const char* name;
  const char* first_key;
};
const KeyGroup kKeyGroups[] = {{"PaperAndTrays", "bPassthruOff"},
                               {"CopiesLayoutAndFinishing", "nCopies"},
                               {"CoversWatermarkStampsAndOverlays", "bFrontCover"},
                               {"ColourProfilesAndFonts", "nColorMode"}};

// Every integer field of group `group` of the settings text, alone.
std::vector<Condition> Alone(const DeviceModel& m, size_t group) {
  Condition alone{"", {}, {}, Ranges(m)};
  size_t in = 0;
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const SettingKeyRow& row = OemDevKeyTable()[i];
    if (in + 1 < std::size(kKeyGroups) && std::string_view(row.key) == kKeyGroups[in + 1].first_key) ++in;
    if (in == group && IsIntegerSetting(row)) alone.governs.push_back(&row);
  }
  return {alone};
}

// Each switch of the record turned over from its value in `base`, with the
// fields it governs; then what the names do not show: a custom paper's sizes
// lie within the model's custom-paper ranges, and an output paper of the
// model's list carries sizes of its own, which an output that follows the
// document's paper does not.
std::vector<Condition> UnderSwitches(const DeviceModel& m, const OEMDEV& base) {
  std::vector<Condition> conditions;
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const SettingKeyRow& on_off = OemDevKeyTable()[i];
    if (!IsSwitch(on_off)) continue;
    Condition c{std::string(on_off.key) + "=" + (FieldValue(base, on_off) == 0 ? "1" : "0"),
                {{&on_off, FieldValue(base, on_off) == 0 ? 1 : 0}}, {}, Ranges(m)};
    for (DWORD j = 0; j < OemDevKeyCount(); ++j)
      if (Governs(on_off, OemDevKeyTable()[j])) c.governs.push_back(&OemDevKeyTable()[j]);
    if (!c.governs.empty()) conditions.push_back(c);
  }
  const SettingKeyRow *width = FindOemDevKey("sizPaper.cx"), *length = FindOemDevKey("sizPaper.cy");
  conditions.push_back({"nPaperSize=256 (custom)",
                        {{FindOemDevKey("nPaperSize"), 256}},
                        {width, length},
                        {{"sizPaper.cx", m.wUserPaperWidthMin, m.wUserPaperWidthMax},
                         {"sizPaper.cy", m.wUserPaperLengthMin, m.wUserPaperLengthMax}}});
  for (auto* row = reinterpret_cast<const OptionHead*>(m.pOutPaperSize); row != nullptr && OptionIsRow(row);
       row = OptionNext(row)) {
    if (IsOutputSizeMode(row->nValue)) continue;
    const SettingKeyRow *out_width = FindOemDevKey("sizOutPaper.cx"), *out_length = FindOemDevKey("sizOutPaper.cy");
    conditions.push_back({"nOutPaperSize=" + std::to_string(row->nValue),
                          {{FindOemDevKey("nOutPaperSize"), row->nValue}, {out_width, base.sizPaper.cx},
                           {out_length, base.sizPaper.cy}},
                          {out_width, out_length},
                          {{"sizOutPaper.cx", 1, 0x7FFF}, {"sizOutPaper.cy", 1, 0x7FFF}}});
    break;
  }
  return conditions;
}

// What the model says of a value: 1 it offers it (a listed choice of a field
// its pages show, a value inside a range), -1 it is outside a range, 0 the
// sweep does not say.
using Values = std::map<LONG, int>;

// The values about the edges of a field, in its width: its type's extremes,
// 0 and 1, each choice its page lists and the neighbours, each bound of its
// range and the neighbours.
Values EdgeValues(const DeviceModel& m, const SettingKeyRow& row, const std::vector<Range>& ranges) {
  Values values;
  const auto add = [&](LONGLONG value, int says) {
    if (value < Lowest(row.width) || value > Highest(row.width)) return;
    int& said = values.emplace(LONG(value), 0).first->second;
    if (says != 0) said = says;
  };
  for (const LONGLONG value : std::initializer_list<LONGLONG>{Lowest(row.width), 0, 1, Highest(row.width)})
    add(value, 0);
  const bool offered = ChoiceFieldOffered(m, row.key);
  if (const void* rows = ChoiceFieldRows(m, row.key)) {
    for (auto* choice = static_cast<const OptionHead*>(rows); OptionIsRow(choice); choice = OptionNext(choice)) {
      const LONGLONG value = InWidth(choice->nValue, row.width);
      add(value - 1, 0), add(value + 1, 0);
    }
    for (auto* choice = static_cast<const OptionHead*>(rows); OptionIsRow(choice); choice = OptionNext(choice))
      add(InWidth(choice->nValue, row.width), offered ? 1 : 0);
  }
  for (const Range& range : ranges) {
    if (range.key != row.key) continue;
    for (const LONGLONG value : {LONGLONG(range.low) - 1, LONGLONG(range.high) + 1}) add(value, -1);
    for (const LONGLONG value : {LONGLONG(range.low), LONGLONG(range.low) + 1, LONGLONG(range.high) - 1,
                                 LONGLONG(range.high)})
      add(value, 1);
  }
  return values;
}

class RecordDoors : public RecordDoorsFixture {
 protected:
  void SetUp() override { Open(kSamplePrinter, nullptr); }

  // Each governed field of each condition at each of its edge values: the
  // import's answer against what the door made of the same record, and what
  // the model says of the value; the door's record imported again. Conditions
  // the model does not offer themselves are left out (the sweep of the fields
  // alone holds them). The records refused.
  int Sweep(const std::vector<Condition>& conditions) {
    Findings findings;
    std::unordered_set<std::string> swept;
    int refused = 0;
    for (const Condition& condition : conditions) {
      OEMDEV start = Base();
      for (const auto& [row, value] : condition.set) Put(&start, *row, value);
      std::string unused;
      if (!condition.set.empty() &&
          (Import(start) != kTaken || !Differences(Door(start), FixedUp(start, &unused)).empty()))
        continue;
      for (const SettingKeyRow* row : condition.governs) {
        for (const auto& [value, model_says] : EdgeValues(*model(), *row, condition.ranges)) {
          OEMDEV record = start;
          Put(&record, *row, value);
          if (!swept.insert(Integers(record)).second) continue;  // the start record again
          const std::string what = std::string(row->key) + "=" + std::to_string(value) +
                                   (condition.what.empty() ? "" : " with " + condition.what);
          const Passage p = Pass(record);
          refused += p.answer == kRefused;
          // A refused value that a fix-up moves too (a binding edge or a
          // booklet order of no kind).
          ExpectTheDoorsAgree(p, what, FieldValue(p.fixed, *row) != FieldValue(record, *row), &findings);
          if (model_says > 0 && p.answer != kTaken) findings.Add("offered by the model, refused by the import", what);
          if (model_says > 0 && !p.mended.empty())
            findings.Add("offered by the model, changed by the door", what + " (" + Join(p.mended) + p.FixUps() + ")");
          if (model_says < 0 && p.answer != kRefused)
            findings.Add("outside the model's range, taken by the import", what);
        }
      }
    }
    findings.Report();
    return refused;
  }
};

// The groups one at a time, so that CTest runs them side by side.
class RecordDoorsByKeyGroup : public RecordDoors, public testing::WithParamInterface<size_t> {};

TEST_P(RecordDoorsByKeyGroup, EachFieldAloneIsRefusedByTheImportExactlyWhenTheDocumentPropertiesMendIt) {
  const std::vector<Condition> alone = Alone(*model(), GetParam());
  ASSERT_EQ(std::string(alone.front().governs.front()->key), kKeyGroups[GetParam()].first_key);
  EXPECT_GT(Sweep(alone), 0);
}

INSTANTIATE_TEST_SUITE_P(SettingsText, RecordDoorsByKeyGroup, testing::Range<size_t>(0, std::size(kKeyGroups)),
                         [](const testing::TestParamInfo<size_t>& info) { return kKeyGroups[info.param].name; });

TEST_F(RecordDoors, EachFieldUnderItsSwitchIsRefusedByTheImportExactlyWhenTheDocumentPropertiesMendIt) {
  const std::vector<Condition> conditions = UnderSwitches(*model(), Base());
  // The pairs the names give include those of the pages' on/off boxes.
  std::set<std::string> pairs;
  for (const Condition& c : conditions)
    for (const SettingKeyRow* row : c.governs) pairs.insert(std::string(c.set.front().first->key) + "/" + row->key);
  for (const char* pair : {"bNup/nNup", "bFolding/nFoldingMode", "bScaleAuto/nScale", "bStaple/nStapleMode",
                           "CoverPrinter.bSeparator/CoverPrinter.nSeparatorMode", "bSmoothing/nSmoothing"})
    EXPECT_EQ(pairs.count(pair), 1u) << pair;
  EXPECT_GT(Sweep(conditions), 0);
}

}  // namespace
