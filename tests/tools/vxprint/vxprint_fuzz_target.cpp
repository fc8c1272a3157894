// Fuzz target of the print path: the bytes are a drawing script (script.h),
// printed on the sample printer of a temporary root through the real
// renderer. A script that begins with the line "# compress N" is printed
// with the image compression setting N (4: JPEG where an image is wide
// enough), others with the printer's settings. Scripts that keep to a
// page-sized drawing are printed; the job must then pass the stream
// dumper's checks and hold one page per page of the script. The job is
// deleted after each run, and the root when the program ends.
//
// The driver's modules are pinned in memory for the life of the program
// (pinned_modules.h).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <plat/config.h>
#include <plat/printdc.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/win.h>
#include <vx/devmode_check.h>
#include <vx/devmode_ext.h>

#include "dump.h"
#include "pinned_modules.h"
#include "script.h"

namespace {

namespace fs = std::filesystem;

constexpr const char16_t* kPrinter = u"VORMEX Sample Color MFP";

// Bounds that keep one run short: a few pages of ordinary size.
constexpr size_t kMaxPages = 4;
constexpr size_t kMaxOperations = 64;
constexpr LONG kMinCoordinate = -1000;
constexpr LONG kMaxCoordinate = 8000;  // past an A4 or Letter page at 600 dpi
constexpr double kMaxPoints = 144;
constexpr size_t kMaxText = 64;

class Root {
 public:
  Root() {
    std::string pattern = (fs::temp_directory_path() / "vx-fuzz-root-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) Die("cannot make a temporary root");
    path_ = pattern;
    vx_test::PinModules(fs::path(VX_DIST_DIR));  // before anything loads a module, installing included
    plat::SetPlatformRoot(path_);
    if (!plat::store::AddAdministrator(plat::CurrentUserSidText())) Die("cannot add the administrator");
    plat::spool::PrinterSetup setup;
    setup.name = kPrinter;
    setup.driver = u"VORMEX Color MFP PCL XL";
    setup.driver_dir = plat::PlatformPath(fs::path(VX_DIST_DIR));
    setup.port = u"IP_127.0.0.1";
    if (plat::spool::InstallPrinter(setup) != ERROR_SUCCESS) Die("cannot install the sample printer");
    devmode_ = StoredDevmode();
    vx_test::PinModules(path_);
  }
  // The printer's stored DEVMODE with the image compression `mode`.
  std::vector<BYTE> Devmode(BYTE mode) const {
    std::vector<BYTE> devmode = devmode_;
    auto* record = reinterpret_cast<DriverDevMode*>(devmode.data());
    record->oem.nCompressMode = mode;
    OemDev_StoreChecksum(&record->oem);
    return devmode;
  }
  ~Root() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }

  [[noreturn]] static void Die(const char* what) {
    std::fprintf(stderr, "vxprint_fuzz: %s\n", what);
    std::abort();
  }

 private:
  static std::vector<BYTE> StoredDevmode() {
    HANDLE printer = nullptr;
    std::u16string name = kPrinter;
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
    if (!OpenPrinterW(name.data(), &printer, &defaults)) Die("cannot open the printer");
    DWORD needed = 0;
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> info(needed);
    const BOOL got = GetPrinterW(printer, 2, info.data(), needed, &needed);
    ClosePrinter(printer);
    const DEVMODEW* dm = got ? reinterpret_cast<const PRINTER_INFO_2W*>(info.data())->pDevMode : nullptr;
    if (dm == nullptr || dm->dmSize + dm->dmDriverExtra < sizeof(DriverDevMode)) Die("no printer DEVMODE");
    const auto* bytes = reinterpret_cast<const BYTE*>(dm);
    return std::vector<BYTE>(bytes, bytes + dm->dmSize + dm->dmDriverExtra);
  }

  fs::path path_;
  std::vector<BYTE> devmode_;
};

// The compression mode the script's first line asks for, or -1.
int CompressionOf(const std::string& script) {
  const std::string head = "# compress ";
  if (script.compare(0, head.size(), head) != 0 || script.size() < head.size() + 2) return -1;
  const char digit = script[head.size()];
  return digit >= '0' && digit <= '4' && script[head.size() + 1] == '\n' ? digit - '0' : -1;
}

DWORD Print(const Root& root, const vxprint::Document& document, int compression) {
  if (compression < 0) return vxprint::PrintDocument(document, kPrinter, u"fuzz");
  const std::vector<BYTE> devmode = root.Devmode(BYTE(compression));
  HDC dc = plat::CreatePrinterDC(kPrinter, reinterpret_cast<const DEVMODEW*>(devmode.data()));
  if (dc == nullptr) Root::Die("cannot open a printer DC with the script's settings");
  try {
    const DWORD job = vxprint::PrintOnDc(dc, document, u"fuzz");
    plat::DeletePrinterDC(dc);
    return job;
  } catch (...) {
    plat::DeletePrinterDC(dc);
    throw;
  }
}

bool Inside(LONG v) { return v >= kMinCoordinate && v <= kMaxCoordinate; }

bool Printable(const vxprint::Document& document) {
  if (document.pages.size() > kMaxPages) return false;
  size_t operations = 0;
  for (const vxprint::Page& page : document.pages) {
    operations += page.ops.size();
    for (const vxprint::Op& op : page.ops) {
      for (const POINT& p : op.points)
        if (!Inside(p.x) || !Inside(p.y)) return false;
      if (op.clip)
        for (const RECT& r : *op.clip)
          if (!Inside(r.left) || !Inside(r.top) || !Inside(r.right) || !Inside(r.bottom)) return false;
      if (op.pen && (op.pen->width < 0 || op.pen->width > 600)) return false;
      if (op.points_size < 0 || op.points_size > kMaxPoints || op.text.size() > kMaxText) return false;
    }
  }
  return operations <= kMaxOperations;
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void DeleteJob(DWORD id) {
  HANDLE printer = nullptr;
  std::u16string name = kPrinter;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
  if (!OpenPrinterW(name.data(), &printer, &defaults)) Root::Die("cannot open the printer");
  SetJobW(printer, id, 0, nullptr, JOB_CONTROL_DELETE);
  ClosePrinter(printer);
}

// The lines of the dump's operators named `name` (each line is the
// operator's offset, its name and its attributes).
size_t CountOperator(const std::string& dump, const std::string& name) {
  std::istringstream in(dump);
  size_t count = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string offset, word;
    if (words >> offset >> word && word == name) ++count;
  }
  return count;
}

void CheckJob(const vxprint::Document& document, DWORD job) {
  std::string bytes;
  for (const plat::spool::JobRecord& record : plat::spool::Jobs(kPrinter))
    if (record.id == job) bytes = FileBytes(record.spool_file);
  DeleteJob(job);
  const xldump::DumpResult dump = xldump::DumpStream(bytes);
  const size_t pages = CountOperator(dump.text, "BeginPage");
  if (dump.problems == 0 && pages == document.pages.size()) return;
  std::fprintf(stderr, "%s%d problems, %zu pages of %zu\n", dump.text.c_str(), dump.problems, pages,
               document.pages.size());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Root root;
  const std::string script(reinterpret_cast<const char*>(data), size);
  vxprint::Document document;
  try {
    document = vxprint::ParseScript(script, VX_FUZZ_IMAGES);
  } catch (const std::exception&) {
    return 0;  // a script fault, or an image that cannot be read
  }
  if (!Printable(document)) return 0;
  DWORD job = 0;
  try {
    job = Print(root, document, CompressionOf(script));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vxprint_fuzz: %s\n", e.what());
    std::abort();
  }
  CheckJob(document, job);
  return 0;
}
