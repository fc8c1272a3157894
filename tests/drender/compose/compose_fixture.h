// Jobs of the imposition and composition suites: documents of marked pages
// printed through printer DCs of the sample printer, or of a variant whose
// data file leaves covers, OHP interleave and image shift to the driver, and
// their placement read back from the stream dumper as one line per sheet.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <plat/wingdi.h>

#include "dump.h"
#include "job_fixture.h"
#include "page_mark.h"
#include "printer_variant.h"
#include "pxl_render.h"

class ComposeJobTest : public PrinterJobTest {
 protected:
  static constexpr const char16_t* kVariant = u"VORMEX Variant Color MFP";


 public:
  // A page of the test document: its orientation (0 keeps the one before)
  // and whether it draws its mark.
  struct PageSpec {
    short orientation = 0;
    bool marked = true;
    short paper = 0;  // a DEVMODE paper size set before the page
    bool text = false;  // draws its number as text only
  };

 protected:
  // The variant installed in the test's own root (printer_variant.h): a data
  // file whose feature switches say "Driver" for front and back covers, OHP
  // interleave and image shift. `edit_source` may change the data file's
  // source further before it is compiled.
  void InstallVariant(const std::function<void(std::string&)>& edit_source = {}) {
    vxtest::InstallPrinterVariant(root_ / "variant_driver", kVariant, [&](std::string& text) {
      vxtest::AddFeatureSettings(text,
                                 "  record \"FCoverPrint\" \"Driver\"\n  record \"BCoverPrint\" \"Driver\"\n"
                                 "  record \"OHPPrint\" \"Driver\"\n  record \"ImageShiftPrint\" \"Driver\"\n");
      if (edit_source) edit_source(text);
    });
  }

  static void SetOrientation(std::vector<BYTE>& devmode, short orientation) {
    DriverDevMode& record = Record(devmode);
    record.dm.dmFields |= DM_ORIENTATION;
    record.dm.dmOrientation = orientation;
    record.oem.nOrientation = BYTE(orientation);
  }

  static void DrawMark(HDC dc, int n) { vxtest::DrawPageMark(dc, n); }

  // A page of text only: its number as a line of text, drawn in black.
  static void DrawTextPage(HDC dc, int n) {
    LOGFONTW log{};
    log.lfHeight = -300;
    const std::u16string face = u"Arial";
    std::copy(face.begin(), face.end(), log.lfFaceName);
    HFONT font = CreateFontIndirectW(&log);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const std::u16string text = u"Page " + std::u16string(1, char16_t(u'0' + n % 10));
    TextOutW(dc, 600, 600, text.c_str(), int(text.size()));
    SelectObject(dc, old);
    DeleteObject(font);
  }

  // Prints the document on `printer` with `settings` changed in its DEVMODE;
  // the spooled job, or "" when a call failed.
  std::string PrintDocument(const char16_t* printer, const std::function<void(std::vector<BYTE>&)>& settings,
                            const std::vector<PageSpec>& pages, bool* end_doc = nullptr,
                            const std::function<void()>& before_end = {}) {
    std::vector<BYTE> devmode = PrinterDevmode(printer);
    if (!pages.empty() && pages[0].orientation != 0) SetOrientation(devmode, pages[0].orientation);
    settings(devmode);
    // Copies, collation and sides come from the private settings the test set.
    Record(devmode).dm.dmFields &= ~DWORD(DM_COPIES | DM_DUPLEX | DM_COLLATE);
    OemDev_StoreChecksum(&Record(devmode).oem);
    HDC dc = plat::CreatePrinterDC(printer, reinterpret_cast<DEVMODEW*>(devmode.data()));
    EXPECT_NE(dc, nullptr) << GetLastError();
    if (dc == nullptr) return {};
    EXPECT_GT(StartDocument(dc), 0);
    if (on_start_) on_start_(dc);
    for (size_t i = 0; i < pages.size(); ++i) {
      if ((pages[i].orientation != 0 || pages[i].paper != 0) && i > 0) {
        if (pages[i].orientation != 0) SetOrientation(devmode, pages[i].orientation);
        if (pages[i].paper != 0) {
          Record(devmode).dm.dmFields |= DM_PAPERSIZE;
          Record(devmode).dm.dmPaperSize = pages[i].paper;
        }
        OemDev_StoreChecksum(&Record(devmode).oem);
        EXPECT_EQ(ResetDCW(dc, &Record(devmode).dm), dc);
      }
      EXPECT_GT(StartPage(dc), 0) << "page " << i + 1;
      if (pages[i].marked) DrawMark(dc, int(i + 1));
      if (pages[i].text) DrawTextPage(dc, int(i + 1));
      if (on_page_) on_page_(dc, int(i + 1));
      EXPECT_GT(EndPage(dc), 0) << "page " << i + 1;
    }
    if (before_end) before_end();
    const bool ended = EndDoc(dc) > 0;
    if (end_doc != nullptr) *end_doc = ended;
    else EXPECT_TRUE(ended) << GetLastError();
    plat::DeletePrinterDC(dc);
    const auto jobs = plat::spool::Jobs(printer);
    return jobs.empty() ? std::string() : FileBytes(jobs.back().spool_file);
  }

