// The Configure page on the stand-in sheet: the device option list and its
// choices (the input trays following each other, a refused choice put back),
// the passphrase stored only enciphered, the one-shot skip of the device
// query after an apply, the web page button and the Acquisition Setting
// dialog.
#include <cstring>
#include <string>
#include <vector>

#include <plat/prsht.h>
#include <plat/winspool.h>
#include <vx/credential_text.h>
#include <vx/default_settings.h>
#include <vx/device_lists.h>

#include <dproc/configure_page.h>
#include <dproc/module_state.h>

#include "printer_sheet_fixture.h"

namespace printertest {
namespace {

using namespace vx;
using namespace vx::dproc;

class ConfigurePage : public PrinterSheetTest {
 protected:
  // A sheet whose device is typed as `address` and asked only on Refresh.
  // The sample with the encryption-key switch on, which it keeps off.
  HWND Open(int template_id = 102, const char16_t* address = u"127.0.0.1") {
    Setup setup;
    setup.edit_description = [](std::string& text) {
      const size_t at = text.find("section \"FeatureSetting\"");
      ASSERT_NE(at, std::string::npos);
      text.insert(text.find('\n', at) + 1, "  record \"EncryptionKey\" \"Enable\"\n");
    };
    if (!Start(setup)) return nullptr;
    Options().AutoAcquisition = 0;
    Options().CustomAcquisition = 2;
    std::memset(Options().IPAddress, 0, sizeof Options().IPAddress);
    std::memcpy(Options().IPAddress, address, std::char_traits<char16_t>::length(address) * 2);
    return OpenConfigure(template_id);
  }
  static LONG Row(const char* keyword) { return FindDeviceOption(ModuleDeviceOptionList(), keyword); }
  std::string Chosen(const char* keyword) const {
    LPCSTR key = SelectedOptionKeywordAt(&Options(), ModuleDeviceOptionList(), DWORD(Row(keyword)));
    return key != nullptr ? key : "";
  }
  void Choose(HWND page, const char* keyword, const char* choice) {
    const DeviceOptionRow& row = ModuleDeviceOptionList()[Row(keyword)];
    std::u16string name(row.szDisplay);
    const auto items = plat::ui::Items(GetDlgItem(page, kOptionList));
    int item = -1;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].substr(0, name.size() + 1) == name + u"\t") item = int(i);
    ASSERT_GE(item, 0) << keyword;
    ASSERT_TRUE(plat::ui::SelectListIndex(GetDlgItem(page, kOptionList), item));
    for (DWORD i = 0; row.pValues[i].head.szKeyword[0] != 0; ++i)
      if (std::string(row.pValues[i].head.szKeyword) == choice) {
        ASSERT_TRUE(plat::ui::SelectComboIndex(GetDlgItem(page, kChoiceCombo), int(i)));
        return;
      }
    ADD_FAILURE() << "no choice " << choice;
  }
};

TEST_F(ConfigurePage, OptionListShowsEachChoiceAndTheComboFollowsTheSelection) {
  HWND page = Open();
  ASSERT_NE(page, nullptr);
  const auto items = plat::ui::Items(GetDlgItem(page, kOptionList));
  ASSERT_FALSE(items.empty());
  EXPECT_NE(std::find(items.begin(), items.end(), u"Tray 2\tInstalled"), items.end());
  EXPECT_EQ(plat::ui::Selection(GetDlgItem(page, kOptionList)), 0);
  // The first row's choices, its stored one selected.
  const DeviceOptionRow& first = ModuleDeviceOptionList()[SendDlgItemMessageW(page, kOptionList, LB_GETITEMDATA, 0, 0)];
  const auto choices = plat::ui::Items(GetDlgItem(page, kChoiceCombo));
  ASSERT_EQ(choices.size(), DeviceOptionChoiceCount(first));
  EXPECT_EQ(plat::ui::Selection(GetDlgItem(page, kChoiceCombo)), int(Options().Option[first.nIndex]));
}

