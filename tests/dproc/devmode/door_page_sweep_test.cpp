// An application's change of one public field of a record with finishing
// prints, by each door, what the pages print for the same click: on a
// printer of the sample and of each variant (choice_variants.h) that stores
// the sweeps' custom papers and lists the spooler forms, records the
// document sheet writes with finishing (staple, punch, fold, booklet, N-up,
// covers, transparency interleave, two-sided bound at each edge of both
// sheets, a binding margin) are given one change (the other orientation,
// each paper the Basic page lists, custom papers and forms among them, each
// tray, each media type, two-sided and one-sided, each resolution pair of
// the Quality page) as an application makes it, and the job of the changed
// DEVMODE handed to the printer DC, and of the same DEVMODE after the
// document properties merged it, must be the job of the record the pages
// give when a person makes the change there; or the case is named with its
// reason in kNamed. A failure names the record, the change, the door and
// the first lines where the jobs part.
//
// The cost is bounded: the sample gives each record the changes of the
// orientation and of two-sided printing, which the merge's fix-ups of a
// finishing record read, the punched record every paper (the rule of a
// narrow paper reads its width), and each other change on one record, two
// records to a CTest process; each variant gives each record one change
// drawn with the seed of the record sweeps (VX_RECORD_SWEEP_SEED), one
// process a variant. The processes run side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <plat/text.h>
#include <plat/ui_driver.h>
#include <vx/devmode_ext.h>
#include <vx/device_model.h>

#include "job_settings_view.h"
#include "page_journey.h"
#include "record_sweep.h"

