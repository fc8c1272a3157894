// The document and printer property sheets as applications and the spooler
// open them: DocumentPropertiesW with a prompt and PrinterProperties, each
// sheet driven by a sheet-driver script, on a printer whose driver folder
// holds VORMEX_C, VORMEX_S, the sample data and the shipped or the test
// VORMEX_U (whose Basic and Configure page procedures stand in for the real
// ones).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <plat/gdi_test.h>
#include <plat/sheet_driver.h>
#include <plat/win.h>
#include <vx/bound_export.h>
#include <vx/devmode_check.h>
#include <vx/oemdev.h>
#include <vx/private_devmode.h>
#include <vx/sheet_state.h>

#include "devmode_listener.h"
#include "printer_root.h"

namespace {

using namespace duicoretest;

// Opens property sheets as an application would and plays them with scripts registered beforehand,
// because the opening call returns only after the sheet has closed. Results are then checked in
// the caller's DEVMODE, in the stored printer data or in the resources still held. The Sheets
// fixture owns the installed printer, and its subclasses choose another UI module for the driver
// folder. StateOfPage reaches the live state behind an open page, while TestHost replaces the
// sheet where the provider is called directly.
constexpr int kHint = 1016, kDefault = 1032, kFlip = 1130, kToggle = 1201;
// In tab order. The provider test also takes its expected page count from this list.
const std::vector<int> kDocumentTemplates = {100, 101, 110, 112, 190, 2531, 187};

// Each page keeps a pointer to its PROPSHEETPAGEW in DWLP_USER, whose lParam is the sheet's state.
// The result is null if that pointer is not set, and it must not be used after the sheet has
// closed.
SheetState* StateOfPage(HWND page) {
  const auto* context = reinterpret_cast<const PROPSHEETPAGEW*>(GetWindowLongPtrW(page, DWLP_USER));
  return context ? reinterpret_cast<SheetState*>(context->lParam) : nullptr;
}

class Sheets : public testing::Test {
 protected:
  // The default argument is needed because TEST_F constructs its fixture without arguments; a
  // subclass passes its own module from a constructor that takes none.
  explicit Sheets(UiModule ui = UiModule::Test) : root_(true, ui) {}
  void SetUp() override {
    ASSERT_TRUE(root_.ready());
    plat::ui::Reset();
    // Turns a complaint of the ui driver, which arises inside the opening call, into a failure of
    // the running test.
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
  }
  void TearDown() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler(nullptr);
  }
  // Opens the document sheet and returns its answer. DM_IN_BUFFER is added only when an input is
  // given, so Prompt(out, nullptr, DM_NOPERMISSION) asks with DM_IN_PROMPT, DM_OUT_BUFFER and
  // DM_NOPERMISSION alone.
  LONG Prompt(DriverDevMode* out, const DriverDevMode* in, DWORD extra = 0) {
    DWORD mode = DM_IN_PROMPT | DM_OUT_BUFFER | extra;
    if (in != nullptr) mode |= DM_IN_BUFFER;
    return DocumentPropertiesW(nullptr, nullptr, name_, &out->dm, in ? const_cast<DEVMODEW*>(&in->dm) : nullptr,
                               mode);
  }
  std::unique_ptr<DriverDevMode> Filled() {
    auto out = std::make_unique<DriverDevMode>();
    // A pattern no real result would have throughout, so that a buffer the driver left alone can
    // be recognised.
    std::memset(out.get(), 0xCC, sizeof *out);
    return out;
  }
  std::unique_ptr<DriverDevMode> Fresh() {
    auto out = std::make_unique<DriverDevMode>();
    // Without DM_IN_PROMPT no sheet appears; the driver just fills in the printer's current
    // settings.
    EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, name_, &out->dm, nullptr, DM_OUT_BUFFER), 1);
    return out;
  }
  static std::vector<std::u16string> Tabs(HWND sheet) { return plat::ui::Items(PropSheet_GetTabControl(sheet)); }
  // The page of each tab, switched to in turn: the template it was made from.
  static std::vector<int> VisitEachPage(HWND sheet) {
    std::vector<int> ids;
    for (int i = 0; i < int(Tabs(sheet).size()); ++i) {
      // A property sheet creates a page when it is first shown, so without the switch there would
      // be no window to ask for its id.
      plat::ui::SwitchPage(sheet, i);
      ids.push_back(GetDlgCtrlID(plat::ui::CurrentPage(sheet)));
    }
    return ids;
  }

  PrinterRoot root_;
  WCHAR name_[64] = u"Interface Test Printer";
};

