// Printer commands: install, printers, data-set, data-get.
#include <plat/config.h>
#include <plat/kernel.h>
#include <plat/registry.h>
#include <plat/spool_setup.h>
#include <plat/text.h>
#include <plat/winspool.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "commands.h"

namespace vxspool {
namespace {

// Installs a printer, lists printers and reads or writes their data values. ListPrinters goes
// through ShowPrinter, which opens each printer and passes the handle on to ShowPrinterData.
// ParseValue turns command-line text into typed bytes for SetData; FormatValue turns typed bytes
// back into text for GetData and the listing. Reads of variable length take two calls, one for the
// size and one for the data. Whoever opens a handle through OpenNamed closes it.
const char* kSampleName = "VORMEX Sample Color MFP";
const char* kSampleDriver = "VORMEX Color MFP PCL XL";

// "--key value" options after the command word.
bool Options(const Args& args, std::map<std::string, std::string>& out) {
  for (size_t i = 0; i < args.size(); i += 2) {
    // Options come in pairs, so a word without "--" in the key position or a last key without a
    // value fails the whole list. A repeated key keeps its last value.
    if (args[i].rfind("--", 0) != 0 || i + 1 >= args.size()) return false;
    out[args[i].substr(2)] = args[i + 1];
  }
  return true;
}

// String members of the spooler's structures may be null, and a string cannot be built from a null
// pointer; null becomes "".
std::string Text(LPCWSTR text) { return text ? plat::ToUtf8(text) : std::string(); }

std::string Hex(const BYTE* data, size_t size) {
  std::string out;
  // Two digits and the terminator fit. The leading zero matters: 0x0a must print as "0a" to keep
  // two digits for each byte.
  char byte[4];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(byte, sizeof(byte), "%02x", data[i]);
    out += byte;
  }
  return out;
}

std::string FormatValue(DWORD type, const std::vector<BYTE>& data) {
  // Text is in two-byte units, so data of odd length cannot be text and falls through to the hex
  // form.
  if ((type == REG_SZ || type == REG_EXPAND_SZ) && data.size() % 2 == 0) {
    // The stored length normally counts the terminator, so nulls at the end are dropped before
    // printing.
    std::u16string text(reinterpret_cast<const char16_t*>(data.data()), data.size() / 2);
    while (!text.empty() && text.back() == 0) text.pop_back();
    return "REG_SZ \"" + plat::ToUtf8(text) + "\"";
  }
  // Only exactly four bytes make a number; any other length is shown as hex. The copy avoids
  // reading a DWORD through a byte pointer.
  if (type == REG_DWORD && data.size() == 4) {
    DWORD value;
    std::memcpy(&value, data.data(), 4);
    return "REG_DWORD " + std::to_string(value);
  }
  // At most 32 bytes are shown: a value of 40 bytes prints as 64 digits and "...", with its full
  // size in front.
  std::string shown = Hex(data.data(), std::min<size_t>(data.size(), 32));
  return "type " + std::to_string(type) + ", " + std::to_string(data.size()) + " bytes " + shown +
         (data.size() > 32 ? "..." : "");
}

// Opens a printer for reading or, with `admin`, with all access.
HANDLE OpenNamed(const std::string& name, bool admin) {
  // Rights are fixed when the handle is opened. Writing data needs administer access, while
  // listing and reading ask only for use, so callers without administrator rights can still do
  // both.
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, admin ? DWORD(PRINTER_ALL_ACCESS) : DWORD(PRINTER_ACCESS_USE)};
  HANDLE printer = nullptr;
  std::u16string wide = plat::FromUtf8(name);
  // Null means failure, with the reason left in GetLastError for the caller to read at once.
  return OpenPrinterW(wide.c_str(), &printer, &defaults) ? printer : nullptr;
}

// Runs a call that takes a buffer, its size and a pointer to the needed size. The first run has no
// buffer and is expected to fail, so its result is ignored and only the size counts. An empty
// vector means that no size was reported or the second run failed.
template <typename Call>
std::vector<BYTE> Query(Call call) {
  DWORD needed = 0;
  call(nullptr, 0, &needed);
  std::vector<BYTE> buffer(needed);
  if (!needed || !call(buffer.data(), needed, &needed)) buffer.clear();
  return buffer;
}

