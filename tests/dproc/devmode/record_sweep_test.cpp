// The record check held where it acts on whole records, so that a check or a
// fix-up that ties two fields meets its pairs (record_doors.h): on a printer
// of the sample model and of each variant (choice_variants.h), with custom
// papers and the spooler forms among its papers, records drawn from a seed,
// every field at once (record_sweep.h): each choice field the model offers
// from the values its page writes, the paper, output paper and tray (a
// stored custom paper or form, or the custom size, often), the bounded
// fields (Ranges) inside their ranges, at their edges and now and then just
// outside, and the fields only the pages bound (PageRanges) inside theirs.
// Each record goes to the settings import and to the document properties:
// the import refuses exactly the records the door changes, the merge's
// named fix-ups apart, refuses a value outside a range, and takes the
// record the door gives back. A failure names the seed, which
// VX_RECORD_SWEEP_SEED sets to replay it, and the first record of each
// finding with its fields cut down to those that still make it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <plat/winspool.h>

#include "record_sweep.h"
#include "stored_custom_papers.h"

namespace {

using namespace recorddoors;
using namespace recordsweep;

constexpr int kRecordsPerModel = 100;

// Pairs of values of two fields that a check or a fix-up might tie, which
// the draw is to meet often on every model that offers both: whether a
// record meets the pair, whether the model offers it, and the fewest
// records of a hundred that meet it, well under what the draw's odds give
// (an edge of eight, stapled about half the time, meets about five).
struct Tie {
  const char* what;
  bool (*meets)(const DeviceModel&, const OEMDEV&);
  bool (*offered)(const DeviceModel&);
  int least = 4;
};
LONG HeldJob(const DeviceModel& m) {
  const OptionHead* row = OptionFindKeyword(ChoiceFieldRows(m, "nOutputMethod"), "PrintHold");
  return row != nullptr ? row->nValue : -1;
}
bool ImageShifted(const OEMDEV& r) {
  return r.bImgShift != 0 && (r.nFrontImgShiftX != 0 || r.nFrontImgShiftY != 0 || r.nBackImgShiftX != 0 ||
                              r.nBackImgShiftY != 0);
}
constexpr BYTE kBooklet = 3;
const Tie kTies[] = {
    {"stapling on a custom paper", [](const DeviceModel&, const OEMDEV& r) {
       return r.nPaperSize == kUserDefinedPaper && r.bStaple != 0;
     },
     [](const DeviceModel& m) { return ChoiceFieldOffered(m, "bStaple") && m.wUserPaperWidthMax != 0; }},
    {"a held job of over 999 copies", [](const DeviceModel& m, const OEMDEV& r) {
       return r.nOutputMethod == HeldJob(m) && r.nCopies > 999;
     },
     [](const DeviceModel& m) { return HeldJob(m) >= 0 && m.wCopiesMax > 999; }},
    {"stapling on the right long edge", [](const DeviceModel&, const OEMDEV& r) {
       return r.bStaple != 0 && r.nBinding == 1;
     },
     [](const DeviceModel& m) { return ChoiceFieldOffered(m, "bStaple") && m.nBindingEdge4 != 0; }, 1},
    {"a booklet on a stored custom paper", [](const DeviceModel&, const OEMDEV& r) {
       return r.nDuplex == kBooklet && CustomPaper(r.nPaperSize);
     },
     [](const DeviceModel&) { return true; }, 3},
    {"a stored paper as the output paper", [](const DeviceModel&, const OEMDEV& r) {
       return CustomPaper(r.nOutPaperSize) || (r.nOutPaperSize & kSpoolerFormBit) != 0;
     },
     [](const DeviceModel&) { return true; }},
    {"the image shift under a booklet", [](const DeviceModel&, const OEMDEV& r) {
       return r.nDuplex == kBooklet && ImageShifted(r);
     },
     [](const DeviceModel& m) { return ChoiceFieldOffered(m, "bImgShift"); }},
};

class RecordSweep : public RecordDoorsFixture, public testing::WithParamInterface<size_t> {
 protected:
  void SetUp() override {
    const Model& model = Models()[GetParam()];
    const std::u16string name = plat::FromUtf8(model.name);
    Open(name, model.edit, [&] { StoreSweepPapers(name); });
    colours_ = ModelColourLists(*this->model(), plat::PlatformPath(folder_ / "VORMEX_D.VPD"));
  }

