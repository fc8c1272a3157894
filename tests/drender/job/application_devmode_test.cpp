// An application's DEVMODE, the printer's own with only public fields
// changed, printed through vxprint, prints as the record the pages write
// when a person makes the same choice there, and as the same DEVMODE after
// the document properties merged it: the same header lines and the same
// page operators (the zoom, the media size, the orientation), each job
// drawn by the independent interpreter without an error. The choices are
// those the public fields carry: the orientation with and without
// two-sided printing (and a turned two-sided record's binding edge), the
// resolution, the copies at the model's most and above it, the tray, the
// media type, and papers whose sizes the imposed pages and the automatic
// zoom read; two-sided printing the model's rules refuse on
// transparencies; a punched record given each paper too narrow to punch;
// and records the pages wrote handed back as they are
// (a resolution row of a model with two rows of one pair, a wide custom
// paper as the output paper).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <plat/text.h>
#include <plat/ui_driver.h>
#include <plat/win.h>
#include <vx/device_model.h>
#include <vx/devmode_ext.h>

#include "../../dproc/devmode/choice_variants.h"
#include "dialog_steps.h"
#include "page_journey.h"
#include "read_job.h"
#include "stored_custom_papers.h"

namespace {

namespace fs = std::filesystem;
using plat::ui::Step;
using Steps = std::vector<Step>;
using vx_test::ReadJob;
using vxtest::PageJourney;

constexpr const char16_t* kPrinter = PageJourney::kSamplePrinter;
// A variant of the sample whose most copies are three, so that the jobs of
// the most copies and of more than the most stay small enough to render.
constexpr const char16_t* kThreeCopies = u"VORMEX Three Copies MFP";
// A variant of the sample with a second 600 x 600 row after the first.
constexpr const char16_t* kTwoRowsOf600 = u"VORMEX Two Rows Of 600 MFP";
// A variant of the sample whose Basic page chooses the media type itself
// (no media details of the automatic tray).
constexpr const char16_t* kNoMediaDetails = u"VORMEX No Media Details MFP";

// The tabs of the shipped sheet (Basic, Layout, Finish, Cover Page, stamp,
// Quality, Other) and the controls the choices are made with.
constexpr int kBasicTab = 0, kLayoutTab = 1, kFinishTab = 2, kQualityTab = 5;
constexpr int kPaper = 1000, kOutputPaper = 1040, kPortrait = 1020, kLandscape = 1023, kCopies = 1011, kCollate = 1014,
              kZoomAuto = 1227, kZoomManual = 1228, kZoom = 1033;
constexpr int kNup = 1779, kNupKind = 1025, kDoubleSides = 1286, kBindingEdge = 1046, kResolution = 1013;
constexpr int kUserPaperDialog = 151, kUserPaperWidth = 1336, kUserPaperLength = 1337;
constexpr int kTray = 1006, kMediaType = 1003, kAutoPaperSetting = 1898, kAutoPaperDialog = 164;
constexpr int kPunch = 1029, kPunchPosition = 1050;
constexpr LONG kTwoHoles = 1;

constexpr SHORT kA3 = 8, kA4 = 9, kA5 = 11, kUserPaper = 256, kCustomPaper = 512;
constexpr BYTE kTwoUp = 1;
constexpr LONG kTwoSided = 2;
constexpr SHORT kMostCopies = 3;
constexpr SHORT kTray2 = 258, kHeavyweight = 3, kTransparency = 5;
// The binding edges of the sheet's two orientations; each pair's second
// edge is the counterpart of the other orientation's.
constexpr LONG kPortraitRight = 1, kPortraitBottom = 7, kLandscapeBottom = 3, kLandscapeRight = 5;
// The custom papers stored on the sample printer after the postcard (512),
// each wider than the engine prints (287.0 mm).
constexpr SHORT kWide300 = 513, kWide304 = 514, kWide290 = 515;

// Two pages: a filled square, then a line.
constexpr char kScript[] =
    "page\npen #000000 6\nbrush solid #80c0ff\nrect 600 600 2400 2400\n"
    "page\npen #c00000 12\nline 600 1800 4500 1800\n";

Step Check(int box, bool on) {
  return [box, on](HWND page) { EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(page, box), on)) << box; };
}

