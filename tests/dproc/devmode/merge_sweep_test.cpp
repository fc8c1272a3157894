// The settings core's merge (Prc_MergeDMode) held on the records the pages
// write, on a printer of the sample model, of each variant
// (choice_variants.h) and of a model whose Resolution list has two rows of
// one pair; the printer stores custom papers and lists the spooler forms.
// The records: the model's defaults, and the records the whole-record sweep
// draws (record_sweep.h, the same seed) as the document properties give
// them back, a custom size typed and the model's rules resolved as the
// pages do. For each:
//  - its own public fields merged into it, under the dmFields the driver's
//    DEVMODE carries and under every bit, change neither the private record
//    nor a public field;
//  - random changes of public fields (orientation, paper by code, by size
//    and custom, the printer's custom papers and forms, copies, tray, media
//    type, resolution, duplex, collate) merged under the driver's dmFields
//    give the record the same changes give under their own bits alone, one
//    the settings import's check takes and one the model's rules leave as
//    it is.
// The import's check and the rules run in this process's copy of the
// settings core, attached to the printer's module. A failure names the
// seed (VX_RECORD_SWEEP_SEED replays it) and the first record of each
// finding, by the field it changed, cut down to the fields and the steps of
// the change that still make it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <plat/winspool.h>
#include <vx/private_devmode.h>

#include <dproc/builtin_constraints.h>
#include <dproc/constraint_engine.h>
#include <dproc/devmode_procedures.h>
#include <dproc/feature_table.h>
#include <dproc/module_state.h>

#include "record_sweep.h"

namespace {

using namespace recorddoors;
using namespace recordsweep;

constexpr int kRecordsPerModel = 24;
constexpr int kChangesPerRecord = 3;
constexpr DWORD kEveryField = 0xFFFFFFFF;
constexpr DWORD kPaperFields = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;

using MergeFn = LONG (*)(DEVMODEW*, OEMDEV*, ULONG_PTR, const DEVMODEW*, LPCWSTR, const DevOption*);

// The models: those of the whole-record sweep, then the two-row resolution.
const std::vector<Model>& MergeModels() {
  static const std::vector<Model> models = [] {
    std::vector<Model> all = Models();
    all.push_back({choicetest::TwoRowsOfOneResolution().name, choicetest::TwoRowsOfOneResolution().edit});
    return all;
  }();
  return models;
}

std::string MergeModelName(const testing::TestParamInfo<size_t>& info) {
  std::string name;
  for (char ch : MergeModels()[info.param].name)
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  return name;
}

// A public field an application sets, by name.
void SetPublic(DEVMODEW* dm, const std::string& name, LONG value) {
  if (name == "dmOrientation") dm->dmOrientation = SHORT(value);
  if (name == "dmPaperSize") dm->dmPaperSize = SHORT(value);
  if (name == "dmPaperWidth") dm->dmPaperWidth = SHORT(value);
  if (name == "dmPaperLength") dm->dmPaperLength = SHORT(value);
  if (name == "dmCopies") dm->dmCopies = SHORT(value);
  if (name == "dmDefaultSource") dm->dmDefaultSource = SHORT(value);
  if (name == "dmMediaType") dm->dmMediaType = DWORD(value);
  if (name == "dmPrintQuality") dm->dmPrintQuality = SHORT(value);
  if (name == "dmYResolution") dm->dmYResolution = SHORT(value);
  if (name == "dmDuplex") dm->dmDuplex = SHORT(value);
  if (name == "dmCollate") dm->dmCollate = SHORT(value);
}

// A change of public fields an application makes, in steps: a field, or
// the fields that go together (a paper's code and sizes, a resolution's two
// directions), with the dmFields bits that name them.
struct Change {
  struct Step {
    DWORD bits;
    std::vector<std::pair<std::string, LONG>> fields;
  };
  std::vector<Step> steps;

