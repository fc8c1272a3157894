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

// The integer fields of the settings text the draw leaves as the base has
// them, each with its reason; a key that starts with one of these names.
struct NotDrawn {
  const char* key;
  const char* reason;
};
const NotDrawn kNotDrawn[] = {
    {"rcMargin.", "the printable margins, which the paper step writes with the paper"},
    {"sizServerPaper.", "a stored paper's size, which the paper step writes with the stored paper"},
    {"PTInfoAuto.nValue", "the tray a tray record belongs to, fixed by the record's place"},
    {"PTInfoEach[", "the tray a tray record belongs to, fixed by the record's place"},
    {"byNupPages", "the Layout page's copy of the N-up as it closes; drawn through nNup"},
    {"byNupOrder", "the Layout page's copy of the page order; drawn through nPageLayout"},
    {"bNupBorder", "the renderer's copy of the border line; drawn through bNupBorder_ui"},
    {"byPosterPages", "the poster's pages, which the Layout page writes from nNup; drawn through nNup"},
    {"byBookletOrder", "the Layout page's copy of the booklet opening; drawn through nBookletOrder"},
    {"wBookletSheets", "no page writes it"},
    {"wBookletMargin", "no page writes it"},
    {"nFrontImgShiftGap", "no page writes it"},
    {"nFrontImgShiftOutOfs", "no page writes it"},
    {"nBackImgShiftGap", "no page writes it"},
    {"nBackImgShiftOutOfs", "no page writes it"},
    {"nBoxHoldType", "no page writes it"},
    {"nPageStampStartPage", "no page writes it"},
    {"nPageStampStartNum", "no page writes it"},
    {"nLowDensity", "no page writes it"},
    {"WmkInfo.ptStrPOS.", "no page writes it; the renderer places the text"},
    {"wWmkListPos", "a place in the printer's list of watermarks, picked with that watermark's own look (WmkInfo)"},
    {"nFormListPos", "a place in the printer's list of overlay forms, which the sweep's printers hold none of"},
    {"SimProfile.dwSrcType", "where a profile is kept, which the profile manager writes with the profile"},
    {"DestProfile.dwSrcType", "where a profile is kept, which the profile manager writes with the profile"},
    {"dwProfSrcType", "where a profile is kept, which the profile manager writes with the profile"},
    {"CharRGBSc.dwSrcType", "where a profile is kept, which the profile manager writes with the profile"},
    {"ImageRGBSc.dwSrcType", "where a profile is kept, which the profile manager writes with the profile"},
    {"GraphRGBSc.dwSrcType", "where a profile is kept, which the profile manager writes with the profile"},
    {"CharDestSc.dwSrcType", "where a profile is kept, which the profile manager writes with the profile"},
    {"ImageDestSc.dwSrcType", "where a profile is kept, which the profile manager writes with the profile"},
    {"GraphDestSc.dwSrcType", "where a profile is kept, which the profile manager writes with the profile"},
    {"bySubPrnFontIndex[", "the font substitution table, which the font dialog writes whole from the fonts"},
    {"SubTTFontNameNumber[", "the font substitution table, which the font dialog writes whole from the fonts"},
    {"SubFontEntryNum", "the font substitution table, which the font dialog writes whole from the fonts"},
};

// The fields the draw sets in steps of its own: the paper, the output paper
// and the tray with their sizes, and the custom sizes the paper dialog keeps.
const std::vector<std::string> kDrawnApart = {"nPaperSize",     "sizPaper.",         "nOutPaperSize",
                                              "sizOutPaper.",   "nDefaultSource",    "sizInUserDefPaper",
                                              "sizOutUserDefPaper"};

bool StartsWithOne(const std::string& key, const std::vector<std::string>& names) {
  return std::any_of(names.begin(), names.end(), [&key](const std::string& name) { return key.rfind(name, 0) == 0; });
}

// Every integer field of the settings text is a choice field, a range the
// draw takes on a model that shows every dialog, a field the draw sets
// apart, or named in kNotDrawn with its reason; and each name there still
// names a field the draw leaves.
TEST(RecordSweepDraw, EveryIntegerFieldIsDrawnOrNamedWithItsReason) {
  DeviceModel every{};
  every.nBindingShift = every.nImageShift = every.nDivideOutput = every.nDateTimePage = every.nHeaderFooter = 1;
  every.nCopyProtect = every.nDlgColorAdjust = 1;
  every.wStartNumberMin = 1, every.wStartNumberMax = 9999;
  std::set<std::string> ranges;
  for (const Range& range : Ranges(every)) ranges.insert(range.key);
  for (const Range& range : PageRanges(every)) ranges.insert(range.key);
  std::vector<std::string> named;
  for (const NotDrawn& field : kNotDrawn) named.push_back(field.key);
  std::set<std::string> used;
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const std::string key = OemDevKeyTable()[i].key;
    if (!IsIntegerSetting(OemDevKeyTable()[i]) || IsChoiceField(key.c_str()) || ranges.count(key) != 0 ||
        StartsWithOne(key, kDrawnApart))
      continue;
    EXPECT_TRUE(StartsWithOne(key, named)) << key << " is neither drawn nor named in kNotDrawn with its reason";
    for (const std::string& name : named)
      if (key.rfind(name, 0) == 0) used.insert(name);
  }
  for (const std::string& name : named) EXPECT_EQ(used.count(name), 1u) << name << " names no field the draw leaves";
}

INSTANTIATE_TEST_SUITE_P(SampleAndVariants, RecordSweep, testing::Range<size_t>(0, Models().size()), ModelName);

}  // namespace
