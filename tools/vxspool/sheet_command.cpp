// sheet PRINTER [--printer-sheet] [--set NAME=VALUE ...] [--devmode-out FILE] --png DIR
//
// Opens a printer's document sheet (DocumentPropertiesW with a prompt) or its
// printer sheet (PrinterProperties), as an application would, and writes a
// picture of each of its pages into DIR as <sheet>-<n>-<tab title>.png,
// printing each file's path. The user area's test driver runs the modal
// sheet: it switches to every tab in turn, then presses OK on the document
// sheet (the DEVMODE goes back to this command only) and Cancel on the
// printer sheet (the printer's settings stay as they are).
//
// --set gives the document sheet a DEVMODE with a few settings changed from
// the printer's defaults (kSettings), so the pages show them; --devmode-out
// writes the DEVMODE the sheet ended with, for `vxprint --devmode`.
//
// A page that does not open, or whose picture cannot be written, is reported
// and the others are still written; the command then fails.
#include <plat/kernel.h>
#include <plat/prsht.h>
#include <plat/sheet_driver.h>
#include <plat/text.h>
#include <plat/ui_driver.h>
#include <plat/window_picture.h>
#include <plat/winspool.h>
#include <vx/devmode_check.h>
#include <vx/devmode_ext.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands.h"

namespace vxspool {
namespace {

// The settings --set knows: the public fields an application sets and the
// driver merges, and the colour mode, which only the driver's own record holds.
struct Setting {
  const char* name;
  const char* values;  // for the message about a value it does not take
  bool (*apply)(DriverDevMode& devmode, const std::string& value);
};

bool SetOrientation(DriverDevMode& d, const std::string& value) {
  if (value != "portrait" && value != "landscape") return false;
  d.dm.dmOrientation = value == "portrait" ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
  d.dm.dmFields |= DM_ORIENTATION;
  return true;
}

bool SetCopies(DriverDevMode& d, const std::string& value) {
  const auto copies = Count(value, 9999);
  if (!copies || *copies == 0) return false;
  d.dm.dmCopies = SHORT(*copies);
  d.dm.dmFields |= DM_COPIES;
  return true;
}

bool SetDuplex(DriverDevMode& d, const std::string& value) {
  if (value == "off") d.dm.dmDuplex = DMDUP_SIMPLEX;
  else if (value == "long-edge") d.dm.dmDuplex = DMDUP_VERTICAL;
  else if (value == "short-edge") d.dm.dmDuplex = DMDUP_HORIZONTAL;
  else return false;
  d.dm.dmFields |= DM_DUPLEX;
  return true;
}

bool SetColour(DriverDevMode& d, const std::string& value) {
  if (value != "colour" && value != "grey") return false;
  d.oem.nColorMode = value == "colour" ? 0 : 1;
  OemDev_StoreChecksum(&d.oem);
  return true;
}

const Setting kSettings[] = {
    {"orientation", "portrait or landscape", SetOrientation},
    {"copies", "a count from 1 to 9999", SetCopies},
    {"duplex", "off, long-edge or short-edge", SetDuplex},
    {"colour", "colour or grey", SetColour},
};

// What is wrong with a NAME=VALUE, or "" when it was applied.
std::string ApplySetting(DriverDevMode& devmode, const std::string& text) {
  const size_t equals = text.find('=');
  const std::string name = text.substr(0, equals);
  for (const Setting& setting : kSettings) {
    if (name != setting.name) continue;
    if (equals == std::string::npos) return "--set " + name + " needs =VALUE (" + setting.values + ")";
    if (!setting.apply(devmode, text.substr(equals + 1)))
      return "--set " + text + ": " + name + " takes " + setting.values;
    return "";
  }
  std::string known;
  for (const Setting& setting : kSettings) known += std::string(known.empty() ? "" : ", ") + setting.name;
  return "--set " + text + ": no such setting (the settings are " + known + ")";
}

// A tab's title as part of a file name: lower-case letters and digits, any
// other run of characters one "-".
std::string FileWord(const std::u16string& title) {
  std::string word;
  for (char c : plat::ToUtf8(title)) {
    if (std::isalnum(static_cast<unsigned char>(c))) word += char(std::tolower(static_cast<unsigned char>(c)));
    else if (!word.empty() && word.back() != '-') word += '-';
  }
  while (!word.empty() && word.back() == '-') word.pop_back();
  return word;
}

struct SheetRun {
  std::string sheet;  // "document" or "printer"
  std::filesystem::path folder;
  bool opened = false;
  int pages = 0;
  std::vector<std::string> problems;
};

// The script step that visits every tab of the open sheet and keeps its picture.
void WritePages(HWND sheet, SheetRun& run) {
  run.opened = true;
  const std::vector<std::u16string> titles = plat::ui::Items(PropSheet_GetTabControl(sheet));
  for (int i = 0; i < int(titles.size()); ++i) {
    char number[12];  // room for any int
    std::snprintf(number, sizeof number, "%02d", i + 1);
    const std::string page = "page " + std::to_string(i + 1) + " \"" + plat::ToUtf8(titles[size_t(i)]) + "\"";
    const bool switched = plat::ui::SwitchPage(sheet, i);
    for (const std::string& failure : plat::ui::TakeFailures()) run.problems.push_back(page + ": " + failure);
    HWND window = plat::ui::CurrentPage(sheet);
    if (!switched || window == nullptr || window != plat::ui::PageWindow(sheet, i)) {
      run.problems.push_back(page + " did not open");
      continue;
    }
    const std::string name = run.sheet + "-" + number + "-" + FileWord(titles[size_t(i)]);
    const std::filesystem::path file = plat::KeepWindowPicture(sheet, run.folder, name);
    if (file.empty()) {
      run.problems.push_back(page + ": no picture written into " + run.folder.string());
      continue;
    }
    ++run.pages;
    std::printf("%s sheet, %s: %s\n", run.sheet.c_str(), page.c_str(), file.string().c_str());
  }
}

bool WriteFile(const std::filesystem::path& file, const std::vector<BYTE>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out.flush());
}

}  // namespace

