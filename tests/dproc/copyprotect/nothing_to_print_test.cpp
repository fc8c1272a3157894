// Copy protection on with nothing for it to print, on the sample (type 1),
// on the type-2 model, whose print item page hides the distribution and job
// numbers, and on the type-3 model, whose simple dialog shows the stamp text
// only: records with copy protection on or off and the stamp text, one print
// item alone (the date, the serial number, the distribution number, the job
// number) or nothing chosen, each through every door a record enters by: the
// settings import, the document properties, the printer's stored record, an
// application's DEVMODE under a printer DC, and the stamp page opened on it
// with the copy-protect dialog cancelled. A print item the model's dialog
// shows is kept as ticked and printed; one it hides counts for nothing. A
// record that would print nothing under copy protection is refused by the
// import and comes out of every other door with the stamp text on and the
// hidden item off; the job then says so, and the stamp page and its dialog
// show the record the job prints.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <plat/ui_driver.h>

#include "page_journey.h"
#include "printer_devmode.h"
#include "typed_printer.h"

namespace copyprotecttest {
namespace {

constexpr DWORD kImported = 0, kCannotBeRead = 7;
constexpr int kStampTab = 4, kCopyProtectBox = 1164, kCopyProtectButton = 1166;

// What copy protection prints of a record.
struct Protection {
  int on, stamp, date, serial, distribution, job;
  bool operator==(const Protection&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Protection& p) {
  return out << "{copy protection " << p.on << ", stamp text " << p.stamp << ", date " << p.date
             << ", serial number " << p.serial << ", distribution number " << p.distribution << ", job number "
             << p.job << "}";
}
Protection Of(const OEMDEV& s) {
  return {s.bCopyProtect, s.bStamp, s.bTimeDate, s.bSerialNo, s.bDistributionNumber, s.bJobNumber};
}

// A record as it enters, and what each door makes of it on each type: the
// same when the import takes it; when it refuses it, the stamp text on and
// every print item the type's dialog hides off.
struct Case {
  const char* what;
  Protection in;
  Protection type1, type2, type3;
};
// {copy protection, stamp text, date, serial number, distribution number, job number}
const Case kCases[] = {
    {"copy protection with nothing chosen",
     {1, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}},
    {"copy protection with the date only",
     {1, 0, 1, 0, 0, 0}, {1, 0, 1, 0, 0, 0}, {1, 0, 1, 0, 0, 0}, {1, 1, 0, 0, 0, 0}},
    {"copy protection with the serial number only",
     {1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}, {1, 1, 0, 0, 0, 0}},
    {"copy protection with the distribution number only",
     {1, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 1, 0}, {1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}},
    {"copy protection with the job number only",
     {1, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}},
    {"copy protection with the stamp text",
     {1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}},
    {"no copy protection, nothing chosen",
     {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
};

class NothingToPrint : public TypedPrinter {
 protected:
  void SetUp() override {
    TypedPrinter::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    exported_ = Export();
    ASSERT_NE(exported_.find("[OEMDEV]"), std::string::npos);
    full_stamp_page_ = vxtest::ShowFullStampPage(journey_.root() / "driver");
    ASSERT_NE(full_stamp_page_, nullptr);
  }
  void TearDown() override {
    TypedPrinter::TearDown();
    if (full_stamp_page_ != nullptr) FreeLibrary(full_stamp_page_);
  }

  Protection Expected(const Case& c) const {
    return GetParam() == 1 ? c.type1 : GetParam() == 2 ? c.type2 : c.type3;
  }

  // The printer's DEVMODE with the case's fields in its record.
  std::vector<BYTE> Entering(const Case& c) {
    std::vector<BYTE> devmode = vxtest::PageJourney::Defaults(printer_);
    OEMDEV& oem = vxtest::PageJourney::Record(devmode).oem;
    oem.bCopyProtect = BYTE(c.in.on), oem.bStamp = BYTE(c.in.stamp), oem.bTimeDate = BYTE(c.in.date);
    oem.bSerialNo = BYTE(c.in.serial), oem.bDistributionNumber = BYTE(c.in.distribution);
    oem.bJobNumber = BYTE(c.in.job);
    OemDev_StoreChecksum(&oem);
    return devmode;
  }

  DWORD ImportOf(const Case& c) {
    const auto line = [](const char* key, int value) { return std::string(key) + "=" + std::to_string(value); };
    return Import(vxtest::WithSettingLines(
        exported_, {line("bCopyProtect", c.in.on), line("bStamp", c.in.stamp), line("bTimeDate", c.in.date),
                    line("bSerialNo", c.in.serial), line("bDistributionNumber", c.in.distribution),
                    line("bJobNumber", c.in.job)}));
  }

  // The record the printer hands out after `in` was stored as its own. The
  // user's own DEVMODE, which an earlier case's import left and which the
  // spooler hands out in the printer's place, goes first.
  OEMDEV Stored(const std::vector<BYTE>& in) {
    std::u16string name = printer_;
    HANDLE printer = nullptr;
    EXPECT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    PRINTER_INFO_9W none{nullptr};
    EXPECT_TRUE(SetPrinterW(printer, 9, reinterpret_cast<LPBYTE>(&none), 0));
    ClosePrinter(printer);
    vxtest::StorePrinterDevmode(printer_.c_str(), reinterpret_cast<const DEVMODEW*>(in.data()));
    std::vector<BYTE> out = vxtest::PageJourney::Defaults(printer_);
    return vxtest::PageJourney::Record(out).oem;
  }

  // The full stamp page opened on `in`: its Copy Protect box, then the
  // copy-protect dialog opened and cancelled where the box is ticked; OK.
  // The record the sheet gives back.
  OEMDEV ThroughTheStampPage(const std::vector<BYTE>& in, bool* ticked) {
    const int dialog = GetParam() == 3 ? 198 : 2124;
    const std::vector<BYTE> out = journey_.Document(
        printer_, in, kStampTab,
        {[ticked, dialog](HWND page) {
          *ticked = plat::ui::IsChecked(GetDlgItem(page, kCopyProtectBox));
          if (!*ticked) return;
          plat::ui::OnDialog(dialog, {plat::ui::ClickStep(IDCANCEL)});
          EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kCopyProtectButton)));
        }},
        true);
    return reinterpret_cast<const DriverDevMode*>(out.data())->oem;
  }

