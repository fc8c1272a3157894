// The overlay form's round trip through printer DCs of the sample printer:
// a form-creation job writes its first page into the form file the printer
// interface hands over, and later jobs define that page once as a stream and
// execute it on the pages their choice selects, behind or in front of the
// body; the jobs are read back by the stream dumper and rendered.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/registry.h>
#include <vx/form_file.h>
#include <vx/private_escapes.h>
#include <vx/user_hive.h>

#include "compose_fixture.h"
#include "form_file_fixture.h"

namespace {

// The 16 bytes that open every stream definition's data.
const std::string kStreamHeader = ") HP-PCL XL;2;1\n";
const std::string kFragmentStart = "@PJL ENTER LANGUAGE=PCLXL\n";

class OverlayJobTest : public ComposeJobTest {
 protected:
  // Job A: two pages, the first the grey band, captured into the form file
  // at `form` whose version-2 header the test writes and whose handle it
  // sends after StartDoc, as the printer interface does.
  std::string CreateForm(const std::filesystem::path& form) {
    FormFileHeader header{};
    std::memcpy(header.szMagic, kFormFileMagic, 4);
    header.wVersion = kFormFileVersion;
    header.wHeaderSize = kFormFileHeaderSize;
    std::memcpy(header.szFormName, "Band", 5);
    header_.assign(reinterpret_cast<const BYTE*>(&header), reinterpret_cast<const BYTE*>(&header) + sizeof header);
    WriteHostFile(form, header_);
    on_start_ = [&](HDC dc) {
      HANDLE file = CreateFileW(plat::PlatformPath(form).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(file, INVALID_HANDLE_VALUE);
      ASSERT_EQ(SetFilePointer(file, kFormFileHeaderSize, nullptr, FILE_BEGIN), DWORD(kFormFileHeaderSize));
      EXPECT_GT(ExtEscape(dc, vx::escape::kSetFormFile, sizeof file, reinterpret_cast<LPCSTR>(&file), 0, nullptr), 0);
    };
    const std::string job = PrintBandDocument([](OEMDEV& oem) { oem.bCreateForm = 1; });
    on_start_ = nullptr;
    return job;
  }

  // The form job's document: the grey band on page 1, a mark on page 2.
  std::string PrintBandDocument(const std::function<void(OEMDEV&)>& settings) {
    on_page_ = [](HDC dc, int page) {
      if (page == 1) DrawFormBand(dc);
    };
    const std::string job = PrintDocument(
        kPrinter, [&](std::vector<BYTE>& devmode) { settings(Record(devmode).oem); },
        {PageSpec{0, false, 0}, PageSpec{0, true, 0}});
    on_page_ = nullptr;
    return job;
  }

  // "Form1" in the printing user's form list of `printer`, written without
  // its terminator as the printer interface writes it.
  static void ListForm(const char16_t* printer, const std::filesystem::path& form) {
    const std::u16string key_path =
        u"Software\\TARVEL QUIMBRA\\VORMEX Color MFP PCL XL\\" + std::u16string(printer);
    HKEY key = nullptr;
    ASSERT_EQ(OpenUserRegKey(nullptr, TRUE, key_path.c_str(), &key), ERROR_SUCCESS);
    const std::u16string path = plat::PlatformPath(form);
    EXPECT_EQ(RegSetValueExW(key, u"Form1", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.data()),
                             DWORD(path.size() * sizeof(char16_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  // Job B: `pages` marked pages with the overlay of form 0 on `choice`
  // pages, `laying` 0 behind or 1 in front.
  std::string PrintWithOverlay(const char16_t* printer, BYTE choice, BYTE laying, int pages,
                               const std::function<void(OEMDEV&)>& more = {}) {
    return PrintDocument(
        printer,
        [&](std::vector<BYTE>& devmode) {
          OEMDEV& oem = Record(devmode).oem;
          oem.bOverlay = 1;
          oem.nFormListPos = 0;
          oem.nOverlay = choice;
          oem.nFormLaying = laying;
          if (more) more(oem);
        },
        Pages(pages));
  }

  std::vector<BYTE> header_;
};

// Per page: the body's start "P" (SetPaintTxMode, after the body's own
// SetClipToPage), "K" for a SetClipToPage after it and "X" for the
// overlay's ExecStream.
std::vector<std::string> OverlayPlaces(const std::string& dump) {
  std::vector<std::string> pages = ComposeJobTest::PageMarks(dump, [](const std::string& op, const std::string& line) {
    if (op == "SetPaintTxMode") return std::string("P");
    if (op == "SetClipToPage") return std::string("K");
    if (op == "ExecStream") return std::string(ComposeJobTest::ValueOf(line, "StreamName") == "\"O0\"" ? "X" : "?");
    return std::string();
  });
  for (std::string& page : pages)
    for (size_t at = page.find("KP"); at != std::string::npos; at = page.find("KP")) page.erase(at, 1);
  return pages;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(OverlayJobTest, TheFirstPageOfAFormJobBecomesTheOverlayOfLaterJobs) {
  const std::filesystem::path form = root_ / "band.vfo";
  const std::string job_a = CreateForm(form);
  EXPECT_TRUE(job_a.empty()) << "a form job makes the form and prints nothing";

  // The file: the header as written, then the first page's body.
  const std::vector<BYTE> file = ReadHostFile(form);
  ASSERT_GT(file.size(), header_.size());
  EXPECT_TRUE(std::equal(header_.begin(), header_.end(), file.begin())) << "the header is kept";
  const std::string body(file.begin() + kFormFileHeaderSize, file.end());
  const xldump::DumpResult form_dump = xldump::DumpStream(kFragmentStart + kStreamHeader + body, xldump::Scope::kFragment);
  EXPECT_EQ(form_dump.problems, 0) << form_dump.text;
  EXPECT_NE(form_dump.text.find("SetCursor Point=sint16_xy(200,200)"), std::string::npos)
      << form_dump.text;
  EXPECT_EQ(form_dump.text.find("BeginPage"), std::string::npos);
  EXPECT_EQ(form_dump.text.find("EndPage"), std::string::npos);
  EXPECT_EQ(form_dump.text.find("sint16_xy(1100,400)"), std::string::npos) << "nothing of the second page";

  // The same document captured and replayed: the form's body is its first
  // page from the body's first operator to the end page's attributes.
  const std::string replayed = PrintBandDocument([](OEMDEV& oem) {
    oem.bOverlay = 1;  // captured; no form is listed yet
    oem.nFormListPos = 0;
  });
  const size_t at = replayed.find(body);
  ASSERT_NE(at, std::string::npos);
  const std::string replay_dump = xldump::DumpStream(replayed).text;
  auto offset_of = [&](const std::string& op) {
    const size_t line = replay_dump.find(" " + op);
    return line == std::string::npos ? 0ul : std::stoul(replay_dump.substr(replay_dump.rfind('\n', line) + 1, 8), nullptr, 16);
  };
  EXPECT_EQ(offset_of("SetPaintTxMode"), at + 4) << "TxMode's attribute opens the body";
  EXPECT_EQ(offset_of("EndPage"), at + body.size() + 5) << "PageCopies follows the body";

  // Job B: the stream is defined once before the first page, its data the
  // form's body exactly; the front cover the driver adds on the variant
  // does not count as a page.
  InstallVariant();
  ListForm(kPrinter, form);
  ListForm(kVariant, form);
  auto front_cover = [](OEMDEV& oem) {
    oem.bFrontCover = 1;
    oem.nFrontCoverMode = 1;
    oem.nFrontCoverTray = 259;
  };
  struct Row {
    const char* name;
    const char16_t* printer;
    BYTE choice, laying;
    int pages;
    std::function<void(OEMDEV&)> more;
    std::vector<std::string> places;
  };
  const std::vector<Row> rows = {
      {"every_page_behind", kPrinter, 2, 0, 3, {}, {"XP", "XP", "XP"}},
      {"first_page_in_front", kPrinter, 3, 1, 3, {}, {"PKX", "P", "P"}},
      {"even_pages_after_a_front_cover", kVariant, 4, 0, 4, front_cover, {"", "P", "XP", "P", "XP"}},
      {"odd_pages_in_front", kPrinter, 5, 1, 4, {}, {"PKX", "P", "PKX", "P"}},
      // What the Overlay Information dialog sets for "Even Pages" and "In Front of Text".
      {"even_pages_in_front", kPrinter, 4, 1, 4, {}, {"P", "PKX", "P", "PKX"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string job_b = PrintWithOverlay(row.printer, row.choice, row.laying, row.pages, row.more);
    const xldump::DumpResult dump = xldump::DumpStream(job_b);
    EXPECT_EQ(dump.problems, 0) << dump.text;
    EXPECT_EQ(Count(dump.text, " BeginStream "), 1u);
    EXPECT_LT(dump.text.find(" BeginStream "), dump.text.find(" BeginPage ")) << "defined before the first page";
    EXPECT_NE(dump.text.find("StreamDataLength=uint32(" + std::to_string(16 + body.size()) + ")"),
              std::string::npos)
        << dump.text;
    EXPECT_NE(job_b.find(kStreamHeader + body), std::string::npos) << "the form's body, byte for byte";
    EXPECT_EQ(OverlayPlaces(dump.text), row.places);
    vx_test::ExpectRendersPages(job_b, int(row.places.size()), row.name);
  }

  // A form the checks refuse (a version-2 header of version 1's size): the
  // job prints its pages without the stream.
  std::vector<BYTE> refused = ReadHostFile(form);
  refused[6] = 96;
  refused[7] = 0;
  WriteHostFile(form, refused);
  const std::string job_b = PrintWithOverlay(kPrinter, 2, 0, 2);
  const xldump::DumpResult dump = xldump::DumpStream(job_b);
  EXPECT_EQ(dump.problems, 0) << dump.text;
  EXPECT_EQ(Count(dump.text, " BeginStream "), 0u);
  EXPECT_EQ(OverlayPlaces(dump.text), (std::vector<std::string>{"P", "P"}));
}

}  // namespace