namespace {

using plat::ui::Step;
using Steps = std::vector<Step>;
using recorddoors::Put;
using vxtest::PageJourney;

// Pages of each job: a booklet's sheet, two cells of 2-up.
constexpr int kPages = 2;
// Changes drawn for each record of a variant.
constexpr int kChangesPerVariantRecord = 1;
// Records of the sample in one CTest process.
constexpr int kSampleRecordsPerSlice = 2;

// The tabs of the shipped sheet and the controls the person uses.
constexpr int kBasicTab = 0, kLayoutTab = 1, kQualityTab = 5;
constexpr int kPaper = 1000, kPortrait = 1020, kLandscape = 1023, kTray = 1006, kMediaType = 1003,
              kAutoPaperSetting = 1898, kAutoPaperDialog = 164, kDoubleSides = 1286, kResolution = 1013,
              kUserPaperDialog = 151, kUserPaperWidth = 1336, kUserPaperLength = 1337;
constexpr LONG kOneSided = 1, kTwoSided = 2, kBooklet = 3;
constexpr SHORT kUserPaper = 256;

// A record with finishing: the fields the document sheet is handed
// ("field=value ..."), a finishing switch with a position that prints.
struct Finishing {
  const char* name;
  const char* state;
};
const Finishing kRecords[] = {
    {"staple", "bStaple=1 nStapleMode=3"},
    {"punch", "bPunch=1 nPunchNum=1"},
    {"fold", "bFolding=1 nFoldingMode=1"},
    {"booklet", "nDuplex=3"},
    {"2-up", "bNup=1 nNup=1"},
    {"front and back covers", "bFrontCover=1 bBackCover=1"},
    {"transparency interleave", "bOHP=1 nOHPMode=1"},
    {"two-sided portrait, long edge left", "nDuplex=2 nOrientation=1 nBinding=0"},
    {"two-sided portrait, long edge right", "nDuplex=2 nOrientation=1 nBinding=1"},
    {"two-sided portrait, short edge top", "nDuplex=2 nOrientation=1 nBinding=6"},
    {"two-sided portrait, short edge bottom", "nDuplex=2 nOrientation=1 nBinding=7"},
    {"two-sided landscape, long edge top", "nDuplex=2 nOrientation=2 nBinding=2"},
    {"two-sided landscape, long edge bottom", "nDuplex=2 nOrientation=2 nBinding=3"},
    {"two-sided landscape, short edge left", "nDuplex=2 nOrientation=2 nBinding=4"},
    {"two-sided landscape, short edge right", "nDuplex=2 nOrientation=2 nBinding=5"},
    {"binding margin", "nDuplex=2 bBinding=1 nBindingUp=20"},
};

// A change made by an application and the same made on the pages.
struct Change {
  std::string what;  // "dmField=value"
  std::function<void(DEVMODEW&)> ask;
  Steps click;
};

// Cases where the doors print otherwise than the page's click: a record
// whose state starts with `state` given a change starting with `change`,
// on every model or only on one that keeps the media of each tray (its
// Basic page shows no media list), with the reason.
struct Named {
  const char* state;
  const char* change;
  bool media_details_only;
  const char* reason;
};
const Named kNamed[] = {
    {"nDuplex=3", "dmDuplex=", false,
     "the merge keeps a booklet whatever dmDuplex says: the application's DEVMODE has no booklet to ask for, "
     "while the page's duplex list replaces it"},
    {"", "dmMediaType=", true,
     "not mended yet: on a model with media details the merge writes dmMediaType into the record's own media "
     "field, which the job does not print, while the page's choice (the Auto Paper Settings dialog) sets the "
     "tray's media record the header prints"},
};

const char* NamedReason(const std::string& state, const std::string& change, bool media_details) {
  for (const Named& named : kNamed)
    if (state.rfind(named.state, 0) == 0 && change.rfind(named.change, 0) == 0 &&
        (!named.media_details_only || media_details))
      return named.reason;
  return nullptr;
}

// What the person finds on the pages of the printer: the papers of the
// Basic page, its trays, the media types and the Quality page's pairs.
struct Offered {
  std::vector<LONG> papers, trays, media;
  std::vector<std::pair<SHORT, SHORT>> resolutions;
  bool media_details = false;  // no media list on the Basic page
};

Step ReadMediaDetails(bool* details) {
  return [details](HWND page) {
    HWND box = GetDlgItem(page, kMediaType);
    *details = box == nullptr || !IsWindowVisible(box);
  };
}

Step ReadRows(int combo, std::vector<LONG>* values) {
  return [combo, values](HWND page) {
    HWND box = GetDlgItem(page, combo);
    for (LRESULT i = 0; i < SendMessageW(box, CB_GETCOUNT, 0, 0); ++i) {
      const auto* row = reinterpret_cast<const OptionHead*>(SendMessageW(box, CB_GETITEMDATA, WPARAM(i), 0));
      if (row != nullptr && row != reinterpret_cast<const OptionHead*>(-1)) values->push_back(row->nValue);
    }
  };
}

Step ReadResolutions(std::vector<std::pair<SHORT, SHORT>>* pairs) {
  return [pairs](HWND page) {
    HWND box = GetDlgItem(page, kResolution);
    for (LRESULT i = 0; i < SendMessageW(box, CB_GETCOUNT, 0, 0); ++i) {
      const auto* row = reinterpret_cast<const ResolutionEntry*>(SendMessageW(box, CB_GETITEMDATA, WPARAM(i), 0));
      if (row == nullptr || row == reinterpret_cast<const ResolutionEntry*>(-1)) continue;
      const std::pair<SHORT, SHORT> pair{row->sHorizontal, row->sVertical};
      if (std::find(pairs->begin(), pairs->end(), pair) == pairs->end()) pairs->push_back(pair);
    }
  };
}

// The Quality page's first row of the pair.
Step ChooseResolution(SHORT horizontal, SHORT vertical) {
  return [horizontal, vertical](HWND page) {
    HWND box = GetDlgItem(page, kResolution);
    for (LRESULT i = 0; i < SendMessageW(box, CB_GETCOUNT, 0, 0); ++i) {
      const auto* row = reinterpret_cast<const ResolutionEntry*>(SendMessageW(box, CB_GETITEMDATA, WPARAM(i), 0));
      if (row != nullptr && row->sHorizontal == horizontal && row->sVertical == vertical) {
        EXPECT_TRUE(plat::ui::SelectComboIndex(box, int(i)));
        return;
      }
    }
    ADD_FAILURE() << "no row of " << horizontal << " x " << vertical << " dpi";
  };
}

// The media type on the Basic page, or in its Auto Paper Settings dialog
// where the model keeps media details for each tray.
Step ChooseMedia(LONG media) {
  return [media](HWND page) {
    HWND box = GetDlgItem(page, kMediaType);
    if (box != nullptr && IsWindowVisible(box) && IsWindowEnabled(box)) {
      vxtest::ChooseRowWithValue(kMediaType, media)(page);
      return;
    }
    plat::ui::OnDialog(kAutoPaperDialog,
                       {vxtest::ChooseRowWithValue(kMediaType, media), plat::ui::ClickStep(IDOK)});
    vxtest::ClickItem(kAutoPaperSetting)(page);
  };
}

std::function<void(DEVMODEW&)> Ask(DWORD fields, std::function<void(DEVMODEW&)> set) {
  return [fields, set](DEVMODEW& dm) {
    dm.dmFields |= fields;
    set(dm);
  };
}

// Every change of one public field away from what the record holds.
std::vector<Change> ChangesOf(const Offered& offered, const DEVMODEW& dm) {
  std::vector<Change> changes;
  const SHORT other = dm.dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
  changes.push_back({"dmOrientation=" + std::to_string(other),
                     Ask(DM_ORIENTATION, [other](DEVMODEW& d) { d.dmOrientation = other; }),
                     {vxtest::ClickItem(other == DMORIENT_LANDSCAPE ? kLandscape : kPortrait)}});
  for (const LONG paper : offered.papers) {
    if (paper == dm.dmPaperSize && paper != kUserPaper) continue;
    if (paper == kUserPaper) {
      // The custom size, 100 x 200 mm, typed in the dialog the choice opens.
      changes.push_back({"dmPaperSize=256 100 x 200 mm",
                         Ask(DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH,
                             [](DEVMODEW& d) { d.dmPaperSize = kUserPaper, d.dmPaperWidth = 1000, d.dmPaperLength = 2000; }),
                         {[](HWND) {
                            plat::ui::OnDialog(kUserPaperDialog, {vxtest::TypeStep(kUserPaperWidth, u"100"),
                                                                  vxtest::TypeStep(kUserPaperLength, u"200"),
                                                                  plat::ui::ClickStep(IDOK)});
                          },
                          vxtest::ChooseRowWithValue(kPaper, kUserPaper)}});
      continue;
    }
    changes.push_back({"dmPaperSize=" + std::to_string(paper),
                       Ask(DM_PAPERSIZE, [paper](DEVMODEW& d) { d.dmPaperSize = SHORT(paper); }),
                       {vxtest::ChooseRowWithValue(kPaper, paper)}});
  }
  for (const LONG tray : offered.trays)
    if (tray != dm.dmDefaultSource)
      changes.push_back({"dmDefaultSource=" + std::to_string(tray),
                         Ask(DM_DEFAULTSOURCE, [tray](DEVMODEW& d) { d.dmDefaultSource = SHORT(tray); }),
                         {vxtest::ChooseRowWithValue(kTray, tray)}});
  for (const LONG media : offered.media)
    if (DWORD(media) != dm.dmMediaType)
      changes.push_back({"dmMediaType=" + std::to_string(media),
                         Ask(DM_MEDIATYPE, [media](DEVMODEW& d) { d.dmMediaType = DWORD(media); }),
                         {ChooseMedia(media)}});
  for (const auto& [duplex, row] : {std::pair{SHORT(DMDUP_VERTICAL), kTwoSided}, std::pair{SHORT(DMDUP_SIMPLEX), kOneSided}})
    if ((dm.dmDuplex == DMDUP_SIMPLEX) == (duplex != DMDUP_SIMPLEX))
      changes.push_back({"dmDuplex=" + std::to_string(duplex),
                         Ask(DM_DUPLEX, [duplex](DEVMODEW& d) { d.dmDuplex = duplex; }),
                         {vxtest::SwitchTabStep(kLayoutTab), vxtest::ChooseRowWithValue(kDoubleSides, row)}});
  for (const auto& [h, v] : offered.resolutions)
    if (h != dm.dmPrintQuality || v != dm.dmYResolution)
      changes.push_back({"dmPrintQuality=" + std::to_string(h) + " dmYResolution=" + std::to_string(v),
                         Ask(DM_PRINTQUALITY | DM_YRESOLUTION,
                             [h, v](DEVMODEW& d) { d.dmPrintQuality = h, d.dmYResolution = v; }),
                         {vxtest::SwitchTabStep(kQualityTab), ChooseResolution(h, v)}});
  return changes;
}

// The record's fields as `state` names them.
void Apply(const std::string& state, OEMDEV* record) {
  std::istringstream words(state);
  for (std::string word; words >> word;) {
    const size_t equals = word.find('=');
    Put(record, recordsweep::Key(word.substr(0, equals).c_str()), std::stol(word.substr(equals + 1)));
  }
}

// The fields of `state` that `record` does not hold.
std::string Lost(const std::string& state, const OEMDEV& record) {
  std::istringstream words(state);
  std::string lost;
  for (std::string word; words >> word;) {
    const std::string key = word.substr(0, word.find('='));
    const LONG held = vx_test::FieldValue(record, recordsweep::Key(key.c_str()));
    if (key + "=" + std::to_string(held) != word) lost += " " + key + "=" + std::to_string(held);
  }
  return lost;
}

// The first lines where two jobs part, with the line before them.
std::string WhereTheyPart(const std::string& page, const std::string& door) {
  std::istringstream a(page), b(door);
  std::string x, y, before = "<start>";
  for (int line = 1;; ++line) {
    bool more_x = bool(std::getline(a, x)), more_y = bool(std::getline(b, y));
    if (!more_x && !more_y) return {};
    if (!more_x || !more_y || x != y) {
      std::string text = "from line " + std::to_string(line) + ", after \"" + before + "\":";
      for (int shown = 0; shown < 3 && (more_x || more_y); ++shown) {
        text += "\n      page: " + (more_x ? x : std::string("<end>")) + "\n      door: " + (more_y ? y : "<end>");
        more_x = more_x && bool(std::getline(a, x));
        more_y = more_y && bool(std::getline(b, y));
      }
      return text;
    }
    before = x;
  }
}

bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// Whether the sample gives its record `r` the change: see the top.
bool SampleTries(size_t r, const Change& change) {
  if (StartsWith(change.what, "dmOrientation=") || StartsWith(change.what, "dmDuplex=")) return true;
  if (StartsWith(kRecords[r].state, "bPunch=1") && StartsWith(change.what, "dmPaperSize=")) return true;
  std::uint32_t hash = 2166136261u;  // FNV-1a of the change's text
  for (const char ch : change.what) hash = (hash ^ std::uint8_t(ch)) * 16777619u;
  return hash % std::size(kRecords) == r;
}

// One CTest process: the sample's records from `first`, or all of a
// variant's records against drawn changes (`first` -1).
struct Slice {
  size_t model;
  int first;
};

std::vector<Slice> Slices() {
  std::vector<Slice> slices;
  for (int r = 0; r < int(std::size(kRecords)); r += kSampleRecordsPerSlice) slices.push_back({0, r});
  for (size_t m = 1; m < recordsweep::Models().size(); ++m) slices.push_back({m, -1});
  return slices;
}

std::string SliceName(const testing::TestParamInfo<Slice>& info) {
  std::string name;
  const int first = info.param.first;
  const int last = std::min(first + kSampleRecordsPerSlice, int(std::size(kRecords))) - 1;
  const std::string text =
      recordsweep::Models()[info.param.model].name +
      (first >= 0 ? std::string(" ") + kRecords[first].name + " to " + kRecords[last].name : "");
  bool upper = true;
  for (char ch : text) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) {
      upper = true;
      continue;
    }
    name += upper ? char(std::toupper(static_cast<unsigned char>(ch))) : ch;
    upper = false;
  }
  return name;
}

