// The media-type setting dialogs reached from the Configure page: the tray
// list of each variant with its columns, cells and drawing, the combos
// following the selected row, a choice stored at once and checked by the
// constraint engine, OK and Cancel, change permission, a model of more trays
// than the records hold, and the references to VORMEX_U.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/gdi_test.h>

#include "keep_picture.h"
#include "media_dialog_fixture.h"
#include <vx/page_services.h>

namespace ddproctest {
namespace {

using Texts = std::vector<std::u16string>;
using namespace vx::ddproc;

// Drives the media dialogs as a user would and compares the device option block before and after.
// A test loads a device, opens the Configure page, may fill tray records, then hands
// OpenMediaDialog a template id and a list of steps: a lambda that runs on the open window, then a
// click that ends it. Dialog and tests work on the same block, seen through Devoption() and
// Tray(n), so a choice can be checked while the window is still open. Whole-block byte copies show
// stray writes that a check of single fields would miss. Calls into the UI module are read back
// from ui_state_, which a test clears when it wants to count from a certain point.
std::vector<BYTE> Bytes(const DevOption& devoption) {
  const auto* bytes = reinterpret_cast<const BYTE*>(&devoption);
  return {bytes, bytes + sizeof(DevOption)};
}

TEST_F(MediaDialog, PickedMediaOfTray2AreKeptOnOk) {
  LoadDevice();
  ASSERT_NE(OpenConfigurePage(), nullptr);
  // Taken once the Configure page is open, so that whatever opening the page writes does not count
  // as a change made by the dialog.
  const std::vector<BYTE> before = Bytes(Devoption());
  OpenMediaDialog(155, {[&](HWND d) {
                          std::vector<std::u16string> trays;
                          for (int row = 0; row < 5; ++row) trays.push_back(Cells(d, row)[0]);
                          EXPECT_EQ(trays, (Texts{u"Tray 1", u"Tray 2", u"Tray 3", u"Tray 4", u"Bypass tray"}));
                          EXPECT_EQ(SendMessageW(List(d), LVM_GETITEMCOUNT, 0, 0), 5);
                          EXPECT_EQ(Titles(d), (Texts{u"Paper Source", u"Paper Size", u"Orientation", u"Paper Type",
                                                      u"Weight", u"Color", u"Hole"}));
                          // The combos act on the selected row, and the dialog opens with row 0
                          // selected. Without this step the two choices would land in Tray 1's
                          // record.
                          ASSERT_TRUE(plat::ui::SelectRow(List(d), 1));
                          ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(d, IDC_MEDIA_TYPE), u"Heavyweight"));
                          ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(d, IDC_MEDIA_COLOUR), u"Yellow"));
                          // The cells are read again while the dialog is open: a choice has to
                          // reach the list at once, not on OK, and must leave row 1 selected.
                          EXPECT_EQ(Cells(d, 1)[3], u"Heavyweight");
                          EXPECT_EQ(Cells(d, 1)[5], u"Yellow");
                          EXPECT_EQ(plat::ui::Selection(List(d)), 1);
                        },
                        plat::ui::ClickStep(IDOK)});
  // The record holds the items' codes, not their positions or texts: Heavyweight is stored as 3
  // and Yellow as 2.
  EXPECT_EQ(Tray(1).PaperType, 3);
  EXPECT_EQ(Tray(1).PaperColor, 2);
  std::vector<BYTE> expected = before;
  const size_t record = sizeof(TrayMediaEntry);
  // Tray 2's record starts one record length into the block. Copying its new content over the old
  // snapshot makes the comparison below ignore that record and fail on a changed byte anywhere
  // else.
  std::memcpy(&expected[record], &Tray(1), record);
  EXPECT_EQ(Bytes(Devoption()), expected) << "the other nine records are unchanged";
  EXPECT_EQ(ChangedPages(), std::vector<int>{0});
  // The hints: under the dialog's id while it opens, the Configure page's
  // after a change.
  const UiCall* hints = ui_state_->Last("DispHintControl");
  ASSERT_NE(hints, nullptr);
  EXPECT_EQ(hints->args[2], 156);
  EXPECT_EQ(ui_state_->calls[0].function, std::string("MyDialogBox"));
  // The opener and the dialog each gave their reference back.
  const std::u16string ui_path = dir_.Wide("VORMEX_U.DLL");
  // Gives back the fixture's own reference, which must be the last one. If the opener or the
  // dialog had kept theirs, the module would still be found by its path.
  FreeLibrary(ui_);
  // The reference is gone, so the handle is cleared to keep later cleanup from freeing it a second
  // time.
  ui_ = nullptr;
  EXPECT_EQ(GetModuleHandleW(ui_path.c_str()), nullptr);
}