  DWORD Bits() const {
    DWORD bits = 0;
    for (const Step& step : steps) bits |= step.bits;
    return bits;
  }
  void Apply(DEVMODEW* dm) const {
    for (const Step& step : steps)
      for (const auto& [name, value] : step.fields) SetPublic(dm, name, value);
  }
  std::string Text() const {
    std::string text;
    for (const Step& step : steps)
      for (const auto& [name, value] : step.fields) text += (text.empty() ? "" : ", ") + name + "=" + std::to_string(value);
    return text;
  }
};

// The changes drawn on a model: one to three public fields, each from the
// values the model lists, papers also by size and the printer's own.
class ChangeDraw {
 public:
  ChangeDraw(const DeviceModel& m, std::vector<StoredPaper> stored)
      : m_(m), stored_(std::move(stored)), papers_(RowValues(m.pPaperSize)), trays_(RowValues(m.pInTray)),
        media_(RowValues(m.pMediaType)) {
    for (const ResolutionEntry* row = m.pResolution; row != nullptr && OptionIsRow(&row->head); ++row)
      resolutions_.push_back({row->sHorizontal, row->sVertical});
  }

  Change Of(Draws& d) const {
    Change c;
    for (size_t n = 1 + d.Below(3); n > 0; --n) Field(d, &c);
    return c;
  }

 private:
  void Field(Draws& d, Change* c) const {
    const auto put = [c](DWORD bits, const char* name, LONG value) { c->steps.push_back({bits, {{name, value}}}); };
    switch (d.Below(9)) {
      case 0: put(DM_ORIENTATION, "dmOrientation", LONG(1 + d.Below(2))); break;
      case 1: Paper(d, c); break;
      case 2: put(DM_COPIES, "dmCopies", d.Chance(90) ? d.Within(1, m_.wCopiesMax) : LONG(m_.wCopiesMax) + 1); break;
      case 3:
        if (!trays_.empty()) put(DM_DEFAULTSOURCE, "dmDefaultSource", d.Pick(trays_));
        break;
      case 4:
        if (!media_.empty()) put(DM_MEDIATYPE, "dmMediaType", d.Pick(media_));
        break;
      case 5:
        if (!resolutions_.empty()) {
          const auto [h, v] = d.Pick(resolutions_);
          c->steps.push_back({DM_PRINTQUALITY | DM_YRESOLUTION, {{"dmPrintQuality", h}, {"dmYResolution", v}}});
        }
        break;
      case 6: put(DM_DUPLEX, "dmDuplex", LONG(1 + d.Below(3))); break;
      case 7: put(DM_COLLATE, "dmCollate", LONG(d.Below(2))); break;
      default: Paper(d, c); break;
    }
  }

  // A paper by the model's code, by size alone (code 0: a listed paper's
  // size give or take 0.3 mm, or any), as the custom size (256), or one the
  // printer stores (a custom paper, a spooler form).
  void Paper(Draws& d, Change* c) const {
    LONG code = 0, width = 0, length = 0;
    const size_t way = d.Below(4);
    if (way == 0 && !papers_.empty()) {
      code = d.Pick(papers_);
    } else if (way == 3 && !stored_.empty()) {
      const StoredPaper& p = d.Pick(stored_);
      code = p.code, width = p.width, length = p.length;
    } else {
      code = way == 2 ? kUserDefinedPaper : 0;
      width = d.Within(m_.wUserPaperWidthMin - 10, m_.wUserPaperWidthMax + 10);
      length = d.Within(m_.wUserPaperLengthMin - 10, m_.wUserPaperLengthMax + 10);
    }
    if (const auto* row = reinterpret_cast<const PaperSizeEntry*>(OptionFindValue(m_.pPaperSize, code));
        row != nullptr && code != kUserDefinedPaper) {
      width = row->nWidth, length = row->nLength;
    } else if (code == 0 && !papers_.empty() && d.Chance(50)) {
      const auto* listed = reinterpret_cast<const PaperSizeEntry*>(OptionFindValue(m_.pPaperSize, d.Pick(papers_)));
      width = listed->nWidth + d.Within(-3, 3), length = listed->nLength + d.Within(-3, 3);
    }
    c->steps.push_back({kPaperFields, {{"dmPaperSize", code}, {"dmPaperWidth", width}, {"dmPaperLength", length}}});
  }

