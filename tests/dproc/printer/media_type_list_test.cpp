// The media-type list view on the Configure page's template 156: its columns
// by the model's media-dialog type and switches, its rows from the sheet's
// tray records, and the per-tray column rule of the paper-setting dialogs.
#include <cstring>
#include <string>

#include <plat/commctrl.h>
#include <vx/device_lists.h>

#include <dproc/configure_page.h>
#include <dproc/media_type_list.h>
#include <dproc/module_state.h>

#include "list_cells.h"
#include "printer_sheet_fixture.h"

namespace printertest {
namespace {

using namespace vx;
using namespace vx::dproc;

class MediaTypeList : public PrinterSheetTest {
 protected:
  HWND Open(const char* type) {
    Setup setup;
    setup.edit_description = [type](std::string& text) {
      const size_t at = text.find("record \"Dlg_MediaType\" \"TYPE1\"");
      ASSERT_NE(at, std::string::npos);
      text.replace(at, 30, std::string("record \"Dlg_MediaType\" \"") + type + "\"");
    };
    if (!Start(setup)) return nullptr;
    Options().AutoAcquisition = 0;
    return OpenConfigure(156);
  }
  static int Columns(HWND page) {
    HWND header = HWND(SendDlgItemMessageW(page, kMediaTypeListControl, LVM_GETHEADER, 0, 0));
    return int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  }
  static std::u16string Cell(HWND page, int item, int sub) {
    return vxtest::ListCellText(GetDlgItem(page, kMediaTypeListControl), item, sub);
  }
};

struct ListCase {
  const char* type;
  LONG columns;
  bool weight, color, hole, media;  // per-tray columns of the paper-setting dialogs
};

class MediaTypeListByType : public MediaTypeList, public ::testing::WithParamInterface<ListCase> {};

TEST_P(MediaTypeListByType, ColumnsFollowTheDialogTypeAndRowsTheTrayRecords) {
  const ListCase& c = GetParam();
  {
    HWND page = Open(c.type);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Columns(page), c.columns) << c.type;
    // Tray 1 holds no known media; tray 2 the first entries of each list.
    const MediaTypeLists* lists = ModuleMediaTypeLists();
    ASSERT_NE(lists, nullptr);
    Options().TrayMedia[0].PaperSize = Options().TrayMedia[0].PaperType = 12345;
    Options().TrayMedia[1].PaperSize = SHORT(lists->lists[kMediaSize][0].head.nValue);
    Options().TrayMedia[1].PaperType = SHORT(lists->lists[kMediaType][0].head.nValue);
    EXPECT_EQ(MediaTypeList_Fill(page, Context(page)), c.columns) << c.type;
    EXPECT_EQ(SendDlgItemMessageW(page, kMediaTypeListControl, LVM_GETITEMCOUNT, 0, 0), 5) << c.type;
    vxtest::KeepPicture(page, std::string("configure_156_") + c.type);
    // Every tray's row shows below the headers, also above the bar of a list
    // whose columns are wider than it.
    HWND list = GetDlgItem(page, kMediaTypeListControl);
    EXPECT_GE(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0), 5);
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, 1000);
    EXPECT_GE(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0), 5) << "with the bar across";
    EXPECT_EQ(Cell(page, 0, 0), u"Tray 1");
    EXPECT_EQ(Cell(page, 0, 1), u"");
    EXPECT_EQ(Cell(page, 0, 3), u"");
    EXPECT_EQ(Cell(page, 1, 1), std::u16string(lists->lists[kMediaSize][0].szDisplay));
    EXPECT_EQ(Cell(page, 1, 3), std::u16string(lists->lists[kMediaType][0].szDisplay));
    // The tray keys follow the model's list without the automatic tray.
    EXPECT_STREQ(Options().TrayMedia[0].szTrayKey, "InTray1");
    EXPECT_STREQ(Options().TrayMedia[4].szTrayKey, "InTrayManual");
  }
}

TEST_P(MediaTypeListByType, PerTrayColumnsOfThePaperSettingDialogs) {
  const ListCase& c = GetParam();
  {
    ASSERT_NE(Open(c.type), nullptr);
    EXPECT_FALSE(MediaTypeList_IsColumnShown("MediaTypeList_Size")) << c.type;
    EXPECT_FALSE(MediaTypeList_IsColumnShown("MediaTypeList_Orient")) << c.type;
    EXPECT_EQ(MediaTypeList_IsColumnShown("MediaTypeList_Type") != FALSE, c.media) << c.type;
    EXPECT_EQ(MediaTypeList_IsColumnShown("MediaTypeList_Weight") != FALSE, c.weight) << c.type;
    EXPECT_EQ(MediaTypeList_IsColumnShown("MediaTypeList_Color") != FALSE, c.color) << c.type;
    EXPECT_EQ(MediaTypeList_IsColumnShown("MediaTypeList_Hole") != FALSE, c.hole) << c.type;
  }
}

// After VORMEX_D's media-type dialog (which this fixture's stand-in module
// cannot open) the list is filled again from the block.
TEST_F(MediaTypeList, TheMediaTypeButtonRefillsTheList) {
  HWND page = Open("TYPE1");
  ASSERT_NE(page, nullptr);
  SendDlgItemMessageW(page, kMediaTypeListControl, LVM_DELETEALLITEMS, 0, 0);
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, kMediaTypeButton)));
  EXPECT_EQ(SendDlgItemMessageW(page, kMediaTypeListControl, LVM_GETITEMCOUNT, 0, 0), 5);
}

INSTANTIATE_TEST_SUITE_P(Types, MediaTypeListByType,
                         ::testing::Values(ListCase{"TYPE1", 7, true, true, true, true},
                                           ListCase{"TYPE2", 6, false, true, true, true},
                                           ListCase{"TYPE3", 4, false, false, false, true}));

}  // namespace
}  // namespace printertest