// Changes two different trays before cancelling, because restoring just the row selected at the
// end would pass with a single edit.
TEST_F(MediaDialog, CancelPutsBackTheRecordsOfEveryTray) {
  LoadDevice();
  ASSERT_NE(OpenConfigurePage(), nullptr);
  SetThreeTrays();
  const std::vector<BYTE> before = Bytes(Devoption());
  OpenMediaDialog(155, {[&](HWND d) {
                          // No row is selected first, so this choice goes to row 0, the one
                          // selected when the dialog opens.
                          ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(d, IDC_MEDIA_SIZE), u"A3"));
                          ASSERT_TRUE(plat::ui::SelectRow(List(d), 3));
                          ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(d, IDC_MEDIA_DIRECTION), u"Landscape"));
                          ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(d, IDC_MEDIA_OPENING), u"Pre-punched"));
                          // The new codes are already in the block before Cancel is clicked: A3 as
                          // 8, Landscape as 2, Pre-punched as 1. Cancel therefore has to restore
                          // the old records; dropping pending edits would not be enough.
                          EXPECT_EQ(Tray(0).PaperSize, 8);
                          EXPECT_EQ(Tray(3).PaperDir, 2);
                          EXPECT_EQ(Tray(3).PaperPrePunched, 1);
                        },
                        plat::ui::ClickStep(IDCANCEL)});
  EXPECT_EQ(Bytes(Devoption()), before);
  // A cancelled dialog must not mark the Configure page as changed either, since nothing differs
  // from before.
  EXPECT_TRUE(ChangedPages().empty());
}