  std::unique_ptr<ColourLists> colours_;

  // The rule held for a drawn record.
  void Judge(const Drawn& drawn, const std::string& what, Findings* findings) {
    const Passage p = Pass(drawn.record);
    ExpectTheDoorsAgree(p, what, false, findings);
    if (!drawn.outside.empty() && p.answer != kRefused)
      findings->Add("outside the model's range, taken by the import", what + " (" + Join(drawn.outside) + ")");
  }

  // The fields of `drawn` that still make finding `kind`.
  std::string CutDown(const Drawn& drawn, const std::string& kind) {
    return recordsweep::CutDown(drawn, Base(), [&](const Drawn& fewer) {
      Findings found;
      Judge(fewer, "", &found);
      return found.Has(kind);
    });
  }
};

TEST_P(RecordSweep, WholeRecordsAreRefusedByTheImportExactlyWhenTheDocumentPropertiesChangeThem) {
  const std::uint64_t seed = SweepSeed();
  const std::vector<StoredPaper> stored = StoredPapers(printer_);
  ASSERT_EQ(std::count_if(stored.begin(), stored.end(), [](const StoredPaper& p) { return CustomPaper(p.code); }),
            std::ssize(kCustomPapers));
  ASSERT_TRUE(std::any_of(stored.begin(), stored.end(), [](const StoredPaper& p) { return (p.code & kSpoolerFormBit) != 0; }));
  const RecordDraw draw(*model(), Base(), *colours_, stored);
  Findings findings;
  std::map<std::string, std::pair<int, Drawn>> first;  // the first record of each finding
  int taken = 0;
  std::vector<int> met(std::size(kTies), 0);
  for (int number = 0; number < kRecordsPerModel; ++number) {
    Draws d(seed, GetParam(), number);
    const Drawn drawn = draw.Of(d);
    const std::set<std::string> before = findings.Kinds();
    Judge(drawn, "record " + std::to_string(number), &findings);
    for (const std::string& kind : findings.Kinds())
      if (before.count(kind) == 0) first.emplace(kind, std::make_pair(number, drawn));
    taken += Import(drawn.record) == kTaken;
    for (size_t i = 0; i < std::size(kTies); ++i) met[i] += kTies[i].meets(*model(), drawn.record);
  }
  const std::string replay = "seed " + Hex(seed) + " (VX_RECORD_SWEEP_SEED=" + Hex(seed) + " replays it)";
  findings.Report([&](const std::string& kind) {
    const auto& [number, drawn] = first.at(kind);
    return "\n" + replay + "; record " + std::to_string(number) + " cut down to " + CutDown(drawn, kind);
  });
  // Enough records pass for a check that refuses a pair to show, and enough
  // are refused for the normalisation to be seen at work.
  EXPECT_GE(taken, kRecordsPerModel / 2) << replay;
  EXPECT_GT(kRecordsPerModel - taken, 0) << replay;
  for (size_t i = 0; i < std::size(kTies); ++i)
    if (kTies[i].offered(*model())) {
      EXPECT_GE(met[i], kTies[i].least * kRecordsPerModel / 100) << kTies[i].what;
    }
}

// Every choice field a page of the model offers whose choices no list of the
// model holds is drawn from values its page writes, or bounded as a range; a
// model with the combination but no list of its modes shows an empty list,
// which writes nothing.
TEST_P(RecordSweep, TheDrawTakesEveryFieldTheModelOffers) {
  std::set<std::string> bounded;
  for (const Range& range : Ranges(*model())) bounded.insert(range.key);
  for (const Choice& choice : OfferedChoices(*model(), *colours_))
    if (ChoiceFieldRows(*model(), choice.row->key) == nullptr &&
        !(std::string(choice.row->key) == "nLayoutMode" && model()->pCombination == nullptr)) {
      EXPECT_TRUE(!choice.values.empty() || bounded.count(choice.row->key) != 0) << choice.row->key;
    }
}

INSTANTIATE_TEST_SUITE_P(SampleAndVariants, RecordSweep, testing::Range<size_t>(0, Models().size()), ModelName);

}  // namespace
