// Colour modes, N-up values and a tray's paper type in a DEVMODE, printed
// with vxprint --devmode on the sample printer: the job header and the pages
// take each value alike. A job whose header says grey draws its pages in
// grey, one that says colour draws them in RGB; a poster is not announced as
// N-up; every page names the paper type the header names, and a tray-4 job
// names its tray before every page and renders whole. A choice field
// holding a value the model does not offer prints as the job with that
// field's default does: the same header, the same operators, and the
// independent interpreter puts the same pixels on paper; so does a field that
// sets up every page (the orientation, the zoom, the papers, the copies, the
// tray, the JPEG settings) out of range. A paper an application asks for by
// the public fields alone prints as the document properties merge it. A
// booklet the driver makes comes before N-up in its header and its pages
// alike, and a "first page only" watermark is drawn once, on the first page,
// whatever layout the record asks for.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <plat/winspool.h>
#include <vx/custom_paper.h>
#include <vx/paper_lookup.h>
#include <vx/private_devmode.h>

#include "dump.h"
#include "job_fixture.h"
#include "outside_record_fields.h"
#include "png_pixels.h"
#include "printer_variant.h"
#include "pxl_render.h"
#include "read_job.h"
#include "sample_defaults.h"
#include "stored_custom_papers.h"

namespace {

namespace fs = std::filesystem;
using vx_test::Read;
using vx_test::ReadJob;
using vx_test::RenderedPages;

// Two pages: a filled square, then a red line.
constexpr char kScript[] =
    "page\npen #000000 6\nbrush solid #80c0ff\nrect 600 600 2400 2400\n"
    "page\npen #c00000 12\nline 600 1800 4500 1800\n";

class JobChoices : public PrinterJobTest {
 protected:
  void SetUp() override {
    PrinterJobTest::SetUp();
    script_ = root_ / "two.vxd";
    std::ofstream(script_) << kScript;
  }

  // The two-page job printed by vxprint with the printer's DEVMODE, its
  // private record changed by `change`, as its settings.
  ReadJob Print(const std::string& what, const std::function<void(OEMDEV&)>& change,
                const std::u16string& printer = kPrinter) {
    return PrintDevmode(what, [&](DriverDevMode& devmode) { change(devmode.oem); }, printer);
  }
  ReadJob PrintDevmode(const std::string& what, const std::function<void(DriverDevMode&)>& change,
                       const std::u16string& printer = kPrinter) {
    std::vector<BYTE> devmode = PrinterDevmode(printer.c_str());
    if (devmode.size() != sizeof(DriverDevMode)) {
      ADD_FAILURE() << "no DEVMODE for " << what;
      return {};
    }
    change(Record(devmode));
    OemDev_StoreChecksum(&Record(devmode).oem);
    DWORD id = 0;
    ReadJob job = vx_test::PrintWithVxprint(root_, printer, devmode, script_, what, &id);
    if (printer == kPrinter && id != 0) DeleteJob(id);
    return job;
  }

  fs::path script_;
};

// nColorMode: 0 full colour and 2 two colours (on a model with the
// two-colour switch) print in colour, 1 in grey.
TEST_F(JobChoices, TheHeadersColourModeIsTheColourSpaceOfEveryPage) {
  const std::u16string two_colour = u"Two Colour MFP";
  vxtest::InstallPrinterVariant(root_ / "two-colour", two_colour, [](std::string& source) {
    vxtest::AddFeatureSettings(source, "  record \"2Color\" \"Enable\"\n");
  });
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    BYTE mode;
    bool grey;
    const char* colormode;
    const char16_t* printer;
  } cases[] = {{0, false, "COLOR", kPrinter}, {1, true, "MONO", kPrinter}, {2, false, "TWOCOLOR", two_colour.c_str()}};
  for (const auto& c : cases) {
    const std::string what = "nColorMode " + std::to_string(c.mode);
    const ReadJob job = Print(what, [&](OEMDEV& oem) { oem.nColorMode = c.mode; }, c.printer);
    EXPECT_EQ(job.Setting("COLORMODE"), c.colormode) << what;
    EXPECT_EQ(job.Setting("RENDERMODE"), c.grey ? "GRAYSCALE" : "COLOR") << what;
    ASSERT_EQ(job.pages.size(), 2u) << what;
    for (size_t page = 0; page < job.pages.size(); ++page)
      EXPECT_EQ(job.ColourSpaceOfPage(page), c.grey ? 1 : 2) << what << ", page " << page + 1;
  }
}

