// KeepPicture: with VX_KEEP_RENDER set, a page (template 100 of VORMEX_S) and
// a dialog (template 2506) are written under the build folder's pictures; an
// owner-drawn stop icon drawn by the dialog's procedure is in the picture at
// its place; without the variable nothing is written. The layout check
// finds cut cells of owner-drawn report lists, controls on a group box's
// frame and combo texts that run into their arrow.
#include <cstdlib>
#include <optional>

#include "keep_picture.h"
#include "png_pixels.h"
#include "ui_fixture.h"

namespace vxtest {
namespace {

constexpr int kStopIcon = 1015;
const COLORREF kStopRed = RGB(204, 0, 0);

// A stop sign: a red octagon with a white bar.
void DrawStopIcon(HDC dc, const RECT& r) {
  const LONG w = r.right - r.left, h = r.bottom - r.top, cut = std::min(w, h) / 3;
  const POINT octagon[8] = {{r.left + cut, r.top},      {r.right - cut, r.top},    {r.right, r.top + cut},
                            {r.right, r.bottom - cut},  {r.right - cut, r.bottom}, {r.left + cut, r.bottom},
                            {r.left, r.bottom - cut},   {r.left, r.top + cut}};
  HBRUSH red = CreateSolidBrush(kStopRed);
  HPEN edge = CreatePen(PS_SOLID, 1, kStopRed);
  HGDIOBJ old_brush = SelectObject(dc, red);
  HGDIOBJ old_pen = SelectObject(dc, edge);
  Polygon(dc, octagon, 8);
  const RECT bar{r.left + w / 5, r.top + h / 2 - 1, r.right - w / 5, r.top + h / 2 + 2};
  FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(edge);
  DeleteObject(red);
}

// Sets or clears VX_KEEP_RENDER for one test and puts the old value back.
class KeepRender {
 public:
  explicit KeepRender(bool on) {
    if (const char* old = std::getenv("VX_KEEP_RENDER")) old_ = old;
    if (on)
      setenv("VX_KEEP_RENDER", "1", 1);
    else
      unsetenv("VX_KEEP_RENDER");
  }
  ~KeepRender() {
    if (old_)
      setenv("VX_KEEP_RENDER", old_->c_str(), 1);
    else
      unsetenv("VX_KEEP_RENDER");
  }

 private:
  std::optional<std::string> old_;
};

class KeepPictures : public DistTemplatesTest {
 protected:
  void SetUp() override {
    DistTemplatesTest::SetUp();
    rec.extra = [](HWND, UINT message, WPARAM, LPARAM lparam) -> INT_PTR {
      if (message != WM_DRAWITEM) return FALSE;
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (dis->CtlID != kStopIcon) return FALSE;
      DrawStopIcon(dis->hDC, dis->rcItem);
      return TRUE;
    };
  }
  HWND Dialog2506() {
    HWND dialog = CreateDialogParamW(module, MAKEINTRESOURCEW(2506), nullptr, RecordingProc, 0);
    EXPECT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    return dialog;
  }
  HWND Page100() {
    HWND host = Open(TemplateBuilder(WS_POPUP, u"Host"));
    HWND page = plat::CreateChildDialog(module, MAKEINTRESOURCEW(100), nullptr, host, RecordingProc, 0);
    EXPECT_NE(page, nullptr);
    ShowWindow(page, SW_SHOW);
    return page;
  }
};

TEST_F(KeepPictures, APageAndADialogAreWrittenWhenAsked) {
  KeepRender on(true);
  const auto page = KeepPicture(Page100(), "page_100");
  HWND dialog = Dialog2506();
  const auto file = KeepPicture(dialog, "dialog_2506");
  const auto folder = std::filesystem::path(VX_BINARY_DIR) / "pictures" / "KeepPictures" /
                      "APageAndADialogAreWrittenWhenAsked";
  EXPECT_EQ(page, folder / "page_100.png");
  EXPECT_EQ(file, folder / "dialog_2506.png");
  const PngPixels png = ReadPngPixels(file);
  ASSERT_FALSE(png.Empty());
  ASSERT_FALSE(ReadPngPixels(page).Empty());

  RECT icon{};
  HWND control = GetDlgItem(dialog, kStopIcon);
  GetClientRect(control, &icon);
  MapWindowPoints(control, dialog, reinterpret_cast<POINT*>(&icon), 2);
  EXPECT_EQ(png.At(icon.left + (icon.right - icon.left) / 2, icon.top + 3), kStopRed) << "the stop icon";
  EXPECT_EQ(png.At(icon.left + (icon.right - icon.left) / 2, icon.top + (icon.bottom - icon.top) / 2),
            RGB(255, 255, 255));
  EXPECT_EQ(png.Count(RECT{0, 0, png.width, png.height}, kStopRed), png.Count(icon, kStopRed)) << "only there";
}

TEST_F(KeepPictures, NothingIsWrittenWithoutTheVariable) {
  KeepRender off(false);
  const auto folder = std::filesystem::path(VX_BINARY_DIR) / "pictures" / "KeepPictures" /
                      "NothingIsWrittenWithoutTheVariable";
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(KeepPicture(Dialog2506(), "dialog_2506").empty());
  EXPECT_FALSE(std::filesystem::exists(folder));
}

// The layout check finds every cell of an owner-drawn report list cut by its
// column, also in a list narrower than its texts (it scrolls across), and
// none where the list draws its own cells.
TEST_F(KeepPictures, TheLayoutCheckFindsEveryCellCutByItsColumn) {
  const struct {
    const char* what;
    LONG style;
    int list_width;
    int column_width;
    size_t faults;
  } cases[] = {
      {"narrow columns in a wide list", LVS_OWNERDRAWFIXED, 400, 30, 2},
      {"columns that hold their texts", LVS_OWNERDRAWFIXED, 400, 150, 0},
      {"a list narrower than its texts", LVS_OWNERDRAWFIXED, 80, 30, 2},
      {"a list that draws its own cells", 0, 400, 30, 0},
  };
  HWND host = Open(TemplateBuilder(WS_POPUP, u"Host"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT | c.style, 0, 0, c.list_width,
                                100, host, reinterpret_cast<HMENU>(INT_PTR(77)), nullptr, nullptr);
    for (int k = 0; k < 2; ++k) {
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.cx = c.column_width;
      column.pszText = const_cast<LPWSTR>(k == 0 ? u"Tray" : u"Type");
      SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(k), reinterpret_cast<LPARAM>(&column));
    }
    LVITEMW row{};
    row.mask = LVIF_TEXT;
    row.pszText = const_cast<LPWSTR>(u"Bypass tray");
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row));
    LVITEMW cell{};
    cell.iSubItem = 1;
    cell.pszText = const_cast<LPWSTR>(u"Unknown type");
    SendMessageW(list, LVM_SETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&cell));
    const std::vector<std::string> faults = LayoutFaults(host);
    EXPECT_EQ(faults.size(), c.faults);
    if (!faults.empty()) {
      EXPECT_EQ(faults[0], "control 77 cuts the cell of row 0, column 0 \"Bypass tray\"");
    }
    DestroyWindow(list);
  }
}

