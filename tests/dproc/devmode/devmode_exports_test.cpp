// The DEVMODE procedures as the printer interface calls them: VORMEX_U of
// build/dist loaded and bound by name, on working records that
// Prc_ResetDocDMode reset for printers installed in a test root.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <plat/win.h>
#include <vx/bound_export.h>
#include <vx/custom_paper.h>
#include <vx/devmode_check.h>
#include <vx/devmode_ext.h>

#include <vx/default_settings.h>

#include "sheet_state_fixture.h"

namespace {

namespace fs = std::filesystem;

using GetDriverVersionFn = WORD (*)();
using ResetDocFn = LONG (*)(DEVMODEW*, OEMDEV*, ULONG_PTR, LPCWSTR);
using ResetDevFn = LONG (*)(DevDMode*);
using ResetDevOptionFn = void (*)(DevOption*);
using UpdateFn = LONG (*)(DEVMODEW*, OEMDEV*, DevDMode*, ULONG_PTR, LPCWSTR);
using MergeFn = LONG (*)(DEVMODEW*, OEMDEV*, ULONG_PTR, const DEVMODEW*, LPCWSTR, const DevOption*);
using ModuleFn = HMODULE (*)();

// Each test works on one record, working_, which SetUp resets for the sheet's printer. Tests plant
// values in it through dm() and oem(), call Merge or Update, and read the same record back. State
// carries over between the calls of one test, so cases in a loop plant their starting values
// again. The module is loaded once for the suite, while the record and the printer are made anew
// for each test.
class DevModeExports : public testing::Test {
 protected:
  // This has to run before a fixture object exists, because the export members below are bound
  // from module_ in their initializers. A failed load leaves module_ null, which SetUp reports in
  // each test.
  static void SetUpTestSuite() {
    module_ = LoadLibraryW(plat::PlatformPath(fs::path(VX_DIST_DIR) / "VORMEX_U.DLL").c_str());
  }
  static void TearDownTestSuite() {
    if (module_ != nullptr) FreeLibrary(module_);
    module_ = nullptr;
  }

  // The bindings are checked before the first call through them. An assertion that fails here ends
  // SetUp with working_ still null, and googletest then skips the test body.
  void SetUp() override {
    ASSERT_NE(module_, nullptr);
    ASSERT_TRUE(sheet_.ok());
    for (void* f : {reinterpret_cast<void*>(version_), reinterpret_cast<void*>(reset_doc_),
                    reinterpret_cast<void*>(reset_dev_), reinterpret_cast<void*>(reset_option_),
                    reinterpret_cast<void*>(update_), reinterpret_cast<void*>(merge_)})
      ASSERT_NE(f, nullptr);
    working_ = Reset(sheet_.printer_name().c_str(), sheet_.printer());
  }
  // The host program path belongs to the process and not to the fixture. Without this, a test that
  // poses as a spreadsheet program would change the duplex that later tests read.
  void TearDown() override { plat::SetHostProgramPath({}); }

  // What the printer interface does for a new working DEVMODE: the public
  // header, the handle slot, the two resets.
  std::unique_ptr<DriverDevModeCopy> Reset(LPCWSTR printer_name, HANDLE printer) const {
    auto w = std::make_unique<DriverDevModeCopy>();
    // The record starts from zeros, so whatever the resets leave unwritten reads the same in each
    // run. The public header and the handle are filled in first because reset_doc_ receives both.
    std::memset(w.get(), 0, sizeof(*w));
    DEVMODEW& dm = w->devmode.dm;
    dm.dmSpecVersion = DRIVER_DEVMODE_SPEC_VERSION;
    dm.dmDriverVersion = version_();
    dm.dmSize = DRIVER_DEVMODE_PUBLIC_SIZE;
    dm.dmDriverExtra = DRIVER_DEVMODE_EXTRA;
    dm.dmFields = 0x2003F0F;
    w->devmode.oem.hPrinter = reinterpret_cast<ULONGLONG>(printer);
    // The checks are EXPECT because a function that returns a value cannot use ASSERT. A failed
    // reset is therefore reported, but the caller still gets the record.
    EXPECT_EQ(reset_doc_(&dm, &w->devmode.oem, 0, printer_name), 1);
    EXPECT_EQ(reset_dev_(&w->DevDMode), 1);
    return w;
  }