// Uses the shipped UI module, because the tabs and templates of the real pages are what is
// compared.
class ShippedSheets : public Sheets {
 protected:
  ShippedSheets() : Sheets(UiModule::Dist) {}
};

// Without any VORMEX_U (which would hold VORMEX_S itself), so that the
// sheet's own reference on VORMEX_S shows.
class BareSheets : public Sheets {
 protected:
  BareSheets() : Sheets(UiModule::None) {}
};

// The sheets open, switch and close with OK; each page comes from its
// template.
TEST_F(ShippedSheets, EveryPageOfBothSheetsOpensFromItsTemplate) {
  std::vector<std::u16string> tabs;
  std::vector<int> ids;
  // The first step walks the pages and the second closes the sheet. The captured vectors are
  // compared only after the call has returned.
  plat::ui::OnPropertySheet({[&](HWND sheet) {
                               tabs = Tabs(sheet);
                               ids = VisitEachPage(sheet);
                             },
                             [](HWND sheet) { plat::ui::PressOk(sheet); }});
  auto in = Fresh();
  auto out = Filled();
  Prompt(out.get(), in.get());
  EXPECT_EQ(tabs, (std::vector<std::u16string>{u"Basic", u"Layout", u"Finishing", u"Cover Page",
                                               u"Stamp/Composition", u"Quality", u"Other"}));
  EXPECT_EQ(ids, kDocumentTemplates);

  plat::ui::OnPropertySheet({[&](HWND sheet) {
                               tabs = Tabs(sheet);
                               ids = VisitEachPage(sheet);
                             },
                             [](HWND sheet) { plat::ui::PressOk(sheet); }});
  HANDLE printer = root_.Open();
  // The Settings page applies with the sheet's OK.
  EXPECT_TRUE(PrinterProperties(nullptr, printer));
  ClosePrinter(printer);
  EXPECT_EQ(tabs, (std::vector<std::u16string>{u"Configure", u"Settings"}));
  EXPECT_EQ(ids, (std::vector<int>{102, 107}));
}

TEST_F(Sheets, AnOrientationFlippedOnTheBasicPageComesBack) {
  auto in = Fresh();
  const BYTE before = in->oem.nOrientation;
  // Taken as the opposite of the starting value, so the test holds whichever orientation the
  // printer defaults to.
  const BYTE flipped = before == DMORIENT_LANDSCAPE ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
  UINT seen = 0;
  SHORT public_after_leaving = 0;
  plat::ui::OnPropertySheet({[&](HWND sheet) {
                               HWND basic = plat::ui::CurrentPage(sheet);
                               seen = GetDlgItemInt(basic, kHint, nullptr, FALSE);
                               plat::ui::Click(GetDlgItem(basic, kFlip));
                               // Leaving the page is what copies the change to the public fields.
                               // They are read here, before OK, so that closing the sheet cannot
                               // be the cause.
                               plat::ui::SwitchPage(sheet, 1);
                               public_after_leaving = StateOfPage(basic)->pWorkDevMode->devmode.dm.dmOrientation;
                             },
                             [](HWND sheet) { plat::ui::PressOk(sheet); }});
  auto out = Filled();
  ASSERT_EQ(Prompt(out.get(), in.get()), CPSUI_OK);
  EXPECT_EQ(seen, before);
  EXPECT_EQ(public_after_leaving, flipped) << "leaving the page refreshes the public fields";
  EXPECT_EQ(CheckDriverDevMode(&out->dm, sizeof *out, OEMDEV_MODEL_CODE, DevModeCheckBy::PrinterInterface),
            DevModeCheck::Ok);
  // The orientation exists twice, in the private and in the public part, and both must carry the
  // change.
  EXPECT_EQ(out->oem.nOrientation, flipped);
  EXPECT_EQ(out->dm.dmOrientation, flipped);

  // Opened again on that DEVMODE, the page starts from it; Cancel hands
  // nothing back.
  plat::ui::OnPropertySheet({[&](HWND sheet) {
                               seen = GetDlgItemInt(plat::ui::CurrentPage(sheet), kHint, nullptr, FALSE);
                               plat::ui::Click(GetDlgItem(plat::ui::CurrentPage(sheet), kFlip));
                             },
                             [](HWND sheet) { plat::ui::PressCancel(sheet); }});
  auto again = Filled();
  // A copy of the fill pattern to compare with after Cancel, though the page was flipped again in
  // between.
  const auto untouched = *again;
  EXPECT_EQ(Prompt(again.get(), out.get()), CPSUI_CANCEL);
  EXPECT_EQ(seen, flipped);
  EXPECT_EQ(std::memcmp(again.get(), &untouched, sizeof untouched), 0);
}

