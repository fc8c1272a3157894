// What the pages grey prints nothing, and what they offer turns the job,
// read from the pages themselves: on the sample printer and on a printer of
// each variant (choice_variants.h), records drawn as the whole-record sweep
// draws them (record_sweep.h) are opened on the document sheet, each of its
// pages shown in turn and each dialog its buttons open (page_dialogs.h)
// opened on the record as it stands and cancelled, and every control a
// feature row binds to a field of the record is asked whether it is shown
// and enabled; a dialog whose button the page hides or greys shows none of
// its controls usable. OK gives the record the job is printed from. Then,
// printed as handed to the printer DC:
//   - a field whose every control on the pages and dialogs is hidden or
//     greyed prints the same job at each other value it offers (its list's
//     rows, the other state of a box, a bounded field's edges), one at a
//     time;
//   - a check box shown and enabled, turned, with the values of its own that
//     it switches set (kOwnValues), and each other shown and enabled radio
//     button of a field, chosen, print another job.
// A greyed field that parts from that is named with its reason in
// greyed_field_names.h (shared with hidden_field_job_test.cpp), a switch in
// kSwitchesKeepTheJob below; a name holds only while its field or switch
// still behaves as named on some record that meets it, so a mended one loses
// its name. A failure names the model, the record (the fields it differs in
// from the printer's defaults), the page or dialog, the control, the value
// and the first lines where the jobs part.
//
// Each job is printed with public fields that select nothing (the private
// record says it all), two pages, each marked and with a line of text, and
// at most kMostCopies copies. Left out: the dialogs of the full stamp page
// and the colour Quality page, which the shipped sheet does not show, and
// the Color Adjust dialog, which no button opens; a dialog's controls shown
// only after a choice in it; the door of the sheet's OK after a change
// (hidden_field_job_test.cpp goes through it for its rows), stored papers,
// text fields and numbers no range names, and the fields of kNotPrinted.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/sheet_driver.h>
#include <plat/text.h>
#include <plat/ui_driver.h>
#include <vx/colour_lists.h>
#include <vx/paper_lookup.h>
#include <vx/vpd_file.h>

#include <dproc/choice_offers.h>
#include <dproc/feature_table.h>

#include "bound_choice_fields.h"
#include "greyed_field_names.h"
#include "job_settings_view.h"
#include "page_dialogs.h"
#include "page_journey.h"
#include "record_sweep.h"

