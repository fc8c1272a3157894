// Edit fields of the Custom Paper Setting template (115) and the copies
// field of the Basics template (100), typed through the UI driver. A small
// dialog procedure does what the dialogs do: filter on EN_UPDATE and
// validate when a field loses the focus.
#include <iconv.h>

#include <string>

#include <plat/commctrl.h>
#include <plat/memory.h>
#include <plat/winuser.h>
#include <vx/vpd_file.h>

#include <dproc/edit_fields.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>

#include "page_test_support.h"
#include "vpd_compile.h"

namespace {

using namespace vx::dproc;

// kCopies and kDefault are looked up on template 100, the rest on 115. kAdd and kDefault serve as
// somewhere to move the focus, which makes the edit field under test send EN_KILLFOCUS.
constexpr int kName = 1553, kWidth = 1555, kWidthSpin = 1556, kWidthLabel = 1557;
constexpr int kAdd = 1549, kLength = 1559, kLengthSpin = 1560, kLengthLabel = 1561, kCopies = 1011, kDefault = 1032;

// Read by FieldProc at each focus loss, so a test can switch it while the dialog is open. SetUp
// puts it back to hundredths of an inch for the next test.
LONG g_display_unit = kUnitHundredthInch;

// Width and length are kept in tenths of a millimetre; copies are plain numbers.
INT_PTR CALLBACK FieldProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message != WM_COMMAND) return FALSE;
  const LONG id = LOWORD(wparam);
  // Width and length are the two fields with a unit; for the others both units are passed as 0, so
  // their text is taken as a plain number.
  const bool length = id == kWidth || id == kLength;
  // Filtering is limited to the name, so digits typed into the numeric fields are judged when the
  // focus leaves.
  if (HIWORD(wparam) == EN_UPDATE && id == kName) FilterEditFieldText(dialog, nullptr, id, 0, 0, 0, 16);
  if (HIWORD(wparam) == EN_KILLFOCUS)
    ValidateEditField(dialog, nullptr, id, length, length ? kUnitTenthMm : 0, length ? g_display_unit : 0, 16);
  return FALSE;
}

// Builds the rule source for the four fields, varying only the name. The caption, text, range and
// inchrange numbers are indexes into the texts that SetUp stores, so both lists must keep the same
// order. In these tests mode 111 filters while typing, 112 warns, and 0 clamps silently. Width and
// length bounds are tenths of a millimetre: 1005 is 100.5 mm.
std::string Rules(int name_mode, int name_class = 101, int name_max = 16, const char* letters = "filter 106 \"ABC\"") {
  return "vpd container\n"
         "section \"Paper_Name\" empty\n  range min=-2147483648 max=-2147483648 default=0\n"
         "  field class=" + std::to_string(name_class) + " minlength=0 maxlength=" + std::to_string(name_max) + "\n"
         "  " + letters + "\n  filter 0\n  filter 0\n  filter 0\n"
         "  mode " + std::to_string(name_mode) + " caption=0 text=1 range=2 inchrange=3\n"
         "  check 0 caption=0 text=0 format=0\n"
         "section \"UserPaper_Width\" empty\n  range min=1000 max=4320 default=2100\n"
         "  field class=102 minlength=1 maxlength=6\n  filter 106\n  filter 0\n  filter 106 \".\"\n  filter 106\n"
         "  mode 112 caption=0 text=1 range=2 inchrange=3\n  check 0 caption=0 text=0 format=0\n"
         "section \"UserPaper_Length\" empty\n  range min=1005 max=4325 default=2970\n"
         "  field class=102 minlength=1 maxlength=6\n  filter 106\n  filter 0\n  filter 106 \".\"\n  filter 106\n"
         "  mode 0 caption=0 text=1 range=2 inchrange=3\n  check 0 caption=0 text=0 format=0\n"
         "section \"Copies\" empty\n  range min=1 max=999 default=1\n"
         "  field class=102 minlength=1 maxlength=3\n  filter 106\n  filter 0\n  filter 106\n  filter 106\n"
         "  mode 112 caption=0 text=4 range=5 inchrange=5\n  check 0 caption=0 text=0 format=0\n";
}

