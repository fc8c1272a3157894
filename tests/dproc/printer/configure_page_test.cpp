// The Configure page on the stand-in sheet: the device option list and its
// choices (the input trays following each other, a refused choice put back),
// the server form cache reset when the server authentication is switched,
// the passphrase stored only enciphered, the one-shot skip of the device
// query after an apply, the warning icons, the web page button and the
// Acquisition Setting dialog.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <plat/gdi_test.h>
#include <plat/prsht.h>
#include <plat/winspool.h>
#include <vx/credential_text.h>
#include <vx/default_settings.h>
#include <vx/device_lists.h>

#include <dproc/configure_page.h>
#include <dproc/configure_state.h>
#include <dproc/middle_server_cache.h>
#include <dproc/module_state.h>

#include "png_pixels.h"
#include "printer_sheet_fixture.h"

namespace printertest {
namespace {

using namespace vx;
using namespace vx::dproc;

// Fixture for the tests below. Open prepares the option block before the page window exists, and
// the helpers then act through the page's own controls and notifications, so a test can compare
// what the page shows with what the block holds.
class ConfigurePage : public PrinterSheetTest {
 protected:
  // A sheet whose device is typed as `address` and asked only on Refresh.
  // The sample with the encryption-key switch on, which it keeps off.
  HWND Open(int template_id = 102, const char16_t* address = u"127.0.0.1",
            vxtest::SheetStateFixture::PageProc proc = nullptr) {
    // The record goes in directly after the section's header line, because the insert position is
    // one past the first newline found from the section name. The assertion inside the lambda
    // leaves only the lambda, not Open.
    Setup setup;
    setup.edit_description = [](std::string& text) {
      const size_t at = text.find("section \"FeatureSetting\"");
      ASSERT_NE(at, std::string::npos);
      text.insert(text.find('\n', at) + 1, "  record \"EncryptionKey\" \"Enable\"\n");
    };
    // A failed start gives a null page, so each test that opens a page checks the handle before it
    // uses any control.
    if (!Start(setup)) return nullptr;
    Options().AutoAcquisition = 0;
    Options().CustomAcquisition = 2;
    std::memset(Options().IPAddress, 0, sizeof Options().IPAddress);
    std::memcpy(Options().IPAddress, address, std::char_traits<char16_t>::length(address) * 2);
    // A caller's own procedure takes the place of the page's, so it has to hand messages on to
    // PrnDeviceOptionProc itself. This branch also pumps the pending messages before the page is
    // returned.
    if (proc == nullptr) return OpenConfigure(template_id);
    HWND page = sheet_->OpenPage(Module().hDialogResources, template_id, proc);
    plat::ui::PumpMessages();
    return page;
  }
  // Sends the notification straight to the page procedure with the sheet as its sender, so no real
  // page change takes place. The page's answer is dropped, so a refusal to deactivate would go
  // unnoticed here.
  static void Notify(HWND page, int code) {
    NMHDR header{};
    header.hwndFrom = GetParent(page);
    header.code = UINT(code);
    SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  }
  static constexpr LONG kWarningIcons[3] = {1187, 1190, 1191};
  static LONG Row(const char* keyword) { return FindDeviceOption(ModuleDeviceOptionList(), keyword); }
  // Goes from keyword to row to the keyword of the stored choice. A missing choice becomes an
  // empty string, so a comparison fails with a readable message instead of reading through a null
  // pointer.
  std::string Chosen(const char* keyword) const {
    LPCSTR key = SelectedOptionKeywordAt(&Options(), ModuleDeviceOptionList(), DWORD(Row(keyword)));
    return key != nullptr ? key : "";
  }
  // Makes a choice as a user would: selects the option in the list, then the choice in the combo
  // box. A failed assertion here ends only this helper, and the calling test runs on.
  void Choose(HWND page, const char* keyword, const char* choice) {
    const DeviceOptionRow& row = ModuleDeviceOptionList()[Row(keyword)];
    std::u16string name(row.szDisplay);
    // List items read "name, tab, value". The tab is part of the comparison so that a name which
    // merely begins another name does not match: for "Tray 2" the first seven characters must be
    // "Tray 2" and the tab.
    const auto items = plat::ui::Items(GetDlgItem(page, kOptionList));
    int item = -1;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].substr(0, name.size() + 1) == name + u"\t") item = int(i);
    ASSERT_GE(item, 0) << keyword;
    ASSERT_TRUE(plat::ui::SelectListIndex(GetDlgItem(page, kOptionList), item));
    // The position in pValues is used as the combo index, so the combo must list the choices in
    // table order. An entry with an empty keyword ends the table.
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
  // The block is indexed by the row's nIndex, not by the row's position in the list or in the
  // table.
  EXPECT_EQ(plat::ui::Selection(GetDlgItem(page, kChoiceCombo)), int(Options().Option[first.nIndex]));
}

// The items of `list` whose value a person cannot read: in the list's
// picture, with the item scrolled into view, the first ink past its name
// (drawn two pixels into the item) must leave room inside the item for the
// value's first three characters.
std::vector<std::string> ItemsHidingTheirValue(HWND list, const std::filesystem::path& file) {
  std::vector<std::string> hidden;
  HDC dc = GetDC(list);
  // A fresh device context has the default font. The list's own font is selected so that the
  // widths measured below match the text in the picture.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
  const std::vector<std::u16string> items = plat::ui::Items(list);
  for (size_t i = 0; i < items.size(); ++i) {
    const std::u16string& text = items[i];
    const size_t tab = text.find(u'\t');
    if (tab == std::u16string::npos) continue;
    // Near the end of the list the item may not reach the top, so its rectangle is asked for only
    // after scrolling. The picture file is overwritten for each item.
    SendMessageW(list, LB_SETTOPINDEX, i, 0);
    EXPECT_TRUE(plat::WriteWindowPng(list, file));
    const vxtest::PngPixels png = vxtest::ReadPngPixels(file);
    RECT row{};
    SendMessageW(list, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&row));
    SIZE name{}, start{};
    GetTextExtentPoint32W(dc, text.c_str(), int(tab), &name);
    GetTextExtentPoint32W(dc, text.c_str() + tab + 1, int(std::min<size_t>(3, text.size() - tab - 1)), &start);
    // The ground colour is sampled one pixel into the item, left of where the name starts, at half
    // its height. Taking it from the item itself also copes with a selected item, whose ground
    // differs from the others.
    const COLORREF ground = png.At(row.left + 1, (row.top + row.bottom) / 2);
    LONG ink = -1;
    // Scans column by column from just past the measured name, so the first differing pixel found
    // is the leftmost ink of the value. Two pixels are left out at the other edges to keep a
    // border or focus frame from counting as ink.
    for (LONG x = row.left + 2 + name.cx + 1; x < row.right - 2 && ink < 0; ++x)
      for (LONG y = row.top + 2; y < row.bottom - 2 && ink < 0; ++y)
        if (png.At(x, y) != ground) ink = x;
    // No ink at all counts as hidden too. With a right edge of 200 and 20 pixels needed for the
    // first characters, ink starting at 180 still fits, while ink starting at 181 puts the item on
    // the list.
    if (ink < 0 || ink + start.cx > row.right) hidden.emplace_back(text.begin(), text.end());
  }
  // The old font goes back before the context is released, so the list's font is not left selected
  // in it.
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  return hidden;
}