namespace {

namespace fs = std::filesystem;
using namespace recordsweep;
using vxtest::PageJourney;

// Records drawn on each model, and the pages of each job: enough for a
// booklet's sheet and for a 2-up one.
constexpr int kRecords = 4;
constexpr int kPages = 2;

// The copies a job is printed with at most. The driver makes the copies of a
// booklet or a job with covers itself, each repeating the same sheets: three
// show what a drawn 3,239 would, in a job a thousandth its size.
constexpr LONG kMostCopies = 3;

// Besides the drawn records, one they meet too seldom: a driver booklet with
// a punch and a staple position chosen, the finishing a booklet's pages
// show beside its sheet, and a binding margin of 5 mm (0.20") that the
// greyed Binding Shift would apply.
OEMDEV FinishedBooklet(OEMDEV s) {
  s.nDuplex = 3;
  s.bPunch = 1, s.nPunchNum = 1;
  s.bStaple = 1, s.nStapleMode = 3;
  s.nBindingUp = s.nBindingDown = 50, s.nBindingUp_Inch = s.nBindingDown_Inch = 20;
  return s;
}

using pagedialogs::kTabs;
using pagedialogs::Opener;

using greyednames::Named;

// A page of the sweep's jobs: its mark, and a line of text in a face the
// printer's font table substitutes by default, which the font settings act on.
void MarkWithText(HDC dc, int n) {
  vxtest::DrawPageMark(dc, n);
  vxtest::DrawTextLine(dc, u"Times New Roman", u"Page text", 300, 150);
}

// Controls a dialog reads into a field in its own code, which no feature row
// binds: the watermark editor's density slider gives the watermark its grey.
struct OwnCode {
  LONG dialog, control;
  const char* key;
};
const OwnCode kOwnCode[] = {{111, 1675, "WmkInfo.crColor"}};

// A field or switch named with its reason while the record holds `state`,
// on `model` (null: any); those marked open are faults their owners have
// still to mend.
struct ModelNamed {
  const char* model;
  const char* state;
  const char* key;
  const char* reason;
  bool (*holds)(const OEMDEV&) = nullptr;  // what the state's fields cannot say
};

// Greyed fields that the hand rows of hidden_field_job_test.cpp do not meet
// (their records hold no margin and no transparencies, they run on the
// sample alone and open no dialog), each with its reason; those marked open
// are faults their owners have still to mend.
const std::vector<ModelNamed> kPageNamed = {
    {nullptr, "nDuplex=3", "bBinding",
     "the Layout page greys Binding Shift under a driver booklet, yet Binding Shift on with a margin moves the "
     "booklet's pages by the margin (page/page_shifts.cpp, CalcBindingShift)"},
    {nullptr, "", "nDuplex",
     "under transparencies a rule of the model's (data/VORMEX_C.vpds) turns Double Sides to one side and greys "
     "it, and a record handed to the printer DC with another value prints that value: the door applies no rule"},
    {nullptr, "nDuplex=2 bBinding=1 bBindingSame=1", "nBindingDown",
     "under Same as Front Side the Binding Margin dialog greys the back margin and shows it as it stands, and "
     "the job prints it so on the back of a sheet; the dialog writes the front margin into it as the person "
     "types one or ticks the box",
     [](const OEMDEV& s) { return !(s.bNup != 0 && s.nNup != 0) && s.bLayout == 0; }},  // the sweep's second page is a back
    {nullptr, "nDuplex=3 bBookletBorder=1", "bPageBorder",
     "open: a driver booklet with its border draws the border of the kind the N-up Style dialog keeps "
     "(layout/cell_border.cpp), a list that dialog greys while its N-up border box is clear"},
    {"Paper settings of each tray without media details", "", "nMediaType",
     "open: with paper settings of each tray the Basic page greys the media type, which the tray's record "
     "holds, yet on a model without media details the header's MEDIATYPE reads the document's media type"},
};

// Switches shown and enabled whose turn leaves the job as it was.
constexpr char kNoSeparators[] =
    "open: the Cover Page shows the separator box where the model makes no separator pages (its "
    "SeparatePagePrint off or missing), and the job prints none whatever the box";
const std::vector<ModelNamed> kSwitchesKeepTheJob = {
    {nullptr, "", "bStopBlankPaper",
     "Skip Blank Pages drops only the pages that mark nothing (compose/capture_page_end.cpp), and every page the "
     "sweep prints is marked"},
    {nullptr, "nDuplex=3", "bNup",
     "open: under a driver booklet the Layout page leaves the N-up box shown, and the booklet is printed before "
     "any N-up (vx/job_choices.h, JobNupMode)"},
    {nullptr, "nDuplex=3", "bRotate180",
     "open: under a driver booklet the Layout page leaves Rotate 180 shown, and the booklet turns each side itself "
     "(compose/booklet.cpp)"},
    {nullptr, "bStaple=1 bFolding=1", "bCenterStapleFold",
     "open: with a staple position and a fold both on, the Finish page leaves the centre staple and fold box "
     "shown, and the header's STAPLE and FOLDING lines follow the staple and the fold"},
    {nullptr, "nDuplex=3", "bNupBorder_ui",
     "open: under a driver booklet the N-up Style dialog, which the Layout page leaves open to it, keeps the N-up "
     "border box enabled, and the booklet is printed before any N-up"},
    {nullptr, "nDuplex=3", "nPosterMarginLine",
     "open: under a driver booklet the N-up Style dialog keeps the poster's paste-margin box enabled, and the "
     "booklet is printed before any poster"},
    {nullptr, "", "byBindingUnit",
     "the unit is the one the Binding Margin dialog shows and takes the margins in; it writes both the "
     "millimetres and the inches, and the job reads the millimetres"},
    {nullptr, "", "byImageShiftUnit",
     "the unit is the one the Image Shift dialog shows and takes the shifts in; it writes both the millimetres "
     "and the inches, and the job reads the millimetres"},
    {nullptr, "", "bBindingSame",
     "Same as Front Side has the Binding Margin dialog copy the front margin into the back one as the person "
     "types; the job reads the two margins as they stand"},
    {nullptr, "", "nPrintPosition",
     "the Print Position Setting button is never greyed, and the position prints only on the papers and output "
     "papers it applies to (IsPrintPositionPaper), which this record's are not",
     [](const OEMDEV& s) { return !IsPrintPositionPaper(ModuleDeviceModel(), s.nPaperSize, s.nOutPaperSize); }},
    {nullptr, "", "ColorICM.nMethod",
     "the ICM method is the public dmICMMethod, read by the host system's colour management before the driver "
     "draws; the job has no line for it"},
    {nullptr, "", "ColorICM.nIntent",
     "the rendering intent is the public dmICMIntent, read by the host system's colour management before the "
     "driver draws; the job has no line for it"},
    {"No separator switch", "", "CoverPrinter.bSeparator", kNoSeparators},
    {"Separators disabled", "", "CoverPrinter.bSeparator", kNoSeparators},
    {"Switches the sample leaves off", "", "bMusenToji",
     "open: the variant shows the Adhesive Bind box, and the sample's command file (data/VORMEX_M.vpds) that it "
     "prints with has no adhesive binding line"},
};

// Fields left out of the sweep, each with its reason; the draw leaves them
// at the printer's defaults.
const std::map<std::string, const char*> kNotPrinted = {
    {"bCreateForm",
     "Create Form saves the job as a form file the person names in a file dialog, and prints nothing "
     "(tests/dproc/overlay_dialogs)"},
};

// The values of its own a switch acts on, set on both sides of its turn:
// those its dialog, its list or the job holds, which the draw may have left
// at a value that moves nothing (no shift, no margin, one copy, no punch).
const std::map<std::string, std::vector<std::pair<const char*, LONG>>> kOwnValues = {
    {"bImgShift", {{"nFrontImgShiftX", 20}, {"nFrontImgShiftY", -20}, {"nBackImgShiftX", 20}, {"nBackImgShiftY", -20}}},
    {"bBinding", {{"nBindingUp", 10}, {"nBindingDown", 10}}},
    {"bPageLoop", {{"nPageLoopNum", 5}}},
    {"bPunch", {{"nPunchNum", 1}}},
    {"bStaple", {{"nStapleMode", 4}}},
    {"bOHP", {{"nOHPMode", 1}}},
    {"bCollate", {{"nCopies", 2}}},
    {"bScaleAuto", {{"nScale", 50}}},
};

// A control a feature row binds to a field of the record: the field, the
// control, its kind, the templates that hold it, a radio button's value.
struct Bound {
  std::string key;
  LONG control, kind;
  std::vector<LONG> dialogs;
  std::optional<LONG> option;

