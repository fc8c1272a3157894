// The private-record escape (0x40004) as any application can send it on its
// own printer DC of the sample printer before StartDoc: a record of the
// renderer's own whose fields the model does not offer, or holds out of
// range, prints as the same record with those fields at their defaults does
// (every PJL line, every operator, pages the interpreter draws), alone or all
// at once; the credentials a record carries are taken as they are; a custom
// width the engine cannot print is limited as a DC's record is.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <plat/printdc.h>
#include <plat/wingdi.h>

#include "../../support/job_settings_view.h"
#include "../../support/outside_record_fields.h"
#include "../../support/printer_devmode.h"
#include "../../support/pxl_render.h"
#include "../../support/stored_custom_papers.h"
#include "escape_fixture.h"

namespace {

namespace esc = vx::escape;
using vx_test::OutsideRecordField;

// Choice fields outside the sample's choices, each with the same record
// holding that field's default (folding on in both, so the fold reaches the
// job): an output method the model does not have (taken as it came, the job
// held itself at the device), a fold it lacks, a colour match it does not
// know (the header lost its colour lines).
const std::vector<OutsideRecordField>& OutsideChoiceFields() {
  using D = const OEMDEV&;
  static const std::vector<OutsideRecordField> fields = {
      {"output method 9", "nOutputMethod", [](OEMDEV& o) { o.nOutputMethod = 9; },
       [](OEMDEV& o, D d) { o.nOutputMethod = d.nOutputMethod; }},
      {"fold 9", "nFoldingMode", [](OEMDEV& o) { o.bFolding = 1, o.nFoldingMode = 9; },
       [](OEMDEV& o, D d) { o.bFolding = 1, o.nFoldingMode = d.nFoldingMode; }},
      {"colour match 99", "nColorMatch", [](OEMDEV& o) { o.nColorMatch = 99; },
       [](OEMDEV& o, D d) { o.nColorMatch = d.nColorMatch; }},
  };
  return fields;
}

// Each choice field, each record field, and all of them at once. The JPEG
// rows print alike whatever the escape does: the renderer reads the JPEG
// settings when the DC is made, before any escape.
std::vector<OutsideRecordField> Cases() {
  std::vector<OutsideRecordField> cases = OutsideChoiceFields();
  for (const OutsideRecordField& f : vx_test::OutsideRecordFields()) cases.push_back(f);
  cases.push_back(vx_test::AllAtOnce(cases));
  return cases;
}

// Credentials as the printer interface puts them into a record after
// authentication: a named user with a password, a department with its
// password, an authentication server, and secure print with its password.
void SetCredentials(OEMDEV& o) {
  o.nOutputMethod = 3;  // secure print
  std::memset(o.SecurePrintPass, 0xC3, 48);
  o.nSecurePrintPassLen = 48;
  o.bUserAuth = 1;
  o.nUserType = 1;
  std::memcpy(o.szUserName, u"alice", 6 * sizeof(WCHAR));
  std::memset(o.UserPass, 0xA1, 32);
  o.nUserPassLen = 32;
  o.bAccountTrack = 1;
  std::memcpy(o.szDepartmentName, "Dept5678", 9);
  std::memset(o.DepartmentPass, 0xB2, 16);
  o.nDepartmentPassLen = 16;
  o.nServerSetting = 2;
}

class PrivateRecordEscape : public EscapeTest {
 protected:
  void SetUp() override {
    EscapeTest::SetUp();
    printer_record_ = std::make_unique<OEMDEV>(AsPdev(PdevCopy()).DevMode.devmode.oem);
  }

  // A paper asked for by the public fields of the printer's DEVMODE, in the
  // record the document properties give for it, printed on this printer of
  // class 2, whose engine prints 287.0 mm wide at most: the job is the same
  // whether the record comes with the DEVMODE the DC is made with (with its
  // public fields or by the record alone), stored as the printer's own and
  // taken by a DC made with none, or, on a DC with it, again through the
  // escape. The job's view.
  std::string JobByEveryDoor(SHORT paper, SHORT width, SHORT length) {
    std::vector<BYTE> in = PrinterDevmode();
    EXPECT_EQ(in.size(), sizeof(DriverDevMode));
    DEVMODEW& asked = Record(in).dm;
    asked.dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
    asked.dmPaperSize = paper, asked.dmPaperWidth = width, asked.dmPaperLength = length;
    auto mode = std::make_unique<DriverDevMode>();
    std::u16string name = kPrinter;
    EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, name.data(), &mode->dm, &asked, DM_IN_BUFFER | DM_OUT_BUFFER),
              1);
    EXPECT_EQ(mode->oem.nPaperSize, paper);
    EXPECT_EQ(mode->oem.sizPaper.cx, width) << "the settings keep the width the engine cannot print";
    const OEMDEV record = mode->oem;
    const DWORD public_fields = mode->dm.dmFields;
    const auto print = [&](DWORD fields, bool escape, const std::string& what, bool stored = false) {
      mode->dm.dmFields = fields;
      if (stored) vxtest::StorePrinterDevmode(kPrinter, &mode->dm);
      HDC dc = plat::CreatePrinterDC(kPrinter, stored ? nullptr : &mode->dm);
      EXPECT_NE(dc, nullptr) << what;
      if (dc == nullptr) return std::string();
      if (escape) {
        EXPECT_EQ(
            ExtEscape(dc, esc::kSetPrivateDevMode, sizeof record, reinterpret_cast<LPCSTR>(&record), 0, nullptr), 1);
      }
      EXPECT_TRUE(vx_test::PrintTwoRedPages(dc)) << what;
      const std::string job = LastJobBytes();
      vx_test::ExpectRendersPages(job, 2, what);
      return vx_test::WholeJobView(job);
    };
    const std::string by_dc = print(public_fields, false, "a DC's DEVMODE");
    EXPECT_EQ(print(0, false, "a DC's record alone"), by_dc);
    EXPECT_EQ(print(public_fields, true, "the escape"), by_dc);
    EXPECT_EQ(print(public_fields, false, "the printer's stored record", true), by_dc);
    return by_dc;
  }

  // Hands `record` over through the escape on the fixture's DC; the record
  // the job then holds.
  std::unique_ptr<OEMDEV> TakenRecord(const OEMDEV& record) {
    EXPECT_EQ(Escape(esc::kSetPrivateDevMode, &record, sizeof record).result, 1);
    return std::make_unique<OEMDEV>(AsPdev(PdevCopy()).DevMode.devmode.oem);
  }

  // The printer's record changed by `change`, handed over on a new DC of the
  // printer, which prints two pages on it: the whole job, which the
  // interpreter renders.
  std::string Printed(const std::function<void(OEMDEV&)>& change, const std::string& what) {
    auto record = std::make_unique<OEMDEV>(*printer_record_);
    change(*record);
    HDC dc = plat::CreatePrinterDC(kPrinter, nullptr);
    EXPECT_NE(dc, nullptr) << what;
    if (dc == nullptr) return {};
    EXPECT_EQ(ExtEscape(dc, esc::kSetPrivateDevMode, sizeof(OEMDEV), reinterpret_cast<LPCSTR>(record.get()), 0,
                        nullptr),
              1)
        << what;
    EXPECT_TRUE(vx_test::PrintTwoRedPages(dc)) << what;
    const std::string job = LastJobBytes();
    vx_test::ExpectRendersPages(job, 2, what);
    return vx_test::WholeJobView(job);
  }

  std::unique_ptr<OEMDEV> printer_record_;  // the printer's settings, as the fixture's DC holds them
};

