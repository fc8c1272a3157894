// What the settings decide of a printed job, without what changes from one
// print to the next: its PJL lines but the job's date and identifier, and
// the colour space each page is drawn in (the SetColorSpace operators as the
// stream dumper reads them), or the whole job; and the two-page job the
// import tests print to compare it. Needs xldump_core and tools/xldump on the
// include path.
#pragma once

#include <sstream>
#include <string>

#include <plat/printdc.h>
#include <plat/win.h>

#include "dump.h"

namespace vx_test {

inline std::string JobSettingsView(const std::string& job) {
  const xldump::DumpResult dump = xldump::DumpStream(job);
  std::istringstream lines(dump.text);
  std::string view, line;
  while (std::getline(lines, line)) {
    const bool pjl = line.rfind("PJL ", 0) == 0;
    if (pjl && (line.find("DRIVERJOBID=") != std::string::npos || line.find("JOBDATE=") != std::string::npos))
      continue;
    const size_t colour = line.find("SetColorSpace");
    if (pjl) view += line + "\n";
    else if (colour != std::string::npos) view += line.substr(colour) + "\n";
  }
  return view;
}

// The whole job as the stream dumper reads it, without what changes from
// one print to the next: every PJL line but the job's date and identifier,
// every operator without its offset.
inline std::string WholeJobView(const std::string& job) {
  std::istringstream lines(xldump::DumpStream(job).text);
  std::string view;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("DRIVERJOBID=") != std::string::npos || line.find("JOBDATE=") != std::string::npos) continue;
    const bool offset = line.size() > 9 && line[8] == ' ' && line.find_first_not_of("0123456789abcdef") == 8;
    view += (offset ? line.substr(9) : line) + "\n";
  }
  return view;
}

// The first lines where two job views part, with the line before; "the
// same" when they do not.
inline std::string JobParting(const std::string& was, const std::string& now) {
  std::istringstream a(was), b(now);
  std::string line_a, line_b, before;
  for (int line = 1;; ++line) {
    const bool more_a = bool(std::getline(a, line_a)), more_b = bool(std::getline(b, line_b));
    if (!more_a && !more_b) return "the same";
    if (!more_a || !more_b || line_a != line_b)
      return "line " + std::to_string(line) + " (after \"" + before + "\"): was \"" + (more_a ? line_a : "<end>") +
             "\", now \"" + (more_b ? line_b : "<end>") + "\"";
    before = line_a;
  }
}

// Two pages with a red square each on the printer DC `dc`, which it
// deletes; true when every call of the job succeeded.
inline bool PrintTwoRedPages(HDC dc) {
  HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
  HGDIOBJ old = SelectObject(dc, red);
  DOCINFOW info{sizeof(DOCINFOW), u"Two pages", nullptr, nullptr, 0};
  bool printed = StartDocW(dc, &info) > 0;
  for (int page = 0; page < 2 && printed; ++page)
    printed = StartPage(dc) > 0 && PatBlt(dc, 300, 300, 600, 600, PATCOPY) && EndPage(dc) > 0;
  printed = EndDoc(dc) > 0 && printed;
  SelectObject(dc, old);
  DeleteObject(red);
  plat::DeletePrinterDC(dc);
  return printed;
}

// The same two pages through a new printer DC of `printer` with its stored
// settings; false when no DC could be made or a call failed.
inline bool PrintTwoRedPagesOn(LPCWSTR printer) {
  HDC dc = plat::CreatePrinterDC(printer, nullptr);
  return dc != nullptr && PrintTwoRedPages(dc);
}

}  // namespace vx_test