  bool On(LONG id) const { return std::find(dialogs.begin(), dialogs.end(), id) != dialogs.end(); }
};

// A bound control of a page as the sheet showed it on a record.
struct Seen {
  LONG page, control, kind;
  std::string key;
  std::optional<LONG> option;  // a radio button's value
  bool usable;                 // shown and enabled
  bool shown;
};

std::string Narrow(const WCHAR* text) {
  std::string narrow;
  for (const WCHAR* c = text; *c != 0; ++c) narrow += char(*c);
  return narrow;
}

bool Holds(const OEMDEV& record, const std::string& state) {
  std::istringstream words(state);
  for (std::string word; words >> word;) {
    const size_t equals = word.find('=');
    const SettingKeyRow* row = FindOemDevKey(word.substr(0, equals));
    if (row == nullptr || FieldValue(record, *row) != std::stol(word.substr(equals + 1))) return false;
  }
  return true;
}

// A name and whether the records that met it bore it out.
struct NameUse {
  bool met = false, borne_out = false;
};

class PageStates : public vxtest::PageJourneyFixture, public ::testing::WithParamInterface<size_t> {
 protected:
  PageStates() : PageJourneyFixture(false) {}

  void SetUp() override {
    PageJourneyFixture::SetUp();
    const Model& model = Models()[GetParam()];
    fs::path folder = VX_DIST_DIR;
    if (model.edit) {
      printer_ = plat::FromUtf8(model.name);
      journey_.InstallVariant(printer_, model.edit);
      folder = journey_.root() / "driver_1";
    } else {
      printer_ = PageJourney::kSamplePrinter;
      journey_.InstallSample();
    }
    ASSERT_FALSE(HasFatalFailure());
    vpd_ = plat::PlatformPath(folder / "VORMEX_D.VPD");
    VpdFile* file = VpdOpen(vpd_.c_str());
    ASSERT_NE(file, nullptr);
    ModuleDeviceModel() = BuildDeviceModel(file);
    VpdClose(file);
    ASSERT_NE(ModuleDeviceModel(), nullptr);
  }
  void TearDown() override {
    vx::dproc::FreeFeatureRecords();
    FreeDeviceModel();
    PageJourneyFixture::TearDown();
  }