void ShowPrinterData(HANDLE printer) {
  DWORD name_size = 0, data_size = 0;
  // With both sizes zero, index 0 returns the longest name and the largest data among the values,
  // in bytes. One pair of buffers then serves the whole loop.
  if (EnumPrinterDataW(printer, 0, nullptr, 0, &name_size, nullptr, nullptr, 0, &data_size) != ERROR_SUCCESS) {
    std::printf("  printer data: none\n");
    return;
  }
  std::printf("  printer data:\n");
  // The name size is in bytes, so it is halved for units, with one to spare: 20 bytes give 11
  // units.
  std::vector<WCHAR> name(name_size / 2 + 1);
  std::vector<BYTE> data(data_size);
  for (DWORD i = 0;; ++i) {
    DWORD type = 0, name_needed = 0, data_needed = 0;
    // The first index that does not succeed ends the list; there is no count to loop to.
    if (EnumPrinterDataW(printer, i, name.data(), name_size, &name_needed, &type, data.data(), data_size,
                         &data_needed) != ERROR_SUCCESS)
      break;
    // The buffer is shared by all values, so only this value's length is taken; the rest may be
    // left over from a longer one before it.
    std::vector<BYTE> value(data.begin(), data.begin() + data_needed);
    std::printf("    %s = %s\n", Text(name.data()).c_str(), FormatValue(type, value).c_str());
  }
}

void ShowPrinter(const std::u16string& name) {
  HANDLE printer = OpenNamed(plat::ToUtf8(name), false);
  // A printer that cannot be opened is passed over, and the listing goes on with the next.
  if (!printer) return;
  std::vector<BYTE> two = Query([&](LPBYTE b, DWORD s, LPDWORD n) { return GetPrinterW(printer, 2, b, s, n); });
  std::vector<BYTE> driver =
      Query([&](LPBYTE b, DWORD s, LPDWORD n) { return GetPrinterDriverW(printer, nullptr, 2, b, s, n); });
  if (!two.empty() && !driver.empty()) {
    // The structures' string members point into these same buffers, so both vectors must stay
    // alive and unchanged until the last line is printed.
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(two.data());
    auto* files = reinterpret_cast<DRIVER_INFO_2W*>(driver.data());
    std::printf("%s\n", Text(info->pPrinterName).c_str());
    std::printf("  driver:          %s\n", Text(info->pDriverName).c_str());
    std::printf("  driver path:     %s\n", Text(files->pDriverPath).c_str());
    std::printf("  config file:     %s\n", Text(files->pConfigFile).c_str());
    std::printf("  data file:       %s\n", Text(files->pDataFile).c_str());
    std::printf("  port:            %s\n", Text(info->pPortName).c_str());
    std::printf("  print processor: %s (%s)\n", Text(info->pPrintProcessor).c_str(), Text(info->pDatatype).c_str());
    std::printf("  attributes:      0x%08x, jobs %u\n", info->Attributes, info->cJobs);
    // A printer may have no default DEVMODE, in which case the pointer is null.
    if (info->pDevMode)
      std::printf("  default DEVMODE: %u + %u bytes, form \"%s\"\n", info->pDevMode->dmSize,
                  info->pDevMode->dmDriverExtra, Text(info->pDevMode->dmFormName).c_str());
  }
  ShowPrinterData(printer);
  ClosePrinter(printer);
}

// False means an unknown type or text that does not fit it; out is then untouched.
bool ParseValue(const std::string& type, const std::string& text, DWORD& reg_type, std::vector<BYTE>& out) {
  if (type == "sz") {
    std::u16string wide = plat::FromUtf8(text);
    reg_type = REG_SZ;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(wide.c_str());
    // The terminator is stored with the text: "ab" gives (2 + 1) * 2 = 6 bytes.
    out.assign(bytes, bytes + (wide.size() + 1) * 2);
    return true;
  }
  if (type == "dword") {
    // Decimal, or hexadecimal after 0x; no sign, no spaces.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old value would look
    // like an error.
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), &end, 0);
    // The first test refuses trailing characters, as in "12x". Overflow of the 64-bit result shows
    // as ERANGE, and 4294967296, which fits 64 bits but not a DWORD, fails the last comparison.
    if (*end || errno == ERANGE || value > 0xFFFFFFFFull) return false;
    DWORD dword = static_cast<DWORD>(value);
    reg_type = REG_DWORD;
    out.assign(reinterpret_cast<BYTE*>(&dword), reinterpret_cast<BYTE*>(&dword) + 4);
    return true;
  }
  if (type == "binary") {
    // Checking length and digits first means stoul below cannot throw. "0aff" gives the bytes 0a
    // and ff; empty text gives an empty value.
    if (text.size() % 2 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    reg_type = REG_BINARY;
    for (size_t i = 0; i < text.size(); i += 2)
      out.push_back(static_cast<BYTE>(std::stoul(text.substr(i, 2), nullptr, 16)));
    return true;
  }
  return false;
}

}  // namespace