// nNup with bNup set: 1, 2 and 4 put the two pages on one sheet and say so
// (2, 4 and 9 up); 7 to 9 are posters of 2, 3 and 4 tiles a side, which the
// header does not announce.
TEST_F(JobChoices, TheHeaderAnnouncesNupOnlyWhereThePagesShareASheet) {
  const ReadJob plain = Print("no N-up", [](OEMDEV& oem) { oem.bNup = 0; });
  ASSERT_EQ(plain.pages.size(), 2u);
  EXPECT_EQ(plain.Setting("NUP"), "");
  const struct {
    BYTE nup;
    const char* header;  // the header's NUP value, "" for none
    size_t sheets;
  } cases[] = {{1, "2", 1}, {2, "4", 1}, {4, "9", 1}, {7, "", 8}, {8, "", 18}, {9, "", 32}};
  for (const auto& c : cases) {
    const std::string what = "nNup " + std::to_string(c.nup);
    const ReadJob job = Print(what, [&](OEMDEV& oem) { oem.bNup = 1, oem.nNup = c.nup; });
    EXPECT_EQ(job.Setting("NUP"), c.header) << what;
    EXPECT_EQ(job.pages.size(), c.sheets) << what;
  }
}

// The media type a page's BeginPage names; empty when it names none (the
// page keeps the type before it).
std::string PageMediaType(const std::vector<std::string>& page) {
  const std::string& begin = page.front();
  const size_t at = begin.find(" MediaType=ubyte_array[");
  if (at == std::string::npos) return {};
  const size_t open = begin.find("(\"", at) + 2;
  return begin.substr(open, begin.find("\")", open) - open);
}

// A paper type set in the record of the job's tray (PTInfoAuto for the
// automatic tray, else the PTInfoEach record whose nValue is the tray), the
// document's own type left plain and no public field merged: the header's
// MEDIATYPE and every page's MediaType name that type, on the sample (a
// model that keeps a type per tray) for the automatic tray, trays 1 to 4
// (tray 4 fed by a VendorUnique operator) and the bypass tray, and on a
// model with the Paper Setting dialog; the interpreter renders each job.
TEST_F(JobChoices, TheHeadersMediaTypeIsTheMediaTypeOfEveryPage) {
  const std::u16string paper_setting = u"Paper Setting MFP";
  vxtest::InstallPrinterVariant(root_ / "paper-setting", paper_setting, [](std::string& source) {
    vxtest::AddFeatureSettings(source, "  record \"PaperSourceTraySetting\" \"Enable\"\n");
  });
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    const char* what;
    const char16_t* printer;
    SHORT tray, type;
    const char* named;
  } cases[] = {
      {"the automatic tray", kPrinter, 7, 2, "RECYCLED"},
      {"tray 1", kPrinter, 257, 3, "THICK"},
      {"tray 2", kPrinter, 258, 4, "LABEL"},
      {"tray 3", kPrinter, 259, 5, "OHP"},
      {"tray 4", kPrinter, 260, 2, "RECYCLED"},
      {"the bypass tray with labels", kPrinter, 4, 4, "LABEL"},
      {"the bypass tray with transparencies", kPrinter, 4, 5, "OHP"},
      {"the bypass tray with heavyweight paper", kPrinter, 4, 3, "THICK"},
      {"tray 3 of the Paper Setting model", paper_setting.c_str(), 259, 3, "THICK"},
      {"the bypass tray of the Paper Setting model", paper_setting.c_str(), 4, 2, "RECYCLED"},
  };
  for (const auto& c : cases) {
    const ReadJob job = PrintDevmode(
        c.what,
        [&](DriverDevMode& devmode) {
          devmode.dm.dmFields = 0;
          OEMDEV& oem = devmode.oem;
          oem.nDefaultSource = c.tray;
          oem.nMediaType = 1;  // plain
          PaperTrayInfo* record = c.tray == 7 ? &oem.PTInfoAuto : nullptr;
          for (PaperTrayInfo& each : oem.PTInfoEach)
            if (record == nullptr && each.nValue == c.tray) record = &each;
          ASSERT_NE(record, nullptr) << c.what << ": no record of the tray";
          record->nPaperType2 = c.type;
        },
        c.printer);
    EXPECT_EQ(job.Setting("MEDIATYPE"), c.named) << c.what;
    ASSERT_EQ(job.pages.size(), 2u) << c.what;
    std::string type;
    for (size_t page = 0; page < job.pages.size(); ++page) {
      const std::string named = PageMediaType(job.pages[page]);
      if (!named.empty()) type = named;
      EXPECT_EQ(type, c.named) << c.what << ", page " << page + 1;
    }
    vx_test::ExpectRendersPages(job.bytes, 2, c.what);
  }
}