// The parameter is the dialog template the page is opened with.
class ConfigureOptionList : public ConfigurePage, public ::testing::WithParamInterface<int> {};

// Every option shows its chosen value beside its name, on each template.
TEST_P(ConfigureOptionList, EachOptionShowsItsValueBesideItsName) {
  HWND page = Open(GetParam());
  ASSERT_NE(page, nullptr);
  vxtest::KeepPicture(page, "configure_" + std::to_string(GetParam()) + "_option_values");
  HWND list = GetDlgItem(page, kOptionList);
  // Guards against an empty pass: a list without items would have no hidden values either.
  ASSERT_GT(plat::ui::Items(list).size(), 3u);
  EXPECT_EQ(ItemsHidingTheirValue(list, dir_.path() / "option_list.png"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Templates, ConfigureOptionList, ::testing::Values(102, 156, 177));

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
    // The starting state is written directly into the block, where index 0 is the enabled choice
    // of a tray and 1 the disabled one. This keeps the cases independent of each other, although
    // they share one page.
    for (const char* tray : {"OpInTray2", "OpInTray3", "OpInTray4"})
      Options().Option[Row(tray)] = std::string(c.start) == "Ena" ? 0 : 1;
    Choose(page, c.tray, c.choice);
    // In the second case all three trays start disabled. Enabling tray 3 pulls tray 2 along and
    // leaves tray 4 disabled, which gives Ena, Ena, Dis.
    EXPECT_EQ(Chosen("OpInTray2"), c.expected[0]) << c.tray << " " << c.choice;
    EXPECT_EQ(Chosen("OpInTray3"), c.expected[1]) << c.tray << " " << c.choice;
    EXPECT_EQ(Chosen("OpInTray4"), c.expected[2]) << c.tray << " " << c.choice;
  }
  EXPECT_FALSE(plat::ui::ChangedPages(sheet_->sheet()).empty());
}

