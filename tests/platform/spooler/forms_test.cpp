// The print server's forms.
#include <string>

#include "spooler_fixture.h"

namespace {

// Reads the print server's forms and checks the built-in sizes, then takes a user form through
// adding, changing and deleting. The helper asks for the needed size first and then reads all the
// forms into the caller's buffer. Changes need a handle opened with administrator rights, while
// reading works through an ordinary one.
std::vector<FORM_INFO_1W> AllForms(HANDLE printer, std::vector<BYTE>& buffer) {
  DWORD needed = 0, count = 0;
  EXPECT_FALSE(EnumFormsW(printer, 1, nullptr, 0, &needed, &count));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  buffer.resize(needed);
  EXPECT_TRUE(EnumFormsW(printer, 1, buffer.data(), needed, &needed, &count));
  auto* forms = reinterpret_cast<FORM_INFO_1W*>(buffer.data());
  // The records are copied but their name pointers still point into buffer, so the caller must
  // keep it alive and unchanged while it uses them.
  return std::vector<FORM_INFO_1W>(forms, forms + count);
}

TEST_F(SpoolerTest, BuiltInFormsHaveTheirRealSizesInPaperOrder) {
  HANDLE printer = Open();
  std::vector<BYTE> buffer;
  std::vector<FORM_INFO_1W> forms = AllForms(printer, buffer);
  ASSERT_GE(forms.size(), 43u);
  struct Expect {
    size_t paper;  // the paper number of a DEVMODE: form paper - 1
    const char16_t* name;
    // Sizes are in thousandths of a millimetre: Letter is 8.5 inches wide, and 8.5 x 25400 =
    // 215900.
    LONG cx, cy;
  };
  for (const Expect& e : {Expect{1, u"Letter", 215900, 279400}, Expect{3, u"Tabloid", 279400, 431800},
                          Expect{4, u"Ledger", 431800, 279400}, Expect{5, u"Legal", 215900, 355600},
                          Expect{8, u"A3", 297000, 420000}, Expect{9, u"A4", 210000, 297000},
                          Expect{11, u"A5", 148000, 210000}, Expect{12, u"B4 (JIS)", 257000, 364000},
                          Expect{13, u"B5 (JIS)", 182000, 257000}, Expect{20, u"Envelope #10", 104775, 241300},
                          Expect{27, u"Envelope DL", 110000, 220000}}) {
    // Paper numbers start at 1 and the list at 0, so A4, paper 9, is forms[8].
    const FORM_INFO_1W& form = forms[e.paper - 1];
    SCOPED_TRACE(std::string(e.name, e.name + std::char_traits<char16_t>::length(e.name)));
    EXPECT_EQ(std::u16string(form.pName), e.name);
    EXPECT_EQ(form.Flags, DWORD(FORM_BUILTIN));
    EXPECT_EQ(form.Size.cx, e.cx);
    EXPECT_EQ(form.Size.cy, e.cy);
    EXPECT_EQ(form.ImageableArea.right, e.cx);
  }
  // The lower-case name shows that the lookup ignores case.
  std::vector<BYTE> a4 = Query([&](LPBYTE b, DWORD s, LPDWORD n) { return GetFormW(printer, u"a4", 1, b, s, n); });
  EXPECT_EQ(reinterpret_cast<FORM_INFO_1W*>(a4.data())->Size.cy, 297000);
  DWORD needed = 0;
  EXPECT_FALSE(GetFormW(printer, u"No Such Form", 1, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FORM_NAME));
  ClosePrinter(printer);
}

TEST_F(SpoolerTest, UserFormsAreAddedChangedAndDeletedByAdministrators) {
  std::u16string name = u"Postcard 4x6";
  // 4 x 6 inches: 4 x 25400 = 101600 and 6 x 25400 = 152400.
  FORM_INFO_1W form{FORM_USER, name.data(), {101600, 152400}, {0, 0, 101600, 152400}};
  HANDLE user = Open();
  EXPECT_FALSE(AddFormW(user, 1, reinterpret_cast<LPBYTE>(&form)));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));

  BecomeAdministrator();
  // The rights come with the handle, so a new one is opened after the change of role.
  HANDLE admin = Open(PRINTER_ALL_ACCESS);
  ASSERT_TRUE(AddFormW(admin, 1, reinterpret_cast<LPBYTE>(&form)));
  EXPECT_FALSE(AddFormW(admin, 1, reinterpret_cast<LPBYTE>(&form)));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));

  FORM_INFO_1W bad = form;
  bad.ImageableArea.right = 200000;  // beyond the form
  EXPECT_FALSE(SetFormW(admin, name.c_str(), 1, reinterpret_cast<LPBYTE>(&bad)));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FORM_SIZE));
  // A name of 64 characters is refused as too long.
  std::u16string long_name(64, u'f');
  bad = form;
  bad.pName = long_name.data();
  EXPECT_FALSE(AddFormW(admin, 1, reinterpret_cast<LPBYTE>(&bad)));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FORM_NAME));

  // A margin of 4000 on each side: 101600 - 4000 = 97600 and 152400 - 4000 = 148400.
  form.ImageableArea = {4000, 4000, 97600, 148400};
  ASSERT_TRUE(SetFormW(admin, u"POSTCARD 4X6", 1, reinterpret_cast<LPBYTE>(&form)));
  std::vector<BYTE> read =
      Query([&](LPBYTE b, DWORD s, LPDWORD n) { return GetFormW(user, name.c_str(), 1, b, s, n); });
  EXPECT_EQ(reinterpret_cast<FORM_INFO_1W*>(read.data())->ImageableArea.left, 4000);

  EXPECT_FALSE(DeleteFormW(admin, u"A4"));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << "built-in forms stay";
  EXPECT_TRUE(DeleteFormW(admin, name.c_str()));
  EXPECT_FALSE(DeleteFormW(admin, name.c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FORM_NAME));
  ClosePrinter(admin);
  ClosePrinter(user);
}

}  // namespace