class DoorPageSweep : public vxtest::PageJourneyFixture, public testing::WithParamInterface<Slice> {
 protected:
  DoorPageSweep() : PageJourneyFixture(false) {}

  void SetUp() override {
    PageJourneyFixture::SetUp();
    const recordsweep::Model& model = recordsweep::Models()[GetParam().model];
    printer_ = plat::FromUtf8(model.name);
    if (model.edit == nullptr) {
      journey_.InstallSample(printer_);
    } else {
      journey_.InstallVariant(printer_, model.edit);
    }
    recordsweep::StoreSweepPapers(printer_);
    ASSERT_FALSE(HasFatalFailure());
    journey_.Document(printer_, {}, kBasicTab,
                      {ReadRows(kPaper, &offered_.papers), ReadRows(kTray, &offered_.trays),
                       ReadMediaDetails(&offered_.media_details),
                       vxtest::SwitchTabStep(kQualityTab), ReadResolutions(&offered_.resolutions)},
                      false);
    const int media = DeviceCapabilitiesW(printer_.c_str(), nullptr, DC_MEDIATYPES, nullptr, nullptr);
    std::vector<DWORD> types(size_t(std::max(media, 0)));
    DeviceCapabilitiesW(printer_.c_str(), nullptr, DC_MEDIATYPES, reinterpret_cast<LPWSTR>(types.data()), nullptr);
    for (const DWORD type : types) offered_.media.push_back(LONG(type));
    ASSERT_FALSE(offered_.papers.empty());
    ASSERT_FALSE(offered_.trays.empty());
  }