// The sample's rule: no booklet finisher on the one-tray module. The refused
// choice is put back in the combo and in the block, and the rule says why.
TEST_F(ConfigurePage, ARefusedChoiceIsPutBack) {
  HWND page = Open();
  ASSERT_NE(page, nullptr);
  // These two choices are accepted and set up the conflict. The copy of the block is taken after
  // them, so it holds the state the refusal has to return to.
  Choose(page, "DevTrayModule", "DevTray_1");
  Choose(page, "DevFinisher", "DevFinisher_Office");
  const DevOption before = Options();
  // The answer is queued beforehand because the message box opens while Choose is still running.
  plat::ui::AnswerMessageBox(IDOK);
  Choose(page, "DevFinisher", "DevFinisher_Booklet");
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_EQ(Chosen("DevFinisher"), "DevFinisher_Office");
  // Comparing the whole block also catches a refused choice that has altered some other row on its
  // way.
  EXPECT_EQ(std::memcmp(&before, &Options(), sizeof before), 0);
  EXPECT_EQ(plat::ui::Text(GetDlgItem(page, kChoiceCombo)), u"Office finisher");
  // The list shows the choice kept.
  const auto items = plat::ui::Items(GetDlgItem(page, kOptionList));
  EXPECT_NE(std::find(items.begin(), items.end(), u"Finisher\tOffice finisher"), items.end());
}

// Switching the authentication to or from the server one and applying
// forgets the user's cached server form; an apply without that change keeps it.
TEST_F(ConfigurePage, SwitchingTheServerAuthenticationResetsTheServerFormCache) {
  HWND page = Open();
  ASSERT_NE(page, nullptr);
  // Reads one value of the server form cache. A value that is absent gives nullopt, which is how
  // the test tells a deleted entry from one holding zero.
  auto cache = [this](const char16_t* name) {
    HKEY key = nullptr;
    EXPECT_TRUE(OpenMiddleServerKey(Printer(), &key));
    DWORD type = 0, value = 0, size = sizeof value;
    const LONG status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? std::optional<DWORD>(value) : std::nullopt;
  };
  // Both values are set to 7, so a ResetFlag of 0 afterwards can only come from the reset and not
  // from what was stored here.
  auto store = [this] {
    HKEY key = nullptr;
    ASSERT_TRUE(OpenMiddleServerKey(Printer(), &key));
    DWORD value = 7;
    ASSERT_EQ(RegSetValueExW(key, u"ControlInfo", 0, REG_BINARY, reinterpret_cast<LPBYTE>(&value), 4), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, u"ResetFlag", 0, REG_DWORD, reinterpret_cast<LPBYTE>(&value), 4), ERROR_SUCCESS);
    RegCloseKey(key);
  };
  store();
  Choose(page, "DevUserAuthentication", "DevUserAuthentic_Dis");
  ASSERT_TRUE(plat::ui::PressApply(sheet_->sheet()));
  EXPECT_EQ(cache(u"ControlInfo"), DWORD(7)) << "no server on either side";

  // The first direction, from no authentication to the server: the apply removes ControlInfo and
  // writes ResetFlag as 0.
  Choose(page, "DevUserAuthentication", "DevUserAuthentic_InterSV");
  ASSERT_TRUE(plat::ui::PressApply(sheet_->sheet()));
  EXPECT_EQ(cache(u"ControlInfo"), std::nullopt);
  EXPECT_EQ(cache(u"ResetFlag"), DWORD(0));

  // Applied and back: the page remembers the server at its next activation.
  store();
  // The cache was filled again above because the previous apply emptied it. Without this round of
  // deactivation and activation, the page would still compare with the authentication it knew
  // before the first switch.
  Notify(page, PSN_KILLACTIVE);
  Notify(page, PSN_SETACTIVE);
  Choose(page, "DevUserAuthentication", "DevUserAuthentic_Engin");
  ASSERT_TRUE(plat::ui::PressApply(sheet_->sheet()));
  EXPECT_EQ(cache(u"ControlInfo"), std::nullopt);
  EXPECT_EQ(cache(u"ResetFlag"), DWORD(0));
}

