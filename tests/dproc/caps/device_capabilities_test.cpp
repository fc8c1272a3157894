// Device capabilities on a printer of a test root: the paper positions with
// custom papers and spooler forms, the table's answers, VORMEX_D's answers
// passed through, and the print rates of the machine chosen in "OpMachine".
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <plat/win.h>
#include <vx/custom_paper.h>

#include <dproc/device_capabilities.h>
#include <vx/device_lists.h>
#include <dproc/device_procedures.h>
#include <dproc/paper_positions.h>

#include "../dproc_test_support.h"
#include "sheet_state_fixture.h"

namespace {

using namespace vx;
using namespace vx::dproc;

// Limits that only Tabloid-sized forms meet; "Letter Small" is named like a
// built-in form of the model papers' size.
constexpr const char* kModel = R"(vpd container
section "PaperSize" paper
  item "Letter" display="Letter" value=1 width=2159 length=2794
  item "LetterSmall" display="Letter Small" value=2 width=2159 length=2794
  item "UserPaper" display="Custom Size" value=256 width=2790 length=4310
section "UserPaper_Width" empty
  range min=2790 max=2800 default=2790
section "UserPaper_Length" empty
  range min=4310 max=4320 default=4310
section "Copies" empty
  range min=1 max=999 default=1
section "Resolution" resolution
  item "Reso_600" horizontal=600 vertical=600 third=1
  item "Reso_1200" horizontal=1200 vertical=1200 third=0
  item "Reso_600B" horizontal=600 vertical=600 third=0
section "MediaType" intray
  item "MediaPlain" display="Plain" value=1
  item "MediaThick" display="Thick" value=2
section "DevInfo" records 32 32
  record "PrintRatePPM" "45"
  record "PrintRate" "30"
  record "PrintRateUnit" "lpm"
  record "Staple" "TRUE"
  record "ColorDevice" "TRUE"
section "MachineInfo" machines
  item "VX-C45"
    pair "PrintRate" "35"
    pair "PrintRateUnit" "PPM"
  item "VX-C55"
    pair "PrintRateUnit" "ppm"
    pair "PrintRate" "35"
    pair "PrintRatePPM50" "50"
section "DeviceOption" strings
  item "OpMachine" display="Machine"
section "OpMachine" strings
  item "VX-C45"
  item "VX-C55"
  default "VX-C45"
)";