  // The job `devmode` prints, its public fields selecting nothing: the
  // private record says it all, as on the door of the drawn records.
  std::string Job(std::vector<BYTE> devmode) {
    PageJourney::Record(devmode).dm.dmFields = 0;
    const std::string job = PageJourney::PrintJobDrawnBy(printer_, std::move(devmode), kPages, {}, MarkWithText);
    EXPECT_FALSE(job.empty()) << "a job that did not print";
    // A downloaded font's name carries a number that counts the process's
    // fonts, not a setting.
    static const std::regex kFontNumber("\"BP[0-9]{8}");
    return std::regex_replace(vx_test::WholeJobView(job), kFontNumber, "\"BP<n>");
  }

  // The bound controls of every page of the sheet opened on `in`, and of
  // every dialog a page's button opens, as shown there, and the DEVMODE the
  // sheet's OK gives back.
  std::vector<BYTE> Open(const std::vector<BYTE>& in, std::vector<Seen>* seen) {
    std::vector<plat::ui::Step> steps;
    for (const auto& [tab, page_id] : kTabs)
      steps.push_back([&, tab = tab](HWND page) {
        HWND sheet = GetParent(page);
        if (!plat::ui::SwitchPage(sheet, tab)) return;
        HWND shown = plat::ui::CurrentPage(sheet);
        ReadBound(shown, GetDlgCtrlID(shown), seen);
        std::set<int> buttons;
        for (const Opener& opener : dialogs_)
          if (opener.tab == tab && buttons.insert(opener.button).second) ReadDialog(shown, opener, seen);
      });
    return journey_.Document(printer_, in, 0, steps, true);
  }

  // The controls bound on template `id` as `window`, made from it, shows them.
  void ReadBound(HWND window, LONG id, std::vector<Seen>* seen) const {
    for (const Bound& bound : bound_) {
      if (!bound.On(id)) continue;
      HWND control = GetDlgItem(window, bound.control);
      if (control == nullptr) continue;
      const bool shown = IsWindowVisible(control) != FALSE;
      seen->push_back({id, bound.control, bound.kind, bound.key, bound.option, shown && IsWindowEnabled(control), shown});
    }
  }

  // The dialog the button of `opener` opens from `page` on the record as it
  // stands (no box ticked, nothing chosen first), read and cancelled. While
  // the page hides or greys the button, the dialog's bound controls are seen
  // as the button is: none of them can be used.
  void ReadDialog(HWND page, const Opener& opener, std::vector<Seen>* seen) const {
    HWND button = GetDlgItem(page, opener.button);
    const LONG dialog = DialogOfButton(page, opener);
    if (button == nullptr || dialog == 0) return;
    if (!IsWindowVisible(button) || !IsWindowEnabled(button)) {
      for (const Bound& bound : bound_)
        if (bound.On(dialog))
          seen->push_back({dialog, bound.control, bound.kind, bound.key, bound.option, false,
                           IsWindowVisible(button) != FALSE});
      return;
    }
    plat::ui::OnDialog(dialog, {[this, dialog, seen](HWND window) { ReadBound(window, dialog, seen); },
                                plat::ui::ClickStep(IDCANCEL)});
    EXPECT_TRUE(plat::ui::Click(button)) << opener.button;
  }