// The warning icons of a template that has them: each with its tooltip while
// no device address is known, hidden once the page knows one.
TEST_F(ConfigurePage, WarningIconsShowWhileNoAddressIsKnown) {
  // The template gets its icons here, before the message is passed on, so that the page's own
  // initialisation already finds the three controls. They are 16 pixels wide and start at 100, 124
  // and 148.
  HWND page = Open(102, u"", [](HWND page, UINT message, WPARAM wparam, LPARAM lparam) -> INT_PTR {
    if (message == WM_INITDIALOG)
      for (int i = 0; i < 3; ++i)
        CreateWindowExW(0, u"Button", u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 100 + 24 * i, 312, 16, 16, page,
                        reinterpret_cast<HMENU>(INT_PTR(kWarningIcons[i])), nullptr, nullptr);
    return PrnDeviceOptionProc(page, message, wparam, lparam);
  });
  ASSERT_NE(page, nullptr);
  // In the same order as kWarningIcons and the page state's warnings array, since one index serves
  // all three.
  const char16_t* tips[] = {u"options cannot be read", u"trays cannot be read", u"binding edge"};
  for (int i = 0; i < 3; ++i) {
    HWND icon = GetDlgItem(page, kWarningIcons[i]);
    ASSERT_TRUE(IsWindowVisible(icon)) << kWarningIcons[i];
    RECT place{};
    GetWindowRect(icon, &place);
    // GetWindowRect answers in screen coordinates. Both corners are mapped to the page so that the
    // position can be compared with the one given at creation.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 100 + 24 * i);
    EXPECT_EQ(place.right - place.left, 16);
    ASSERT_TRUE(plat::ui::Hover(icon, POINT{4, 4}));
    EXPECT_NE(plat::ui::TooltipStateOf(ConfigureState().warnings[i].hTooltip).text.find(tips[i]), std::u16string::npos)
        << kWarningIcons[i];
  }
  vxtest::KeepPicture(page, "configure_102_warning_icons");

  // 20 bytes are the 9 characters and the terminator, two bytes each. The icons change only after
  // the page is activated again, hence the two notifications.
  std::memcpy(Options().IPAddress, u"127.0.0.1", 20);
  Notify(page, PSN_KILLACTIVE);
  Notify(page, PSN_SETACTIVE);
  for (LONG id : kWarningIcons) EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, id))) << id;
}

