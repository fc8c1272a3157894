// The Other page with the real constraint engine: leaving with an e-mail
// address, the address edit's cut of pasted double-byte text, where the
// rect-out row stands by model, and the per-user Excel job control that
// only an explorer.exe host may change.
#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/codepage.h>
#include <plat/prsht.h>
#include <plat/registry.h>
#include <plat/ui_driver.h>
#include <vx/colour_lists.h>
#include <vx/printer_names.h>

#include <dproc/constraint_engine.h>
#include <dproc/page_helpers.h>
#include <dproc/user_registry.h>

#include "keep_picture.h"
#include "other_fixture.h"

namespace othertest {
namespace {

using namespace vx;
using namespace vx::dproc;

std::string AddressBytes(HWND edit) {
  char text[300] = {};
  GetWindowTextA(edit, text, int(sizeof text));
  return text;
}

// The bytes decoded as CP932 by glibc's iconv; false when they do not
// decode whole.
bool DecodesAsCp932(const std::string& bytes, std::string* utf8) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == iconv_t(-1)) return false;
  std::string in = bytes;
  std::vector<char> out(bytes.size() * 4 + 4);
  char* src = in.data();
  char* dst = out.data();
  size_t left = in.size(), room = out.size();
  const bool whole = iconv(cd, &src, &left, &dst, &room) != size_t(-1) && left == 0;
  iconv_close(cd);
  *utf8 = std::string(out.data(), dst);
  return whole;
}

TEST_F(OtherPageTest, LeavingChecksTheAddress) {
  struct Case {
    const char* name;
    bool notify;
    std::u16string address;
    UINT code_page;
    const char16_t* message;  // null: the page is left
  } const cases[] = {
      {"notification without address", true, u"", 1252, u"A value must be entered. \nEnter the e-mail address"},
      {"at sign first", true, u"@a", 1252, u"The e-mail address is not valid."},
      {"at sign last", true, u"a@", 1252, u"The e-mail address is not valid."},
      {"two at signs", true, u"a@@b", 1252, u"The e-mail address is not valid."},
      {"no at sign", true, u"ab", 1252, u"The e-mail address is not valid."},
      // U+3000 is 0x81 0x40 in code page 932: its trail byte is no at sign.
      {"at sign only as a trail byte", true, u"a\u3000b", 932, u"The e-mail address is not valid."},
      // The edit is disabled then, and keeps what was stored before.
      {"a bad address without notification", false, u"a@", 1252, u"The e-mail address is not valid."},
      {"empty without notification", false, u"", 1252, nullptr},
      {"an address", true, u"user@example.com", 1252, nullptr},
      {"a double-byte address", true, u"\u3042@example.com", 932, nullptr},
  };
  Switches(1, 1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ui::SetCodePage(c.code_page);
    ASSERT_TRUE(OpenOther());
    ASSERT_TRUE(plat::ui::SetCheck(Item(1218), c.notify));
    ASSERT_TRUE(SetWindowTextW(Item(1880), c.address.c_str()));
    const size_t boxes = plat::ui::MessageBoxes().size();
    if (c.message != nullptr) plat::ui::AnswerMessageBox(IDOK);
    EXPECT_EQ(Leave(), c.message == nullptr);
    if (c.message != nullptr) {
      ASSERT_EQ(plat::ui::MessageBoxes().size(), boxes + 1);
      EXPECT_NE(plat::ui::MessageBoxes().back().text.find(c.message), std::u16string::npos);
      if (c.notify) {
        EXPECT_EQ(GetFocus(), Item(1880));
      }
    } else {
      EXPECT_EQ(plat::ui::MessageBoxes().size(), boxes);
      EXPECT_EQ(Settings().bEmailNotify, c.notify ? 1 : 0);
      EXPECT_EQ(std::string(Settings().szEmailAddress), AddressBytes(Item(1880)));
    }
    sheet_.reset();
  }
  plat::ui::SetCodePage(1252);
}

TEST_F(OtherPageTest, PastedDoubleByteTextIsCutWithoutSplittingACharacter) {
  Switches(1, 1, 1);
  plat::ui::SetCodePage(932);
  ASSERT_TRUE(OpenOther());
  ASSERT_TRUE(plat::ui::SetCheck(Item(1218), true));
  const size_t changes_before = plat::ui::ChangedPages(Sheet()).size();
  ASSERT_TRUE(plat::ui::Focus(Item(1880)));
  // "a" then 128 hiragana: 257 bytes in code page 932.
  ASSERT_TRUE(plat::ui::Paste(Item(1880), u"a" + std::u16string(127, u'\u3042')));
  const std::string bytes = AddressBytes(Item(1880));
  EXPECT_LE(bytes.size(), 128u);
  EXPECT_EQ(bytes.size(), 127u) << "byte 127 would be a lead byte: the cut is at 127";
  std::string utf8;
  EXPECT_TRUE(DecodesAsCp932(bytes, &utf8));
  EXPECT_GT(plat::ui::ChangedPages(Sheet()).size(), changes_before);
  // Typing a short address does not enable Apply by itself.
  sheet_.reset();
  ASSERT_TRUE(OpenOther());
  ASSERT_TRUE(plat::ui::SetCheck(Item(1218), true));
  const size_t changes_after_check = plat::ui::ChangedPages(Sheet()).size();
  ASSERT_TRUE(plat::ui::Focus(Item(1880)));
  ASSERT_TRUE(plat::ui::Type(Item(1880), u"x@y"));
  EXPECT_EQ(plat::ui::ChangedPages(Sheet()).size(), changes_after_check);
  plat::ui::SetCodePage(1252);
}