// Gives each test a printer, a model built from the text above and a blank settings record. The
// model and the option list are module-wide, so SetUp replaces them and TearDown clears them
// again.
class DeviceCaps : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sheet_.ok());
    file_ = std::make_unique<dproctest::Fixture>(kModel);
    // Releases whatever model the module still holds before the pointer is overwritten.
    FreeDeviceModel();
    ModuleDeviceModel() = BuildDeviceModel(file_->get());
    ASSERT_NE(ModuleDeviceModel(), nullptr);
    DevOption defaults{};
    // The option list is built from the model, so the model has to be in place first.
    ModuleDeviceOptionList() = BuildDeviceOptionList(file_->get(), ModuleDeviceModel(), &defaults);
    ASSERT_NE(ModuleDeviceOptionList(), nullptr);
    record_ = std::make_unique<DriverDevModeCopy>();
    // Zeroed throughout, so each option and setting not named below starts at 0: server forms off,
    // and machine choice 0, the first in the list.
    std::memset(record_.get(), 0, sizeof(DriverDevModeCopy));
    devmode()->dmSize = DRIVER_DEVMODE_PUBLIC_SIZE;
    devmode()->dmDriverExtra = DRIVER_DEVMODE_EXTRA;
    devmode()->dmSpecVersion = 0x0401;
    devmode()->dmFields = 0x2003F0F;
    settings()->nPaperSize = 1;
    // Lies inside the model's ranges of 2790 to 2800 by 4310 to 4320 and differs from the 2790 by
    // 4310 of the UserPaper row, so a test can tell which of the two was used.
    settings()->sizInUserDefPaperMM = {2795, 4315};
    settings()->hPrinter = reinterpret_cast<ULONGLONG>(sheet_.printer());
    plat::SetOsVersion(6, 1, 7601);
  }
  void TearDown() override {
    DeviceProcedures().entries[kDDProc_DeviceCapabilities] = nullptr;
    // Taken down in the reverse of the order it was built in: the option list, then the model it
    // was made from.
    FreeDeviceOptionList(ModuleDeviceOptionList());
    ModuleDeviceOptionList() = nullptr;
    FreeDeviceModel();
    // One test lowers the version to 4.0; this puts the usual one back for whatever runs next.
    plat::SetOsVersion(6, 1, 7601);
  }

  DEVMODEW* devmode() { return &record_->devmode.dm; }
  OEMDEV* settings() { return &record_->devmode.oem; }
  DevDMode* printer_settings() { return &record_->DevDMode; }
  LONG Ask(WORD capability, PVOID output = nullptr) {
    return DeviceCapabilities(devmode(), settings(), printer_settings(), capability, output);
  }

  // Writes one whole record with its count, so a second call would replace the papers of the
  // first. The zeroed record supplies the terminator after each copied name.
  void StoreCustomPapers(std::initializer_list<std::pair<const char16_t*, SHORT>> papers) {
    CustomPaperData data{};
    for (const auto& [name, code] : papers) {
      CustomPaperEntry& e = data.Entry[data.wCount++];
      std::char_traits<char16_t>::copy(e.szName, name, std::char_traits<char16_t>::length(name));
      // In thousandths of a millimetre, while the capabilities answer in tenths: 1000000 by
      // 2000000 comes back as 10000 by 20000.
      e.nWidth = 1000000;
      e.nLength = 2000000;
      e.nPaperCode = code;
    }
    ASSERT_EQ(SetPrinterDataW(sheet_.printer(), kCustomPaperDataValue, REG_BINARY, reinterpret_cast<LPBYTE>(&data),
                              sizeof data),
              DWORD(ERROR_SUCCESS));
  }
  void AddForm(const char16_t* name, LONG cx, LONG cy) {
    // Forms are measured in thousandths of a millimetre, hence the factor of 100 in the caller:
    // 2795 tenths become 279500.
    FORM_INFO_1W form{FORM_USER, const_cast<LPWSTR>(name), {cx, cy}, {0, 0, cx, cy}};
    ASSERT_TRUE(AddFormW(sheet_.printer(), 1, reinterpret_cast<LPBYTE>(&form)));
  }
  // The 1-based place of a form in the spooler's list.
  LONG PlaceOf(const char16_t* name) {
    DWORD needed = 0, count = 0;
    // The first call has no buffer and is expected to fail; it is made only to learn the size
    // needed. The second call fills the buffer.
    EnumFormsW(sheet_.printer(), 1, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    EXPECT_TRUE(EnumFormsW(sheet_.printer(), 1, buffer.data(), needed, &needed, &count));
    const auto* forms = reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
      if (std::u16string(forms[i].pName) == name) return LONG(i + 1);
    // No form has this place, as places start at 1.
    return -1;
  }
  std::vector<WORD> Papers() {
    // The count is asked for first and the codes second, as a caller of the real function does. A
    // failure is -1, which would turn into an enormous size if it were not raised to 0.
    std::vector<WORD> codes(size_t(std::max<LONG>(Ask(DC_PAPERS), 0)));
    EXPECT_EQ(Ask(DC_PAPERS, codes.data()), LONG(codes.size()));
    return codes;
  }
  std::vector<std::u16string> PaperNames() {
    // Each name has a fixed slot of 64 characters, so name i starts at 64 * i and is read up to
    // its terminator.
    std::vector<WCHAR> names(size_t(std::max<LONG>(Ask(DC_PAPERNAMES), 0)) * 64);
    const LONG n = Ask(DC_PAPERNAMES, names.data());
    std::vector<std::u16string> out;
    for (LONG i = 0; i < n; ++i) out.emplace_back(names.data() + 64 * i);
    return out;
  }

  vxtest::SheetStateFixture sheet_;
  std::unique_ptr<dproctest::Fixture> file_;
  std::unique_ptr<DriverDevModeCopy> record_;
};