// Types `text` into the edit, then leaves it for the next control, as a
// person tabs on.
Step TypeAndLeave(int edit, std::u16string text, int next) {
  return [edit, text, next](HWND page) {
    vxtest::TypeStep(edit, text)(page);
    EXPECT_TRUE(plat::ui::Focus(GetDlgItem(page, next)));
  };
}

// The Quality page's row of `dpi` in both directions.
Step ChooseResolution(SHORT dpi) {
  return [dpi](HWND page) {
    HWND box = GetDlgItem(page, kResolution);
    for (LRESULT i = 0; i < SendMessageW(box, CB_GETCOUNT, 0, 0); ++i) {
      const auto* row = reinterpret_cast<const ResolutionEntry*>(SendMessageW(box, CB_GETITEMDATA, WPARAM(i), 0));
      if (row != nullptr && row->sHorizontal == dpi && row->sVertical == dpi) {
        EXPECT_TRUE(plat::ui::SelectComboIndex(box, int(i)));
        return;
      }
    }
    ADD_FAILURE() << "no row of " << dpi << " dpi";
  };
}

// The custom size typed in its dialog as the Basic page opens it on the
// choice of the custom size.
Steps ChooseUserPaper(const std::u16string& width, const std::u16string& length) {
  return {[width, length](HWND) {
            plat::ui::OnDialog(kUserPaperDialog,
                               {vxtest::TypeStep(kUserPaperWidth, width), vxtest::TypeStep(kUserPaperLength, length),
                                plat::ui::ClickStep(IDOK)});
          },
          vxtest::ChooseRowWithValue(kPaper, kUserPaper)};
}

// 2-up on an A4 output paper at a zoom of 100 % set by hand.
Steps TwoUpOnA4AtOneHundred() {
  return {vxtest::SwitchTabStep(kLayoutTab),
          Check(kNup, true),
          vxtest::ChooseRowWithValue(kNupKind, kTwoUp),
          vxtest::SwitchTabStep(kBasicTab),
          vxtest::ChooseRowWithValue(kOutputPaper, kA4),
          vxtest::ClickItem(kZoomManual),
          TypeAndLeave(kZoom, u"100", kCopies)};
}

// Two-sided, bound at `edge`, on a sheet turned to landscape first when
// `landscape`.
Steps TwoSidedBoundAt(LONG edge, bool landscape) {
  Steps steps;
  if (landscape) steps.push_back(vxtest::ClickItem(kLandscape));
  for (const Step& step : {vxtest::SwitchTabStep(kLayoutTab), vxtest::ChooseRowWithValue(kDoubleSides, kTwoSided),
                           vxtest::ChooseRowWithValue(kBindingEdge, edge)})
    steps.push_back(step);
  return steps;
}

// Transparencies chosen for the automatic tray in the Auto Paper Settings
// dialog of the Basic page.
Steps TransparenciesOnTheAutomaticTray() {
  return {[](HWND) {
            plat::ui::OnDialog(kAutoPaperDialog, {vxtest::ChooseRowWithValue(kMediaType, kTransparency),
                                                  plat::ui::ClickStep(IDOK)});
          },
          vxtest::ClickItem(kAutoPaperSetting)};
}

Steps AutomaticZoomToA3() { return {vxtest::ChooseRowWithValue(kOutputPaper, kA3), vxtest::ClickItem(kZoomAuto)}; }

