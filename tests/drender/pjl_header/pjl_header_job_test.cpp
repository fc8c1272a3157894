// The job header of whole jobs printed through printer DCs of the sample
// printer with settings changed in its stored DEVMODE, read back by the
// stream dumper: the lines that describe one setting (staple position and
// staple, punch and hole count, resolution and bit depth) agree with each
// other and with the resolution BeginSession gives; the defaults write the
// driver language line; a long document name is cut whole in the job's
// UTF-8, as the iconv command reads it.
#include <map>
#include <string>
#include <vector>

#include "code_set_check.h"
#include "compose_fixture.h"

namespace {

// The PJL lines of a dumped job as "KEY" -> "VALUE" of "@PJL SET KEY=VALUE"
// (the last of a key), and BeginSession's units per inch.
struct HeaderLines {
  std::map<std::string, std::string> set;
  std::string session;  // "x,y"
  std::vector<std::string> all;
  bool Has(const std::string& key) const { return set.count(key) != 0; }
  std::string operator[](const std::string& key) const { return Has(key) ? set.at(key) : "(none)"; }
};

HeaderLines ReadHeader(const std::string& dump) {
  HeaderLines h;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("PJL ", 0) == 0) {
      h.all.push_back(line.substr(4));
      const std::string set = "PJL @PJL SET ";
      const size_t eq = line.find('=');
      if (line.rfind(set, 0) == 0 && eq != std::string::npos)
        h.set[line.substr(set.size(), eq - set.size())] = line.substr(eq + 1);
    } else if (line.find(" BeginSession ") != std::string::npos) {
      h.session = ComposeJobTest::ValueOf(line, "UnitsPerMeasure");
    }
  }
  return h;
}

// What a staple line says: none, one staple left or right, two staples, or
// the centre staple.
std::string StapleOfPosition(const std::string& word) {
  if (word == "LEFTTOP") return "left";
  if (word == "RIGHTTOP") return "right";
  if (word == "LEFT2" || word == "RIGHT2" || word == "TOP2") return "two";
  if (word == "CENTER") return "centre";
  return word == "NONE" ? "none" : "?" + word;
}
std::string StapleOfFinish(const std::string& word) {
  if (word == "LEFT1POINT") return "left";
  if (word == "RIGHT1POINT") return "right";
  if (word == "ANY2POINT") return "two";
  if (word == "CENTER") return "centre";
  return word == "NONE" || word == "OFF" ? "none" : "?" + word;
}

// The sample's punch list with every code the job header counts, 0 to 13.
void ListEveryPunchCode(std::string& source) {
  const std::string head = "section \"HolePunch\" options\n";
  const size_t at = source.find(head);
  ASSERT_NE(at, std::string::npos);
  std::string items = head;
  for (int code = 0; code <= 13; ++code) {
    const std::string n = std::to_string(code);
    items += "  item \"Punch" + n + "\" display=\"Punch " + n + "\" value=" + n + " text=\"PUNCH" + n + "\"\n";
  }
  source.replace(at, source.find("\n\n", at) + 1 - at, items);
}

class HeaderJobTest : public ComposeJobTest {
 protected:
  // Prints one page, blank or with its mark, with `settings` applied to the
  // private record; the job's bytes, checked whole by the stream dumper.
  std::string PrintJob(const std::function<void(DriverDevMode&)>& settings, std::string* dump, bool marked = false,
                       const char16_t* printer = kPrinter) {
    const std::string job = PrintDocument(
        printer, [&](std::vector<BYTE>& devmode) { settings(Record(devmode)); }, {PageSpec{0, marked}});
    const xldump::DumpResult result = xldump::DumpStream(job);
    EXPECT_EQ(result.problems, 0) << result.text;
    *dump = result.text;
    return job;
  }
};

