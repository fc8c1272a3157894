// The middle-server form dialog as the Basic page runs it, with the page as
// owner: the cached form of the sheet's printer, the answers stored into the
// sheet's settings and shown again, a masked one included.
#include <cstring>

#include <dproc/middle_server_cache.h>

#include "auth_dialog_fixture.h"

namespace authtest {
namespace {

using namespace vx::dproc;

template <size_t N>
void Set(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::strncpy(field, text, N - 1);
}

TEST_F(AuthDialogTest, WithThePageAsOwnerAMaskedAnswerShowsAgain) {
  ASSERT_TRUE(Open());
  const HANDLE printer = sheet_->printer();
  auto form = std::make_unique<MiddleServerForm>();
  std::memset(form.get(), 0, sizeof *form);
  Set(form->szKey, "PAGE-FORM");
  form->wCount = 2;
  MiddleServerField& pin = form->Fields[0];
  pin.byType = 1, pin.byInput = 3, pin.byDisplay = 1, pin.byTextInputMode = 2, pin.byTextCharClass = 3;
  Set(pin.szLabel, "PIN"), Set(pin.szKey, "pin");
  MiddleServerField& count = form->Fields[1];
  count.byType = 2, count.byInput = 1, count.byDisplay = 1, count.byNumberInputMode = 1, count.lDefaultNumber = 3;
  Set(count.szLabel, "Count"), Set(count.szKey, "count");
  ASSERT_EQ(SaveMiddleServerControlInfo(printer, 5, form.get()), ERROR_SUCCESS);
  Settings().nUserType = 1;

  plat::ui::OnDialog(0, {TypeStep(1500, u"Page7Secret"), ClickItem(IDOK)});
  EXPECT_EQ(RunMiddleServerAuthDlg(Page(0), &Settings(), &Options(), printer), IDOK);
  EXPECT_EQ(MiddleServerValuesOf(&Settings())->nCount, 2);
  plat::ui::OnDialog(0, {[](HWND dialog) {
                           EXPECT_EQ(vxtest::EditText(GetDlgItem(dialog, 1500)), "Page7Secret");
                           EXPECT_EQ(vxtest::EditText(GetDlgItem(dialog, 2000)), "3");
                         },
                         TypeStep(1500, u"changed"), ClickItem(IDCANCEL)});
  EXPECT_EQ(RunMiddleServerAuthDlg(Page(0), &Settings(), &Options(), printer), IDCANCEL);
  // Cancel put the answer back.
  plat::ui::OnDialog(0, {[](HWND dialog) { EXPECT_EQ(vxtest::EditText(GetDlgItem(dialog, 1500)), "Page7Secret"); },
                         ClickItem(IDCANCEL)});
  EXPECT_EQ(RunMiddleServerAuthDlg(Page(0), &Settings(), &Options(), printer), IDCANCEL);
}

}  // namespace
}  // namespace authtest
