// The record check held where it acts, on the sample printer of build/dist.
// Each integer field of the settings text at values about its edges (its
// type's extremes, 0 and 1, each choice its page lists and the neighbours,
// each bound of its range and the neighbours), alone and under each switch
// that governs it, goes into a settings file handed to the printer's import
// (SPRINST_SettingImport) and into the private record of a DEVMODE whose
// public fields select nothing, handed to the document properties. The
// import refuses (7) exactly the records the door's normalisation changes,
// the merge's own fix-ups apart; it takes (0) what the model offers and the
// record the door gives back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <plat/config.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/text.h>
#include <plat/win.h>
#include <vx/bound_export.h>
#include <vx/devmode_check.h>
#include <vx/devmode_ext.h>
#include <vx/option_entry.h>
#include <vx/paper_lookup.h>
#include <vx/private_escapes.h>

#include <dproc/choice_offers.h>
#include <dproc/consistency_rules.h>
#include <dproc/settings_sections.h>

#include "printer_variant.h"
#include "sample_model_fixture.h"
#include "setting_key_fields.h"

namespace {

namespace fs = std::filesystem;
using namespace vx;
using namespace vx::dproc;
using vx_test::FieldValue;

constexpr char16_t kPrinter[] = u"VORMEX Sample Color MFP";
constexpr DWORD kTaken = 0, kRefused = 7;

LONG Lowest(SettingWidth width) {
  switch (width) {
    case kWidthU1:
    case kWidthU2: return 0;
    case kWidthS1: return SCHAR_MIN;
    case kWidthS2: return SHRT_MIN;
    default: return INT_MIN;
  }
}
LONG Highest(SettingWidth width) {
  switch (width) {
    case kWidthU1: return UCHAR_MAX;
    case kWidthS1: return SCHAR_MAX;
    case kWidthU2: return USHRT_MAX;
    case kWidthS2: return SHRT_MAX;
    default: return INT_MAX;
  }
}

// A value stored in the field.
void Put(OEMDEV* record, const SettingKeyRow& row, LONG value) {
  std::memcpy(reinterpret_cast<BYTE*>(record) + row.offset, &value, SettingWidthBytes(row));
}

// The key-table fields of two records differ: what the settings text
// carries, so not the printer handle, the checksum or the host program the
// door writes into every record it hands out.
std::vector<std::string> Differences(const OEMDEV& a, const OEMDEV& b) {
  std::vector<std::string> keys;
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const SettingKeyRow& row = OemDevKeyTable()[i];
    if (std::memcmp(reinterpret_cast<const BYTE*>(&a) + row.offset, reinterpret_cast<const BYTE*>(&b) + row.offset,
                    SettingWidthBytes(row)) != 0)
      keys.push_back(row.key);
  }
  return keys;
}

// The record's integer fields, what a settings file of it differs in.
std::string Integers(const OEMDEV& record) {
  std::string bytes;
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const SettingKeyRow& row = OemDevKeyTable()[i];
    if (IsIntegerSetting(row))
      bytes.append(reinterpret_cast<const char*>(&record) + row.offset, SettingWidthBytes(row));
  }
  return bytes;
}

std::string Join(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& key : keys) out += (out.empty() ? "" : ", ") + key;
  return out;
}

// The printer's exported settings text, its [OEMDEV] integer lines rewritten
// from a record.
class SettingsText {
 public:
  explicit SettingsText(const std::string& exported) {
    std::istringstream in(exported);
    bool oemdev = false;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line.front() == '[') oemdev = line == "[OEMDEV]";
      const size_t equals = line.find('=');
      if (oemdev && equals != std::string::npos) {
        const SettingKeyRow* row = FindOemDevKey(line.substr(0, equals));
        if (row != nullptr && IsIntegerSetting(*row)) at_[lines_.size()] = row;
      }
      lines_.push_back(line);
    }
  }
  std::string Of(const OEMDEV& record) const {
    std::string text;
    for (size_t i = 0; i < lines_.size(); ++i) {
      const auto row = at_.find(i);
      if (row == at_.end()) text += lines_[i];
      else text += std::string(row->second->key) + "=" + std::to_string(FieldValue(record, *row->second));
      text += "\r\n";
    }
    return text;
  }

 private:
  std::vector<std::string> lines_;
  std::map<size_t, const SettingKeyRow*> at_;
};

// A field the model bounds: inside the range the import takes it, outside
// it refuses it.
struct Range {
  std::string key;
  LONG low, high;
};