// Enabling a tray enables the trays below it; disabling one disables those
// above; the tray changed keeps the choice made.
TEST_F(ConfigurePage, TraysFollowTheTrayChanged) {
  struct Case {
    const char* start;  // choice prefix every tray starts with
    const char* tray;
    const char* choice;
    const char* expected[3];  // trays 2, 3, 4 afterwards
  };
  const Case cases[] = {
      {"Dis", "OpInTray4", "EnaOpInTray4", {"EnaOpInTray2", "EnaOpInTray3", "EnaOpInTray4"}},
      {"Dis", "OpInTray3", "EnaOpInTray3", {"EnaOpInTray2", "EnaOpInTray3", "DisOpInTray4"}},
      {"Ena", "OpInTray2", "DisOpInTray2", {"DisOpInTray2", "DisOpInTray3", "DisOpInTray4"}},
      {"Ena", "OpInTray3", "DisOpInTray3", {"EnaOpInTray2", "DisOpInTray3", "DisOpInTray4"}},
  };
  HWND page = Open();
  ASSERT_NE(page, nullptr);
  for (const Case& c : cases) {
    for (const char* tray : {"OpInTray2", "OpInTray3", "OpInTray4"})
      Options().Option[Row(tray)] = std::string(c.start) == "Ena" ? 0 : 1;
    Choose(page, c.tray, c.choice);
    EXPECT_EQ(Chosen("OpInTray2"), c.expected[0]) << c.tray << " " << c.choice;
    EXPECT_EQ(Chosen("OpInTray3"), c.expected[1]) << c.tray << " " << c.choice;
    EXPECT_EQ(Chosen("OpInTray4"), c.expected[2]) << c.tray << " " << c.choice;
  }
  EXPECT_FALSE(plat::ui::ChangedPages(sheet_->sheet()).empty());
}

TEST_F(ConfigurePage, StoringAChoiceWritesOnlyRowsTheBlockHasRoomFor) {
  ASSERT_TRUE(Start());
  DevOption before = Options();
  StoreDeviceOptionChoice(&Options(), ModuleDeviceOptionList(), 64, 0);
  StoreDeviceOptionChoice(&Options(), ModuleDeviceOptionList(), 1000, 0);
  EXPECT_EQ(std::memcmp(&before, &Options(), sizeof before), 0);
  StoreDeviceOptionChoice(nullptr, ModuleDeviceOptionList(), 0, 0);
}

TEST_F(ConfigurePage, ThePassphraseIsStoredEncipheredAndATextChangedBackDoesNotMarkTheSheet) {
  HWND page = Open(156);
  ASSERT_NE(page, nullptr);
  HWND edit = GetDlgItem(page, kEncryptionKeyEdit);
  ASSERT_TRUE(plat::ui::SetCheck(GetDlgItem(page, kEncryptionKeyBox), true));
  EXPECT_EQ(Options().nEncryptionKey, 1);
  auto changes = [this] { return plat::ui::ChangedPages(sheet_->sheet()).size(); };
  size_t before = changes();
  ASSERT_TRUE(plat::ui::Type(edit, u"x"));
  EXPECT_GT(changes(), before);
  before = changes();
  ASSERT_TRUE(plat::ui::Type(edit, u"\b"));
  EXPECT_EQ(changes(), before);

  SetWindowTextW(edit, u"Secret42");
  ASSERT_TRUE(plat::ui::PressApply(sheet_->sheet()));
  const int length = Options().nEncryptionPassLen;
  ASSERT_GT(length, 0);
  const std::string stored(reinterpret_cast<const char*>(Options().EncryptionPass), size_t(length));
  EXPECT_EQ(stored.find("Secret42"), std::string::npos);
  std::uint8_t plain[260] = {};
  std::memcpy(plain, Options().EncryptionPass, size_t(length));
  ASSERT_GT(DecryptUserString(Printer(), plain, length, 260), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(plain), "Secret42");
  EXPECT_STREQ(State()->Work.szTypedPassphrase, "Secret42");
}

TEST_F(ConfigurePage, AnApplySkipsExactlyTheNextActivationsQuery) {
  HWND page = Open();
  ASSERT_NE(page, nullptr);
  Choose(page, "OpInTray2", "DisOpInTray2");
  ASSERT_TRUE(plat::ui::PressApply(sheet_->sheet()));
  EXPECT_EQ(LONG{State()->Work.bJustApplied}, 1);
  SendMessageW(page, WM_NOTIFY, 0, [] {
    static NMHDR header{};
    header.code = UINT(PSN_SETACTIVE);
    return reinterpret_cast<LPARAM>(&header);
  }());
  EXPECT_EQ(LONG{State()->Work.bJustApplied}, 0);
}

TEST_F(ConfigurePage, TheWebPageOpensOnlyForAnAddressOfHostCharacters) {
  struct Case {
    const char* address;
    const char16_t* url;  // null: nothing opens
  };
  const Case cases[] = {
      {"127.0.0.1", u"http://127.0.0.1/"}, {"printer-3.example", u"http://printer-3.example/"},
      {"[fe80::1]", u"http://[fe80::1]/"}, {"a/b", nullptr}, {"user@host", nullptr}, {"host?x", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    WCHAR out[80] = {};
    EXPECT_EQ(BuildDeviceWebAddress(c.address, out, 80) != FALSE, c.url != nullptr) << c.address;
    if (c.url != nullptr) {
      EXPECT_EQ(std::u16string(out), c.url);
    }
  }
  HWND page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, kStartUpButton)));
  std::vector<std::u16string> opened;
  for (const plat::ui::RecordedCall& call : plat::ui::RecordedCalls())
    if (call.function == "ShellExecuteW") opened.push_back(call.target);
  EXPECT_EQ(opened, std::vector<std::u16string>{u"http://127.0.0.1/"});
}