TEST_F(ConfigurePage, StoringAChoiceWritesOnlyRowsTheBlockHasRoomFor) {
  ASSERT_TRUE(Start());
  DevOption before = Options();
  // Rows 64 and 1000 must leave the block unchanged byte for byte. The last call has no block at
  // all and passes by simply returning.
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
  // Counts the recorded page changes, so a test can tell whether one more edit marked the sheet
  // again.
  auto changes = [this] { return plat::ui::ChangedPages(sheet_->sheet()).size(); };
  size_t before = changes();
  ASSERT_TRUE(plat::ui::Type(edit, u"x"));
  EXPECT_GT(changes(), before);
  // The count is taken anew after the "x". The backspace restores the earlier text, so it must not
  // add another change.
  before = changes();
  ASSERT_TRUE(plat::ui::Type(edit, u"\b"));
  EXPECT_EQ(changes(), before);

  SetWindowTextW(edit, u"Secret42");
  ASSERT_TRUE(plat::ui::PressApply(sheet_->sheet()));
  const int length = Options().nEncryptionPassLen;
  ASSERT_GT(length, 0);
  // The stored bytes are taken by their recorded length, since enciphered data may contain zeros
  // and need not end with one.
  const std::string stored(reinterpret_cast<const char*>(Options().EncryptionPass), size_t(length));
  EXPECT_EQ(stored.find("Secret42"), std::string::npos);
  std::uint8_t plain[260] = {};
  // Decryption works in place, so it runs on a copy and the block stays enciphered. The last
  // argument is the size of the whole buffer, not of the data in it.
  std::memcpy(plain, Options().EncryptionPass, size_t(length));
  ASSERT_GT(DecryptUserString(Printer(), plain, length, 260), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(plain), "Secret42");
  EXPECT_STREQ(State()->Work.szTypedPassphrase, "Secret42");
}

TEST_F(ConfigurePage, AnApplySkipsExactlyTheNextActivationsQuery) {
  HWND page = Open();
  ASSERT_NE(page, nullptr);
  // A real change comes first, so that the sheet has something to apply.
  Choose(page, "OpInTray2", "DisOpInTray2");
  ASSERT_TRUE(plat::ui::PressApply(sheet_->sheet()));
  EXPECT_EQ(LONG{State()->Work.bJustApplied}, 1);
  // The header is static because its address is used after the lambda has returned. Unlike Notify,
  // this sends the activation alone, without a deactivation before it.
  SendMessageW(page, WM_NOTIFY, 0, [] {
    static NMHDR header{};
    header.code = UINT(PSN_SETACTIVE);
    return reinterpret_cast<LPARAM>(&header);
  }());
  // The activation uses up the flag, so the one after it is no longer skipped.
  EXPECT_EQ(LONG{State()->Work.bJustApplied}, 0);
}

TEST_F(ConfigurePage, TheWebPageOpensOnlyForAnAddressOfHostCharacters) {
  struct Case {
    const char* address;
    const char16_t* url;  // null: nothing opens
  };
  // Brackets and colons pass because an IPv6 address needs them. A slash, an at sign or a question
  // mark would end or shift the host part of the URL, so those addresses are refused, as is an
  // empty one.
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
  // Through the button, for the address typed in the Acquisition Setting.
  HWND page = Open();
  ASSERT_NE(page, nullptr);
  // One accepted address and two refused ones, "a/b" and "user@host", go through the real button.
  for (const Case& c : {cases[0], cases[3], cases[4]}) {
    std::memset(Options().IPAddress, 0, sizeof Options().IPAddress);
    for (size_t i = 0; c.address[i] != 0; ++i) Options().IPAddress[i] = char16_t(c.address[i]);
    // The page takes up the changed address when it is activated again.
    Notify(page, PSN_KILLACTIVE);
    Notify(page, PSN_SETACTIVE);
    // The recorded calls pile up over the loop, so only those after this position belong to the
    // current click.
    const size_t before = plat::ui::RecordedCalls().size();
    ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, kStartUpButton)));
    std::vector<std::u16string> opened;
    for (size_t i = before; i < plat::ui::RecordedCalls().size(); ++i)
      if (plat::ui::RecordedCalls()[i].function == "ShellExecuteW") opened.push_back(plat::ui::RecordedCalls()[i].target);
    EXPECT_EQ(opened, c.url != nullptr ? std::vector<std::u16string>{c.url} : std::vector<std::u16string>{})
        << c.address;
  }
}