TEST_F(HeaderJobTest, LinesOfOneSettingAgreeWithEachOtherAndWithTheSession) {
  struct Row {
    std::string what;
    std::function<void(DriverDevMode&)> settings;
    std::string staple;  // what both staple lines say
    std::string holes;   // PUNCH and PUNCHHOLES, "OFF" without holes
    std::string dpi, bits;
    std::string position = {};  // STAPLEPOSITION where it differs from STAPLE
    const char16_t* printer = kPrinter;
  };
  // The sample lists three punch codes; a variant lists every one.
  InstallVariant(ListEveryPunchCode);
  ASSERT_FALSE(HasFatalFailure());
  std::vector<Row> rows;
  const char* staples[] = {"none", "none", "left", "right", "two", "two", "two", "centre"};
  for (BYTE mode = 1; mode <= 8; ++mode) {
    rows.push_back({"staple mode " + std::to_string(mode),
                    [mode](DriverDevMode& r) { r.oem.bStaple = 1, r.oem.nStapleMode = mode; }, staples[mode - 1],
                    "OFF", "600", "4"});
  }
  // Folding in the centre staples there, but no staple position is set.
  rows.push_back({"centre staple and fold", [](DriverDevMode& r) { r.oem.bStaple = 0, r.oem.bCenterStapleFold = 1; },
                  "centre", "OFF", "600", "4", "none"});
  const char* holes[] = {"OFF", "2", "3", "4", "2", "2", "2", "3", "3", "3", "4", "4", "4", "OFF"};
  for (BYTE code = 0; code <= 13; ++code) {
    rows.push_back({"punch code " + std::to_string(code),
                    [code](DriverDevMode& r) { r.oem.bPunch = 1, r.oem.nPunchNum = code; }, "none", holes[code],
                    "600", "4", {}, kVariant});
  }
  // The resolution in the record alone: a public resolution the DEVMODE
  // selects is merged with the code of its row, as the document properties
  // merge it.
  auto resolution = [](BYTE index, SHORT dpi) {
    return [index, dpi](DriverDevMode& r) {
      r.oem.byResolution = index;
      r.oem.nResoH = r.oem.nResoV = dpi;
      r.dm.dmFields &= ~DWORD(DM_PRINTQUALITY | DM_YRESOLUTION);
    };
  };
  rows.push_back({"600 dpi, 4 bits", resolution(0, 600), "none", "OFF", "600", "4"});
  rows.push_back({"600 dpi, 1 bit", resolution(1, 600), "none", "OFF", "600", "1"});
  rows.push_back({"1200 dpi", resolution(1, 1200), "none", "OFF", "1200", "1"});

  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::string dump;
    const bool rendered = row.dpi == "1200";  // its page is drawn and rendered
    const std::string job = PrintJob(row.settings, &dump, rendered, row.printer);
    const HeaderLines h = ReadHeader(dump);
    EXPECT_EQ(StapleOfPosition(h["STAPLEPOSITION"]), row.position.empty() ? row.staple : row.position);
    EXPECT_EQ(StapleOfFinish(h["STAPLE"]), row.staple);
    EXPECT_EQ(h["PUNCH"], row.holes);
    EXPECT_EQ(h["PUNCHHOLES"], row.holes == "OFF" ? "(none)" : row.holes);
    EXPECT_EQ(h["RESOLUTION"] + "," + h["RESOLUTION"], h.session);
    EXPECT_EQ(h["RESOLUTION"], row.dpi);
    EXPECT_EQ(h["BITSPERPIXEL"], row.bits);
    if (rendered) vx_test::ExpectRendersPages(job, 1, row.what);
  }
}

TEST_F(HeaderJobTest, TheSampleDefaultsWriteTheDriverLanguage) {
  std::string dump;
  PrintJob([](DriverDevMode&) {}, &dump);
  const HeaderLines h = ReadHeader(dump);
  EXPECT_EQ(h["DRIVERLANGUAGE"], "ENGLISH");
  EXPECT_NE(std::find(h.all.begin(), h.all.end(), "@PJL ENTER LANGUAGE=PCLXL"), h.all.end());
}

TEST_F(HeaderJobTest, ALongDocumentNameIsCutWholeInTheJobsUtf8) {
  // 78 ASCII characters and three of three bytes in UTF-8: 80 bytes hold
  // the ASCII part alone.
  const std::u16string name = std::u16string(78, u'a') + u"テスト";
  std::vector<BYTE> devmode = PrinterDevmode();
  HDC dc = plat::CreatePrinterDC(kPrinter, reinterpret_cast<DEVMODEW*>(devmode.data()));
  ASSERT_NE(dc, nullptr);
  EXPECT_GT(StartDocument(dc, name.c_str()), 0);
  EXPECT_GT(StartPage(dc), 0);
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  plat::DeletePrinterDC(dc);
  const std::string job = LastJobBytes();
  EXPECT_EQ(xldump::DumpStream(job).problems, 0);
  for (const std::string line : {"@PJL SET JOBNAME=\"", "@PJL EOJ NAME=\""}) {
    const std::string value = vx_test::QuotedAfter(job, line);
    EXPECT_EQ(value, std::string(78, 'a')) << line;
    EXPECT_TRUE(vx_test::ValidInCodeSet(value, "UTF-8")) << line;
  }
}

}  // namespace