class AcquisitionDialog : public ConfigurePage {
 protected:
  INT_PTR Run(HWND page, std::vector<plat::ui::Step> steps) {
    plat::ui::OnDialog(kAcquisitionDialogId, std::move(steps));
    return DialogBoxParamW(Module().hDialogResources, MAKEINTRESOURCEW(kAcquisitionDialogId), page,
                           AcquisitionDlgProc, reinterpret_cast<LPARAM>(Context(page)));
  }
};

TEST_F(AcquisitionDialog, AnEmptyAddressKeepsTheDialogAndAnAddressIsStored) {
  HWND page = Open(102, u"");
  ASSERT_NE(page, nullptr);
  Options().CustomAcquisition = 0;
  plat::ui::AnswerMessageBox(IDOK);
  EXPECT_EQ(Run(page, {[](HWND d) { ASSERT_TRUE(plat::ui::Click(GetDlgItem(d, 1855))); },
                       [](HWND d) { EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 1857))); },
                       [](HWND d) { vxtest::KeepPicture(d, "acquisition_typed_address"); },
                       plat::ui::ClickStep(IDOK),
                       [](HWND d) {
                         ASSERT_TRUE(plat::ui::Type(GetDlgItem(d, 1857), u"10.1.2.3"));
                         ASSERT_TRUE(plat::ui::Click(GetDlgItem(d, 1851)));
                       },
                       plat::ui::ClickStep(IDOK)}),
            IDOK);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_NE(plat::ui::MessageBoxes()[0].text.find(u"A value must be entered."), std::u16string::npos);
  EXPECT_NE(plat::ui::MessageBoxes()[0].text.find(u"host name or IP address"), std::u16string::npos);
  EXPECT_EQ(Options().CustomAcquisition, 2);
  EXPECT_EQ(Options().AutoAcquisition, 1);
  EXPECT_EQ(std::u16string(Options().IPAddress), u"10.1.2.3");
}

TEST_F(AcquisitionDialog, CancelAfterChangingAllThreeLeavesTheBlockAsItWas) {
  HWND page = Open(102, u"10.0.0.9");
  ASSERT_NE(page, nullptr);
  const DevOption before = Options();
  EXPECT_EQ(Run(page, {[](HWND d) { vxtest::KeepPicture(d, "acquisition_typed_mode"); },
                       [](HWND d) {
                         ASSERT_TRUE(plat::ui::Type(GetDlgItem(d, 1857), u"77"));
                         ASSERT_TRUE(plat::ui::Click(GetDlgItem(d, 1851)));
                         ASSERT_TRUE(plat::ui::Click(GetDlgItem(d, 1852)));
                       },
                       [](HWND d) { vxtest::KeepPicture(d, "acquisition_port_mode"); },
                       plat::ui::ClickStep(IDCANCEL)}),
            IDCANCEL);
  EXPECT_EQ(std::memcmp(&before, &Options(), sizeof before), 0);
}

class AcquisitionDefault : public AcquisitionDialog, public ::testing::WithParamInterface<DWORD> {};

TEST_P(AcquisitionDefault, TakesTheStoredDefaultsOnlyWhenTheyHaveTheBlocksSize) {
  const DWORD size = GetParam();
  {
    HWND page = Open(102, u"10.0.0.9");
    ASSERT_NE(page, nullptr);
    DevOption stored = ModuleDefaults().devoption;
    stored.AutoAcquisition = 1;
    stored.CustomAcquisition = 2;
    std::memcpy(stored.IPAddress, u"192.0.2.7", 20);
    ASSERT_EQ(SetPrinterDataW(Printer(), u"DefaultDevOption", REG_BINARY, reinterpret_cast<LPBYTE>(&stored), size),
              DWORD(ERROR_SUCCESS));
    EXPECT_EQ(Run(page, {plat::ui::ClickStep(1032), plat::ui::ClickStep(IDOK)}), IDOK);
    const DevOption& expected = size == DEVOPTION_SIZE ? stored : ModuleDefaults().devoption;
    EXPECT_EQ(Options().AutoAcquisition, expected.AutoAcquisition) << size;
    EXPECT_EQ(Options().CustomAcquisition, expected.CustomAcquisition) << size;
    EXPECT_EQ(std::u16string(Options().IPAddress), std::u16string(expected.IPAddress)) << size;
    EXPECT_EQ(std::memcmp(State()->DefaultDevOption, &expected, DEVOPTION_SIZE), 0) << size;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, AcquisitionDefault, ::testing::Values(DWORD(DEVOPTION_SIZE), DWORD(DEVOPTION_SIZE - 1)));

}  // namespace
}  // namespace printertest