TEST_F(MediaDialog, EachVariantShowsItsColumnsAndCells) {
  // The three rows cover the kinds of cell text: known codes in row 0, codes the model does not
  // list in row 1 (shown as "Unknown ..."), and empty cells in row 2, where the orientation alone
  // is unknown.
  const Texts row0 = {u"Tray 1", u"A4", u"Portrait", u"Heavyweight", u"91-163 g/m2", u"Yellow", u"Pre-punched"};
  const Texts row1 = {u"Tray 2",         u"Unknown size",   u"Landscape",       u"Unknown type",
                      u"Unknown weight", u"Unknown colour", u"Unknown punching"};
  const Texts row2 = {u"Tray 3", u"", u"Unknown orientation", u"", u"", u"", u""};
  const Texts all = {u"Paper Source", u"Paper Size", u"Orientation", u"Paper Type", u"Weight", u"Color", u"Hole"};
  // A column can be missing in two ways. TYPE2 and TYPE3 use templates that lack the controls, so
  // these are absent; a switched-off feature keeps template 155, so its controls exist but are
  // hidden and disabled. Weight, for example, is column 4 with controls 1084 and 1086: absent in
  // TYPE2, hidden in the last case.
  const struct {
    const char* name;
    std::vector<SourceEdit> edits;
    int template_id;
    std::vector<size_t> columns;  // of the full set, in order
    std::vector<int> hidden;      // labels and combos hidden and disabled
    std::vector<int> absent;      // not in the template
  } cases[] = {
      {"TYPE1", {}, 155, {0, 1, 2, 3, 4, 5, 6}, {}, {}},
      {"TYPE2", {MediaTypeOf("TYPE2")}, 165, {0, 1, 2, 3, 5, 6}, {}, {1084, 1086}},
      {"TYPE3", {MediaTypeOf("TYPE3")}, 166, {0, 1, 2, 3}, {}, {1084, 1086, 1089, 1091, 1097, 1094}},
      {"TYPE1 without colour", {SwitchOff("MediaColor")}, 155, {0, 1, 2, 3, 4, 6}, {1089, 1091}, {}},
      {"TYPE1 without weight and holes",
       {SwitchOff("MediaWeight"), SwitchOff("MediaPrePunched")},
       155,
       {0, 1, 2, 3, 5},
       {1084, 1086, 1097, 1094},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass loads a differently edited device, so the one from the pass before is given up
    // first. On the first pass nothing has been loaded yet.
    Release();
    LoadDevice(c.edits);
    ASSERT_NE(OpenConfigurePage(), nullptr);
    SetThreeTrays();
    // Reduces a full seven-cell row to the variant's columns. For TYPE3 with columns 0 to 3, row0
    // becomes Tray 1, A4, Portrait, Heavyweight.
    auto pick = [&](const Texts& row) {
      Texts picked;
      for (size_t column : c.columns) picked.push_back(row[column]);
      return picked;
    };
    OpenMediaDialog(c.template_id, {[&](HWND d) {
                                      EXPECT_EQ(Titles(d), pick(all));
                                      EXPECT_EQ(Cells(d, 0), pick(row0));
                                      EXPECT_EQ(Cells(d, 1), pick(row1));
                                      EXPECT_EQ(Cells(d, 2), pick(row2));
                                      for (int id : c.hidden) {
                                        // Visible and enabled are separate window states, so
                                        // hiding a control does not disable it; both are checked.
                                        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, id))) << id;
                                        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, id))) << id;
                                      }
                                      for (int id : c.absent) EXPECT_EQ(GetDlgItem(d, id), nullptr) << id;
                                      // The columns hold their texts (the layout check of
                                      // KeepPicture finds no cut cell) and the last one
                                      // reaches the right edge.
                                      RECT client{};
                                      GetClientRect(List(d), &client);
                                      const std::vector<int> widths = Widths(d);
                                      int sum = 0;
                                      for (int w : widths) sum += w;
                                      // A client rectangle starts at 0, so its right edge is the
                                      // list's inner width. A smaller sum would leave a gap after
                                      // the last column, a larger one would need horizontal
                                      // scrolling.
                                      EXPECT_EQ(sum, client.right);
                                      std::string name = std::string("dialog_") + c.name;
                                      // Case names contain spaces, the picture names should not:
                                      // "TYPE1 without colour" gives
                                      // dialog_TYPE1_without_colour_row0.
                                      std::replace(name.begin(), name.end(), ' ', '_');
                                      vxtest::KeepPicture(d, name + "_row0");
                                      // The second picture shows the combos for row 1, whose codes
                                      // are mostly unknown to the model.
                                      ASSERT_TRUE(plat::ui::SelectRow(List(d), 1));
                                      vxtest::KeepPicture(d, name + "_row1");
                                    },
                                    plat::ui::ClickStep(IDCANCEL)});
  }
}

