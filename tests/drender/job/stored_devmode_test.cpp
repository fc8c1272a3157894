// A stored printer DEVMODE whose sizes are plausible but whose contents are
// not the driver's: the printer falls back to its defaults, as it does for a
// stored DEVMODE cut short, and stays usable for the printer interface's
// document properties and for printing through a printer DC.
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <plat/winddiui.h>
#include <plat/winspool.h>

#include "dump.h"
#include "job_fixture.h"
#include "pxl_render.h"

namespace {

using StoredDevMode = PrinterJobTest;

constexpr char16_t kPrinterName[] = u"VORMEX Sample Color MFP";

constexpr size_t kPublicSize = 220;

void Randomise(std::vector<BYTE>& bytes, size_t from, size_t to, unsigned seed) {
  std::mt19937 random(seed);
  for (size_t i = from; i < to; ++i) bytes[i] = BYTE(random());
}

// The sizes stay what the driver's own DEVMODE has unless the case says otherwise.
void KeepSizes(std::vector<BYTE>& bytes, WORD extra) {
  auto& dm = *reinterpret_cast<DEVMODEW*>(bytes.data());
  dm.dmSize = WORD(kPublicSize);
  dm.dmDriverExtra = extra;
}

void StoreDevMode(const std::vector<BYTE>& bytes) {
  vxtest::StorePrinterDevmode(kPrinterName, reinterpret_cast<const DEVMODEW*>(bytes.data()));
}

// The printer's settings as the printer interface hands them to an application.
std::vector<BYTE> DocumentDefaults() {
  std::u16string name = kPrinterName;
  std::vector<BYTE> out(sizeof(DriverDevMode));
  const LONG answer = DocumentPropertiesW(nullptr, nullptr, name.data(), reinterpret_cast<DEVMODEW*>(out.data()),
                                          nullptr, DM_OUT_BUFFER);
  EXPECT_EQ(answer, 1) << GetLastError();
  // The printer handle the record keeps, and so its checksum, differ from call to call.
  DriverDevMode& record = PrinterJobTest::Record(out);
  record.oem.hPrinter = 0;
  record.oem.dwChecksum = 0;
  return out;
}

TEST_F(StoredDevMode, OneThatIsNotTheDriversGivesTheDefaultsAndThePrinterPrints) {
  const std::vector<BYTE> installed = PrinterDevmode();
  ASSERT_EQ(installed.size(), sizeof(DriverDevMode));
  // The installed DEVMODE was the printer's first, which carries its first
  // preset; the defaults a damaged one falls back to are those after it.
  std::vector<BYTE> defaults;
  const struct {
    const char* kind;
    void (*damage)(std::vector<BYTE>&);
  } cases[] = {
      {"public part only", [](std::vector<BYTE>& b) { b.resize(kPublicSize); KeepSizes(b, 0); }},
      {"random private part",
       [](std::vector<BYTE>& b) { Randomise(b, kPublicSize, b.size(), 1); }},
      {"random public part",
       [](std::vector<BYTE>& b) {
         Randomise(b, 0, kPublicSize, 2);
         KeepSizes(b, WORD(sizeof(DriverDevMode) - kPublicSize));
       }},
      {"wrong checksum", [](std::vector<BYTE>& b) { b[offsetof(DriverDevMode, oem) + 100] ^= 0x5A; }},
      {"wrong signature", [](std::vector<BYTE>& b) { b[offsetof(DriverDevMode, dwSignature)] ^= 1; }},
      {"other driver version", [](std::vector<BYTE>& b) { reinterpret_cast<DEVMODEW*>(b.data())->dmDriverVersion = 0x0200; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::vector<BYTE> damaged = installed;
    c.damage(damaged);
    StoreDevMode(damaged);
    std::vector<BYTE> stored = PrinterDevmode();
    stored.resize(damaged.size());
    ASSERT_EQ(stored, damaged);

    // The printer interface's entry answers the printer's defaults.
    if (defaults.empty()) defaults = DocumentDefaults();
    EXPECT_EQ(DocumentDefaults(), defaults);
    EXPECT_EQ(PrinterJobTest::Record(defaults).oem.EasySetState, 0);
    // A printer DC without a DEVMODE of its own opens and prints its page.
    HDC dc = plat::CreatePrinterDC(kPrinter, nullptr);
    ASSERT_NE(dc, nullptr) << GetLastError();
    EXPECT_TRUE(PrintBlankPages(dc, 1));
    plat::DeletePrinterDC(dc);
    const std::string job = LastJobBytes();
    const xldump::DumpResult dump = xldump::DumpStream(job);
    EXPECT_EQ(dump.problems, 0) << dump.text;
    vx_test::ExpectRendersPages(job, 1, c.kind);
  }
}

}  // namespace