  DEVMODEW& dm() { return working_->devmode.dm; }
  OEMDEV& oem() { return working_->devmode.oem; }
  // The printer interface stores its handle before every call.
  LONG Merge(const DEVMODEW& input) {
    // The slot must be filled again here, since the document reset leaves it at zero, as the
    // first-use test checks. The device options come from the same working record, so a test can
    // change them before it merges.
    oem().hPrinter = reinterpret_cast<ULONGLONG>(sheet_.printer());
    return merge_(&dm(), &oem(), 0, &input, sheet_.printer_name().c_str(), &working_->DevDMode.DevOption);
  }
  LONG Update() {
    oem().hPrinter = reinterpret_cast<ULONGLONG>(sheet_.printer());
    return update_(&dm(), &oem(), &working_->DevDMode, 0, sheet_.printer_name().c_str());
  }
  // Everything but the size and the flags is zero, and dmDriverExtra is zero too, so the input
  // carries public fields alone. A test sets the values it flags and may shorten dmSize
  // afterwards.
  static DEVMODEW Input(DWORD fields) {
    DEVMODEW in{};
    in.dmSize = DRIVER_DEVMODE_PUBLIC_SIZE;
    in.dmFields = fields;
    return in;
  }
  void SetBinary(LPCWSTR name, const void* data, DWORD size) {
    // The assertion leaves this helper only, so the calling test goes on after a failure. The
    // const_cast is there because the API takes a non-const pointer for data it reads.
    ASSERT_EQ(SetPrinterDataW(sheet_.printer(), name, REG_BINARY, static_cast<LPBYTE>(const_cast<void*>(data)), size),
              DWORD(ERROR_SUCCESS));
  }