// The printer's default DEVMODE and the two private values as raw bytes. The defaulted comparison
// lets a test demand that nothing at all has changed.
struct StoredSettings {
  std::vector<BYTE> devmode, chunk1, chunk2;
  bool operator==(const StoredSettings&) const = default;
};

// What another reader of the printer finds, through a handle of its own.
StoredSettings ReadStored() {
  StoredSettings stored;
  HANDLE printer = nullptr;
  OpenPrinterW(u"Interface Test Printer", &printer, nullptr);
  DWORD needed = 0;
  // Asks for the size only. If the printer could not be read, needed stays 0 and the DEVMODE is
  // left empty.
  GetPrinterW(printer, 8, nullptr, 0, &needed);
  std::vector<BYTE> info(needed);
  if (needed != 0 && GetPrinterW(printer, 8, info.data(), needed, &needed)) {
    const DEVMODEW* dm = reinterpret_cast<PRINTER_INFO_8W*>(info.data())->pDevMode;
    // pDevMode points into the info buffer, so the bytes are copied out. The full length is the
    // public part, dmSize, plus the driver's part, dmDriverExtra.
    if (dm != nullptr) stored.devmode.assign(reinterpret_cast<const BYTE*>(dm),
                                             reinterpret_cast<const BYTE*>(dm) + dm->dmSize + dm->dmDriverExtra);
  }
  for (auto [name, out] : {std::pair{u"Private DevMode01", &stored.chunk1}, std::pair{u"Private DevMode02", &stored.chunk2}}) {
    DWORD type = 0, size = 0;
    // A missing value leaves the size at 0 and its vector empty, which still compares correctly.
    GetPrinterDataW(printer, name, &type, nullptr, 0, &size);
    out->resize(size);
    if (size != 0) GetPrinterDataW(printer, name, &type, out->data(), size, &size);
  }
  ClosePrinter(printer);
  return stored;
}

DWORD PublishingAction(HANDLE printer) {
  // The second element is only room for the text that the first one's pointer may refer to.
  // Zeroed, so a failed call gives action 0.
  PRINTER_INFO_7W info[2] = {};
  DWORD needed = 0;
  GetPrinterW(printer, 7, reinterpret_cast<LPBYTE>(info), sizeof info, &needed);
  return info[0].dwAction;
}