  const DeviceModel& m_;
  std::vector<StoredPaper> stored_;
  std::vector<LONG> papers_, trays_, media_;
  std::vector<std::pair<SHORT, SHORT>> resolutions_;
};

// What two DEVMODEs differ in, field by field: each field's name and its
// two values. The private record by its key-table fields, or by its first
// byte where no field of the settings text holds it; then the public
// fields.
using FieldChanges = std::vector<std::pair<std::string, std::string>>;

FieldChanges RecordChanges(const OEMDEV& a, const OEMDEV& b) {
  FieldChanges changes;
  for (const std::string& key : Differences(a, b))
    changes.emplace_back(key, std::to_string(FieldValue(a, Key(key.c_str()))) + "->" +
                                  std::to_string(FieldValue(b, Key(key.c_str()))));
  const auto* x = reinterpret_cast<const BYTE*>(&a);
  const auto* y = reinterpret_cast<const BYTE*>(&b);
  for (size_t i = 0; changes.empty() && i < sizeof(OEMDEV); ++i)
    if (x[i] != y[i]) changes.emplace_back("byte " + std::to_string(i), "");
  return changes;
}

FieldChanges PublicChanges(const DEVMODEW& a, const DEVMODEW& b) {
  FieldChanges changes;
  const auto differ = [&](const char* name, LONG x, LONG y) {
    if (x != y) changes.emplace_back(name, std::to_string(x) + "->" + std::to_string(y));
  };
  differ("dmOrientation", a.dmOrientation, b.dmOrientation);
  differ("dmPaperSize", a.dmPaperSize, b.dmPaperSize);
  differ("dmPaperLength", a.dmPaperLength, b.dmPaperLength);
  differ("dmPaperWidth", a.dmPaperWidth, b.dmPaperWidth);
  differ("dmScale", a.dmScale, b.dmScale);
  differ("dmCopies", a.dmCopies, b.dmCopies);
  differ("dmDefaultSource", a.dmDefaultSource, b.dmDefaultSource);
  differ("dmPrintQuality", a.dmPrintQuality, b.dmPrintQuality);
  differ("dmColor", a.dmColor, b.dmColor);
  differ("dmDuplex", a.dmDuplex, b.dmDuplex);
  differ("dmYResolution", a.dmYResolution, b.dmYResolution);
  differ("dmCollate", a.dmCollate, b.dmCollate);
  differ("dmMediaType", LONG(a.dmMediaType), LONG(b.dmMediaType));
  differ("dmFields", LONG(a.dmFields), LONG(b.dmFields));
  if (changes.empty() && std::memcmp(&a, &b, DRIVER_DEVMODE_PUBLIC_SIZE) != 0) changes.emplace_back("dm bytes", "");
  return changes;
}

// A finding for each field that changed, so that one fault does not hide
// another behind the first record of a finding.
void AddByField(const std::string& kind, const std::string& what, const FieldChanges& changes, Findings* findings) {
  std::string text;
  for (const auto& [field, values] : changes) text += (text.empty() ? "" : ", ") + field + " " + values;
  for (const auto& [field, values] : changes) findings->Add(kind + ": " + field, what + " (" + text + ")");
}

class MergeSweep : public RecordDoorsFixture, public testing::WithParamInterface<size_t> {
 protected:
  void SetUp() override {
    const Model& model = MergeModels()[GetParam()];
    const std::u16string name = plat::FromUtf8(model.name);
    Open(name, model.edit, [&] { StoreSweepPapers(name); });
    ASSERT_FALSE(HasFatalFailure());
    colours_ = ModelColourLists(*this->model(), plat::PlatformPath(folder_ / "VORMEX_D.VPD"));
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(printer_.c_str()), &handle_, &defaults));
    DWORD error = 0;
    ASSERT_EQ(ReadPrivateDevModeChunks(handle_, &area_, &error), DWORD(PRIVATE_DEVMODE_OK));
    merge_ = BoundExport<MergeFn>(modules_.back(), "Prc_MergeDMode");
    ASSERT_NE(merge_, nullptr);
    // This process's copy of the settings core attached to the printer's
    // module, in place of the model Open built: the import's check and the
    // rules read its model, defaults, feature rows and rules.
    FreeFeatureRecords();
    FreeDeviceModel();
    ProcessAttach(modules_.back());
    attached_ = true;
    ResetBuiltInConstraintState();
    ASSERT_NE(ModuleFeatureRecords(), nullptr);
  }
  void TearDown() override {
    if (attached_) {
      ResetBuiltInConstraintState();
      ProcessDetach();
    }
    if (handle_ != nullptr) ClosePrinter(handle_);
    RecordDoorsFixture::TearDown();
  }

  // The rules' automatic changes made on the record, as the pages make
  // them; true when they changed it.
  bool Resolve(OEMDEV* record) {
    DevOption options = area_.DevOption;
    OEMDEV slot = *record;
    slot.hPrinter = reinterpret_cast<ULONGLONG>(handle_);
    const bool changed = ResolveRecordConstraints(&slot, &options) != 0;
    slot.hPrinter = record->hPrinter;
    *record = slot;
    return changed;
  }

  // The DEVMODE the document properties give back for a DEVMODE carrying
  // the record and no public field to merge, as the pages write it: a
  // custom size drawn holds its sizes alone, where the Basic page writes the
  // margins, the typed sizes, the output sizes and the zoom beside them as
  // the merge's paper step does; and the pages' rules hold on it.
  std::vector<BYTE> PageRecord(const OEMDEV& record) {
    std::vector<BYTE> page = DoorDevMode(record);
    if (Record(page).oem.nPaperSize == kUserDefinedPaper) {
      std::vector<BYTE> typed = Merged(page, Record(page).dm, kPaperFields);
      page = DoorDevMode(Record(typed).oem);
    }
    OEMDEV resolved = Record(page).oem;
    return Resolve(&resolved) ? DoorDevMode(resolved) : page;
  }
  // The page record after the merge of `input`'s public fields under
  // `fields`, as the renderer and the document properties call it: the
  // printer in the record's handle slot, its stored device options.
  std::vector<BYTE> Merged(std::vector<BYTE> page, const DEVMODEW& input, DWORD fields) {
    DEVMODEW application = input;
    application.dmFields = fields;
    OEMDEV& settings = Record(page).oem;
    const ULONGLONG slot = settings.hPrinter;
    settings.hPrinter = reinterpret_cast<ULONGLONG>(handle_);
    merge_(Dm(page), &settings, 0, &application, printer_.c_str(), &area_.DevOption);
    settings.hPrinter = slot;
    return page;
  }

  // The page record merged with its own public fields, under the driver's
  // dmFields and under every bit, comes back as it was.
  void JudgeOwnFields(std::vector<BYTE>& page, const std::string& what, Findings* findings) {
    for (const DWORD fields : {Record(page).dm.dmFields, kEveryField}) {
      std::vector<BYTE> merged = Merged(page, Record(page).dm, fields);
      FieldChanges changes = RecordChanges(Record(page).oem, Record(merged).oem);
      for (auto& shown : PublicChanges(Record(page).dm, Record(merged).dm)) changes.push_back(std::move(shown));
      AddByField("its own public fields merged under dmFields " + Hex(fields) + " change it", what, changes, findings);
    }
  }

  // The change merged into the page record under the driver's dmFields
  // gives what it gives under its own bits, a record the import's check
  // takes and the rules leave as it is.
  void JudgeChange(std::vector<BYTE>& page, const Change& change, const std::string& what, Findings* findings) {
    DEVMODEW input = Record(page).dm;
    change.Apply(&input);
    std::vector<BYTE> merged = Merged(page, input, Record(page).dm.dmFields | change.Bits());
    std::vector<BYTE> alone = Merged(page, input, change.Bits());
    const OEMDEV& record = Record(merged).oem;
    AddByField("a change merged under the driver's dmFields differs from the change alone", what,
               RecordChanges(Record(alone).oem, record), findings);
    OEMDEV slot = record;
    slot.hPrinter = reinterpret_cast<ULONGLONG>(handle_);
    if (const LPCSTR key = FindSettingOutsideModel(&slot, handle_, &area_.DevOption); key != nullptr)
      findings->Add(std::string("a merged change refused by the import's check: ") + key, what);
    OEMDEV resolved = record;
    if (Resolve(&resolved))
      AddByField("a merged change moved by the model's rules", what, RecordChanges(record, resolved), findings);
  }

  // The findings of the record `drawn` with no change, or with `change`.
  void Judge(const Drawn& drawn, const Change* change, const std::string& what, Findings* findings) {
    std::vector<BYTE> page = PageRecord(drawn.record);
    if (change == nullptr) {
      JudgeOwnFields(page, what, findings);
    } else {
      JudgeChange(page, *change, what, findings);
    }
  }

  HANDLE handle_ = nullptr;
  bool attached_ = false;
  std::unique_ptr<ColourLists> colours_;
  DevDMode area_{};
  MergeFn merge_ = nullptr;
};