int WriteSheet(const Args& args) {
  const char* usage = "sheet takes PRINTER [--printer-sheet] [--set NAME=VALUE ...] [--devmode-out FILE] --png DIR";
  if (args.empty() || args[0].rfind("--", 0) == 0) return Fail(usage);
  bool printer_sheet = false;
  std::vector<std::string> settings;
  std::string png, devmode_out;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--printer-sheet") printer_sheet = true;
    else if (args[i] == "--set" && i + 1 < args.size()) settings.push_back(args[++i]);
    else if (args[i] == "--png" && i + 1 < args.size()) png = args[++i];
    else if (args[i] == "--devmode-out" && i + 1 < args.size()) devmode_out = args[++i];
    else return Fail(usage);
  }
  if (png.empty()) return Fail(usage);
  if (printer_sheet && (!settings.empty() || !devmode_out.empty()))
    return Fail("--set and --devmode-out are for the document sheet, not --printer-sheet");
  if (const std::string problem = NameProblem(args[0]); !problem.empty()) return Fail(problem);
  std::u16string printer = plat::FromUtf8(args[0]);

  HANDLE handle = nullptr;
  PRINTER_DEFAULTSW access{nullptr, nullptr, DWORD(printer_sheet ? PRINTER_ALL_ACCESS : PRINTER_ACCESS_USE)};
  if (!OpenPrinterW(printer.data(), &handle, &access)) return Fail(args[0] + ": " + ErrorText(GetLastError()));

  // The DEVMODE an application holds: the printer's defaults with the settings given.
  std::vector<BYTE> in, out;
  if (!printer_sheet) {
    const LONG size = DocumentPropertiesW(nullptr, handle, printer.data(), nullptr, nullptr, 0);
    if (size < LONG(sizeof(DriverDevMode))) {
      ClosePrinter(handle);
      return Fail(args[0] + ": the driver hands out no DEVMODE of its own");
    }
    in.resize(size_t(size));
    if (DocumentPropertiesW(nullptr, handle, printer.data(), reinterpret_cast<DEVMODEW*>(in.data()), nullptr,
                            DM_OUT_BUFFER) != IDOK) {
      ClosePrinter(handle);
      return Fail(args[0] + ": the driver hands out no DEVMODE: " + ErrorText(GetLastError()));
    }
    for (const std::string& setting : settings) {
      if (const std::string problem = ApplySetting(*reinterpret_cast<DriverDevMode*>(in.data()), setting);
          !problem.empty()) {
        ClosePrinter(handle);
        return Fail(problem);
      }
    }
    out = in;
  }

  SheetRun run{printer_sheet ? "printer" : "document", png};
  plat::ui::OnPropertySheet({[&run](HWND sheet) { WritePages(sheet, run); },
                             [printer_sheet](HWND sheet) {
                               if (printer_sheet) plat::ui::PressCancel(sheet);
                               else plat::ui::PressOk(sheet);
                             }});
  LONG answer = 0;
  if (printer_sheet) {
    PrinterProperties(nullptr, handle);
  } else {
    answer = DocumentPropertiesW(nullptr, handle, printer.data(), reinterpret_cast<DEVMODEW*>(out.data()),
                                 reinterpret_cast<DEVMODEW*>(in.data()), DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER);
  }
  const DWORD error = GetLastError();
  ClosePrinter(handle);
  for (const std::string& failure : plat::ui::TakeFailures()) run.problems.push_back(failure);
  if (!run.opened) return Fail(args[0] + ": the " + run.sheet + " sheet did not open: " + ErrorText(error));
  for (const std::string& problem : run.problems) std::fprintf(stderr, "vxspool: %s sheet, %s\n", run.sheet.c_str(), problem.c_str());
  std::printf("%d page(s) of the %s sheet of %s in %s\n", run.pages, run.sheet.c_str(), args[0].c_str(), png.c_str());
  if (!printer_sheet && answer != IDOK) return Fail("the document sheet did not end with OK (" + std::to_string(answer) + ")");
  if (!devmode_out.empty() && !WriteFile(devmode_out, out)) return Fail("cannot write " + devmode_out);
  return run.problems.empty() ? 0 : 1;
}

}  // namespace vxspool