TEST_F(OtherPageTest, AStoredAddressWithoutTerminatorIsShownFromItsOwnBytes) {
  Switches(1, 1, 1);
  ASSERT_TRUE(OpenOther([](vxtest::SheetStateFixture& sheet) {
    OEMDEV& oem = sheet.working()->devmode.oem;
    std::memset(oem.szEmailAddress, 'x', sizeof oem.szEmailAddress);
  }));
  EXPECT_EQ(AddressBytes(Item(1880)), std::string(128, 'x')) << "the edit holds 128 bytes at most";
}

TEST_F(OtherPageTest, WithoutEmailTheRectOutRowTakesTheEmailRowsPlace) {
  Switches(1, 1, 1);
  ASSERT_TRUE(OpenOther());
  const RECT head = ClientRect(2501), check = ClientRect(1218), rect_out = ClientRect(2527);
  EXPECT_NE(rect_out.top, check.top);
  vxtest::KeepPicture(Other(), "other_all_rows");
  sheet_.reset();
  Switches(1, 0, 1);
  ASSERT_TRUE(OpenOther());
  const RECT moved = ClientRect(2527);
  EXPECT_EQ(std::memcmp(&moved, &check, sizeof(RECT)), 0);
  // The stop icon's kept place is the e-mail row's head.
  for (const StopIconEntry* entry = StopIconTable(); entry->nCtrlId != 0; ++entry)
    if (entry->nCtrlId == 2528) {
      EXPECT_EQ(std::memcmp(&entry->rcIcon, &head, sizeof(RECT)), 0);
    }
  EXPECT_TRUE(IsWindowVisible(Item(2527)));
  EXPECT_FALSE(IsWindowVisible(Item(1218)));
  EXPECT_FALSE(IsWindowVisible(Item(1880)));
  vxtest::KeepPicture(Other(), "other_rect_out_in_email_row");
}

class ExcelJobCtrlTest : public OtherPageTest {
 protected:
  std::u16string KeyPath() const {
    WCHAR driver[kDriverNameCapacity] = {}, name[kDriverNameCapacity] = {};
    EXPECT_TRUE(GetDriverNameByHandle(sheet_->printer(), driver));
    EXPECT_TRUE(GetPrinterNameByHandle(sheet_->printer(), name, kDriverNameCapacity));
    return UserPrinterKeyPath(ModuleDeviceSettings().vendorName, name, driver);
  }
  void MakeKey() const {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  bool KeyExists() const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
  static void NotTheDefault(vxtest::SheetStateFixture& sheet) { sheet.state()->Work.nExcelJobCtrl = 0; }
};

TEST_F(ExcelJobCtrlTest, OnlyAnExplorerHostsDefaultChangesItAndApplyStoresIt) {
  Switches(1, 1, 1);
  ModuleDeviceModel()->nExcelJobCtrlDefault = 1;
  for (const bool explorer : {true, false}) {
    SCOPED_TRACE(explorer ? "explorer.exe" : "another host");
    plat::ui::SetHostProgram(explorer ? u"C:\\Windows\\EXPLORER.EXE" : u"C:\\Office\\EXCEL.EXE");
    ASSERT_TRUE(OpenOther(NotTheDefault));
    MakeKey();
    EXPECT_FALSE(IsWindowEnabled(Item(2263)));
    EXPECT_FALSE(IsWindowEnabled(Item(2261)));
    ASSERT_TRUE(plat::ui::Click(Item(1032)));
    const LONG stored = Work().nExcelJobCtrl;
    EXPECT_EQ(stored, explorer ? 1 : 0);
    EXPECT_EQ(IsDlgButtonChecked(Other(), 2263), UINT(explorer ? BST_CHECKED : BST_UNCHECKED));
    EXPECT_FALSE(IsWindowEnabled(Item(2263)));
    Notify(UINT(PSN_APPLY));
    // A later sheet reads what Apply stored.
    EXPECT_EQ(ReadExcelJobCtrl(sheet_->printer(), nullptr), explorer ? 1 : 0);
    sheet_.reset();
  }
  plat::ui::SetHostProgram({});
}

TEST_F(ExcelJobCtrlTest, ApplyCreatesNoKey) {
  Switches(1, 1, 1);
  ASSERT_TRUE(OpenOther());
  // Reading the stored credentials at the sheet's first page made the key;
  // a user who has none again gets none from the page's Apply. (The sheet's
  // own part of an apply, the presets' order and the shared lists, writes
  // into that key; here another page is the one that does it.)
  for (const char16_t* sub : {u"\\Authentication", u"\\AccountTrack", u"\\SecurePrint", u""})
    RegDeleteKeyW(HKEY_CURRENT_USER, (KeyPath() + sub).c_str());
  ASSERT_FALSE(KeyExists());
  Work().hwndApplyPage = GetParent(Other());
  Notify(UINT(PSN_APPLY));
  EXPECT_FALSE(KeyExists());
}

}  // namespace
}  // namespace othertest