  std::string exported_;
  HMODULE full_stamp_page_ = nullptr;
};

bool Says(const std::vector<std::string>& lines, const std::string& setting) {
  for (const std::string& line : lines)
    if (line.find("@PJL SET " + setting) != std::string::npos) return true;
  return false;
}

TEST_P(NothingToPrint, EveryDoorGivesCopyProtectionTheStampTextAndTheJobAndTheStampPageAgree) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Protection expected = Expected(c);
    const bool mended = !(expected == c.in);
    const std::vector<BYTE> entering = Entering(c);
    EXPECT_EQ(ImportOf(c), mended ? kCannotBeRead : kImported) << "the settings import";
    EXPECT_EQ(Of(Door(entering)), expected) << "the document properties";
    EXPECT_EQ(Of(Stored(entering)), expected) << "the printer's stored record";

    const std::vector<std::string> lines = vxtest::PageJourney::Print(printer_, entering);
    ASSERT_FALSE(lines.empty());
    const std::string on = expected.on ? "ON" : "OFF";
    EXPECT_TRUE(Says(lines, "COPYPROTECT=" + on)) << "the job under a printer DC";
    EXPECT_TRUE(Says(lines, "CPSTAMPTEXT=" + on));
    // Copy protection on prints something: the second pattern's first word
    // names it (the first pattern has no word for the distribution and job
    // numbers). It names each thing the record prints, and nothing else.
    EXPECT_EQ(Says(lines, "CPPATTERN2=\"OFF,"), expected.on == 0);
    const std::vector<std::string> words = PatternWords(lines);
    EXPECT_EQ(Has(words, "FIXED") || Has(words, "ARBITRARY"), expected.stamp == 1) << "the job's stamp text";
    EXPECT_EQ(Has(words, "DATE"), expected.date == 1) << "the job's date";
    EXPECT_EQ(Has(words, "SERIALNUMBER"), expected.serial == 1) << "the job's serial number";
    EXPECT_EQ(Has(words, "NUMBERING"), expected.distribution == 1) << "the job's distribution number";
    EXPECT_EQ(Has(words, "JOBID"), expected.job == 1) << "the job's job number";

    bool ticked = false;
    EXPECT_EQ(Of(ThroughTheStampPage(entering, &ticked)), expected) << "the stamp page and its dialog";
    EXPECT_EQ(ticked, expected.on == 1) << "the stamp page's Copy Protect box";
  }
}

INSTANTIATE_TEST_SUITE_P(Types, NothingToPrint, ::testing::Values(1, 2, 3), TypeName);

}  // namespace
}  // namespace copyprotecttest