  std::string Job(std::vector<BYTE> devmode) {
    return vx_test::WholeJobView(PageJourney::PrintJob(printer_, std::move(devmode), kPages));
  }

  // The record the document sheet writes for `state`; empty, with the
  // fields it did not keep in `lost`, when the model's pages keep no such
  // record.
  std::vector<BYTE> RecordOf(const std::string& state, std::string* lost) {
    std::vector<BYTE> in = PageJourney::Defaults(printer_);
    Apply(state, &PageJourney::Record(in).oem);
    PageJourney::Record(in).dm.dmFields = 0;  // the private record as it is
    OemDev_StoreChecksum(&PageJourney::Record(in).oem);
    std::vector<BYTE> record = journey_.Document(printer_, in, kBasicTab, {}, true);
    *lost = Lost(state, PageJourney::Record(record).oem);
    return lost->empty() ? record : std::vector<BYTE>();
  }

  // The change given to the record by each door against the page's click;
  // the parting of each door, empty when both print the page's job.
  std::string Compare(const std::vector<BYTE>& record, const Change& change) {
    std::vector<BYTE> asked = record;
    change.ask(PageJourney::Record(asked).dm);
    std::vector<BYTE> chosen = journey_.Document(printer_, record, kBasicTab, change.click, true);
    std::vector<BYTE> merged(asked.size());
    EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, printer_.data(), reinterpret_cast<DEVMODEW*>(merged.data()),
                                  reinterpret_cast<DEVMODEW*>(asked.data()), DM_IN_BUFFER | DM_OUT_BUFFER),
              IDOK);
    const std::string page = Job(chosen);
    std::string parts;
    if (const std::string where = WhereTheyPart(page, Job(asked)); !where.empty())
      parts += "\n    the printer DC " + where;
    // The same record prints the same job.
    const bool same = std::memcmp(&PageJourney::Record(merged).oem, &PageJourney::Record(chosen).oem,
                                  sizeof(OEMDEV)) == 0 &&
                      std::memcmp(&PageJourney::Record(merged).dm, &PageJourney::Record(chosen).dm,
                                  DRIVER_DEVMODE_PUBLIC_SIZE) == 0;
    if (!same)
      if (const std::string where = WhereTheyPart(page, Job(merged)); !where.empty())
        parts += "\n    the document properties " + where;
    return parts;
  }

  // Each change of `changes` given to the record of `finishing`.
  void Sweep(const Finishing& finishing, const std::function<std::vector<Change>(const std::vector<Change>&)>& pick) {
    std::string lost;
    const std::vector<BYTE> record = RecordOf(finishing.state, &lost);
    if (record.empty()) {
      std::printf("[ door sweep ] %s: the pages keep no record of %s (%s)\n", plat::ToUtf8(printer_).c_str(),
                  finishing.state, lost.c_str());
      return;
    }
    std::vector<BYTE> copy = record;
    for (const Change& change : pick(ChangesOf(offered_, PageJourney::Record(copy).dm))) {
      if (const char* reason = NamedReason(finishing.state, change.what, offered_.media_details)) {
        std::printf("[ door sweep ] %s given %s is named: %s\n", finishing.name, change.what.c_str(), reason);
        continue;
      }
      const std::string parts = Compare(record, change);
      ++cases_;
      EXPECT_EQ(parts, "") << plat::ToUtf8(printer_) << ": the record of " << finishing.name << " ("
                           << finishing.state << ") given " << change.what << " parts from the page's click";
    }
  }

  std::u16string printer_;
  Offered offered_;
  int cases_ = 0;
};