// Tray 4 of the sample, past the standard sources, is named before every
// page by the VendorUnique operator (source 8 beside its extension) while
// BeginPage keeps source 1. A job of three pages says so before each page
// and draws in the independent interpreter what the same job from tray 3
// draws, every page and no error.
TEST_F(JobChoices, ATray4JobNamesTray4BeforeEveryPageAndRendersWhole) {
  script_ = root_ / "three.vxd";
  std::ofstream(script_) << kScript << "page\nbrush solid #000000\nrect 1200 1200 3000 4200\n";
  const auto from = [&](SHORT tray, const std::string& what) {
    return PrintDevmode(what, [tray](DriverDevMode& devmode) {
      devmode.dm.dmFields = 0;  // no public source merged over the record's
      devmode.oem.nDefaultSource = tray;
    });
  };
  const ReadJob tray4 = from(260, "tray 4");
  const ReadJob tray3 = from(259, "tray 3");
  ASSERT_EQ(tray4.pages.size(), 3u);
  EXPECT_EQ(tray4.Setting("MEDIASOURCE"), "TRAY4");
  size_t named = 0;
  for (size_t i = 1; i < tray4.operators.size(); ++i) {
    if (tray4.operators[i].rfind("BeginPage ", 0) != 0) continue;
    EXPECT_EQ(tray4.operators[i - 1], "VendorUnique VUExtension=uint32(8) VUAttr1=uint32(8)") << "page " << named + 1;
    ++named;
  }
  EXPECT_EQ(named, 3u);
  EXPECT_TRUE(RenderedPages(tray4, "tray 4") == RenderedPages(tray3, "tray 3"))
      << "the interpreter draws the tray-4 job other than the tray-3 job";
}