TEST_F(MediaDialog, ARowIsDrawnCellByCellWithItsDirectionIcon) {
  LoadDevice();
  ASSERT_NE(OpenConfigurePage(), nullptr);
  SetThreeTrays();
  // Together with SetThreeTrays this gives the direction codes 1, 2, -1 and 0 in rows 0 to 3, so
  // both icons and both cases without an icon are drawn in one list.
  SetMedia(Tray(3), 9, 0, 1, 1, 1, 0);  // no direction
  OpenMediaDialog(155, {[&](HWND d) {
                          HWND list = List(d);
                          const std::vector<int> widths = Widths(d);
                          ASSERT_EQ(widths.size(), 7u);
                          // The rows are drawn in the list's font.
                          HDC dc = GetDC(list);
                          HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0));
                          // WM_GETFONT returns null for a control that was given no font, and
                          // selecting null would leave the metrics of whatever font the DC holds.
                          HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
                          TEXTMETRICW metrics{};
                          GetTextMetricsW(dc, &metrics);
                          // The DC gets its former font back before it is released; the list's
                          // font belongs to the list and must not stay selected in it.
                          SelectObject(dc, old);
                          ReleaseDC(list, dc);
                          // Opening the dialog has already drawn the list. Clearing the log leaves
                          // just the one paint below, so the number of text records is
                          // predictable.
                          plat::ClearDrawingLog(nullptr);
                          plat::ui::Paint(List(d));
                          std::vector<plat::DrawRecord> texts;
                          for (const plat::DrawRecord& r : plat::WindowDrawingLog(list))
                            if (r.op == "ExtTextOutW") texts.push_back(r);
                          // Five rows of seven cells give 35 records, because an empty cell is
                          // drawn with a text call too. The loop below depends on this to find
                          // cell k of a row at row * 7 + k.
                          ASSERT_EQ(texts.size(), 5u * 7u);
                          const int gap = vx::kReportCellGap;
                          for (int row = 0; row < 5; ++row) {
                            SCOPED_TRACE(row);
                            const Texts cells = Cells(d, row);
                            // The header takes the top 20 pixels and a row is 16 high, so row 2
                            // starts at 20 + 32 = 52.
                            const int top = 20 + 16 * row;
                            int left = 0;
                            for (int k = 0; k < 7; ++k) {
                              const plat::DrawRecord& r = texts[size_t(row * 7 + k)];
                              EXPECT_EQ(r.text, cells[size_t(k)]) << k;
                              ASSERT_FALSE(r.logical.empty());
                              // Text starts one gap inside its column. In column 2 it moves a
                              // further 16 pixels to make room for the icon, also in rows that
                              // draw none, so that the orientation texts line up.
                              EXPECT_EQ(r.logical[0].x, left + (k == 2 ? 16 : 0) + gap) << k;
                              // The text is centred in its row, with integer division. For row 0
                              // and a font 13 pixels high, (40 + 16 - 13) / 2 gives 21.
                              EXPECT_EQ(r.logical[0].y, (2 * top + 16 - std::abs(int(metrics.tmHeight))) / 2) << k;
                              // Row 0 is the selected row, hence the highlight text colour; the
                              // others use the normal window text colour.
                              const int colour = row == 0 ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
                              EXPECT_EQ(r.colour, GetSysColor(colour)) << k;
                              left += widths[size_t(k)];
                            }
                          }
                          // The portrait sheet for portrait (1), the landscape one for
                          // landscape (2), at column 2's left edge; none for an unknown
                          // direction (-1) or none (0).
                          std::vector<int> images;
                          for (const plat::ui::ImageDraw& draw : plat::ui::ImageListDraws()) {
                            // Images drawn above y = 20 lie in the header and are not row icons.
                            if (draw.y < 20) continue;
                            images.push_back(draw.index);
                            EXPECT_EQ(draw.x, widths[0] + widths[1]);
                            // Icons sit at the top of a row, so their distance from the header's
                            // lower edge is a multiple of the row height.
                            EXPECT_EQ((draw.y - 20) % 16, 0);
                          }
                          EXPECT_EQ(images, (std::vector<int>{0, 1}));
                          std::vector<WORD> icons;
                          for (const plat::DrawRecord& r : plat::WindowDrawingLog(list))
                            if (r.resourceId != 0) icons.push_back(r.resourceId);
                          // The drawing log has to agree with the image list: two records carry a
                          // resource id, 473 for the portrait row and then 474 for the landscape
                          // row.
                          EXPECT_EQ(icons, (std::vector<WORD>{473, 474}));
                          vxtest::KeepPicture(d, "direction_icons");
                        },
                        plat::ui::ClickStep(IDCANCEL)});
}