TEST_F(DeviceCaps, PaperPositionsWithFormsOffAndOn) {
  StoreCustomPapers({{u"Poster", 515}});
  AddForm(u"Wide Within", 2795 * 100, 4315 * 100);
  // A form's code is 0x1000 plus its place in the spooler's list. The place is looked up because
  // it depends on how many forms come before it.
  const LONG wide = 0x1000 + PlaceOf(u"Wide Within");

  // Forms off: model rows, then the custom paper.
  EXPECT_EQ(Papers(), (std::vector<WORD>{1, 2, 256, 515}));
  EXPECT_EQ(PaperNames(), (std::vector<std::u16string>{u"Letter", u"Letter Small", u"Custom Size", u"Poster"}));
  EXPECT_EQ(FindPaperPosition(settings(), printer_settings(), 515), 3);

  // Forms on: Letter and Letter Small are refused by name, Tabloid (third)
  // is the first accepted.
  printer_settings()->DevOption.UseServerForm = 1;
  const std::vector<WORD> codes = Papers();
  // Stops the test here if the list is short; the lines below take the first five codes and expect
  // a further one at the end.
  ASSERT_GT(codes.size(), 5u);
  EXPECT_EQ(std::vector<WORD>(codes.begin(), codes.begin() + 5), (std::vector<WORD>{1, 2, 256, 515, 0x1003}));
  EXPECT_EQ(codes.back(), wide);
  EXPECT_EQ(PaperNames()[4], u"Tabloid");
  EXPECT_EQ(FindPaperPosition(settings(), printer_settings(), 515), 3);
  EXPECT_EQ(FindPaperPosition(settings(), printer_settings(), wide), LONG(codes.size() - 1));
  // The refused form gets no position of its own, and its code is not handed to a neighbour: the
  // search reports -1.
  EXPECT_EQ(FindPaperPosition(settings(), printer_settings(), 0x1001), -1);  // refused

  std::vector<LONG> sizes(codes.size() * 2);
  EXPECT_EQ(Ask(DC_PAPERSIZE, sizes.data()), LONG(codes.size()));
  // Width and length alternate. The third pair is the record's own 2795 by 4315 rather than the
  // model row's 2790 by 4310, the fourth is the custom paper and the fifth is Tabloid.
  EXPECT_EQ(std::vector<LONG>(sizes.begin(), sizes.begin() + 10),
            (std::vector<LONG>{2159, 2794, 2159, 2794, 2795, 4315, 10000, 20000, 2794, 4318}));
  EXPECT_EQ(sizes[sizes.size() - 2], 2795);

  // The record's paper beyond the list; nothing looked up there.
  LONG size[2] = {-7, -7};
  // Positions start at 0, so the list's length is the first one past its end. The code falls back
  // to the record's nPaperSize, which SetUp made 1, while the size query fails and leaves the -7
  // marks untouched.
  EXPECT_EQ(GetPaperPositionCode(settings(), printer_settings(), LONG(codes.size())), 1);
  EXPECT_FALSE(GetPaperPositionSize(settings(), printer_settings(), LONG(codes.size()), size));
  EXPECT_EQ(size[0], -7);
  WCHAR name[8];
  // Position 1 is "Letter Small"; a buffer of 8 holds its first seven characters, space included,
  // and the terminator.
  EXPECT_TRUE(GetPaperPositionName(settings(), printer_settings(), 1, name, 8));
  EXPECT_EQ(std::u16string(name), u"Letter ");  // capacity - 1 characters
}

TEST_F(DeviceCaps, WithoutPrinterHandleOnlyModelPapers) {
  StoreCustomPapers({{u"Poster", 515}});
  printer_settings()->DevOption.UseServerForm = 1;
  // Custom papers and forms are both read through the handle, so with 0 only the three model rows
  // remain, even with a custom paper stored and server forms switched on.
  settings()->hPrinter = 0;
  EXPECT_EQ(Papers(), (std::vector<WORD>{1, 2, 256}));
  // The printer settings may be null as well; the count is the same.
  EXPECT_EQ(CountPaperPositions(settings(), nullptr), 3);
}

TEST_F(DeviceCaps, TableAnswers) {
  // The list has two machines, at 0 and 1, so 9 selects none.
  printer_settings()->DevOption.Option[0] = 9;  // no machine: the "DevInfo" rates
  const struct {
    WORD capability;
    LONG result;
  } cases[] = {
      {DC_FIELDS, 0x2003F0F}, {DC_SIZE, 220}, {DC_EXTRA, 10596}, {DC_VERSION, 0x0401}, {DC_DUPLEX, 1},
      {DC_BINS, -1}, {DC_BINNAMES, -1}, {DC_FILEDEPENDENCIES, -1}, {DC_TRUETYPE, DCTT_SUBDEV},
      {DC_ORIENTATION, 90}, {DC_COPIES, 999}, {DC_COLLATE, 0}, {DC_NUP, -1}, {DC_PRINTRATE, 30},
      {DC_PRINTRATEUNIT, PRINTRATEUNIT_LPM}, {DC_PRINTRATEPPM, 45}, {DC_STAPLE, 1}, {DC_COLORDEVICE, 1},
      {DC_MINEXTENT, 2790 | (4310 << 16)}, {DC_MAXEXTENT, 2800 | (4320 << 16)}, {DC_MEDIATYPES, 2},
      {DC_ENUMRESOLUTIONS, 2}, {99, -1},
  };
  // No output buffer is passed, so these are counts or plain values. The two sizes, 220 and 10596,
  // add up to the 10816 bytes of the whole DEVMODE. The extents pack the width into the low word
  // and the length into the high word. Three resolution rows give 2 because 600 by 600 is listed
  // twice.
  for (const auto& c : cases) EXPECT_EQ(Ask(c.capability), c.result) << "query " << c.capability;
  settings()->nTTFont = 1;
  EXPECT_EQ(Ask(DC_TRUETYPE), DCTT_DOWNLOAD);
  settings()->bLandscape270 = 1;
  EXPECT_EQ(Ask(DC_ORIENTATION), 270);

  LONG resolutions[4] = {};
  EXPECT_EQ(Ask(DC_ENUMRESOLUTIONS, resolutions), 2);
  EXPECT_EQ(std::vector<LONG>(resolutions, resolutions + 4), (std::vector<LONG>{600, 600, 1200, 1200}));
  LONG extent[2] = {};
  // With a buffer the extent is also written out as two separate values, so nothing has to be
  // unpacked.
  Ask(DC_MINEXTENT, extent);
  EXPECT_EQ(extent[0], 2790);
  EXPECT_EQ(extent[1], 4310);
  DWORD media[2] = {};
  EXPECT_EQ(Ask(DC_MEDIATYPES, media), 2);
  EXPECT_EQ(media[1], 2u);
  WCHAR media_names[128] = {};
  EXPECT_EQ(Ask(DC_MEDIATYPENAMES, media_names), 2);
  EXPECT_EQ(std::u16string(media_names + 64), u"Thick");

  // Without the DEVMODE or the settings even a size query fails, while missing printer settings
  // alone are allowed elsewhere.
  EXPECT_EQ(DeviceCapabilities(nullptr, settings(), nullptr, DC_SIZE, nullptr), -1);
  EXPECT_EQ(DeviceCapabilities(devmode(), nullptr, nullptr, DC_SIZE, nullptr), -1);
}