// A test calls Load first and then assigns dialog_ from Open, because the dialog procedure
// consults the loaded definitions as soon as text is typed, and Item and TextOf look controls up
// in dialog_.
class EditFieldDialog : public pagetest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    templates_ = pagetest::LoadDist("VORMEX_S.DLL");
    ASSERT_NE(templates_, nullptr);
    // A reference, so the new table lands in the module state where the message code looks it up.
    HGLOBAL& table = Module().messageTables[kMessageStr];
    table = AllocateMessageTable();
    auto* entries = static_cast<WCHAR*>(GlobalLock(table));
    const std::u16string texts[] = {u"Custom Paper", u"The value is out of range.", u"\\nUse %s to %s mm.",
                                    u"\\nUse %s to %s inch.", u"Enter the number of copies.", u"\\nUse %s to %s."};
    // copy writes no terminator; the end of each text comes from what the new table already holds,
    // and the last unit of an entry is never overwritten.
    for (size_t i = 0; i < std::size(texts); ++i) texts[i].copy(entries + i * kMessageEntryUnits, kMessageEntryUnits - 1);
    GlobalUnlock(table);
    g_display_unit = kUnitHundredthInch;
  }
  void TearDown() override {
    FreeEditFieldDefs();
    GlobalFree(Module().messageTables[kMessageStr]);
    // Cleared so that no later test finds the freed handle in the module state.
    Module().messageTables[kMessageStr] = nullptr;
    // TearDown also runs when the assertion in SetUp failed, and then there is no library to free.
    if (templates_ != nullptr) FreeLibrary(templates_);
    UiTest::TearDown();
  }
  void Load(const std::string& source) {
    bytes_ = vx_test::CompileVpdSource(source);
    VpdFile* file = VpdOpenMemoryCopyForTest(bytes_.data(), DWORD(bytes_.size()));
    LoadEditFieldDefs(file);
    VpdClose(file);
  }
  // Template 115 as a shown dialog; the page template 100 as a child of it.
  HWND Open(int id) {
    HWND dialog = CreateDialogParamW(templates_, MAKEINTRESOURCEW(115), nullptr, FieldProc, 0);
    ShowWindow(dialog, SW_SHOW);
    // The page replaces its parent in dialog, so the caller gets the page and finds the page's
    // controls through it.
    if (id != 115) dialog = CreateDialogParamW(templates_, MAKEINTRESOURCEW(id), dialog, FieldProc, 0);
    ShowWindow(dialog, SW_SHOW);
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  HWND Item(int id) { return GetDlgItem(dialog_, id); }
  std::u16string TextOf(int id) { return plat::ui::Text(Item(id)); }

  HMODULE templates_ = nullptr;
  HWND dialog_ = nullptr;
  std::vector<std::uint8_t> bytes_;
};

TEST_F(EditFieldDialog, FilterModeRemovesARefusedLetterAndMovesTheCaretBack) {
  Load(Rules(111));
  dialog_ = Open(115);
  ASSERT_TRUE(plat::ui::Type(Item(kName), u"AC"));
  // With the caret between A and C, the typed b gives "AbC" with the caret at 2. Removing b must
  // bring it back to 1, which differs from both the start and the end of the text.
  SendMessageW(Item(kName), EM_SETSEL, 1, 1);
  ASSERT_TRUE(plat::ui::Type(Item(kName), u"b"));
  EXPECT_EQ(TextOf(kName), u"AC");
  // Starting at 9 makes the checks fail if EM_GETSEL writes nothing.
  DWORD start = 9, end = 9;
  SendMessageW(Item(kName), EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 1u);
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
}

TEST_F(EditFieldDialog, RangeModeWarnsWithTheMessageTextsAndKeepsTheFocus) {
  Load(Rules(112));
  dialog_ = Open(115);
  ASSERT_TRUE(plat::ui::Focus(Item(kName)));
  ASSERT_TRUE(plat::ui::Type(Item(kName), u"AbC"));
  EXPECT_EQ(TextOf(kName), u"AbC");  // nothing filtered while typing
  // The answer is queued before the focus moves, because the box opens during that move.
  plat::ui::AnswerMessageBox(IDOK);
  plat::ui::Focus(Item(kAdd));
  plat::ui::PumpMessages();
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  const plat::ui::MessageBoxCall& box = plat::ui::MessageBoxes()[0];
  EXPECT_EQ(box.caption, u"Custom Paper");
  // The name's range has the same minimum and maximum, -2147483648, and each %s is then filled
  // with a single space, hence three spaces on either side of "to".
  EXPECT_EQ(box.text, u"The value is out of range. \nUse   to   mm.");  // no bounds
  EXPECT_EQ(box.style & 0xF0u, UINT(MB_ICONWARNING));
  EXPECT_EQ(box.owner, dialog_);
  EXPECT_EQ(GetFocus(), Item(kName));
}