  // The dialog the button of `opener` opens as the page stands: the Quality
  // page's Setting button opens the dialog of the colour matching chosen in
  // its list, ICM's or the custom one (0: neither is chosen).
  LONG DialogOfButton(HWND page, const Opener& opener) const {
    if (opener.tab != pagedialogs::kQualityTab || opener.button != 1007) return opener.dialog;
    HWND list = GetDlgItem(page, 1028);
    const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (list == nullptr || at == LB_ERR) return 0;
    const LONG chosen = pagedialogs::ItemValue(SendMessageW(list, LB_GETITEMDATA, WPARAM(at), 0));
    const LONG wanted = opener.dialog == 129 ? 7 : 8;
    return chosen == wanted ? opener.dialog : 0;
  }

  // The other values `key` offers beside `was`: its list's rows or a box's
  // states, or a bounded field's edges.
  std::vector<LONG> OtherValues(const std::string& key, LONG was) const {
    std::vector<LONG> values;
    if (const auto offered = choices_.find(key); offered != choices_.end()) values = offered->second;
    for (const Range& range : ranges_)
      if (range.key == key) values.insert(values.end(), {range.low, range.high});
    if (key == "nCopies")
      for (LONG& value : values) value = std::min(value, kMostCopies);
    std::erase(values, was);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
  }

  // The reason `key` is named in `names` on `record`, null when it is not
  // named; the name is met where the page shows the control greyed (a
  // control the model hides does not hold it to its name).
  const Named* NameOf(const std::vector<Named>& names, const std::string& key, const OEMDEV& record, bool shown) {
    for (const Named& named : names)
      if (key == named.key && Holds(record, named.state)) {
        uses_[&named].met = uses_[&named].met || shown;
        return &named;
      }
    return nullptr;
  }

  const ModelNamed* ModelNameOf(const std::vector<ModelNamed>& names, const std::string& key,
                                const OEMDEV& record) const {
    for (const ModelNamed& named : names)
      if (key == named.key && Holds(record, named.state) && (named.holds == nullptr || named.holds(record)) &&
          (named.model == nullptr || Models()[GetParam()].name == named.model))
        return &named;
    return nullptr;
  }

  std::string Describe(const OEMDEV& record) const {
    std::string fields;
    for (const std::string& key : Differences(record, defaults_))
      fields += (fields.empty() ? "" : ", ") + key + "=" + std::to_string(FieldValue(record, Key(key.c_str())));
    return "record {" + fields + "}";
  }