TEST_F(Sheets, ThePrinterSheetStoresOnOkOnly) {
  // Created before any sheet opens, so that it hears every announcement made during the test.
  const DevModeListener listener;
  HANDLE printer = root_.Open();
  const StoredSettings before = ReadStored();
  // Static so that the first script step can write it without capturing, as it runs after
  // toggle_then has returned.
  static SHORT opened_with = 0;
  const auto toggle_then = [](void (*press)(HWND)) {
    plat::ui::OnPropertySheet({[](HWND sheet) {
                                 HWND page = plat::ui::CurrentPage(sheet);
                                 opened_with = StateOfPage(page)->pWorkDevMode->DevDMode.DevOption.AutoAcquisition;
                                 plat::ui::Click(GetDlgItem(page, kToggle));
                               },
                               [press](HWND sheet) { press(sheet); }});
  };
  // Cancel goes first: the settings read at the start are still the right comparison, and the
  // listener must still be empty when the OK pass begins.
  toggle_then([](HWND sheet) { plat::ui::PressCancel(sheet); });
  EXPECT_FALSE(PrinterProperties(nullptr, printer));
  EXPECT_EQ(ReadStored(), before);
  EXPECT_TRUE(listener.announced().empty());
  EXPECT_EQ(PublishingAction(printer), DWORD(DSPRINT_UNPUBLISH));

  toggle_then([](HWND sheet) { plat::ui::PressOk(sheet); });
  EXPECT_TRUE(PrinterProperties(nullptr, printer));
  const StoredSettings after = ReadStored();
  // Must hold before the copies below, which join both chunks into one DevDMode and would
  // otherwise run past its end.
  ASSERT_EQ(after.chunk1.size() + after.chunk2.size(), sizeof(DevDMode));
  // The toggled option belongs to the private part, so the printer's DEVMODE stays byte for byte
  // the same.
  EXPECT_EQ(after.devmode, before.devmode);
  DevDMode stored{};
  std::memcpy(&stored, after.chunk1.data(), after.chunk1.size());
  std::memcpy(reinterpret_cast<BYTE*>(&stored) + after.chunk1.size(), after.chunk2.data(), after.chunk2.size());
  // The expected value comes from the sheet's own starting value in this second opening: 0 becomes
  // 1, anything else becomes 0.
  EXPECT_EQ(stored.DevOption.AutoAcquisition, opened_with != 0 ? 0 : 1);
  EXPECT_EQ(listener.announced(), (std::vector<std::u16string>{u"Interface Test Printer"}));
  EXPECT_EQ(PublishingAction(printer), DWORD(DSPRINT_UPDATE));
  ClosePrinter(printer);
}

// Who may not change the settings sees the pages' controls disabled, as the
// page accessors read the sheet's may-change flag.
TEST_F(Sheets, WithoutPermissionThePagesMayNotChange) {
  // Starts as true, so the first check fails if the script never ran.
  bool enabled = true;
  const auto look = [&] {
    plat::ui::OnPropertySheet({[&](HWND sheet) {
                                 enabled = IsWindowEnabled(GetDlgItem(plat::ui::CurrentPage(sheet), kDefault));
                                 plat::ui::PressCancel(sheet);
                               }});
  };
  look();
  // Opened without asking for administer access; the handle alone decides here, while the document
  // sheet below is told by a flag.
  HANDLE user = root_.Open(false);
  EXPECT_FALSE(PrinterProperties(nullptr, user));
  ClosePrinter(user);
  EXPECT_FALSE(enabled) << "the printer sheet without administer access";
  look();
  auto out = Filled();
  Prompt(out.get(), nullptr, DM_NOPERMISSION);
  EXPECT_FALSE(enabled) << "the document sheet with DM_NOPERMISSION";
  look();
  // The same request without the flag, which shows that the control is not simply disabled in
  // every sheet.
  Prompt(out.get(), nullptr);
  EXPECT_TRUE(enabled);
}

// The provider alone, under a host of the test's own that takes every page.
struct TestHost {
  std::vector<HPROPSHEETPAGE> pages;
  // The host handle is the TestHost itself. A page is taken by returning its handle, which is not
  // zero; other functions are answered with 0.
  static LONG_PTR Call(HANDLE host, UINT function, LPARAM page, LPARAM) {
    if (function != CPSFUNC_ADD_HPROPSHEETPAGE) return 0;
    static_cast<TestHost*>(host)->pages.push_back(reinterpret_cast<HPROPSHEETPAGE>(page));
    return page;
  }
  ~TestHost() {
    // These pages never became part of a sheet that would destroy them, so the host has to.
    for (HPROPSHEETPAGE page : pages) DestroyPropertySheetPage(page);
  }
};

