// caps PRINTER: what the printer's driver says it can do, asked through
// DeviceCapabilitiesW: paper names, resolutions and media types.
#include <plat/kernel.h>
#include <plat/text.h>
#include <plat/winspool.h>

#include <cstdio>
#include <vector>

#include "commands.h"

namespace vxspool {
namespace {

// Asks the driver for each list twice: once without a buffer to learn the count, then with a
// buffer sized from it. Names does this for papers and media types, whose names come in fixed
// slots of 64 UTF-16 units, and Resolutions for pairs of numbers. ShowCapabilities gathers all
// three lists before it prints, so a failed query leaves no partial report.
constexpr int kNameUnits = 64;

// The names of a list query: count, then the names.
bool Names(const std::u16string& printer, WORD query, std::vector<std::string>& out) {
  const int count = DeviceCapabilitiesW(printer.c_str(), nullptr, query, nullptr, nullptr);
  if (count < 0) return false;
  // The extra unit keeps the buffer non-empty when the count is 0; a null pointer would ask for
  // the count again. Three names take 3 * 64 + 1 = 193 units.
  std::vector<WCHAR> names(size_t(count) * kNameUnits + 1);
  const int filled = DeviceCapabilitiesW(printer.c_str(), nullptr, query, names.data(), nullptr);
  // A second answer above the first count does not fit the buffer's sizing and is refused.
  if (filled < 0 || filled > count) return false;
  for (int i = 0; i < filled; ++i) {
    std::u16string name(names.data() + size_t(i) * kNameUnits, kNameUnits);
    // A name that fills its slot has no terminator, so all 64 units are kept; a shorter one ends
    // at its first null.
    name.resize(name.find(u'\0') == std::u16string::npos ? kNameUnits : name.find(u'\0'));
    out.push_back(plat::ToUtf8(name));
  }
  return true;
}

bool Resolutions(const std::u16string& printer, std::vector<std::string>& out) {
  const int count = DeviceCapabilitiesW(printer.c_str(), nullptr, DC_ENUMRESOLUTIONS, nullptr, nullptr);
  if (count < 0) return false;
  // Each resolution is two LONGs, horizontal then vertical. The output parameter is typed as text
  // for every query, hence the cast below.
  std::vector<LONG> pairs(size_t(count) * 2 + 2);
  const int filled = DeviceCapabilitiesW(printer.c_str(), nullptr, DC_ENUMRESOLUTIONS,
                                         reinterpret_cast<LPWSTR>(pairs.data()), nullptr);
  if (filled < 0 || filled > count) return false;
  for (int i = 0; i < filled; ++i)
    out.push_back(std::to_string(pairs[2 * i]) + " x " + std::to_string(pairs[2 * i + 1]) + " dpi");
  return true;
}

void Show(const char* title, const std::vector<std::string>& items) {
  std::printf("%s (%zu):\n", title, items.size());
  for (const std::string& item : items) std::printf("  %s\n", item.c_str());
}

}  // namespace

int ShowCapabilities(const Args& args) {
  if (args.size() != 1) return Fail("caps takes PRINTER");
  if (const std::string problem = NameProblem(args[0]); !problem.empty()) return Fail(problem);
  const std::u16string printer = plat::FromUtf8(args[0]);
  HANDLE handle = nullptr;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
  // The handle serves only to test the name and get a precise error; the capability queries take
  // the name itself.
  if (!OpenPrinterW(printer.c_str(), &handle, &defaults)) return Fail(args[0] + ": " + ErrorText(GetLastError()));
  ClosePrinter(handle);
  std::vector<std::string> papers, resolutions, media;
  if (!Names(printer, DC_PAPERNAMES, papers) || !Resolutions(printer, resolutions) ||
      !Names(printer, DC_MEDIATYPENAMES, media))
    return Fail(args[0] + ": the driver does not answer device capability queries");
  Show("papers", papers);
  Show("resolutions", resolutions);
  Show("media types", media);
  return 0;
}

}  // namespace vxspool