  // What a test sends through the DC after StartDoc, and on page n after
  // its mark, as an application would (escapes, more drawing).
  std::function<void(HDC)> on_start_;
  std::function<void(HDC, int)> on_page_;

  static std::vector<PageSpec> Pages(int count, short first_orientation = 0) {
    std::vector<PageSpec> pages(static_cast<size_t>(count));
    if (first_orientation != 0 && count > 0) pages[0].orientation = first_orientation;
    return pages;
  }

  // (public: the dump readers of the suites use them)
 public:
  // The value inside the parentheses after `name=` on a dump line.
  static std::string ValueOf(const std::string& line, const std::string& name) {
    const size_t at = line.find(" " + name + "=");
    if (at == std::string::npos) return {};
    const size_t open = line.find('(', at), close = line.find(')', open);
    return line.substr(open + 1, close - open - 1);
  }

  // Per page of a dump (from its BeginPage on), the marks `mark` gives the
  // page's operators: it is called with the operator's name and its line.
  static std::vector<std::string> PageMarks(
      const std::string& dump, const std::function<std::string(const std::string&, const std::string&)>& mark) {
    std::vector<std::string> pages;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
      if (line.size() < 10 || line[0] == ' ') continue;
      const std::string op = line.substr(9, line.find(' ', 9) - 9);
      if (op == "BeginPage") pages.emplace_back();
      else if (!pages.empty()) pages.back() += mark(op, line);
    }
    return pages;
  }

  // The sheets of a dump, one line each: "B<orientation>" for BeginPage,
  // "C" SetPageDefaultCTM, "O(x,y)" SetPageOrigin, "R(a)" SetPageRotation,
  // "S(m)" SetPageScale in millionths, "X(name)" ExecStream, "-X(name)"
  // RemoveStream, "P" the start of a page body, "E<copies>" EndPage.
  static std::vector<std::string> Sheets(const std::string& dump) {
    std::vector<std::string> sheets;
    std::istringstream in(dump);
    std::string current;
    for (std::string line; std::getline(in, line);) {
      if (line.size() < 10 || line[0] == ' ') continue;
      const std::string op = line.substr(9, line.find(' ', 9) - 9);
      std::string token;
      if (op == "BeginPage") current = "B" + ValueOf(line, "Orientation");
      else if (op == "SetPageDefaultCTM") token = "C";
      else if (op == "SetPageOrigin") token = "O(" + ValueOf(line, "PageOrigin") + ")";
      else if (op == "SetPageRotation") token = "R(" + ValueOf(line, "PageAngle") + ")";
      else if (op == "SetPageScale") {
        const std::string xy = ValueOf(line, "PageScale");
        token = "S(" + std::to_string(std::llround(std::stod(xy.substr(0, xy.find(','))) * 1e6)) + ")";
      } else if (op == "ExecStream") token = "X(" + ValueOf(line, "StreamName") + ")";
      else if (op == "RemoveStream") token = "-X(" + ValueOf(line, "StreamName") + ")";
      else if (op == "SetPaintTxMode") token = "P";  // a page body starts
      else if (op == "EndPage") {
        sheets.push_back(current + " E" + ValueOf(line, "PageCopies"));
        current.clear();
      }
      if (!token.empty() && !current.empty()) current += " " + token;
    }
    return sheets;
  }
};