// The record's bounded fields as the sample model bounds them: a portrait or
// landscape orientation, the zoom, the copies, the JPEG quality and sampling
// the encoder takes, the watermark's angle and the sizes of a paper of the
// model's list.
std::vector<Range> Ranges(const DeviceModel& m) {
  return {{"nOrientation", DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE},
          {"nScale", kZoomMin, kZoomMax},
          {"nCopies", 1, m.wCopiesMax != 0 ? m.wCopiesMax : 0xFFFF},
          {"nJpegCompressRatio", 1, 100},
          {"nJpegSamplingRate", 0, 2},
          {"WmkInfo.nAngle", -180, 180},
          {"sizPaper.cx", 1, 0x7FFF},
          {"sizPaper.cy", 1, 0x7FFF}};
}

// The record a sweep starts from: the base record with fields set (a switch
// turned over, a custom paper), the fields it governs and the ranges that
// hold under it.
struct Condition {
  std::string what;
  std::vector<std::pair<const SettingKeyRow*, LONG>> set;
  std::vector<const SettingKeyRow*> governs;
  std::vector<Range> ranges;
};

std::string Leaf(const std::string& key) { return key.substr(key.rfind('.') + 1); }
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
bool IsSwitch(const SettingKeyRow& row) {
  const std::string leaf = Leaf(row.key);
  return IsIntegerSetting(row) && leaf.size() > 1 && leaf[0] == 'b' &&
         std::isupper(static_cast<unsigned char>(leaf[1]));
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

// The merge's own fix-ups, which the document properties run after the
// normalisation whatever the record: each moves a combination the pages
// write to the one the sheet prints, so a record they change is not one the
// normalisation refused.
struct FixUp {
  const char* name;
  LONG (*apply)(OEMDEV*);
};
const FixUp kMergeFixUps[] = {
    // The binding edge follows the printed sheet: an edge of the portrait
    // list on a landscape sheet becomes its landscape counterpart, and the
    // other way round.
    {"NormalizeBindingEdge", NormalizeBindingEdge},
    // The N-up page order follows the kind of N-up: an order of another kind
    // becomes its counterpart.
    {"NormalizePageLayout", NormalizePageLayout},
    // A booklet opens left or right on a portrait document, at the top or
    // the bottom on a landscape one.
    {"NormalizeBookletOrder", NormalizeBookletOrder},
    // The combination mode follows the sheet's orientation.
    {"NormalizeLayoutMode", NormalizeLayoutMode},
};

// The record after the merge's fix-ups, and the names of those that changed it.
OEMDEV FixedUp(const OEMDEV& record, std::string* changed_by) {
  OEMDEV fixed = record;
  for (const FixUp& fix : kMergeFixUps)
    if (fix.apply(&fixed) != 0) *changed_by += std::string(changed_by->empty() ? "" : ", ") + fix.name;
  return fixed;
}

// What broke the rule, by kind, with the records that broke it.
class Findings {
 public:
  void Add(const std::string& kind, const std::string& record) {
    auto& records = kinds_[kind];
    if (records.size() < 12) records.push_back(record);
    ++counts_[kind];
  }
  void Report() const {
    for (const auto& [kind, records] : kinds_) {
      std::string list;
      for (const std::string& record : records) list += "\n  " + record;
      ADD_FAILURE() << kind << ": " << counts_.at(kind) << " records, among them:" << list;
    }
  }

 private:
  std::map<std::string, std::vector<std::string>> kinds_;
  std::map<std::string, int> counts_;
};

class RecordDoors : public SampleModelFixture {
 protected:
  void SetUp() override {
    SampleModelFixture::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    std::string pattern = (fs::temp_directory_path() / "vx-record-doors-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    plat::SetPlatformRoot(root_);
    ASSERT_TRUE(plat::store::AddAdministrator(plat::CurrentUserSidText()));
    vxtest::InstallSamplePrinter(kPrinter);
    ASSERT_FALSE(HasFatalFailure());
    // Both modules stay loaded for the sweep, as in an application that
    // prints: the spooler then finds the printer interface loaded.
    for (const char* name : {"VORMEX_C.DLL", "VORMEX_U.DLL"}) {
      modules_.push_back(LoadLibraryW(plat::PlatformPath(fs::path(VX_DIST_DIR) / name).c_str()));
      ASSERT_NE(modules_.back(), nullptr) << name;
    }
    import_ = BoundExport<SprinstTransferFn>(modules_.back(), "SPRINST_SettingImport");
    const auto export_settings = BoundExport<SprinstTransferFn>(modules_.back(), "SPRINST_SettingExport");
    ASSERT_NE(import_, nullptr);
    ASSERT_NE(export_settings, nullptr);
    ASSERT_EQ(export_settings(PrinterName().c_str(), File("export.txt").c_str()), kTaken);
    std::ifstream in(root_ / "export.txt", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    text_ = std::make_unique<SettingsText>(bytes.str());
    std::u16string name = kPrinter;
    const LONG size = DocumentPropertiesW(nullptr, nullptr, name.data(), nullptr, nullptr, 0);
    ASSERT_GE(size, LONG(sizeof(DriverDevMode)));
    base_.assign(size_t(size), 0);
    ASSERT_EQ(DocumentPropertiesW(nullptr, nullptr, name.data(), Dm(base_), nullptr, DM_OUT_BUFFER), IDOK);
    Record(base_).dm.dmFields = 0;  // no public field is merged
    ASSERT_EQ(Import(Base()), kTaken);
    ASSERT_EQ(Join(Differences(Door(Base()), Base())), "");
  }
  void TearDown() override {
    for (HMODULE module : modules_)
      if (module != nullptr) FreeLibrary(module);
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
    SampleModelFixture::TearDown();
  }

  static DriverDevMode& Record(std::vector<BYTE>& devmode) { return *reinterpret_cast<DriverDevMode*>(devmode.data()); }
  static DEVMODEW* Dm(std::vector<BYTE>& devmode) { return reinterpret_cast<DEVMODEW*>(devmode.data()); }
  static std::string PrinterName() { return plat::ToUtf8(kPrinter); }
  std::string File(const std::string& name) const { return plat::ToUtf8(plat::PlatformPath(root_ / name)); }

  const OEMDEV& Base() { return Record(base_).oem; }

  // The import's answer for the record written into a settings file, once
  // for each record: the file carries the record's integer fields.
  DWORD Import(const OEMDEV& record) {
    const auto [known, added] = answers_.emplace(Integers(record), 0);
    if (added) {
      std::ofstream(root_ / "import.txt", std::ios::binary) << text_->Of(record);
      known->second = import_(PrinterName().c_str(), File("import.txt").c_str());
    }
    return known->second;
  }

  // The record the document properties give back for a DEVMODE carrying it.
  OEMDEV Door(const OEMDEV& record) {
    std::vector<BYTE> in = base_;
    Record(in).oem = record;
    OemDev_StoreChecksum(&Record(in).oem);
    std::vector<BYTE> out(in.size());
    std::u16string name = kPrinter;
    EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, name.data(), Dm(out), Dm(in), DM_IN_BUFFER | DM_OUT_BUFFER),
              IDOK);
    return Record(out).oem;
  }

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
          const DWORD answer = Import(record);
          const OEMDEV door = Door(record);
          std::string fixed_by;
          const OEMDEV fixed = FixedUp(record, &fixed_by);
          const std::vector<std::string> mended = Differences(door, fixed);
          const std::string fix_ups = fixed_by.empty() ? "" : ", after " + fixed_by;
          refused += answer == kRefused;
          if (answer != kTaken && answer != kRefused)
            findings.Add("the import answers neither 0 nor 7", what + ": " + std::to_string(answer));
          // A refused value that a fix-up moves too (a binding edge or a
          // booklet order of no kind): the door's record shows the fix-up's
          // value whatever the normalisation did with it.
          if (answer == kRefused && mended.empty() && FieldValue(fixed, *row) == FieldValue(record, *row))
            findings.Add("refused by the import, kept by the door", what + fix_ups);
          if (answer == kTaken && !mended.empty())
            findings.Add("taken by the import, changed by the door", what + " (" + Join(mended) + fix_ups + ")");
          if (model_says > 0 && answer != kTaken) findings.Add("offered by the model, refused by the import", what);
          if (model_says > 0 && !mended.empty())
            findings.Add("offered by the model, changed by the door", what + " (" + Join(mended) + fix_ups + ")");
          if (model_says < 0 && answer != kRefused)
            findings.Add("outside the model's range, taken by the import", what);
          const std::vector<std::string> changed = Differences(door, record);
          if (!changed.empty() && Import(door) != kTaken)
            findings.Add("the door's record refused by the import", what + " (" + Join(changed) + ")");
        }
      }
    }
    findings.Report();
    return refused;
  }

  fs::path root_;
  std::vector<HMODULE> modules_;
  SprinstTransferFn import_ = nullptr;
  std::unique_ptr<SettingsText> text_;
  std::vector<BYTE> base_;
  std::unordered_map<std::string, DWORD> answers_;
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