TEST_F(EditFieldDialog, RangeLabelsSpinRangesWarningsAndClamping) {
  Load(Rules(111));
  dialog_ = Open(115);
  ShowEditRangeText(dialog_, nullptr, kWidth, kWidthSpin, kWidthLabel, kUnitTenthMm, kUnitHundredthInch);
  // Bounds round inwards: 1000 tenths of a millimetre is 3.937 inch, shown as 3.94, and 4320 is
  // 17.008, shown as 17.00. The spin gets the same values in hundredths, 394 and 1700.
  EXPECT_EQ(TextOf(kWidthLabel), u"inch [3.94...17.00]");
  LONG low = 0, high = 0;
  SendMessageW(Item(kWidthSpin), UDM_GETRANGE32, WPARAM(&low), LPARAM(&high));
  EXPECT_EQ(low, 394);
  EXPECT_EQ(high, 1700);
  ShowEditRangeText(dialog_, nullptr, kLength, kLengthSpin, kLengthLabel, kUnitTenthMm, kUnitMillimetre);
  // 100.5 mm rounds up to 101 and 432.5 mm down to 432, so both shown bounds lie inside the stored
  // range.
  EXPECT_EQ(TextOf(kLengthLabel), u"mm [101...432]");

  // A width below the range, shown in inches: the warning names the bounds.
  ASSERT_TRUE(plat::ui::Focus(Item(kWidth)));
  // 2.00 inch is 508 tenths of a millimetre, below the minimum of 1000.
  ASSERT_TRUE(plat::ui::Type(Item(kWidth), u"2.00"));
  plat::ui::AnswerMessageBox(IDOK);
  plat::ui::Focus(Item(kAdd));
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::ui::MessageBoxes()[0].text, u"The value is out of range. \nUse 3.94 to 17.00 inch.");
  EXPECT_EQ(GetFocus(), Item(kWidth));
  // 8.00 inch is 2032 tenths, inside the range, so the focus may leave without another box.
  SetWindowTextW(Item(kWidth), u"8.00");
  plat::ui::Focus(Item(kAdd));

  // The length clamps (mode 0), in whole millimetres that read back inside.
  g_display_unit = kUnitMillimetre;
  for (auto [typed, shown] : {std::pair{u"500", u"432"}, std::pair{u"50", u"101"}, std::pair{u"300", u"300"}}) {
    // Emptied first so that the typed digits make up the whole text.
    SetWindowTextW(Item(kLength), u"");
    ASSERT_TRUE(plat::ui::Focus(Item(kLength)));
    ASSERT_TRUE(plat::ui::Type(Item(kLength), typed));
    plat::ui::Focus(Item(kAdd));
    EXPECT_EQ(TextOf(kLength), shown);
  }
  // Still the one box from the width: neither the corrected width nor the three lengths raised
  // another.
  EXPECT_EQ(plat::ui::MessageBoxes().size(), 1u);
}

TEST_F(EditFieldDialog, EmptyCopiesWithMinimumLengthAreRefused) {
  Load(Rules(111));
  dialog_ = Open(100);
  ASSERT_NE(Item(1012), nullptr);  // the spin beside it
  ASSERT_TRUE(plat::ui::Focus(Item(kCopies)));
  plat::ui::AnswerMessageBox(IDOK);
  plat::ui::Focus(Item(kDefault));
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  // Copies use text 4 and range 5, and their bounds appear unconverted because no unit is passed.
  EXPECT_EQ(plat::ui::MessageBoxes()[0].text, u"Enter the number of copies. \nUse 1 to 999.");
  EXPECT_EQ(GetFocus(), Item(kCopies));
  ASSERT_TRUE(plat::ui::Type(Item(kCopies), u"12"));
  plat::ui::Focus(Item(kDefault));
  EXPECT_EQ(plat::ui::MessageBoxes().size(), 1u);  // a number in range passes
}

// iconv of the C library decodes what the field keeps as CP932.
bool DecodesFromCp932(const std::string& bytes, std::string* utf8) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == iconv_t(-1)) return false;
  // iconv takes a pointer to non-const input, so it works on a copy.
  std::string in = bytes;
  char out[64] = {};
  char* from = in.data();
  char* to = out;
  // One byte is held back so that the zeroed buffer stays terminated.
  size_t left = in.size(), room = sizeof out - 1;
  // A character cut after its first byte makes iconv fail as incomplete input, which is how a
  // split character would show.
  const bool ok = iconv(cd, &from, &left, &to, &room) != size_t(-1) && left == 0;
  iconv_close(cd);
  *utf8 = out;
  return ok;
}

TEST_F(EditFieldDialog, ByteLimitKeepsDoubleByteCharactersWhole) {
  // Set before any typing, since the byte count of a character depends on the code page.
  plat::ui::SetCodePage(932);
  Load(Rules(111, 102, 8, "filter 0"));
  dialog_ = Open(115);
  // The rule's limit of 8 bytes applies, not the 16 FieldProc passes. The sizes run 1, 3, 5, 7,
  // and the last character would make 9, so it is dropped whole and 7 bytes remain.
  ASSERT_TRUE(plat::ui::Type(Item(kName), u"a\u3042\u3044\u3046\u3048"));  // 1 + 4 x 2 bytes
  EXPECT_EQ(TextOf(kName), u"a\u3042\u3044\u3046");
  CHAR bytes[32] = {};
  GetDlgItemTextA(dialog_, kName, bytes, 32);
  std::string utf8;
  EXPECT_EQ(std::string(bytes).size(), 7u);
  EXPECT_TRUE(DecodesFromCp932(bytes, &utf8));
  EXPECT_EQ(utf8, "a\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86");
}

}  // namespace