TEST_F(PrivateRecordEscape, AFieldTheModelDoesNotOfferPrintsAsItsDefault) {
  for (const OutsideRecordField& f : Cases()) {
    SCOPED_TRACE(f.what);
    const std::string expected =
        Printed([&](OEMDEV& o) { f.outside(o), f.fallback(o, *printer_record_); }, f.what + ", its default");
    ASSERT_NE(expected.find("EndPage"), std::string::npos) << expected;
    EXPECT_EQ(Printed(f.outside, f.what), expected);
  }
}

// A record holding credentials and every other field of the table outside
// the model: those fields take their defaults, the credentials stay as they
// were handed over.
TEST_F(PrivateRecordEscape, TheCredentialsARecordCarriesAreTakenAsTheyAre) {
  const std::vector<OutsideRecordField> cases = Cases();
  auto sent = std::make_unique<OEMDEV>(*printer_record_);
  cases.back().outside(*sent);
  SetCredentials(*sent);
  const auto taken = TakenRecord(*sent);
  EXPECT_EQ(taken->nFoldingMode, printer_record_->nFoldingMode);
  EXPECT_EQ(taken->nOrientation, printer_record_->nOrientation);
  EXPECT_EQ(taken->nColorMatch, printer_record_->nColorMatch);
  EXPECT_EQ(taken->nOutputMethod, 3);
  EXPECT_EQ(std::memcmp(taken->SecurePrintPass, sent->SecurePrintPass, sizeof sent->SecurePrintPass), 0);
  EXPECT_EQ(taken->nSecurePrintPassLen, 48);
  EXPECT_EQ(taken->bUserAuth, 1);
  EXPECT_EQ(taken->nUserType, 1);
  EXPECT_EQ(std::u16string(taken->szUserName), u"alice");
  EXPECT_EQ(std::memcmp(taken->UserPass, sent->UserPass, sizeof sent->UserPass), 0);
  EXPECT_EQ(taken->nUserPassLen, 32);
  EXPECT_EQ(taken->bAccountTrack, 1);
  EXPECT_STREQ(taken->szDepartmentName, "Dept5678");
  EXPECT_EQ(std::memcmp(taken->DepartmentPass, sent->DepartmentPass, sizeof sent->DepartmentPass), 0);
  EXPECT_EQ(taken->nDepartmentPassLen, 16);
  EXPECT_EQ(taken->nServerSetting, 2);
}

// The largest paper the User Defined Paper dialog makes, 304.8 x 457.2 mm,
// prints the engine's width by every door.
TEST_F(PrivateRecordEscape, TheWidestUserPaperPrintsTheEnginesWidthByEveryDoor) {
  const std::string job = JobByEveryDoor(256, 3048, 4572);
  EXPECT_NE(job.find("CUSTOMWIDTH=2870"), std::string::npos) << job;
}

// A custom paper of the printer, 290 x 420 mm, wider than the engine
// prints, prints as the custom size of 290 x 420 mm does, by every door: at
// the engine's width.
TEST_F(PrivateRecordEscape, AWideCustomPaperPrintsTheWidthOfTheSameUserSize) {
  vxtest::StoreCustomPapers(kPrinter, {{u"Wide", 290000, 420000}}, false);
  ASSERT_FALSE(HasFatalFailure());
  const std::string user_size = JobByEveryDoor(256, 2900, 4200);
  EXPECT_NE(user_size.find("CUSTOMWIDTH=2870"), std::string::npos) << user_size;
  EXPECT_EQ(JobByEveryDoor(kCustomPaperFirst, 2900, 4200), user_size);
}

}  // namespace