TEST_F(MediaDialog, TheCombosFollowTheSelectedRow) {
  LoadDevice();
  ASSERT_NE(OpenConfigurePage(), nullptr);
  SetThreeTrays();
  // Same order as list columns 1 to 6, so the texts in shown match the cells of the row they
  // belong to.
  const int combos[] = {IDC_MEDIA_SIZE, IDC_MEDIA_DIRECTION, IDC_MEDIA_TYPE, IDC_MEDIA_WEIGHT, IDC_MEDIA_COLOUR,
                        IDC_MEDIA_OPENING};
  const Texts shown[] = {
      {u"A4", u"Portrait", u"Heavyweight", u"91-163 g/m2", u"Yellow", u"Pre-punched"},
      {u"Unknown size", u"Landscape", u"Unknown type", u"Unknown weight", u"Unknown colour", u"Unknown punching"},
      {u"", u"Unknown orientation", u"", u"", u"", u""},
  };
  OpenMediaDialog(155, {[&](HWND d) {
                          auto combo_texts = [&] {
                            Texts texts;
                            for (int id : combos) texts.push_back(ComboText(d, id));
                            return texts;
                          };
                          EXPECT_EQ(plat::ui::Selection(List(d)), 0);
                          EXPECT_EQ(combo_texts(), shown[0]);
                          ASSERT_TRUE(plat::ui::SelectRow(List(d), 0));  // the row a person clicks first
                          // The key moves the selection down by one row each time, so the rows
                          // have to be visited in this order, starting from row 0.
                          for (int row : {1, 2}) {
                            ASSERT_TRUE(plat::ui::PressKey(List(d), VK_DOWN));
                            EXPECT_EQ(plat::ui::Selection(List(d)), row);
                            EXPECT_EQ(combo_texts(), shown[row]) << row;
                          }
                          // A selection change while the drop-down list is browsed is no choice.
                          ui_state_->Clear();
                          const std::vector<BYTE> before = Bytes(Devoption());
                          for (int id : combos) {
                            // CB_SETCURSEL changes the selection without notifying the parent. The
                            // CBN_SELCHANGE that a user's browsing would cause is therefore sent
                            // by hand.
                            SendMessageW(GetDlgItem(d, id), CB_SETCURSEL, 0, 0);
                            SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(GetDlgItem(d, id)));
                          }
                          EXPECT_EQ(Bytes(Devoption()), before);
                          // Neither the block nor the constraint engine is touched: browsing past
                          // an item must not store it or trigger a check.
                          EXPECT_EQ(ui_state_->CountOf("DoConstraints"), 0);
                        },
                        plat::ui::ClickStep(IDOK)});
}

// Twelve trays besides the automatic one, the sixth with a long name.
std::vector<SourceEdit> TwelveTrays() {
  // The bypass tray's line is repeated at the front because ReplaceLine swaps it for the whole
  // text; the new trays then follow it in the list.
  std::string more = "  item \"InTrayManual\" display=\"Bypass tray\" value=4 flag=1 text=\"MANUAL\"\n";
  more += "  item \"InTray5\" display=\"Large capacity feeder of the sample\" value=261 flag=1 text=\"TRAY5\"\n";
  for (int n = 6; n <= 11; ++n) {
    const std::string number = std::to_string(n);
    // Values continue from the feeder's 261: InTray6 gets 262 and InTray11 gets 267. With five
    // trays listed before InTray5, tray n from 5 up also sits in row n.
    more += "  item \"InTray" + number + "\" display=\"Tray " + number + "\" value=" + std::to_string(256 + n) +
            " flag=1 text=\"TRAY" + number + "\"\n";
  }
  return {ReplaceLine("  item \"InTrayManual\" display=\"Bypass tray\" value=4 flag=1 text=\"MANUAL\"\n", more)};
}