Steps Then(Steps first, const Steps& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// One choice made by each door: what the person did first (the record the
// application starts from; none for the printer's own), the public fields
// the application then changes, and the same choice made on the pages; on
// the sample printer unless another is named. Where the pages' own record
// could print wrongly by every door alike, the header lines each job must
// hold.
struct Choice {
  std::string what;
  Steps before;
  std::function<void(DEVMODEW&)> ask;
  Steps choose;
  std::u16string printer = kPrinter;
  std::vector<std::string> prints = {};
};

std::function<void(DEVMODEW&)> Ask(DWORD fields, const std::function<void(DEVMODEW&)>& set) {
  return [fields, set](DEVMODEW& dm) {
    dm.dmFields |= fields;
    set(dm);
  };
}

std::function<void(DEVMODEW&)> AskPaper(SHORT code, SHORT width = 0, SHORT length = 0) {
  return Ask(DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH,
             [=](DEVMODEW& dm) { dm.dmPaperSize = code, dm.dmPaperWidth = width, dm.dmPaperLength = length; });
}

std::function<void(DEVMODEW&)> AskLandscape(SHORT duplex = DMDUP_SIMPLEX, SHORT paper = 0) {
  return Ask(DM_ORIENTATION | DM_DUPLEX | (paper != 0 ? DM_PAPERSIZE : 0), [=](DEVMODEW& dm) {
    dm.dmOrientation = DMORIENT_LANDSCAPE, dm.dmDuplex = duplex;
    if (paper != 0) dm.dmPaperSize = paper;
  });
}

std::function<void(DEVMODEW&)> AskResolution(SHORT dpi) {
  return Ask(DM_PRINTQUALITY | DM_YRESOLUTION, [dpi](DEVMODEW& dm) { dm.dmPrintQuality = dm.dmYResolution = dpi; });
}

std::function<void(DEVMODEW&)> AskCopies(SHORT copies) {
  return Ask(DM_COPIES, [copies](DEVMODEW& dm) { dm.dmCopies = copies; });
}

// The orientation alone changed; the rest, dmDuplex among it, handed back
// as given.
std::function<void(DEVMODEW&)> AskOrientation(SHORT orientation) {
  return Ask(DM_ORIENTATION, [orientation](DEVMODEW& dm) { dm.dmOrientation = orientation; });
}

// The record handed back as it came, or with `fields` as its dmFields.
std::function<void(DEVMODEW&)> HandBack() {
  return [](DEVMODEW&) {};
}
std::function<void(DEVMODEW&)> HandBackWithFields(DWORD fields) {
  return [fields](DEVMODEW& dm) { dm.dmFields = fields; };
}

// The code of the spooler form named `name` among the printer's papers, 0
// when it is not listed.
WORD FormCode(const std::u16string& name) {
  const int count = DeviceCapabilitiesW(kPrinter, nullptr, DC_PAPERS, nullptr, nullptr);
  if (count <= 0) return 0;
  std::vector<WORD> codes(static_cast<size_t>(count));
  std::vector<WCHAR> names(static_cast<size_t>(count) * 64);
  DeviceCapabilitiesW(kPrinter, nullptr, DC_PAPERS, reinterpret_cast<LPWSTR>(codes.data()), nullptr);
  DeviceCapabilitiesW(kPrinter, nullptr, DC_PAPERNAMES, names.data(), nullptr);
  for (size_t i = 0; i < codes.size(); ++i)
    if (std::u16string(&names[i * 64]) == name) return codes[i];
  return 0;
}

// The lines of `job` the page's job lacks ("+") and those it lacks of the
// page's ("-").
std::string Differences(const std::vector<std::string>& job, const std::vector<std::string>& page) {
  std::string text;
  for (const std::string& line : job)
    if (std::find(page.begin(), page.end(), line) == page.end()) text += "\n  + " + line;
  for (const std::string& line : page)
    if (std::find(job.begin(), job.end(), line) == job.end()) text += "\n  - " + line;
  return text;
}

class ApplicationDevmode : public vxtest::PageJourneyFixture {
 protected:
  void SetUp() override {
    PageJourneyFixture::SetUp();
    script_ = journey_.root() / "two.vxd";
    std::ofstream(script_) << kScript;
  }

  // The two-page document printed by vxprint on `printer` with `devmode` as
  // it stands; the interpreter draws each page `copies` times.
  ReadJob Print(const std::u16string& printer, const std::string& what, const std::vector<BYTE>& devmode, int copies) {
    ReadJob job = vx_test::PrintWithVxprint(journey_.root(), printer, devmode, script_, what);
    EXPECT_FALSE(job.pages.empty()) << what;
    vx_test::ExpectRendersPages(job.bytes, int(job.pages.size()) * copies, what);
    return job;
  }

  // `asked` after the document properties merged it, without a prompt.
  static std::vector<BYTE> Merged(std::u16string name, std::vector<BYTE> asked) {
    std::vector<BYTE> out(asked.size());
    EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, name.data(), reinterpret_cast<DEVMODEW*>(out.data()),
                                  reinterpret_cast<DEVMODEW*>(asked.data()), DM_IN_BUFFER | DM_OUT_BUFFER),
              IDOK);
    return out;
  }

  // `job` prints the header line `line` ("NAME=value").
  static void ExpectSays(const ReadJob& job, const std::string& line, const std::string& door) {
    const std::string name = line.substr(0, line.find('='));
    EXPECT_TRUE(job.Says(line)) << door << " prints " << name << "=" << job.Setting(name) << ", not " << line;
  }

  // Each door's job for `choice`, held to the page's.
  void ExpectOneJob(const Choice& choice) {
    SCOPED_TRACE(choice.what);
    const std::vector<BYTE> before = choice.before.empty()
                                         ? PageJourney::Defaults(choice.printer)
                                         : journey_.Document(choice.printer, {}, 0, choice.before, true);
    std::vector<BYTE> asked = before;
    choice.ask(PageJourney::Record(asked).dm);
    std::vector<BYTE> chosen = journey_.Document(choice.printer, before, 0, choice.choose, true);
    std::vector<BYTE> merged = Merged(choice.printer, asked);
    EXPECT_EQ(PageJourney::Record(merged).oem.nScale, PageJourney::Record(chosen).oem.nScale)
        << "the merged record's zoom";
    const int copies = PageJourney::Record(chosen).oem.nCopies;
    const ReadJob page = Print(choice.printer, choice.what + ", chosen on the pages", chosen, copies);
    for (const std::string& line : choice.prints) ExpectSays(page, line, "the page's choice");
    for (const auto& [door, job] :
         {std::pair{"vxprint --devmode", Print(choice.printer, choice.what + ", as asked", asked, copies)},
          std::pair{"the document properties", Print(choice.printer, choice.what + ", merged", merged, copies)}}) {
      EXPECT_TRUE(job.Header() == page.Header())
          << door << ": the header differs from the page's choice:" << Differences(job.Header(), page.Header());
      EXPECT_TRUE(job.operators == page.operators) << door << ": the pages differ from the page's choice";
      for (const std::string& line : choice.prints) ExpectSays(job, line, door);
    }
  }

  fs::path script_;
};