// A DEVMODE whose private record holds values the sample model does not
// offer, with a valid checksum: each such field prints as its default does,
// in the header, in the operators and on paper; alone or all at once.
TEST_F(JobChoices, AChoiceTheModelDoesNotOfferPrintsAsItsDefault) {
  const OEMDEV& d = vx_test::SampleDefaultOemDev();
  using Change = std::function<void(OEMDEV&)>;
  const Change output = [](OEMDEV& o) { o.nOutputMethod = 9; };
  const Change fold = [](OEMDEV& o) { o.bFolding = 1, o.nFoldingMode = 9; };
  const Change match = [](OEMDEV& o) { o.nColorMatch = 99; };
  const Change colour = [](OEMDEV& o) { o.nColorMode = 2; };  // two colours need the two-colour switch
  const Change nup = [](OEMDEV& o) { o.bNup = 1, o.nNup = 255; };
  const Change output_default = [&](OEMDEV& o) { o.nOutputMethod = d.nOutputMethod; };
  const Change fold_default = [&](OEMDEV& o) { o.bFolding = 1, o.nFoldingMode = d.nFoldingMode; };
  const Change match_default = [&](OEMDEV& o) { o.nColorMatch = d.nColorMatch; };
  const Change colour_default = [&](OEMDEV& o) { o.nColorMode = d.nColorMode; };
  const Change nup_default = [&](OEMDEV& o) { o.bNup = 1, o.nNup = d.nNup; };
  const struct {
    const char* what;
    Change outside;  // the value outside the model's choices, and what the field needs to count
    Change fallback;  // the same with the field's default
  } cases[] = {
      {"output method 9", output, output_default},
      {"fold 9", fold, fold_default},
      {"colour match 99", match, match_default},
      {"colour mode 2", colour, colour_default},
      {"colour mode 255", [](OEMDEV& o) { o.nColorMode = 255; }, colour_default},
      {"N-up 255", nup, nup_default},
      {"N-up 6", [](OEMDEV& o) { o.bNup = 1, o.nNup = 6; }, nup_default},
      {"all five",
       [&](OEMDEV& o) { output(o), fold(o), match(o), colour(o), nup(o); },
       [&](OEMDEV& o) { output_default(o), fold_default(o), match_default(o), colour_default(o), nup_default(o); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadJob job = Print(c.what, c.outside);
    const ReadJob expected = Print(std::string(c.what) + ", its default", c.fallback);
    ASSERT_FALSE(expected.pages.empty());
    EXPECT_EQ(job.Header(), expected.Header());
    EXPECT_TRUE(job.operators == expected.operators) << "the pages differ from the default's";
    const std::vector<std::string> pages = RenderedPages(job, c.what);
    EXPECT_TRUE(pages == RenderedPages(expected, std::string(c.what) + ", its default"))
        << "the interpreter draws other pages than the default's";
  }
}

// A DEVMODE from an application that sets no public field, whose private
// record holds a field that sets up every page out of range (alone, or all
// at once), its checksum valid: it prints as the same record with that
// field's default does, in the header, in the operators and on paper.
TEST_F(JobChoices, ARecordFieldTheModelCannotPrintPrintsAsItsDefault) {
  for (const vx_test::OutsideRecordField& f : vx_test::OutsideRecordCases()) {
    SCOPED_TRACE(f.what);
    const auto record = [&](bool fallback) {
      return [&f, fallback](DriverDevMode& devmode) {
        devmode.dm.dmFields = 0;
        const auto base = std::make_unique<OEMDEV>(devmode.oem);
        f.outside(devmode.oem);
        if (fallback) f.fallback(devmode.oem, *base);
      };
    };
    const ReadJob job = PrintDevmode(f.what, record(false));
    const ReadJob expected = PrintDevmode(f.what + ", its default", record(true));
    ASSERT_EQ(expected.pages.size(), 2u);
    EXPECT_EQ(job.Header(), expected.Header());
    EXPECT_TRUE(job.operators == expected.operators) << "the pages differ from the default's";
    EXPECT_TRUE(RenderedPages(job, f.what) == RenderedPages(expected, f.what + ", its default"))
        << "the interpreter draws other pages than the default's";
  }
}

// ---- An application's paper -----------------------------------------------------------

// Two custom papers stored on the printer, and its spooler forms among its
// papers, as the printer sheet stores them.
void StoreCustomPapersAndUseForms(const std::u16string& name) {
  vxtest::StoreCustomPapers(name, {{u"Postcard", 100000, 150000}, {u"Slip", 210000, 99000}}, true);
}

// A paper as DC_PAPERS and DC_PAPERSIZE list it: its code and its size in
// 0.1 mm.
struct ListedPaper {
  WORD code;
  POINT size;
};

std::vector<ListedPaper> ListedPapers(const char16_t* printer) {
  const int count = DeviceCapabilitiesW(printer, nullptr, DC_PAPERS, nullptr, nullptr);
  std::vector<WORD> codes(size_t(std::max(count, 0)));
  std::vector<POINT> sizes(codes.size());
  EXPECT_EQ(DeviceCapabilitiesW(printer, nullptr, DC_PAPERS, reinterpret_cast<LPWSTR>(codes.data()), nullptr), count);
  EXPECT_EQ(DeviceCapabilitiesW(printer, nullptr, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(sizes.data()), nullptr),
            count);
  std::vector<ListedPaper> papers;
  for (size_t i = 0; i < codes.size(); ++i) papers.push_back({codes[i], sizes[i]});
  return papers;
}

// What an application that takes the printer's DEVMODE asks for when it sets
// only the paper: the code, with the size in the other two fields, or code 0
// and a size (the DEVMODE's way to ask for a paper by its size); and the
// paper the record should then hold.
struct PaperAsked {
  std::string what;
  SHORT code, width, length;
  SHORT expected;
};

// Every paper DC_PAPERS lists on the sample with two custom papers and the
// spooler forms on (each model paper, the custom papers, two forms), then
// code 0 with A3's size and with a size no paper has.
std::vector<PaperAsked> PapersAsked(const char16_t* printer) {
  std::vector<PaperAsked> asked;
  std::vector<ListedPaper> forms;
  for (const ListedPaper& p : ListedPapers(printer)) {
    if ((p.code & kSpoolerFormBit) != 0) {
      forms.push_back(p);
      continue;
    }
    asked.push_back({"paper " + std::to_string(p.code), SHORT(p.code), SHORT(p.size.x), SHORT(p.size.y),
                     SHORT(p.code)});
  }
  EXPECT_GE(forms.size(), 2u) << "the spooler lists fewer than two forms";
  for (const ListedPaper* p : {&forms.front(), &forms.back()}) {
    if (forms.empty()) break;
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", unsigned(p->code));
    asked.push_back({std::string("form ") + code, SHORT(p->code), SHORT(p->size.x), SHORT(p->size.y),
                     SHORT(p->code)});
  }
  asked.push_back({"code 0 with A3's size", 0, 2970, 4200, 8});
  asked.push_back({"code 0 with 100 x 200 mm", 0, 1000, 2000, 256});
  return asked;
}

// An application's DEVMODE that asks for a paper by its public fields alone,
// printed through vxprint, prints as the same DEVMODE after the document
// properties merged it: the same header, the same pages, the same pixels.
// So the job's paper does not depend on whether the application passed its
// DEVMODE through the document properties first.
TEST_F(JobChoices, AnApplicationsPaperPrintsAsTheDocumentPropertiesMergeIt) {
  StoreCustomPapersAndUseForms(kPrinter);
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<PaperAsked> asked = PapersAsked(kPrinter);
  ASSERT_TRUE(std::any_of(asked.begin(), asked.end(), [](const PaperAsked& a) { return a.code == 513; }))
      << "the custom papers are not listed";
  for (const PaperAsked& a : asked) {
    SCOPED_TRACE(a.what);
    const auto ask = [&a](DriverDevMode& devmode) {
      devmode.dm.dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
      devmode.dm.dmPaperSize = a.code;
      devmode.dm.dmPaperWidth = a.width, devmode.dm.dmPaperLength = a.length;
    };
    std::vector<BYTE> in = PrinterDevmode();
    ask(Record(in));
    auto merged = std::make_unique<DriverDevMode>();
    std::u16string name = kPrinter;
    ASSERT_EQ(DocumentPropertiesW(nullptr, nullptr, name.data(), &merged->dm, &Record(in).dm,
                                  DM_IN_BUFFER | DM_OUT_BUFFER),
              1);
    EXPECT_EQ(merged->oem.nPaperSize, a.expected) << "the document properties took another paper";
    const ReadJob job = PrintDevmode(a.what, ask);
    const ReadJob expected =
        PrintDevmode(a.what + ", merged", [&merged](DriverDevMode& devmode) { devmode = *merged; });
    ASSERT_EQ(expected.pages.size(), 2u);
    EXPECT_EQ(job.Header(), expected.Header());
    EXPECT_TRUE(job.operators == expected.operators) << "the pages differ from the merged DEVMODE's";
    EXPECT_TRUE(RenderedPages(job, a.what) == RenderedPages(expected, a.what + ", merged"))
        << "the interpreter draws other pages than the merged DEVMODE's";
  }
}

// ---- The watermark's first page and the booklet -------------------------------------

// A "first page only" watermark: "FIRST" in green, one stamp in the middle
// of the page, no frame.
void SetFirstPageWatermark(OEMDEV& oem) {
  oem.bWmk = 1;
  WmkInfo& w = oem.WmkInfo;
  w = WmkInfo{};
  std::memcpy(w.szWmkStr, u"FIRST", 5 * sizeof(WCHAR));
  std::memcpy(w.szFontName, u"Arial", 5 * sizeof(WCHAR));
  w.nStyle = 1;
  w.wSize = 96;
  w.crColor = LONG(RGB(0, 160, 0));
  w.wFrame = 1;
  w.bFstPg = 1;
}

constexpr char kWatermarkText[] = "Text TextData=ubyte_array[5](\"FIRST\")";
// What only the first page draws with (its square's pen), and only the second (its line's).
constexpr char kFirstPagePen[] = "SetPenWidth PenWidth=uint16(6)";
constexpr char kSecondPagePen[] = "SetPenWidth PenWidth=uint16(12)";

// Where the watermark stands among the drawn operators: how many times, and
// whether the one is after the first page's drawing and before the second's.
struct WatermarkCount {
  size_t stamps = 0;
  bool on_first_page = false;
};

WatermarkCount CountWatermarks(const ReadJob& job) {
  const auto starts = [](const char* what) {
    return [what](const std::string& op) { return op.rfind(what, 0) == 0; };
  };
  WatermarkCount count;
  count.stamps = size_t(std::count_if(job.drawn.begin(), job.drawn.end(), starts(kWatermarkText)));
  const auto stamp = std::find_if(job.drawn.begin(), job.drawn.end(), starts(kWatermarkText));
  const auto first = std::find_if(job.drawn.begin(), job.drawn.end(), starts(kFirstPagePen));
  const auto second = std::find_if(job.drawn.begin(), job.drawn.end(), starts(kSecondPagePen));
  count.on_first_page = first < stamp && stamp < second;
  return count;
}

// How many pixels of a rendered page have the watermark's green.
int GreenPixels(const fs::path& dir, int page) {
  char name[32];
  std::snprintf(name, sizeof name, "p%03d.png", page);
  const vxtest::PngPixels pixels = vxtest::ReadPngPixels(dir / name);
  int n = 0;
  for (LONG y = 0; y < pixels.height; ++y)
    for (LONG x = 0; x < pixels.width; ++x) {
      const COLORREF c = pixels.At(x, y);
      n += GetGValue(c) > 100 && GetRValue(c) < 80 && GetBValue(c) < 80;
    }
  return n;
}

// Every N-up value a record may hold, with bNup set and clear (posters
// 7 to 9 and values the layout does not know among them), and the driver's
// booklet with and without N-up: the job draws the watermark once, on its
// first page.
TEST_F(JobChoices, AFirstPageWatermarkIsDrawnOnceOnTheFirstPageOfEveryLayout) {
  struct Case {
    BYTE nup_on, nup, duplex;
  };
  std::vector<Case> cases;
  for (const BYTE on : {1, 0}) {
    for (int nup = 0; nup <= 16; ++nup) cases.push_back({on, BYTE(nup), 1});
    cases.push_back({on, 255, 1});
  }
  for (const BYTE nup : {0, 2, 5, 8}) cases.push_back({1, nup, 3});
  for (const Case& c : cases) {
    const std::string what = std::string(c.duplex == 3 ? "booklet, " : "") + "bNup " + std::to_string(c.nup_on) +
                             ", nNup " + std::to_string(c.nup);
    const ReadJob job = Print(what, [&](OEMDEV& oem) {
      oem.bNup = c.nup_on, oem.nNup = c.nup, oem.nDuplex = c.duplex;
      SetFirstPageWatermark(oem);
    });
    const WatermarkCount count = CountWatermarks(job);
    EXPECT_EQ(count.stamps, 1u) << what;
    EXPECT_TRUE(count.on_first_page) << what;
  }
}

// The interpreter's view of a poster's tiles: the tiles of the first page
// show the watermark, those of the second do not.
TEST_F(JobChoices, OnlyThePostersFirstPageTilesShowAFirstPageWatermark) {
  for (const BYTE nup : {7, 8, 9}) {
    const int tiles = (nup - 5) * (nup - 5);
    const std::string what = "poster nNup " + std::to_string(nup);
    const ReadJob job = Print(what, [&](OEMDEV& oem) {
      oem.bNup = 1, oem.nNup = nup, oem.nColorMode = 0;
      SetFirstPageWatermark(oem);
    });
    ASSERT_EQ(job.pages.size(), size_t(2 * tiles)) << what;
    vx_test::ExpectRendersPages(job.bytes, 2 * tiles, what, [&](const fs::path& dir) {
      int first = 0;
      for (int page = 1; page <= tiles; ++page) first += GreenPixels(dir, page);
      EXPECT_GT(first, 0) << what << ": no tile of the first page shows the watermark";
      for (int page = tiles + 1; page <= 2 * tiles; ++page)
        EXPECT_EQ(GreenPixels(dir, page), 0) << what << ": tile " << page << " of the second page";
    });
  }
}

// The header's settings but the job's own identifier.
std::vector<std::string> HeaderSettings(const ReadJob& job) {
  std::vector<std::string> settings;
  for (const std::string& line : job.settings)
    if (line.rfind("DRIVERJOBID=", 0) != 0) settings.push_back(line);
  return settings;
}

// A booklet the driver makes with any N-up value in its record prints the
// plain booklet, two pages a side, of a portrait and of a landscape
// document: its header announces no N-up and is the plain booklet's whole,
// its pages are the plain booklet's, and so are the pixels the interpreter
// puts on paper.
TEST_F(JobChoices, ABookletsHeaderAnnouncesTheBookletItsPagesAre) {
  for (const BYTE orientation : {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE}) {
    const std::string document = orientation == DMORIENT_PORTRAIT ? "portrait, " : "landscape, ";
    const ReadJob plain = PrintDevmode(document + "the plain booklet", [&](DriverDevMode& devmode) {
      devmode.dm.dmOrientation = orientation;
      devmode.oem.nOrientation = orientation, devmode.oem.bNup = 0, devmode.oem.nDuplex = 3;
    });
    ASSERT_EQ(plain.pages.size(), 2u);
    EXPECT_EQ(plain.Setting("NUP"), "");
    EXPECT_EQ(plain.Setting("DUPLEX"), "ON");
    EXPECT_NE(plain.Setting("BINDINGEDGE"), "") << document;
    std::vector<std::string> plain_pages;
    vx_test::ExpectRendersPages(plain.bytes, 2, document + "the plain booklet", [&](const fs::path& dir) {
      for (const char* name : {"p001.png", "p002.png"}) {
        const vxtest::PngPixels pixels = vxtest::ReadPngPixels(dir / name);
        plain_pages.emplace_back(pixels.rgb.begin(), pixels.rgb.end());
      }
    });
    for (const BYTE nup : {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
      const std::string what = document + "booklet with nNup " + std::to_string(nup);
      const ReadJob job = PrintDevmode(what, [&](DriverDevMode& devmode) {
        devmode.dm.dmOrientation = orientation;
        devmode.oem.nOrientation = orientation, devmode.oem.bNup = 1, devmode.oem.nNup = nup, devmode.oem.nDuplex = 3;
      });
      EXPECT_EQ(job.Setting("NUP"), "") << what;
      EXPECT_EQ(HeaderSettings(job), HeaderSettings(plain)) << what;
      EXPECT_TRUE(job.drawn == plain.drawn) << what << ": the pages differ from the plain booklet's";
      if (plain_pages.empty()) continue;
      vx_test::ExpectRendersPages(job.bytes, 2, what, [&](const fs::path& dir) {
        size_t page = 0;
        for (const char* name : {"p001.png", "p002.png"}) {
          const vxtest::PngPixels pixels = vxtest::ReadPngPixels(dir / name);
          EXPECT_TRUE(std::string(pixels.rgb.begin(), pixels.rgb.end()) == plain_pages[page++])
              << what << ", " << name << " differs from the plain booklet's";
        }
      });
    }
  }
}

// The header's binding and the first sheet's BeginPage of a driver booklet,
// written out for each document orientation and each opening its Booklet
// Setting dialog offers, with no N-up and with each N-up value the booklet
// hides: the binding is the record's edge fitted to the document's own
// sheet (the left edge of a portrait document, the top edge of a landscape
// one), whichever side the booklet opens on; the sheet lies turned from the
// document (PCL XL's eLandscapeOrientation 1, ePortraitOrientation 0, on
// eA4Paper 2), two pages side by side, printed on both sides and turned on
// the edge the sheet and the binding give (eDuplexHorizontalBinding 0 on the
// landscape sheet, eDuplexVerticalBinding 1 on the portrait one).
TEST_F(JobChoices, ABookletBindsTheEdgeOfTheDocumentsOwnSheet) {
  constexpr char kLandscapeSheet[] =
      "BeginPage MediaSource=ubyte(1) Orientation=ubyte(1) MediaSize=ubyte(2) MediaType=ubyte_array[5](\"PLAIN\") "
      "DuplexPageMode=ubyte(0)";
  constexpr char kPortraitSheet[] =
      "BeginPage MediaSource=ubyte(1) Orientation=ubyte(0) MediaSize=ubyte(2) MediaType=ubyte_array[5](\"PLAIN\") "
      "DuplexPageMode=ubyte(1)";
  const struct Row {
    BYTE orientation, opening;
    const char *binding, *edge;  // the header's BINDING and BINDINGEDGE
    const char* begin_page;      // the first sheet's
  } rows[] = {
      {DMORIENT_PORTRAIT, 1, "LEFT", "LEFT", kLandscapeSheet},
      {DMORIENT_PORTRAIT, 2, "LEFT", "LEFT", kLandscapeSheet},
      {DMORIENT_LANDSCAPE, 3, "TOP", "TOP", kPortraitSheet},
      {DMORIENT_LANDSCAPE, 4, "TOP", "TOP", kPortraitSheet},
  };
  for (const Row& row : rows)
    for (const int nup : {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
      const std::string what = std::string(row.orientation == DMORIENT_PORTRAIT ? "portrait" : "landscape") +
                               " booklet opening " + std::to_string(row.opening) +
                               (nup < 0 ? ", no N-up" : ", nNup " + std::to_string(nup) + " hidden");
      const ReadJob job = PrintDevmode(what, [&](DriverDevMode& devmode) {
        OEMDEV& oem = devmode.oem;
        devmode.dm.dmOrientation = oem.nOrientation = row.orientation;
        oem.nDuplex = 3, oem.nBookletOrder = row.opening;
        oem.bNup = nup > 0, oem.nNup = BYTE(nup > 0 ? nup : 1);
      });
      ASSERT_FALSE(job.pages.empty()) << what;
      EXPECT_EQ(job.Setting("BINDING"), row.binding) << what;
      EXPECT_EQ(job.Setting("BINDINGEDGE"), row.edge) << what;
      EXPECT_EQ(job.Setting("DUPLEX"), "ON") << what;
      EXPECT_EQ(job.pages[0][0], row.begin_page) << what;
    }
}

}  // namespace