TEST_F(MediaDialog, ARefusedChoiceIsUndoneAndItsRowStaysSelectedInView) {
  LoadDevice(TwelveTrays());
  ASSERT_NE(OpenConfigurePage(), nullptr);
  // Answer 199 lets the new type stand, while 100 and 101 both lead to the old one being put back.
  const struct {
    LONG answer;
    SHORT kept;  // tray 8's media type after choosing "Labels" (4) from "Plain" (1)
  } cases[] = {{199, 4}, {100, 1}, {101, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Set anew on each pass, since the accepted choice of the first pass leaves 4 in the record
    // and the dialog is closed with OK.
    Tray(8).PaperType = 1;
    ui_state_->constraintsAnswer = c.answer;
    OpenMediaDialog(155, {[&](HWND d) {
                            HWND list = List(d);
                            const int per_page = int(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
                            // The list holds ten rows. Unless fewer fit on a page, it would never
                            // scroll and the checks on the top index would prove nothing.
                            ASSERT_LT(per_page, 10);
                            ASSERT_TRUE(plat::ui::SelectRow(list, 0));
                            for (int i = 0; i < 8; ++i) ASSERT_TRUE(plat::ui::PressKey(list, VK_DOWN));
                            // Moving down scrolls just far enough to make row 8 the last full row,
                            // so the top row is 8 - per_page + 1. With six rows a page that is row
                            // 3.
                            EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 9 - per_page);
                            EXPECT_EQ(ComboText(d, IDC_MEDIA_TYPE), u"Plain");
                            ui_state_->Clear();
                            ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(d, IDC_MEDIA_TYPE), u"Labels"));
                            // Record, combo and cell have to tell the same story after the answer;
                            // a refusal that restored just the record would leave the old choice
                            // on screen.
                            EXPECT_EQ(Tray(8).PaperType, c.kept);
                            EXPECT_EQ(ComboText(d, IDC_MEDIA_TYPE), c.kept == 1 ? u"Plain" : u"Labels");
                            EXPECT_EQ(Cells(d, 8)[3], c.kept == 1 ? u"Plain" : u"Labels");
                            EXPECT_EQ(plat::ui::Selection(list), 8);
                            const int top = int(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
                            // Updating the list must not scroll the row out of sight. With a top
                            // row of 3 and six rows a page, rows 3 to 8 are visible.
                            EXPECT_TRUE(top <= 8 && 8 < top + per_page) << top;
                            const UiCall* check = ui_state_->Last("DoConstraints");
                            ASSERT_NE(check, nullptr);
                            // The constraint check is told which control was changed, here the
                            // media type combo.
                            EXPECT_EQ(check->args[3], IDC_MEDIA_TYPE);
                            const UiCall* hints = ui_state_->Last("DispHintControl");
                            ASSERT_NE(hints, nullptr);
                            EXPECT_EQ(hints->args[2], 156);
                          },
                          plat::ui::ClickStep(IDOK)});
  }
}

TEST_F(MediaDialog, TenOfTwelveTraysAreListedAndWritten) {
  LoadDevice(TwelveTrays());
  ASSERT_NE(OpenConfigurePage(), nullptr);
  // Fills the block with a pattern, so that a write past the tray records shows up as a byte other
  // than 0x5A.
  std::memset(&Devoption(), 0x5A, sizeof(DevOption));
  const std::vector<BYTE> before = Bytes(Devoption());
  OpenMediaDialog(155, {[&](HWND d) {
                          HWND list = List(d);
                          ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 10);
                          // The name has 35 characters, so its last four are cut off.
                          EXPECT_EQ(Cells(d, 5)[0], u"Large capacity feeder of the sa");  // 31 characters
                          EXPECT_EQ(Cells(d, 9)[0], u"Tray 9");
                          // Opening the dialog writes each listed tray's key and value into its
                          // record. Here they replace the pattern; 265 is 256 + 9 from
                          // TwelveTrays.
                          EXPECT_STREQ(Tray(9).szTrayKey, "InTray9");
                          EXPECT_EQ(Tray(9).nTrayValue, 265);
                          // A row whose data names no listed tray changes no record.
                          ASSERT_TRUE(plat::ui::SelectRow(list, 9));
                          // A second snapshot is needed because opening has already rewritten the
                          // records; comparing with before would fail.
                          const std::vector<BYTE> listed = Bytes(Devoption());
                          LVITEMW item{};
                          item.mask = LVIF_PARAM;
                          item.iItem = 9;
                          // Listed trays are numbered 0 to 9, so 10 is the first number past them.
                          // Used as a record index it would reach beyond the tenth record.
                          item.lParam = 10;
                          SendMessageW(list, LVM_SETITEMW, 0, LPARAM(&item));
                          ASSERT_TRUE(plat::ui::SelectComboIndex(GetDlgItem(d, IDC_MEDIA_OPENING), 1));
                          EXPECT_EQ(Bytes(Devoption()), listed);
                        },
                        plat::ui::ClickStep(IDOK)});
  const std::vector<BYTE> after = Bytes(Devoption());
  const size_t records = sizeof(TrayMediaEntry) * DEVOPTION_TRAYS;
  // The records may differ, as opening filled them in. From the eleventh record's position to the
  // end of the block the pattern must be intact.
  EXPECT_TRUE(std::equal(after.begin() + records, after.end(), before.begin() + records))
      << "nothing past the tenth record";
}