TEST_F(DeviceCaps, NtFourHasNoRatesAndNoColour) {
  // The model still lists rates, stapling and colour, so the answers below come from the system
  // version alone.
  plat::SetOsVersion(4, 0, 1381);
  EXPECT_EQ(Ask(DC_PRINTRATE), -1);
  EXPECT_EQ(Ask(DC_PRINTRATEPPM), -1);
  EXPECT_EQ(Ask(DC_COLORDEVICE), 0);
  EXPECT_EQ(Ask(DC_STAPLE), 0);
}

// VORMEX_D answers the tray queries; what it declines falls to the table.
BOOL StandInDeviceCapabilities(DeviceModel* model, DeviceOptionRow*, OEMDEV*, DevOption* options, WORD capability,
                               PVOID output, LONG* result) {
  // FALSE means the query was not handled, and the caller goes on to its own table. TRUE means
  // `result` holds the final answer.
  if (capability != DC_BINS || model == nullptr || options == nullptr) return FALSE;
  // The buffer is optional: a caller that only wants the count passes none and still gets 1.
  if (output) static_cast<WORD*>(output)[0] = 261;
  *result = 1;
  return TRUE;
}

TEST_F(DeviceCaps, DeviceProceduresAnswerFirst) {
  DeviceProcedures().entries[kDDProc_DeviceCapabilities] = std::bit_cast<FARPROC>(&StandInDeviceCapabilities);
  WORD bins[2] = {};
  EXPECT_EQ(Ask(DC_BINS, bins), 1);
  EXPECT_EQ(bins[0], 261);
  EXPECT_EQ(Ask(DC_DUPLEX), 1);  // declined: the table's answer
}

TEST_F(DeviceCaps, MachineRatesFollowOpMachine) {
  // The machine's own pairs win and "DevInfo" fills the gaps. Choice 0 is VX-C45, which gives 35
  // PPM but no separate page rate, so 45 comes from "DevInfo". Choice 1 is VX-C55, whose
  // "PrintRatePPM50" gives 50. The two machines also spell the unit in different case and list the
  // pairs in the opposite order.
  const struct {
    DWORD choice;
    LONG rate, unit, ppm;
  } cases[] = {
      {0, 35, PRINTRATEUNIT_PPM, 45},  // PrintRate first
      {1, 35, PRINTRATEUNIT_PPM, 50},  // PrintRateUnit first
      {2, 30, PRINTRATEUNIT_LPM, 45},  // beyond the choice list: no machine
      {0xFFFFFFFF, 30, PRINTRATEUNIT_LPM, 45},
  };
  for (const auto& c : cases) {
    printer_settings()->DevOption.Option[0] = c.choice;
    // Cleared on each pass, so a value left from the case before cannot satisfy the checks.
    LONG rate = 0, unit = 0, ppm = 0;
    EXPECT_EQ(GetPrintRateAndUnit(printer_settings(), &rate, &unit), 1);
    EXPECT_EQ(GetPrintRatePPM(printer_settings(), &ppm), 1);
    EXPECT_EQ(rate, c.rate) << "choice " << c.choice;
    EXPECT_EQ(unit, c.unit) << "choice " << c.choice;
    EXPECT_EQ(ppm, c.ppm) << "choice " << c.choice;
  }
  LONG rate = 0, unit = 0;
  GetPrintRateAndUnit(nullptr, &rate, &unit);  // no printer settings: the model's values
  EXPECT_EQ(rate, 30);
  EXPECT_EQ(unit, PRINTRATEUNIT_LPM);
}

}  // namespace
