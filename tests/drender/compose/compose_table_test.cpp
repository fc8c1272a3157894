// Compositions on the variant printer (covers and OHP interleave by the
// driver), read back as the job's sequence of BeginPage (source, media type,
// orientation, sides), ExecStream and EndPage copies.
#include <algorithm>
#include <string>
#include <vector>

#include <plat/kernel.h>

#include "compose_fixture.h"

namespace {

constexpr short kCoverTray = 259;  // tray 3
constexpr short kOhpTray = 4;      // bypass tray

// "B<source>/<media>/<orientation>/<sides>" for BeginPage (a value the page
// did not send stays empty: the printer keeps the one before), "X(<stream>)"
// for ExecStream, "E<copies>". Sources: 1 the automatic tray of the
// document, 7 tray 3 (the cover tray), 2 the bypass tray (OHP interleaves);
// sides: S one-sided, D1 two-sided.
std::string Sequence(const std::string& dump) {
  std::istringstream in(dump);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 10 || line[0] == ' ') continue;
    const std::string op = line.substr(9, line.find(' ', 9) - 9);
    auto v = [&](const char* name) { return ComposeJobTest::ValueOf(line, name); };
    std::string token;
    if (op == "BeginPage") {
      const std::string duplex = v("DuplexPageMode"), simplex = v("SimplexPageMode");
      token = "B" + v("MediaSource") + "/" + v("MediaType") + "/" + v("Orientation") + "/" +
              (!duplex.empty() ? "D" + duplex : !simplex.empty() ? "S" : "");
    } else if (op == "ExecStream") {
      token = "X(" + v("StreamName") + ")";
    } else if (op == "RemoveStream") {
      token = "-X(" + v("StreamName") + ")";
    } else if (op == "EndPage") {
      token = "E" + v("PageCopies");
    }
    if (!token.empty()) out += (out.empty() ? "" : " ") + token;
  }
  out.erase(std::remove(out.begin(), out.end(), '"'), out.end());
  return out;
}

struct Row {
  const char* name;
  std::function<void(OEMDEV&)> settings;
  // The document, a letter a page: M draws the page's mark, T its number as
  // text only, . nothing.
  std::string pages;
  // Pages the interpreter renders (it counts every copy); 0 for a job with
  // no page.
  int sheets;
  std::string sequence;
};

using CompositionTable = ComposeJobTest;

std::vector<ComposeJobTest::PageSpec> Document(const std::string& pages) {
  std::vector<ComposeJobTest::PageSpec> document;
  for (char page : pages) document.push_back({0, page == 'M', 0, page == 'T'});
  return document;
}