TEST_F(MediaDialog, WithoutChangePermissionOnlyTheButtonsWork) {
  const struct {
    const char* name;
    std::vector<SourceEdit> edits;
    int template_id;
    // Lists just the combos the template has: 165 lacks the weight combo 1086, and 166 also lacks
    // 1091 and 1094.
    std::vector<int> combos;
  } cases[] = {
      {"155", {}, 155, {1860, 1862, 1003, 1086, 1091, 1094}},
      {"165", {MediaTypeOf("TYPE2")}, 165, {1860, 1862, 1003, 1091, 1094}},
      {"166", {MediaTypeOf("TYPE3")}, 166, {1860, 1862, 1003}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Release();
    LoadDevice(c.edits);
    vxtest::SheetStateFixture::Options options;
    // Has to be set before the page is opened, because the permission is passed in with the page's
    // options.
    options.may_change = 0;
    ASSERT_NE(OpenConfigurePage(options), nullptr);
    SetThreeTrays();
    const std::vector<BYTE> before = Bytes(Devoption());
    OpenMediaDialog(c.template_id, {[&](HWND d) {
                                      EXPECT_FALSE(IsWindowEnabled(List(d)));
                                      for (int id : c.combos) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, id))) << id;
                                      for (int id : {IDOK, IDCANCEL, IDHELP})
                                        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, id))) << id;
                                      // Help must still work in the locked dialog, and it opens
                                      // topic 7300 whichever of the three templates is shown.
                                      ASSERT_TRUE(plat::ui::Click(GetDlgItem(d, IDHELP)));
                                      ASSERT_FALSE(plat::ui::RecordedCalls().empty());
                                      EXPECT_EQ(plat::ui::RecordedCalls().back().data, 7300u);
                                      vxtest::KeepPicture(d, std::string("dialog_") + c.name + "_no_permission");
                                      // The locked list lies grey below its grey rows too.
                                      RECT client{};
                                      GetClientRect(List(d), &client);
                                      HDC dc = GetDC(List(d));
                                      // Samples a point near the bottom in the middle of the list,
                                      // below its last row, where the background would stay
                                      // window-coloured if the rows alone were greyed.
                                      EXPECT_EQ(GetPixel(dc, client.right / 2, client.bottom - 4), GetSysColor(COLOR_BTNFACE));
                                      ReleaseDC(List(d), dc);
                                    },
                                    plat::ui::ClickStep(IDOK)});
    EXPECT_EQ(Bytes(Devoption()), before);
    EXPECT_EQ(ChangedPages(), std::vector<int>{0}) << "OK marks the page changed all the same";
  }
}

TEST_F(MediaDialog, WithoutDevOptionNothingIsKeptAndTheButtonsEndTheDialog) {
  LoadDevice();
  ASSERT_NE(OpenConfigurePage(), nullptr);
  // Removed after the page is open, so that the page starts normally and the dialog alone has to
  // cope without a block.
  sheet_->state()->pWorkDevMode = nullptr;
  for (int button : {IDCANCEL, IDOK}) {
    OpenMediaDialog(155, {[&](HWND d) {
                            // The trays are still listed, as they come from the device model, but
                            // there are no records to read: the media cells are empty and the
                            // combos have no selection.
                            EXPECT_EQ(SendMessageW(List(d), LVM_GETITEMCOUNT, 0, 0), 5);
                            EXPECT_EQ(Cells(d, 0)[1], u"");
                            EXPECT_EQ(plat::ui::Selection(GetDlgItem(d, IDC_MEDIA_SIZE)), -1);
                            // Choosing an item has to work even though there is nowhere to store
                            // it.
                            EXPECT_TRUE(plat::ui::SelectComboText(GetDlgItem(d, IDC_MEDIA_SIZE), u"A3"));
                          },
                          plat::ui::ClickStep(button)});
  }
  // Two dialogs were closed but one change is reported: OK marks the page, Cancel does not.
  EXPECT_EQ(ChangedPages(), std::vector<int>{0});
}

}  // namespace
}  // namespace ddproctest
