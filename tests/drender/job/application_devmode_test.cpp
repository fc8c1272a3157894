// An application's DEVMODE, the printer's own with only public fields
// changed, printed through vxprint, prints as the record the pages write
// when a person makes the same choice there, and as the same DEVMODE after
// the document properties merged it: the same header lines and the same
// page operators (the zoom, the media size, the orientation), each job
// drawn by the independent interpreter without an error. The choices are
// those the public fields carry: the orientation with and without
// two-sided printing, the resolution, the copies at the model's most and
// above it, and papers whose sizes the imposed pages and the automatic zoom
// read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <plat/ui_driver.h>
#include <plat/win.h>
#include <vx/device_model.h>
#include <vx/devmode_ext.h>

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

// The tabs of the shipped sheet (Basic, Layout, Finish, Cover Page, stamp,
// Quality, Other) and the controls the choices are made with.
constexpr int kBasicTab = 0, kLayoutTab = 1, kQualityTab = 5;
constexpr int kPaper = 1000, kOutputPaper = 1040, kPortrait = 1020, kLandscape = 1023, kCopies = 1011, kCollate = 1014,
              kZoomAuto = 1227, kZoomManual = 1228, kZoom = 1033;
constexpr int kNup = 1779, kNupKind = 1025, kDoubleSides = 1286, kResolution = 1013;
constexpr int kUserPaperDialog = 151, kUserPaperWidth = 1336, kUserPaperLength = 1337;

constexpr SHORT kA3 = 8, kA4 = 9, kA5 = 11, kUserPaper = 256, kCustomPaper = 512;
constexpr BYTE kTwoUp = 1;
constexpr LONG kTwoSided = 2;
constexpr SHORT kMostCopies = 3;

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

Steps AutomaticZoomToA3() { return {vxtest::ChooseRowWithValue(kOutputPaper, kA3), vxtest::ClickItem(kZoomAuto)}; }

Steps Then(Steps first, const Steps& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// One choice made by each door: what the person did first (the record the
// application starts from; none for the printer's own), the public fields
// the application then changes, and the same choice made on the pages; on
// the sample printer unless another is named.
struct Choice {
  std::string what;
  Steps before;
  std::function<void(DEVMODEW&)> ask;
  Steps choose;
  std::u16string printer = kPrinter;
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
    for (const auto& [door, job] :
         {std::pair{"vxprint --devmode", Print(choice.printer, choice.what + ", as asked", asked, copies)},
          std::pair{"the document properties", Print(choice.printer, choice.what + ", merged", merged, copies)}}) {
      EXPECT_EQ(job.Header(), page.Header()) << door << ": the header differs from the page's choice";
      EXPECT_TRUE(job.operators == page.operators) << door << ": the pages differ from the page's choice";
    }
  }

  fs::path script_;
};

TEST_F(ApplicationDevmode, EachPublicFieldPrintsAsThePagesChoiceOfIt) {
  vxtest::StoreCustomPapers(kPrinter, {{u"Postcard", 100000, 150000}}, true);
  journey_.InstallVariant(kThreeCopies, [](std::string& source) {
    const std::string copies = "section \"Copies\" empty\n  range min=1 max=9999";
    const size_t at = source.find(copies);
    ASSERT_NE(at, std::string::npos);
    source.replace(at, copies.size(), "section \"Copies\" empty\n  range min=1 max=3");
  });
  ASSERT_FALSE(HasFatalFailure());
  const WORD postcard = FormCode(u"Japanese Postcard");
  ASSERT_NE(postcard, 0) << "the spooler lists no Japanese Postcard";
  const Steps landscape = {vxtest::ClickItem(kLandscape)};
  const Steps two_sided = {vxtest::SwitchTabStep(kLayoutTab), vxtest::ChooseRowWithValue(kDoubleSides, kTwoSided)};
  const Steps copies = {TypeAndLeave(kCopies, u"3", kPaper)};
  const std::vector<Choice> choices = {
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
  };
  for (const Choice& choice : choices) ExpectOneJob(choice);
}

}  // namespace