  static inline HMODULE module_ = nullptr;
  // These initializers run each time a test's fixture object is built, after SetUpTestSuite has
  // set module_. They are declared after module_ and rely on that order of events, not on the
  // order of the members.
  GetDriverVersionFn version_ = vx::BoundExport<GetDriverVersionFn>(module_, "Prc_GetDriverVersion");
  ResetDocFn reset_doc_ = vx::BoundExport<ResetDocFn>(module_, "Prc_ResetDocDMode");
  ResetDevFn reset_dev_ = vx::BoundExport<ResetDevFn>(module_, "Prc_ResetDevDMode");
  ResetDevOptionFn reset_option_ = vx::BoundExport<ResetDevOptionFn>(module_, "Prc_ResetDevOption");
  UpdateFn update_ = vx::BoundExport<UpdateFn>(module_, "Prc_UpdateCmnDModeArea");
  MergeFn merge_ = vx::BoundExport<MergeFn>(module_, "Prc_MergeDMode");
  vxtest::SheetStateFixture sheet_;
  std::unique_ptr<DriverDevModeCopy> working_;
};

// ---- Merge ------------------------------------------------------------------------

TEST_F(DevModeExports, MergedPaperIsTheModelsOrTheClampedCustomSize) {
  struct Case {
    const char* what;
    SHORT code, width, length;
    SHORT want_code, want_cx, want_cy, want_margin;
  };
  // The sample: A4 9 at 2,100 x 2,970 without margins, A3 8, the custom size
  // 256 from 900 x 1,480 to 3,048 x 4,572 with margins of 42.
  const Case cases[] = {
      {"A4 by size", 0, 2100, 2970, 9, 2100, 2970, 0},
      {"A4 within 0.3 mm", 0, 2103, 2968, 9, 2100, 2970, 0},
      {"0.4 mm off is custom", 0, 2104, 2970, 256, 2104, 2970, 42},
      {"custom below the minimum", 256, 50, 2000, 256, 900, 2000, 42},
      {"custom above the maximum", 256, 5000, 6000, 256, 3048, 4572, 42},
      {"A3 by code", 8, 0, 0, 8, 2970, 4200, 0},
      {"a code the model lacks", 77, 2000, 2000, 1, 2159, 2794, 1},
  };
  for (const Case& c : cases) {
    // The starting paper is one that no case asks for, with a margin of 1 that no accepted paper
    // has. A refused code is thus told apart from an accepted one: code 77 must leave 1, 2,159 x
    // 2,794 and the margin 1 as they are.
    oem().nPaperSize = 1;
    oem().sizPaper = {2159, 2794};
    oem().rcMargin = {1, 1, 1, 1};
    // Only the paper size flag is set, yet width and length count where the code does not settle
    // the size. With code 0, 2,103 x 2,968 is 3 and 2 units from A4 and becomes code 9, while
    // 2,104 is 4 units away and becomes 256. With code 256 each side is clamped by itself: 50 x
    // 2,000 gives 900 x 2,000.
    DEVMODEW in = Input(DM_PAPERSIZE);
    in.dmPaperSize = c.code;
    in.dmPaperWidth = c.width;
    in.dmPaperLength = c.length;
    Merge(in);
    EXPECT_EQ(oem().nPaperSize, c.want_code) << c.what;
    EXPECT_EQ(oem().sizPaper.cx, c.want_cx) << c.what;
    EXPECT_EQ(oem().sizPaper.cy, c.want_cy) << c.what;
    EXPECT_EQ(oem().rcMargin.left, c.want_margin) << c.what;
    EXPECT_EQ(oem().rcMargin.bottom, c.want_margin) << c.what;
    EXPECT_EQ(dm().dmPaperSize, c.want_code) << c.what;
    EXPECT_EQ(dm().dmPaperWidth, c.want_cx) << c.what;
    if (c.want_code != 256) continue;
    // The custom size as the User Defined Paper dialog writes it, in 0.1 mm
    // and in the sample's inch unit, thousandths rounded, which the pages
    // show.
    const auto inch = [](LONG tenths_mm) { return (tenths_mm * 1000 + 127) / 254; };
    const OemSize16 mm = oem().sizInUserDefPaperMM;  // the record is packed: copied, not bound
    const SIZE in_inch = oem().sizInUserDefPaperIN;
    EXPECT_EQ(LONG(mm.cx), c.want_cx) << c.what;
    EXPECT_EQ(LONG(mm.cy), c.want_cy) << c.what;
    EXPECT_EQ(in_inch.cx, inch(c.want_cx)) << c.what;
    EXPECT_EQ(in_inch.cy, inch(c.want_cy)) << c.what;
  }
}

TEST_F(DevModeExports, TheSamePaperCodeIsTakenAgainOnlyForTheCustomSize) {
  oem().nPaperSize = 9;
  // A size and margins that are not A4's show whether the merge looks the paper up again. As the
  // record already has code 9, they must survive.
  oem().sizPaper = {1, 2};
  oem().rcMargin = {5, 5, 5, 5};
  DEVMODEW in = Input(DM_PAPERSIZE);
  in.dmPaperSize = 9;
  Merge(in);
  EXPECT_EQ(oem().sizPaper.cx, 1);
  EXPECT_EQ(oem().rcMargin.top, 5);

  // Code 256 does not fix a size, so an equal code may still bring a new one. The merge must take
  // 2,000 x 2,500 and replace the margins of 5 with 42.
  oem().nPaperSize = 256;
  in.dmPaperSize = 256;
  in.dmPaperWidth = 2000;
  in.dmPaperLength = 2500;
  Merge(in);
  EXPECT_EQ(oem().sizPaper.cx, 2000);
  EXPECT_EQ(oem().sizPaper.cy, 2500);
  EXPECT_EQ(oem().rcMargin.top, 42);
}

TEST_F(DevModeExports, MergedPaperRefitsAnAutomaticZoomAndTheSameSizedOutput) {
  // The record starts on another paper than the input's, because a merge of the same model code
  // leaves the paper alone and would not show the refit. The duplex, layout and binding values are
  // planted so that the case does not rest on the defaults.
  oem().nPaperSize = 1;
  oem().bScaleAuto = 1;
  oem().nOutPaperSize = 8;  // A3
  oem().nDuplex = 1;
  oem().bLayout = 0;
  oem().bMusenToji = 0;
  DEVMODEW in = Input(DM_PAPERSIZE);
  in.dmPaperSize = 9;
  Merge(in);
  EXPECT_EQ(oem().nScale, 141);  // 2,970 / 2,100 and 4,200 / 2,970, rounded

  // The automatic zoom is switched off and the output code set to 356, with which the output size
  // follows the document. The paper goes from 9 to 8, again a real change, and the output must
  // become A3's 2,970 x 4,200.
  oem().nOutPaperSize = 356;
  oem().bScaleAuto = 0;
  in.dmPaperSize = 8;
  Merge(in);
  EXPECT_EQ(oem().sizOutPaper.cx, 2970);
  EXPECT_EQ(oem().sizOutPaper.cy, 4200);
}

TEST_F(DevModeExports, ValuesTheModelLacksAreIgnored) {
  struct Case {
    const char* what;
    DWORD field;
    LONG value, vertical;
    LONG want;
  };
  const Case cases[] = {
      {"copies 0", DM_COPIES, 0, 0, 1},
      {"copies -3", DM_COPIES, -3, 0, 1},
      {"copies above the maximum", DM_COPIES, 10000, 0, 9999},
      {"copies 12", DM_COPIES, 12, 0, 12},
      {"listed media", DM_MEDIATYPE, 3, 0, 3},
      {"unlisted media", DM_MEDIATYPE, 9, 0, 1},
      {"listed tray", DM_DEFAULTSOURCE, 258, 0, 258},
      {"unlisted tray", DM_DEFAULTSOURCE, 999, 0, 7},
      {"listed resolution", DM_PRINTQUALITY, 1200, 1200, 1200},
      {"unlisted resolution", DM_PRINTQUALITY | DM_YRESOLUTION, 1200, 600, 600},
      {"orientation 3", DM_ORIENTATION, 3, 0, 1},
      {"orientation 2", DM_ORIENTATION, 2, 0, 2},
  };
  for (const Case& c : cases) {
    // The starting values differ from what most cases ask for, so a refused value shows as the old
    // one: media 9 leaves 1 and tray 999 leaves 7. Copies behave differently, as they are clamped
    // and not refused: 0 and -3 give 1, not the 5 planted here, and 10,000 gives 9,999.
    oem().nCopies = 5;
    oem().nMediaType = 1;
    oem().nDefaultSource = 7;
    oem().nResoH = oem().nResoV = 600;
    oem().nOrientation = 1;
    DEVMODEW in = Input(c.field);
    // The one case value goes into every field, and the flag alone decides which of them the merge
    // may read. A merge that ignored dmFields would disturb the other settings.
    in.dmCopies = SHORT(c.value);
    in.dmMediaType = DWORD(c.value);
    in.dmDefaultSource = SHORT(c.value);
    in.dmPrintQuality = SHORT(c.value);
    in.dmYResolution = SHORT(c.vertical);
    in.dmOrientation = SHORT(c.value);
    Merge(in);
    const LONG got = c.field == DM_COPIES          ? oem().nCopies
                     : c.field == DM_MEDIATYPE     ? oem().nMediaType
                     : c.field == DM_DEFAULTSOURCE ? oem().nDefaultSource
                     : c.field == DM_ORIENTATION   ? oem().nOrientation
                                                   : oem().nResoV;
    EXPECT_EQ(got, c.want) << c.what;
  }
  EXPECT_EQ(oem().nResoH, 600);  // the unlisted pair left both
}

TEST_F(DevModeExports, AFlagCountsOnlyWhenItsFieldIsInsideTheInput) {
  oem().nMediaType = 1;
  DEVMODEW in = Input(DM_MEDIATYPE);
  in.dmMediaType = 3;
  // The size now ends right before dmMediaType, so the flag is set but its field lies outside the
  // input and the media type must stay 1. The same input at full size then gives 3, which shows
  // that the length made the difference.
  in.dmSize = WORD(offsetof(DEVMODEW, dmMediaType));
  Merge(in);
  EXPECT_EQ(oem().nMediaType, 1);
  in.dmSize = DRIVER_DEVMODE_PUBLIC_SIZE;
  Merge(in);
  EXPECT_EQ(oem().nMediaType, 3);

  // Too short even for dmFields: nothing is taken.
  in = Input(DM_COPIES);
  in.dmCopies = 4;
  in.dmSize = WORD(offsetof(DEVMODEW, dmFields));
  oem().nCopies = 2;
  Merge(in);
  EXPECT_EQ(oem().nCopies, 2);
}

TEST_F(DevModeExports, DuplexKeepsABookletAndFitsTheFourBindingEdges) {
  // The value 3 is the booklet, which a plain two-sided request from a program must not undo.
  oem().nDuplex = 3;
  DEVMODEW in = Input(DM_DUPLEX);
  in.dmDuplex = DMDUP_VERTICAL;
  Merge(in);
  EXPECT_EQ(oem().nDuplex, 3);

  // The sample has the four edges ("4Bind"): a portrait document without
  // N-up bound at the long top edge.
  struct Case {
    SHORT flip;
    BYTE want_duplex, want_binding;
  };
  for (const Case c : {Case{DMDUP_VERTICAL, 2, 0}, Case{DMDUP_HORIZONTAL, 2, 6}, Case{DMDUP_SIMPLEX, 1, 0}}) {
    // The duplex goes back to 1 for each case, since the booklet left by the check above would be
    // kept and hide the result. Binding starts at 2, a value no case expects, so an edge that was
    // not fitted would show.
    oem().nDuplex = 1;
    oem().nOrientation = 1;
    oem().bNup = 0;
    oem().nBinding = 2;
    in.dmDuplex = c.flip;
    Merge(in);
    EXPECT_EQ(oem().nDuplex, c.want_duplex) << c.flip;
    // Simplex leaves the edge to the portrait fix-up (2 becomes 0).
    EXPECT_EQ(oem().nBinding, c.want_binding) << c.flip;
  }
}

// ---- Update -------------------------------------------------------------------------

TEST_F(DevModeExports, UpdateDerivesScaleColourAndTrueTypeOption) {
  // A scale other than 100 is planted to show that the public dmScale does not follow the record.
  oem().nScale = 37;
  oem().nColorMode = 1;  // not consulted: the model's "DevInfo" decides
  struct Case {
    BYTE font;
    SHORT before, want;
  };
  // Each case starts from 1, which is neither of the two derived values. Fonts 0 and 1 must
  // replace it, while font 4 must leave it as the caller had it.
  for (const Case c : {Case{0, 1, DMTT_SUBDEV}, Case{1, 1, DMTT_DOWNLOAD}, Case{4, 1, 1}}) {
    oem().nTTFont = c.font;
    dm().dmTTOption = c.before;
    Update();
    EXPECT_EQ(dm().dmTTOption, c.want) << int(c.font);
    EXPECT_EQ(dm().dmScale, 100);
    EXPECT_EQ(dm().dmColor, DMCOLOR_COLOR);
  }
}

TEST_F(DevModeExports, FormNameOfModelCustomAndSpoolerPapers) {
  CustomPaperData data{};
  CustomPaperEntry& e = data.Entry[data.wCount++];
  // Seven characters are the name without its terminator, which the zeroed data supplies.
  std::char_traits<char16_t>::copy(e.szName, u"Invoice", 7);
  e.nWidth = 150000;
  e.nLength = 250000;
  e.nPaperCode = 515;
  SetBinary(kCustomPaperDataValue, &data, sizeof data);
  FORM_INFO_1W form{FORM_USER, const_cast<LPWSTR>(u"Test Form"), {200000, 300000}, {0, 0, 200000, 300000}};
  ASSERT_TRUE(AddFormW(sheet_.printer(), 1, reinterpret_cast<LPBYTE>(&form)));
  DWORD needed = 0, count = 0;
  // The first call has no buffer and is expected to fail; it is made for the size it puts in
  // needed, so its result is not checked.
  EnumFormsW(sheet_.printer(), 1, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(EnumFormsW(sheet_.printer(), 1, buffer.data(), needed, &needed, &count));
  SHORT form_code = 0;
  for (DWORD i = 0; i < count; ++i)
    if (std::u16string(reinterpret_cast<const FORM_INFO_1W*>(buffer.data())[i].pName) == u"Test Form")
      form_code = SHORT(0x1000 + i + 1);
  ASSERT_NE(form_code, 0);
  working_->DevDMode.DevOption.UseServerForm = 1;

  struct Case {
    SHORT code;
    const char16_t* name;
  };
  for (const Case c : {Case{9, u"A4"}, Case{515, u"Invoice"}, Case{form_code, u"Test Form"}}) {
    oem().nPaperSize = c.code;
    EXPECT_NE(Update(), 0) << c.code;
    EXPECT_EQ(std::u16string(dm().dmFormName), c.name);
  }

  // Without the handle slot the spooler's papers are not among the positions.
  oem().nPaperSize = 515;
  oem().hPrinter = 0;
  // The export is called directly because Update() would store the handle again and undo the line
  // above.
  EXPECT_EQ(update_(&dm(), &oem(), &working_->DevDMode, 0, nullptr), 0);

  // A form that is gone: the record's size stays public, no name.
  oem().nPaperSize = SHORT(0x1000 + 999);
  oem().sizPaper = {1234, 2345};
  EXPECT_EQ(Update(), 0);
  EXPECT_EQ(dm().dmFormName[0], 0);
  EXPECT_EQ(dm().dmPaperWidth, 1234);
  EXPECT_EQ(dm().dmPaperLength, 2345);
  EXPECT_EQ(dm().dmPaperSize, SHORT(0x1000 + 999));
}

TEST_F(DevModeExports, TheSpreadsheetProgramsDuplexFollowsTheDefaults) {
  // The default record's duplex, as the update shows it.
  Update();
  const SHORT by_default = dm().dmDuplex;
  // The record is moved to the opposite of the default, so the two sources of dmDuplex can be told
  // apart. If they gave the same value, the checks below would pass whichever was used; the
  // assertion guards that.
  oem().nDuplex = by_default == DMDUP_SIMPLEX ? 2 : 1;
  Update();
  const SHORT by_record = dm().dmDuplex;
  ASSERT_NE(by_record, by_default);

  plat::SetHostProgramPath(u"C:\\Office\\excel.exe");
  Update();
  EXPECT_EQ(dm().dmDuplex, by_record);  // the user's ExcelJobCtrl is still 0

  ASSERT_TRUE(sheet_.SetUserValue(u"ExcelJobCtrl", 1));
  Update();
  EXPECT_EQ(dm().dmDuplex, by_default);

  // ExcelJobCtrl is still 1 here, so this shows that the setting alone is not enough: the host
  // program must match as well.
  plat::SetHostProgramPath(u"C:\\Office\\WINWORD.EXE");
  Update();
  EXPECT_EQ(dm().dmDuplex, by_record);
}

// ---- Reset ----------------------------------------------------------------------------

TEST_F(DevModeExports, FirstUseSettingsReplaceTheDefaultsOnlyWhenTheyAreTheModules) {
  const OEMDEV defaults = oem();
  // The stored record is marked by 7 copies, which proves its origin only if the defaults have
  // another number.
  ASSERT_NE(defaults.nCopies, 7);
  auto stored = std::make_unique<OEMDEV>(defaults);
  stored->nCopies = 7;
  // A password and a handle are planted in the stored record. Neither may reach a new record, even
  // when the rest of it is accepted, so the checks on them are the same for all four cases.
  stored->nUserPassLen = 4;
  std::memcpy(stored->UserPass, "\x01\x02\x03\x04", 4);
  stored->hPrinter = 0x1234;

  struct Case {
    const char* what;
    DWORD size;
    void (*spoil)(OEMDEV*);
    bool replaces;
  };
  const Case cases[] = {
      {"the module's record", sizeof(OEMDEV), [](OEMDEV*) {}, true},
      {"one byte short", sizeof(OEMDEV) - 1, [](OEMDEV*) {}, false},
      {"another model", sizeof(OEMDEV), [](OEMDEV* r) { std::memcpy(r->szModelCode, "ZZ0000", 6); }, false},
      {"a bad header", sizeof(OEMDEV), [](OEMDEV* r) { r->dwVersion = 2; }, false},
  };
  for (const Case& c : cases) {
    auto value = std::make_unique<OEMDEV>(*stored);
    c.spoil(value.get());
    // Each case overwrites the same printer value, and the reset that follows reads it afresh. The
    // short case writes the unspoiled record less its last byte, so size is the one thing wrong
    // with it.
    SetBinary(u"EasySetFirstOEMDev", value.get(), c.size);
    const auto reset = Reset(sheet_.printer_name().c_str(), sheet_.printer());
    const OEMDEV& got = reset->devmode.oem;
    EXPECT_EQ(got.nCopies, c.replaces ? 7 : defaults.nCopies) << c.what;
    EXPECT_EQ(got.nUserPassLen, 0) << c.what;
    EXPECT_EQ(got.UserPass[0], 0) << c.what;
    EXPECT_EQ(got.hPrinter, 0u) << c.what;
  }
}

TEST_F(DevModeExports, ThePrinterSettingsAreaIsTheResetTable) {
  DevDMode area;
  // The 0xCC fill makes any byte that the reset leaves unwritten differ from the expected table,
  // which is zero wherever nothing is copied in.
  std::memset(&area, 0xCC, sizeof area);
  EXPECT_EQ(reset_dev_(&area), 1);
  DevOption option;
  std::memset(&option, 0xCC, sizeof option);
  reset_option_(&option);
  reset_option_(nullptr);

  std::vector<BYTE> want(DEVDMODE_SIZE, 0);
  const LONG head[3 + 30] = {2,    7,    0,                                 // halftone words
                             6810, 3050, 0,     2260, 6550, 0,  1810, 500, 0,  // red, green, blue
                             2000, 2450, 65534, 5210, 2100, 0,  4750, 5100, 0,  // cyan, magenta, yellow
                             3324, 3474, 10000,                                 // alignment white
                             10000, 10000, 10000,                               // gammas
                             1422, 952,  787,   495,  324,  248};               // dyes
  std::memcpy(want.data(), head, sizeof head);
  // The 33 words of the head take 132 bytes, and the options follow directly. They come from the
  // option reset, so the two exports are checked against each other and not against fixed values.
  std::memcpy(want.data() + 132, &option, sizeof option);
  EXPECT_EQ(std::memcmp(&area, want.data(), DEVDMODE_SIZE), 0);
  // If both resets skipped the options, the two copies would agree on the 0xCC fill and the
  // comparison above would pass. This check rules that out for the count.
  EXPECT_NE(option.OptionCount, LONG(0xCCCCCCCC));
}

TEST_F(DevModeExports, AResetDevmodeSealedByThePrinterInterfaceIsValid) {
  EXPECT_EQ(version_(), 0x0100);
  // Sealing comes after both resets, and the record is checked as it then stands. The model code
  // to compare with is taken from the built-in settings, not from the record under test.
  SealDriverDevMode(&working_->devmode);
  OEMDEV builtin{};
  vx::FillBuiltInOemDev(&builtin);
  EXPECT_EQ(CheckDriverDevMode(&dm(), sizeof(DriverDevMode), builtin.szModelCode, DevModeCheckBy::PrinterInterface),
            DevModeCheck::Ok);
  EXPECT_EQ(std::u16string(dm().dmDeviceName), sheet_.printer_name());
  EXPECT_EQ(dm().dmPaperSize, oem().nPaperSize);

  auto resources = vx::BoundExport<ModuleFn>(module_, "GetImgResInst");
  ASSERT_NE(resources, nullptr);
  EXPECT_NE(resources(), nullptr);
}

// The settings record is found inside the DEVMODE's own driver-extra bytes
// only, wherever it starts there.
TEST_F(DevModeExports, TheSettingsRecordIsFoundInsideTheDriverExtraBytes) {
  using FindFn = OEMDEV* (*)(DEVMODEW*);
  auto find = vx::BoundExport<FindFn>(module_, "FindOEMDevPtr");
  ASSERT_NE(find, nullptr);
  SetLastError(0);
  EXPECT_EQ(find(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(find(&dm()), &oem());

  // Three bytes of other data before the record.
  std::vector<BYTE> shifted(dm().dmSize + 3 + sizeof(OEMDEV), 0xAB);
  std::memcpy(shifted.data(), &dm(), dm().dmSize);
  std::memcpy(shifted.data() + dm().dmSize + 3, &oem(), sizeof(OEMDEV));
  auto* devmode = reinterpret_cast<DEVMODEW*>(shifted.data());
  devmode->dmDriverExtra = WORD(3 + sizeof(OEMDEV));
  EXPECT_EQ(reinterpret_cast<BYTE*>(find(devmode)), shifted.data() + dm().dmSize + 3);
  // The whole record is still in the buffer, but the first size declares one byte too few for it
  // and the second only 12 bytes. The search must go by the declared size and return null.
  for (WORD extra : {WORD(2 + sizeof(OEMDEV)), WORD(12)}) {
    devmode->dmDriverExtra = extra;
    SetLastError(0);
    EXPECT_EQ(find(devmode), nullptr) << extra;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA)) << extra;
  }
}

}  // namespace