  void Sweep() {
    const DeviceModel& m = *ModuleDeviceModel();
    std::vector<BYTE> defaults = PageJourney::Defaults(printer_);
    defaults_ = PageJourney::Record(defaults).oem;
    for (const vx_test::BoundField& field : vx_test::BindModuleFeatureFields()) {
      const FeatureRecord& row = *field.row;
      if (field.key.empty() || kNotPrinted.count(field.key) != 0) continue;
      Bound bound{field.key, row.nControl, row.nKind, {}, std::nullopt};
      for (int i = 0; i < kFeatureIdSlots; ++i) {  // read byte by byte: rows may lie at any address
        LONG slot = 0;
        std::memcpy(&slot, reinterpret_cast<const BYTE*>(row.nDialogs) + i * sizeof slot, sizeof slot);
        if (slot == 0) break;
        bound.dialogs.push_back(slot);
      }
      if (row.nKind == kFeatureRadio) {
        const OptionHead* choice =
            OptionFindKeyword(ChoiceFieldRows(m, field.key.c_str()), Narrow(row.szOption).c_str());
        if (choice == nullptr) continue;
        bound.option = choice->nValue;
      }
      bound_.push_back(bound);
    }
    for (const OwnCode& own : kOwnCode) bound_.push_back({own.key, own.control, kFeatureEdit, {own.dialog}, std::nullopt});
    const std::unique_ptr<ColourLists> colours = ModelColourLists(m, vpd_);
    for (const Choice& choice : OfferedChoices(m, *colours)) choices_[choice.row->key] = choice.values;
    dialogs_ = pagedialogs::SheetDialogs(m);
    ranges_ = PageRanges(m);
    for (const Range& range : Ranges(m)) ranges_.push_back(range);
    const RecordDraw draw(m, defaults_, *colours);
    std::map<std::string, int> greyed_seen;
    for (int number = 0; number <= kRecords; ++number) {
      Draws d(SweepSeed(), GetParam(), number);
      std::vector<BYTE> in = defaults;
      const Drawn drawn = number < kRecords ? draw.Of(d) : Drawn{FinishedBooklet(defaults_), {}};
      PageJourney::Record(in).oem = drawn.record;
      // A field drawn outside its range goes back to the defaults: a page
      // refuses it with a message box, which the record-door sweeps try.
      for (const std::string& key : drawn.outside)
        Put(&PageJourney::Record(in).oem, Key(key.c_str()), FieldValue(defaults_, Key(key.c_str())));
      // The chapters' first pages, a text the draw leaves alone, typed as the
      // Layout page asks for one whenever Chapter is on; a division count,
      // which the draw leaves at the defaults' 0 four times in ten, as the
      // Finish page asks for one within the sample's 1 to 999 whenever Divide
      // Output is on.
      std::strcpy(PageJourney::Record(in).oem.szChapterPage, "2");
      if (const SHORT count = PageJourney::Record(in).oem.nPageLoopNum; count < 1 || count > 999)
        PageJourney::Record(in).oem.nPageLoopNum = 5;
      for (const auto& [key, reason] : kNotPrinted) Put(&PageJourney::Record(in).oem, Key(key.c_str()), FieldValue(defaults_, Key(key.c_str())));
      WORD& copies = PageJourney::Record(in).oem.nCopies;
      copies = std::min<WORD>(copies, kMostCopies);
      PageJourney::Record(in).dm.dmFields = 0;  // the private record says it all
      OemDev_StoreChecksum(&PageJourney::Record(in).oem);
      std::vector<Seen> seen;
      const std::vector<BYTE> base = Open(in, &seen);
      ASSERT_FALSE(HasFatalFailure());
      std::vector<BYTE> copy = base;
      const OEMDEV record = PageJourney::Record(copy).oem;
      const std::string was = Job(base);
      ASSERT_FALSE(was.empty());
      const std::string what = Models()[GetParam()].name + ", " + Describe(record) + " (seed " + Hex(SweepSeed()) +
                               ", record " + std::to_string(number) + ")";
      std::map<std::string, const Seen*> greyed;
      std::set<std::string> usable;
      for (const Seen& s : seen) {
        if (s.usable) usable.insert(s.key);
        else greyed.emplace(s.key, &s);
      }
      for (const std::string& key : usable) greyed.erase(key);
      for (const auto& [key, s] : greyed) {
        ++greyed_seen[key];
        const auto start = std::chrono::steady_clock::now();
        Greyed(what, base, record, *s, was);
        page_time_[s->page] += std::chrono::steady_clock::now() - start;
      }
      for (const Seen& s : seen)
        if (s.usable && (s.kind == kFeatureCheck || s.kind == kFeatureRadio)) {
          const auto start = std::chrono::steady_clock::now();
          Turned(what, base, record, s, was);
          page_time_[s.page] += std::chrono::steady_clock::now() - start;
        }
    }
    for (const auto& [named, use] : model_uses_)
      EXPECT_TRUE(!use.met || use.borne_out)
          << named->key << (*named->state ? " under " + std::string(named->state) : std::string()) << " is named ("
          << named->reason << "), but on " << Models()[GetParam()].name
          << " it behaves as the rule asks on every record that met it: the name is to go";
    for (const auto& [named, use] : uses_)
      EXPECT_TRUE(!use.met || use.borne_out)
          << named->key << (*named->state ? " under " + std::string(named->state) : std::string()) << " is named ("
          << named->reason << "), but on " << Models()[GetParam()].name
          << " it behaves as the rule asks on every record that met it: the name is to go";
    std::string fields;
    for (const auto& [key, count] : greyed_seen) fields += " " + key + "(" + std::to_string(count) + ")";
    std::cout << Models()[GetParam()].name << ": fields seen greyed or hidden, on how many records:" << fields << "\n";
    for (const auto& [page, time] : page_time_)
      std::cout << "page " << page << ": " << std::chrono::duration<double>(time).count() << " s of jobs\n";
  }