// The layout check finds a control lying on a group box's frame (an edge
// two pixels wide whose top runs through the middle of the caption's line)
// or on its caption, and none inside the frame or beside it.
TEST_F(KeepPictures, TheLayoutCheckFindsAControlOnAGroupBoxsFrame) {
  const struct {
    const char* what;
    RECT place;  // of a field in the host; the group box spans (10, 10)-(210, 110)
    bool fault;
  } cases[] = {
      {"inside", {20, 30, 200, 100}, false},
      {"on the bottom line", {20, 90, 200, 109}, true},
      {"down to the line's last pixel only", {20, 90, 200, 108}, false},
      {"across the right line", {20, 30, 212, 50}, true},
      {"on the left line", {11, 30, 100, 50}, true},
      {"on the caption", {30, 10, 60, 16}, true},
      {"above the frame, right of the caption", {150, 0, 200, 12}, false},
      {"beside the group box", {220, 30, 300, 100}, false},
  };
  HWND host = Open(TemplateBuilder(WS_POPUP, u"Host"));
  HWND group = CreateWindowExW(0, u"Button", u"Halftone", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 10, 200, 100, host,
                               reinterpret_cast<HMENU>(INT_PTR(70)), nullptr, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RECT& r = c.place;
    HWND field = CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE | SS_LEFT, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, host, reinterpret_cast<HMENU>(INT_PTR(71)), nullptr, nullptr);
    const std::vector<std::string> faults = LayoutFaults(host);
    ASSERT_EQ(faults.size(), c.fault ? 1u : 0u);
    if (c.fault) {
      EXPECT_EQ(faults[0].rfind("control 71 at ", 0), 0u) << faults[0];
      EXPECT_NE(faults[0].find(" lies on the frame of group box 70 at "), std::string::npos) << faults[0];
    }
    DestroyWindow(field);
  }
  DestroyWindow(group);
}

// The layout check finds an owner-drawn combo box whose owner draws the
// field's text into the drop arrow, and none whose text stops short of it
// or is clipped to the field, as the combo box's own texts are.
TEST_F(KeepPictures, TheLayoutCheckFindsAComboTextRunningIntoItsArrow) {
  constexpr int kCombo = 78;
  const std::u16string text = u"Embossed Background";
  const struct {
    const char* what;
    int width;    // of the combo box
    bool clipped;  // drawn with DrawTextW in the field
    size_t faults;
  } cases[] = {
      {"a field wider than its text", 260, false, 0},
      {"a text past the field", 120, false, 1},
      {"a text clipped to the field", 120, true, 0},
  };
  HWND host = Open(TemplateBuilder(WS_POPUP, u"Host"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rec.extra = [&c, &text](HWND, UINT message, WPARAM, LPARAM lparam) -> INT_PTR {
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (message != WM_DRAWITEM || dis->CtlID != kCombo) return FALSE;
      RECT field = dis->rcItem;
      field.left += 40;  // past a picture
      if (c.clipped)
        DrawTextW(dis->hDC, text.c_str(), -1, &field, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      else
        TextOutW(dis->hDC, field.left, field.top, text.c_str(), static_cast<int>(text.size()));
      return TRUE;
    };
    HWND combo = CreateWindowExW(0, u"ComboBox", u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                                 CBS_HASSTRINGS, 10, 10, c.width, 100, host, reinterpret_cast<HMENU>(INT_PTR(kCombo)),
                                 nullptr, nullptr);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    const std::vector<std::string> faults = LayoutFaults(host);
    EXPECT_EQ(faults.size(), c.faults);
    if (!faults.empty()) {
      EXPECT_EQ(faults[0], "control 78 runs its text \"Embossed Background\" into its arrow");
    }
    DestroyWindow(combo);
  }
}

}  // namespace
}  // namespace vxtest