TEST_P(MergeSweep, ARecordThePagesWriteMergedWithItsOwnOrChangedPublicFieldsHoldsTheChangesAlone) {
  const std::uint64_t seed = SweepSeed();
  const std::string replay = "seed " + Hex(seed) + " (VX_RECORD_SWEEP_SEED=" + Hex(seed) + " replays it)";
  std::printf("[ merge sweep ] %s\n", replay.c_str());
  const std::vector<StoredPaper> stored = StoredPapers(printer_);
  const RecordDraw draw(*model(), Base(), *colours_, stored);
  const ChangeDraw changes(*model(), stored);
  Findings findings;
  // The first record of each finding, with its change.
  std::map<std::string, std::pair<std::string, std::pair<Drawn, Change>>> first;
  const auto note_first = [&](const std::set<std::string>& before, const std::string& what, const Drawn& drawn,
                              const Change& change) {
    for (const std::string& kind : findings.Kinds())
      if (before.count(kind) == 0) first.emplace(kind, std::make_pair(what, std::make_pair(drawn, change)));
  };
  for (int number = -1; number < kRecordsPerModel; ++number) {
    Draws d(seed, GetParam(), number);
    const Drawn drawn = number < 0 ? Drawn{Base(), {}} : draw.Of(d);
    const std::string what = number < 0 ? "the defaults" : "record " + std::to_string(number);
    std::vector<BYTE> page = PageRecord(drawn.record);
    std::set<std::string> before = findings.Kinds();
    JudgeOwnFields(page, what, &findings);
    note_first(before, what, drawn, Change{});
    Draws c(seed ^ 0xc4a9e, GetParam(), number);
    for (int i = 0; i < kChangesPerRecord; ++i) {
      const Change change = changes.Of(c);
      before = findings.Kinds();
      JudgeChange(page, change, what + " changed to " + change.Text(), &findings);
      note_first(before, what + " changed to " + change.Text(), drawn, change);
    }
  }
  findings.Report([&](const std::string& kind) {
    const auto& [what, record] = first.at(kind);
    const auto& [drawn, drawn_change] = record;
    const bool changed = !drawn_change.steps.empty();
    Change change = drawn_change;
    const auto still = [&](const Drawn& fewer, const Change& with) {
      Findings found;
      Judge(fewer, changed ? &with : nullptr, "", &found);
      return found.Has(kind);
    };
    const std::string fields = CutDown(drawn, Base(), [&](const Drawn& fewer) { return still(fewer, change); });
    // The change cut down too, a step at a time, on the whole record.
    for (size_t i = change.steps.size(); i-- > 0 && change.steps.size() > 1;) {
      Change fewer = change;
      fewer.steps.erase(fewer.steps.begin() + long(i));
      if (still(drawn, fewer)) change = fewer;
    }
    return "\n" + replay + "; " + what + ", its record cut down to " + (fields.empty() ? "the defaults" : fields) +
           (changed ? ", the change to " + change.Text() : "");
  });
}

INSTANTIATE_TEST_SUITE_P(SampleVariantsAndTwoResolutionRows, MergeSweep, testing::Range<size_t>(0, MergeModels().size()),
                         MergeModelName);

}  // namespace