class AcquisitionDialog : public ConfigurePage {
 protected:
  INT_PTR Run(HWND page, std::vector<plat::ui::Step> steps) {
    // The steps are registered first because the modal call below returns only once the dialog has
    // ended. The last step therefore has to close it, and its button becomes the result.
    plat::ui::OnDialog(kAcquisitionDialogId, std::move(steps));
    return DialogBoxParamW(Module().hDialogResources, MAKEINTRESOURCEW(kAcquisitionDialogId), page,
                           AcquisitionDlgProc, reinterpret_cast<LPARAM>(Context(page)));
  }
};

TEST_F(AcquisitionDialog, AnEmptyAddressKeepsTheDialogAndAnAddressIsStored) {
  HWND page = Open(102, u"");
  ASSERT_NE(page, nullptr);
  // Open has set this to 2. Starting from 0 makes the 2 expected at the end proof that the click
  // on 1855 was stored.
  Options().CustomAcquisition = 0;
  plat::ui::AnswerMessageBox(IDOK);
  // The first OK meets an empty address: the message box appears, takes the queued answer, and the
  // dialog stays open. The later steps therefore act on the same dialog, and only the second OK
  // ends it.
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
  // Open left this at 0, so the 1 comes from the click on 1851.
  EXPECT_EQ(Options().AutoAcquisition, 1);
  EXPECT_EQ(std::u16string(Options().IPAddress), u"10.1.2.3");
}

TEST_F(AcquisitionDialog, CancelAfterChangingAllThreeLeavesTheBlockAsItWas) {
  HWND page = Open(102, u"10.0.0.9");
  ASSERT_NE(page, nullptr);
  // The steps below change the address, the automatic switch and the mode. An unchanged block at
  // the end shows that the dialog keeps edits to itself until OK.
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

// The parameter is the number of bytes written as the stored defaults.
class AcquisitionDefault : public AcquisitionDialog, public ::testing::WithParamInterface<DWORD> {};

TEST_P(AcquisitionDefault, TakesTheStoredDefaultsOnlyWhenTheyHaveTheBlocksSize) {
  const DWORD size = GetParam();
  {
    HWND page = Open(102, u"10.0.0.9");
    ASSERT_NE(page, nullptr);
    // Starts from the module's defaults and changes three fields, so that the two possible sources
    // can be told apart afterwards.
    DevOption stored = ModuleDefaults().devoption;
    stored.AutoAcquisition = 1;
    stored.CustomAcquisition = 2;
    std::memcpy(stored.IPAddress, u"192.0.2.7", 20);
    ASSERT_EQ(SetPrinterDataW(Printer(), u"DefaultDevOption", REG_BINARY, reinterpret_cast<LPBYTE>(&stored), size),
              DWORD(ERROR_SUCCESS));
    // Button 1032 brings the defaults into the dialog, and OK then writes them to the block.
    EXPECT_EQ(Run(page, {plat::ui::ClickStep(1032), plat::ui::ClickStep(IDOK)}), IDOK);
    // At the full size the stored block counts. One byte short, it is ignored as a whole and the
    // module's defaults are used, even though the three changed fields may have been written
    // intact.
    const DevOption& expected = size == DEVOPTION_SIZE ? stored : ModuleDefaults().devoption;
    EXPECT_EQ(Options().AutoAcquisition, expected.AutoAcquisition) << size;
    EXPECT_EQ(Options().CustomAcquisition, expected.CustomAcquisition) << size;
    EXPECT_EQ(std::u16string(Options().IPAddress), std::u16string(expected.IPAddress)) << size;
    // The sheet's own copy of the defaults must follow the same choice, not just the three fields
    // shown in the dialog.
    EXPECT_EQ(std::memcmp(State()->DefaultDevOption, &expected, DEVOPTION_SIZE), 0) << size;
  }
}

// One byte too few is the nearest wrong size, so it catches a check that accepts data which is
// merely almost complete.
INSTANTIATE_TEST_SUITE_P(Sizes, AcquisitionDefault, ::testing::Values(DWORD(DEVOPTION_SIZE), DWORD(DEVOPTION_SIZE - 1)));

}  // namespace
}  // namespace printertest