int Install(const Args& args) {
  std::map<std::string, std::string> options;
  if (!Options(args, options) || !options.count("dist")) return Fail("install takes --dist DIR and options");
  std::error_code ec;
  // canonical fails for a path that does not exist and makes a relative one absolute, so the setup
  // does not depend on the current folder.
  std::filesystem::path dist = std::filesystem::canonical(options["dist"], ec);
  if (ec || !std::filesystem::is_directory(dist)) return Fail("no driver folder at " + options["dist"]);
  plat::spool::PrinterSetup setup;
  // Only a name from the command line is checked; the built-in one is used as it is.
  if (options.count("name"))
    if (const std::string problem = NameProblem(options["name"]); !problem.empty()) return Fail(problem);
  setup.name = plat::FromUtf8(options.count("name") ? options["name"] : kSampleName);
  setup.driver = plat::FromUtf8(options.count("driver") ? options["driver"] : kSampleDriver);
  setup.driver_dir = plat::PlatformPath(dist);
  setup.port = plat::FromUtf8(options.count("port") ? options["port"] : "IP_127.0.0.1");
  if (options.count("processor")) setup.print_processor = plat::FromUtf8(options["processor"]);
  // A missing file only brings a warning, and the installation goes on.
  for (const char* file : {"VORMEX_X.DLL", "VORMEX_C.DLL"})
    if (!std::filesystem::exists(dist / file))
      std::fprintf(stderr, "vxspool: warning: %s is not in %s\n", file, dist.c_str());
  DWORD status = plat::spool::InstallPrinter(setup);
  if (status != ERROR_SUCCESS) return Fail("cannot install: " + ErrorText(status));
  std::printf("installed \"%s\" in %s\n", plat::ToUtf8(setup.name).c_str(), plat::PlatformRoot().c_str());
  return 0;
}

int ListPrinters(const Args& args) {
  std::vector<std::u16string> names = plat::spool::PrinterNames();
  if (names.empty()) std::printf("no printers in %s\n", plat::PlatformRoot().c_str());
  for (const auto& name : names) ShowPrinter(name);
  return 0;
}

int SetData(const Args& args) {
  if (args.size() != 4) return Fail("data-set takes PRINTER NAME sz|dword|binary VALUE");
  if (const std::string problem = NameProblem(args[0]); !problem.empty()) return Fail(problem);
  DWORD type = 0;
  std::vector<BYTE> value;
  // The value is parsed before the printer is opened, so bad input never reaches the spooler.
  if (!ParseValue(args[2], args[3], type, value))
    return Fail("bad value for type " + args[2] + ": \"" + args[3] + "\" (sz takes text, dword a number up to " +
                "0xFFFFFFFF, binary pairs of hex digits)");
  HANDLE printer = OpenNamed(args[0], true);
  if (!printer) return Fail(args[0] + ": " + ErrorText(GetLastError()));
  std::u16string name = plat::FromUtf8(args[1]);
  DWORD status = SetPrinterDataW(printer, name.c_str(), type, value.data(), static_cast<DWORD>(value.size()));
  // The result is already in status, so closing the handle first cannot disturb the error
  // reported.
  ClosePrinter(printer);
  return status == ERROR_SUCCESS ? 0 : Fail(ErrorText(status));
}

int GetData(const Args& args) {
  if (args.size() != 2) return Fail("data-get takes PRINTER NAME");
  if (const std::string problem = NameProblem(args[0]); !problem.empty()) return Fail(problem);
  HANDLE printer = OpenNamed(args[0], false);
  if (!printer) return Fail(args[0] + ": " + ErrorText(GetLastError()));
  std::u16string name = plat::FromUtf8(args[1]);
  DWORD type = 0, needed = 0;
  // Asks for the size only. ERROR_MORE_DATA is the usual answer, and success is possible for an
  // empty value; any other status, such as a missing name, skips the second call and is reported
  // after the handle is closed.
  DWORD status = GetPrinterDataW(printer, name.c_str(), &type, nullptr, 0, &needed);
  std::vector<BYTE> value(needed);
  if (status == ERROR_MORE_DATA || status == ERROR_SUCCESS)
    status = GetPrinterDataW(printer, name.c_str(), &type, value.data(), needed, &needed);
  ClosePrinter(printer);
  if (status != ERROR_SUCCESS) return Fail(ErrorText(status));
  std::printf("%s = %s\n", args[1].c_str(), FormatValue(type, value).c_str());
  return 0;
}

}  // namespace vxspool