TEST_P(DoorPageSweep, EachDoorPrintsThePagesClickOfTheSameChange) {
  const Slice slice = GetParam();
  if (slice.first >= 0) {
    for (size_t r = size_t(slice.first); r < std::size(kRecords) && r < size_t(slice.first + kSampleRecordsPerSlice);
         ++r)
      Sweep(kRecords[r], [r](const std::vector<Change>& all) {
        std::vector<Change> some;
        for (const Change& change : all)
          if (SampleTries(r, change)) some.push_back(change);
        return some;
      });
  } else {
    const std::uint64_t seed = recordsweep::SweepSeed();
    std::printf("[ door sweep ] seed %llx (VX_RECORD_SWEEP_SEED replays it)\n",
                static_cast<unsigned long long>(seed));
    for (size_t r = 0; r < std::size(kRecords); ++r) {
      recordsweep::Draws d(seed, slice.model, int(r));
      Sweep(kRecords[r], [&d](const std::vector<Change>& all) {
        std::vector<Change> some;
        for (int n = 0; n < kChangesPerVariantRecord && !all.empty(); ++n) some.push_back(d.Pick(all));
        return some;
      });
    }
  }
  std::printf("[ door sweep ] %d cases compared\n", cases_);
}

INSTANTIATE_TEST_SUITE_P(SampleRecordsAndVariants, DoorPageSweep, testing::ValuesIn(Slices()), SliceName);

}  // namespace