TEST_F(ApplicationDevmode, EachPublicFieldPrintsAsThePagesChoiceOfIt) {
  vxtest::StoreCustomPapers(kPrinter,
                            {{u"Postcard", 100000, 150000},
                             {u"Wide 300", 300000, 420000},
                             {u"Wide 304.8", 304800, 457200},
                             {u"Wide 290", 290000, 420000}},
                            true);
  journey_.InstallVariant(kThreeCopies, [](std::string& source) {
    const std::string copies = "section \"Copies\" empty\n  range min=1 max=9999";
    const size_t at = source.find(copies);
    ASSERT_NE(at, std::string::npos);
    source.replace(at, copies.size(), "section \"Copies\" empty\n  range min=1 max=3");
  });
  journey_.InstallVariant(kTwoRowsOf600, [](std::string& source) {
    choicetest::AddItems(source, "Resolution",
                         "  item \"Reso_600S\" display=\"600 dpi (S)\" horizontal=600 vertical=600 third=1\n");
  });
  journey_.InstallVariant(kNoMediaDetails,
                          choicetest::FindVariant("Paper settings of each tray without media details")->edit);
  ASSERT_FALSE(HasFatalFailure());
  const WORD postcard = FormCode(u"Japanese Postcard");
  ASSERT_NE(postcard, 0) << "the spooler lists no Japanese Postcard";
  // The papers narrower than the 140 mm a punch needs (the sample's rules):
  // spooler forms and the stored custom paper 512 (100 x 150 mm).
  std::vector<std::pair<std::string, WORD>> narrow = {{"custom paper 512", kCustomPaper}};
  for (const char16_t* form : {u"Envelope DL", u"Envelope #10", u"Japanese Postcard", u"A6"}) {
    narrow.emplace_back(plat::ToUtf8(form), FormCode(form));
    ASSERT_NE(narrow.back().second, 0) << "the spooler lists no " << narrow.back().first;
  }
  const Steps punched = {vxtest::SwitchTabStep(kFinishTab), Check(kPunch, true),
                         vxtest::ChooseRowWithValue(kPunchPosition, kTwoHoles), vxtest::SwitchTabStep(kBasicTab)};
  const Steps landscape = {vxtest::ClickItem(kLandscape)}, portrait = {vxtest::ClickItem(kPortrait)};
  const Steps first_600_row = {vxtest::SwitchTabStep(kQualityTab), ChooseResolution(1200), ChooseResolution(600)};
  const Steps two_sided = {vxtest::SwitchTabStep(kLayoutTab), vxtest::ChooseRowWithValue(kDoubleSides, kTwoSided)};
  const Steps copies = {TypeAndLeave(kCopies, u"3", kPaper)};
  std::vector<Choice> choices = {
      {"landscape", {}, AskLandscape(), landscape},
      {"landscape, two-sided", {}, AskLandscape(DMDUP_VERTICAL), Then(landscape, two_sided)},
      {"A3 landscape, two-sided",
       {},
       AskLandscape(DMDUP_VERTICAL, kA3),
       Then({vxtest::ChooseRowWithValue(kPaper, kA3), vxtest::ClickItem(kLandscape)}, two_sided)},
      {"portrait on a landscape record",
       landscape,
       Ask(DM_ORIENTATION, [](DEVMODEW& dm) { dm.dmOrientation = DMORIENT_PORTRAIT; }),
       {vxtest::ClickItem(kPortrait)}},
      {"600 dpi asked of 1200",
       {vxtest::SwitchTabStep(kQualityTab), ChooseResolution(1200)},
       AskResolution(600),
       {vxtest::SwitchTabStep(kQualityTab), ChooseResolution(600)}},
      {"1200 dpi asked of 600",
       {vxtest::SwitchTabStep(kQualityTab), ChooseResolution(600)},
       AskResolution(1200),
       {vxtest::SwitchTabStep(kQualityTab), ChooseResolution(1200)}},
      {"the most copies, collated", {Check(kCollate, true)}, AskCopies(kMostCopies), copies, kThreeCopies},
      {"the most copies, not collated", {Check(kCollate, false)}, AskCopies(kMostCopies), copies, kThreeCopies},
      {"copies above the most, collated", {Check(kCollate, true)}, AskCopies(kMostCopies + 1), copies, kThreeCopies},
      {"copies above the most, not collated",
       {Check(kCollate, false)},
       AskCopies(kMostCopies + 1),
       copies,
       kThreeCopies},
      {"2-up on A4 at 100 %, custom paper 512",
       TwoUpOnA4AtOneHundred(),
       AskPaper(kCustomPaper),
       {vxtest::ChooseRowWithValue(kPaper, kCustomPaper)}},
      {"2-up on A4 at 100 %, 100 x 200 mm by code 0", TwoUpOnA4AtOneHundred(), AskPaper(0, 1000, 2000),
       ChooseUserPaper(u"100", u"200")},
      {"2-up on A4 at 100 %, 100 x 200 mm by code 256", TwoUpOnA4AtOneHundred(), AskPaper(kUserPaper, 1000, 2000),
       ChooseUserPaper(u"100", u"200")},
      {"2-up on A4 at 100 %, a spooler form",
       TwoUpOnA4AtOneHundred(),
       AskPaper(SHORT(postcard)),
       {vxtest::ChooseRowWithValue(kPaper, postcard)}},
      {"2-up on A4 at 100 %, A5", TwoUpOnA4AtOneHundred(), AskPaper(kA5), {vxtest::ChooseRowWithValue(kPaper, kA5)}},
      {"automatic zoom to A3, custom paper 512",
       AutomaticZoomToA3(),
       AskPaper(kCustomPaper),
       {vxtest::ChooseRowWithValue(kPaper, kCustomPaper)}},
      // A two-sided record bound at the second edge of a pair, turned to the
      // other orientation: the edge goes to its counterpart.
      {"two-sided portrait bound right, turned to landscape", TwoSidedBoundAt(kPortraitRight, false),
       AskOrientation(DMORIENT_LANDSCAPE), landscape},
      {"two-sided portrait bound at the bottom, turned to landscape", TwoSidedBoundAt(kPortraitBottom, false),
       AskOrientation(DMORIENT_LANDSCAPE), landscape},
      {"two-sided landscape bound at the bottom, turned to portrait", TwoSidedBoundAt(kLandscapeBottom, true),
       AskOrientation(DMORIENT_PORTRAIT), portrait},
      {"two-sided landscape bound right, turned to portrait", TwoSidedBoundAt(kLandscapeRight, true),
       AskOrientation(DMORIENT_PORTRAIT), portrait},
      // The model prints transparencies one-sided: the Layout page offers no
      // two-sided printing on them (the record stays as it was), and the
      // choice of transparencies on a two-sided record turns it one-sided.
      {"two-sided asked of transparencies on the automatic tray",
       TransparenciesOnTheAutomaticTray(),
       Ask(DM_DUPLEX, [](DEVMODEW& dm) { dm.dmDuplex = DMDUP_VERTICAL; }),
       {}},
      {"transparencies asked of a two-sided record",
       two_sided,
       Ask(DM_MEDIATYPE, [](DEVMODEW& dm) { dm.dmMediaType = kTransparency; }),
       {vxtest::ChooseRowWithValue(kMediaType, kTransparency)},
       kNoMediaDetails},
      {"a tray", {}, Ask(DM_DEFAULTSOURCE, [](DEVMODEW& dm) { dm.dmDefaultSource = kTray2; }),
       {vxtest::ChooseRowWithValue(kTray, kTray2)}},
      {"a media type",
       {},
       Ask(DM_MEDIATYPE, [](DEVMODEW& dm) { dm.dmMediaType = kHeavyweight; }),
       {vxtest::ChooseRowWithValue(kMediaType, kHeavyweight)},
       kNoMediaDetails},
      // A custom paper wider than the engine prints, as the output paper,
      // prints the engine's width as it does as the document paper.
      {"custom paper 513 as the output paper", {vxtest::ChooseRowWithValue(kOutputPaper, kWide300)}, HandBack(), {},
       kPrinter, {"CUSTOMWIDTH=2870"}},
      {"custom paper 514 as the output paper", {vxtest::ChooseRowWithValue(kOutputPaper, kWide304)}, HandBack(), {},
       kPrinter, {"CUSTOMWIDTH=2870"}},
      {"custom paper 515 as the output paper", {vxtest::ChooseRowWithValue(kOutputPaper, kWide290)}, HandBack(), {},
       kPrinter, {"CUSTOMWIDTH=2870"}},
      // The first of two 600 x 600 rows, the record handed back with the
      // driver's dmFields and with none: the first row's bits per pixel.
      {"the first 600 dpi row of two, handed back", first_600_row, HandBack(), {}, kTwoRowsOf600,
       {"BITSPERPIXEL=4"}},
      {"the first 600 dpi row of two, handed back with no dmFields", first_600_row, HandBackWithFields(0), {},
       kTwoRowsOf600, {"BITSPERPIXEL=4"}},
  };
  for (const auto& [name, code] : narrow)
    choices.push_back({"a record punched with two holes given " + name, punched, AskPaper(SHORT(code)),
                       {vxtest::ChooseRowWithValue(kPaper, code)}, kPrinter, {"PUNCH=OFF"}});
  for (const Choice& choice : choices) ExpectOneJob(choice);
}

}  // namespace