TEST_F(Sheets, ADamagedStateAnswersMinusOneToEveryReasonButInit) {
  auto provider = vx::BoundExport<PFNPROPSHEETUI>(root_.module(), "DrvDocumentPropertySheets");
  ASSERT_NE(provider, nullptr);
  auto out = Filled();
  DOCUMENTPROPERTYHEADER request{};
  request.cbSize = sizeof request;
  request.pszPrinterName = name_;
  request.pdmOut = &out->dm;
  request.fMode = DM_IN_PROMPT | DM_OUT_BUFFER;
  const size_t damages[] = {8, 16, 70168};
  for (size_t at : damages) {
    SCOPED_TRACE(at);
    TestHost host;
    PROPSHEETUI_INFO info{};
    info.cbSize = sizeof info;
    info.hComPropSheet = &host;
    info.pfnComPropSheet = TestHost::Call;
    info.lParamInit = reinterpret_cast<LPARAM>(&request);
    // Reason is still 0 from the initialisation, which is PROPSHEETUI_REASON_INIT. The provider
    // adds its pages and leaves its state in UserData.
    ASSERT_EQ(provider(&info, 0), 1);
    EXPECT_EQ(host.pages.size(), kDocumentTemplates.size());
    BYTE* state = reinterpret_cast<BYTE*>(info.UserData);
    BYTE saved[8];
    std::memcpy(saved, state + at, 8);
    // Flips a single bit, so the smallest change at each of these offsets has to be noticed.
    state[at] ^= 0x10;
    PROPSHEETUI_INFO_HEADER header{};
    // Proper arguments for each reason, so that an answer of -1 can come only from the damage.
    SETRESULT_INFO result{sizeof result, 0, nullptr, CPSUI_OK};
    for (auto [reason, param] : {std::pair{PROPSHEETUI_REASON_GET_INFO_HEADER, reinterpret_cast<LPARAM>(&header)},
                                 std::pair{PROPSHEETUI_REASON_SET_RESULT, reinterpret_cast<LPARAM>(&result)},
                                 std::pair{PROPSHEETUI_REASON_DESTROY, LPARAM{0}}}) {
      info.Reason = WORD(reason);
      EXPECT_EQ(provider(&info, param), -1) << reason;
    }
    // DESTROY was refused while the state was damaged, so the state still exists. Its bytes are
    // put back first, and then the same reason succeeds and ends it.
    std::memcpy(state + at, saved, 8);
    info.Reason = PROPSHEETUI_REASON_DESTROY;
    EXPECT_EQ(provider(&info, 0), 1);
  }
}

// A sheet that could not be made leaves nothing behind, nor does one that
// closed: no window, drawing object, module reference or heap (LeakSanitizer
// checks the heaps at exit).
TEST_F(BareSheets, ARefusedPageLeavesNothingBehind) {
  // Counted before the first attempt; both the refused sheet and the one that closes must return
  // to this number.
  const size_t objects = plat::LiveGdiObjects();
  plat::ui::RefuseSheetPage(2);
  auto out = Filled();
  EXPECT_EQ(Prompt(out.get(), nullptr), -1);
  // #32770 is the window class of dialogs, so an empty list means that neither sheet nor page has
  // survived.
  EXPECT_TRUE(plat::ui::FindWindows(nullptr, u"#32770").empty());
  EXPECT_EQ(plat::LiveGdiObjects(), objects);
  // Null means the module is no longer loaded, so the sheet's reference was released on the
  // failing path as well.
  EXPECT_EQ(GetModuleHandleW(root_.folder().Wide("VORMEX_S.DLL").c_str()), nullptr);

  plat::ui::OnPropertySheet({[](HWND sheet) {
                               // Shows every page once, so that what each creates is included in
                               // the counts after closing.
                               VisitEachPage(sheet);
                               plat::ui::PressOk(sheet);
                             }});
  EXPECT_EQ(Prompt(out.get(), nullptr), CPSUI_CANCEL);
  EXPECT_TRUE(plat::ui::FindWindows(nullptr, u"#32770").empty());
  EXPECT_EQ(plat::LiveGdiObjects(), objects);
  EXPECT_EQ(GetModuleHandleW(root_.folder().Wide("VORMEX_S.DLL").c_str()), nullptr);
}

}  // namespace