TEST_F(CompositionTable, CoversInterleavesCopiesAndBlankSides) {
  InstallVariant();
  // The overlay asked for (its form is not to be had) makes the job captured
  // without changing what it prints.
  auto captured = [](OEMDEV& oem) {
    oem.bOverlay = 1;
    oem.nFormListPos = 0;
  };
  auto front = [](int mode, int duplex) {
    return [=](OEMDEV& oem) {
      oem.bFrontCover = 1;
      oem.nFrontCoverMode = BYTE(mode);
      oem.nFrontCoverTray = kCoverTray;
      oem.nDuplex = BYTE(duplex);
    };
  };
  auto back = [](int mode, int duplex) {
    return [=](OEMDEV& oem) {
      oem.bBackCover = 1;
      oem.nBackCoverMode = BYTE(mode);
      oem.nBackCoverTray = kCoverTray;
      oem.nDuplex = BYTE(duplex);
    };
  };
  auto ohp = [](int mode) {
    return [=](OEMDEV& oem) {
      oem.bOHP = 1;
      oem.nOHPMode = BYTE(mode);
      oem.nOHPTray = kOhpTray;
      oem.nCopies = 2;
      oem.bCollate = 0;
    };
  };
  auto stop_blank = [](OEMDEV& oem) { oem.bStopBlankPaper = 1; };
  const std::vector<Row> rows = {
      // Blank-page removal: a page that drew nothing is dropped; a page of
      // text counts as drawn; a job of empty pages keeps only its frame.
      {"blank_page_between_marked_pages", stop_blank, "M.M", 2, "B1/PLAIN/0/S E1 B//0/ E1"},
      {"blank_pages_between_text_pages", stop_blank, "T..T", 2, "B1/PLAIN/0/S E1 B//0/ E1"},
      {"only_empty_pages", stop_blank, "...", 0, ""},
      {"front1_simplex", front(1, 1), "MM", 3, "B7/PLAIN/0/S E1 B1//0/ E1 B//0/ E1"},
      {"front2_simplex", front(2, 1), "MM", 2, "B7/PLAIN/0/S E1 B1//0/ E1"},
      {"front3_simplex", front(3, 1), "MMM", 3, "B7/PLAIN/0/S E1 B//0/ E1 B1//0/ E1"},
      {"front1_duplex", front(1, 2), "MM", 4, "B7/PLAIN/0/D1 E1 B//0/ E1 B1//0/ E1 B//0/ E1"},
      {"front2_duplex", front(2, 2), "MMM", 4, "B7/PLAIN/0/D1 E1 B//0/ E1 B1//0/ E1 B//0/ E1"},
      {"front3_duplex", front(3, 2), "MMM", 4, "B7/PLAIN/0/D1 E1 B//0/ E1 B1//0/ E1 B//0/ E1"},
      {"front3_one_page", front(3, 2), "M", 2, "B7/PLAIN/0/D1 E1 B//0/ E1"},
      {"back1_simplex", back(1, 1), "MM", 3, "B1/PLAIN/0/S E1 B//0/ E1 B7//0/ E1"},
      {"back2_duplex", back(2, 2), "MMM", 4, "B1/PLAIN/0/D1 E1 B//0/ E1 B7//0/ E1 B//0/ E1"},
      {"back3_duplex", back(3, 2), "MMM", 4, "B1/PLAIN/0/D1 E1 B//0/ E1 B7//0/ E1 B//0/ E1"},
      {"back3_is_back2_when_one_page_follows_the_front",
       [&](OEMDEV& oem) {
         front(2, 1)(oem);
         oem.bBackCover = 1;
         oem.nBackCoverMode = 3;
         oem.nBackCoverTray = kCoverTray;
       },
       "MM", 2, "B7/PLAIN/0/S E1 B//0/ E1"},
      // Interleaves: every repetition prints one copy; the interleaf comes
      // from the bypass tray, and on this model of a paper type per tray it
      // takes the type of the bypass tray's record, plain as the document's
      // pages, so neither it nor the page after it sends one. Each page is
      // a stream of its own, removed inside the last page that uses it (a
      // removal between pages would end the job there).
      {"ohp1_two_copies", ohp(1), "M", 4, "B1/PLAIN/0/S X(P1) E1 B2//0/ E1 B1//0/ X(P1) E1 B2//0/ -X(P1) E1"},
      {"ohp2_two_copies", ohp(2), "M", 4,
       "B1/PLAIN/0/S X(P1) E1 B2//0/ X(P1) E1 B1//0/ X(P1) E1 B2//0/ X(P1) -X(P1) E1"},
      {"ohp1_two_pages", ohp(1), "MM", 8,
       "B1/PLAIN/0/S X(P1) E1 B2//0/ E1 B1//0/ X(P1) E1 B2//0/ -X(P1) E1 "
       "B1//0/ X(P2) E1 B2//0/ E1 B1//0/ X(P2) E1 B2//0/ -X(P2) E1"},
      {"three_copies_collated",
       [&](OEMDEV& oem) {
         captured(oem);
         oem.nCopies = 3;
         oem.bCollate = 1;
       },
       "MM", 6, "B1/PLAIN/0/S E3 B//0/ E3"},
      {"three_copies_uncollated",
       [&](OEMDEV& oem) {
         captured(oem);
         oem.nCopies = 3;
         oem.bCollate = 0;
       },
       "MM", 6, "B1/PLAIN/0/S E3 B//0/ E3"},
      {"duplex_three_pages_end_their_set",
       [&](OEMDEV& oem) {
         captured(oem);
         oem.nDuplex = 2;
       },
       "MMM", 4, "B1/PLAIN/0/D1 E1 B//0/ E1 B//0/ E1 B//0/ E1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string job = PrintDocument(
        kVariant, [&](std::vector<BYTE>& devmode) { row.settings(Record(devmode).oem); },
        Document(row.pages));
    const xldump::DumpResult dump = xldump::DumpStream(job);
    EXPECT_EQ(dump.problems, 0) << dump.text;
    EXPECT_EQ(Sequence(dump.text), row.sequence) << row.name;
    // Every job keeps its frame, a job of dropped pages too.
    const size_t open = dump.text.find(" OpenDataSource ");
    EXPECT_NE(open, std::string::npos) << dump.text;
    EXPECT_NE(dump.text.find(" CloseDataSource\n", open), std::string::npos) << dump.text;
    EXPECT_NE(dump.text.find(" EndSession\nUEL\nPJL @PJL EOJ"), std::string::npos) << dump.text;
    if (row.sheets > 0) vx_test::ExpectRendersPages(job, row.sheets, row.name);
  }
}

}  // namespace

namespace {

using CutShortJobStore = ComposeJobTest;

// The job store losing its last bytes between the last page and EndDoc: the
// page that cannot be read back is ended empty, the stream still closes with
// the session's end and the PJL trailer, and EndDoc reports the failure.
TEST_F(CutShortJobStore, EndDocFailsAndTheStreamStillEnds) {
  namespace fs = std::filesystem;
  bool ended = true;
  const std::string job = PrintDocument(
      kPrinter,
      [](std::vector<BYTE>& devmode) {
        Record(devmode).oem.bOverlay = 1;  // captured; the form is not to be had
        Record(devmode).oem.nFormListPos = 0;
      },
      Pages(2), &ended, [] {
        int cut = 0;
        for (const auto& entry : fs::directory_iterator(plat::HostTempFolder())) {
          const std::string name = entry.path().filename().string();
          if (name.rfind("qz", 0) != 0 || entry.path().extension() != ".tmp") continue;
          fs::resize_file(entry.path(), fs::file_size(entry.path()) - 8);
          ++cut;
        }
        ASSERT_EQ(cut, 1);
      });
  EXPECT_FALSE(ended);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_HANDLE_EOF));
  const xldump::DumpResult dump = xldump::DumpStream(job);
  EXPECT_EQ(dump.problems, 0) << dump.text;
  const size_t close = dump.text.rfind(" CloseDataSource\n");
  ASSERT_NE(close, std::string::npos) << dump.text;
  EXPECT_NE(dump.text.find(" EndSession\nUEL\nPJL @PJL EOJ", close), std::string::npos) << dump.text;
  EXPECT_EQ(Sequence(dump.text), "B1/PLAIN/0/S E1 B//0/ E1");
  vx_test::ExpectRendersPages(job, 2, "cut_short_job_store");
}

}  // namespace