  // Each other value of the greyed field prints `was`.
  void Greyed(const std::string& what, const std::vector<BYTE>& base, const OEMDEV& record, const Seen& s,
              const std::string& was) {
    const SettingKeyRow& row = Key(s.key.c_str());
    const Named* named = NameOf(greyednames::kShownOnPurpose, s.key, record, s.shown);
    if (named == nullptr) named = NameOf(greyednames::kOpenFaults, s.key, record, s.shown);
    const ModelNamed* page_named = named == nullptr ? ModelNameOf(kPageNamed, s.key, record) : nullptr;
    if (page_named != nullptr) model_uses_[page_named].met = model_uses_[page_named].met || s.shown;
    for (const LONG value : OtherValues(s.key, FieldValue(record, row))) {
      std::vector<BYTE> changed = base;
      Put(&PageJourney::Record(changed).oem, row, value);
      const std::string now = Job(changed);
      if (now == was) continue;
      if (named != nullptr) {
        uses_[named].borne_out = true;
        continue;
      }
      if (page_named != nullptr) {
        model_uses_[page_named].borne_out = true;
        continue;
      }
      ADD_FAILURE() << what << ": page " << s.page << ", control " << s.control << " of " << s.key
                    << " is greyed or hidden, but " << s.key << "=" << value
                    << " prints another job: " << vx_test::JobParting(was, now);
    }
  }

  // The shown switch turned prints another job than `was`. A switch with
  // values of its own has them set on both sides of the turn, so that only
  // the switch parts the two jobs.
  void Turned(const std::string& what, const std::vector<BYTE>& base, const OEMDEV& record, const Seen& s,
              const std::string& was) {
    const SettingKeyRow& row = Key(s.key.c_str());
    const LONG current = FieldValue(record, row);
    const LONG value = s.kind == kFeatureCheck ? (current != 0 ? 0 : 1) : s.option.value_or(current);
    if (value == current) return;
    std::vector<BYTE> before = base;
    std::string own;
    if (const auto values = kOwnValues.find(s.key); values != kOwnValues.end())
      for (const auto& [key, set] : values->second) {
        Put(&PageJourney::Record(before).oem, Key(key), set);
        own += std::string(", ") + key + "=" + std::to_string(set);
      }
    std::vector<BYTE> turned = before;
    Put(&PageJourney::Record(turned).oem, row, value);
    const bool same = Job(turned) == (own.empty() ? was : Job(before));
    if (const ModelNamed* named = ModelNameOf(kSwitchesKeepTheJob, s.key, record)) {
      NameUse& use = model_uses_[named];
      use.met = true;
      use.borne_out = use.borne_out || same;
      return;
    }
    EXPECT_FALSE(same) << what << ": page " << s.page << ", " << (s.kind == kFeatureCheck ? "check box " : "radio button ")
                       << s.control << " of " << s.key << " is shown and enabled, but " << s.key << "=" << value << own
                       << " prints the same job as " << s.key << "=" << current;
  }

  std::u16string printer_, vpd_;
  OEMDEV defaults_{};
  std::vector<Bound> bound_;
  std::vector<Opener> dialogs_;
  std::map<std::string, std::vector<LONG>> choices_;
  std::vector<Range> ranges_;
  std::map<const Named*, NameUse> uses_;
  std::map<const ModelNamed*, NameUse> model_uses_;
  std::map<LONG, std::chrono::steady_clock::duration> page_time_;
};

TEST_P(PageStates, GreyedPrintsNothingAndShownSwitchesTurnTheJob) { Sweep(); }

INSTANTIATE_TEST_SUITE_P(Models, PageStates, ::testing::Range<size_t>(0, Models().size()), ModelName);

}  // namespace
