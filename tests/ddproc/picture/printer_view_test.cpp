// The printer picture and the logos through VORMEX_D's exports. What was
// drawn is read from the drawing log of a picture drawn straight onto the
// target (compatible bitmaps refused); the off-screen picture must have the
// same pixels, and two of them are compared with committed PNG files.
#include <png.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <plat/gdi_test.h>
#include <vx/printer_view.h>

#include "gdi_fixture.h"
#include "installed_options_fixture.h"

namespace {

using DrawViewFn = int (*)(HDC, const RECT*, const PrinterViewRequest*);
using PageLogoFn = int (*)(HDC, HWND, const RECT*, int);
using VersionLogoFn = int (*)(HDC, HWND, int, int);

// Builds the fixture text in three steps: the option rows, the choices of memory, card and disk,
// then a Dis/Ena pair for each remaining option. With card_row false only the OpMemoryCard1 row is
// missing from DeviceOption; its section of choices stays.
std::string Model(bool card_row) {
  std::string text = R"(vpd container
section "DeviceOption" strings
  item "OpMemory" display="Memory"
)";
  if (card_row) text += "  item \"OpMemoryCard1\" display=\"Memory card\"\n";
  text += R"(  item "OpHDD" display="Hard disk"
  item "OpInTray2" display="Tray 2"
  item "OpInTray3" display="Tray 3"
  item "OpInTray4" display="Tray 4"
  item "OpDuplex" display="Duplex unit"
  item "OpOutTray1" display="Output tray 1"
section "OpMemory" strings
  item "128MB"
  item "256MB"
  item "384MB"
  item "512MB"
  item "640MB"
  item "768MB"
  item "1024MB"
section "OpMemoryCard1" strings
  item "DisOpMemoryCard1"
  item "EnaOpMemoryCard1"
  item "EnaOpMemoryCard1CNG"
  item "EnaOpMemoryCard1COK"
section "OpHDD" strings
  item "DisOpHDD"
  item "EnaOpHDD"
)";
  for (const char* option : {"OpInTray2", "OpInTray3", "OpInTray4", "OpDuplex", "OpOutTray1"}) {
    // Dropping the leading "Op" and adding it again after the prefix gives "DisOpInTray2" and
    // "EnaOpInTray2" for "OpInTray2". Install forms its names by prefixing the whole option, so
    // both must produce the same spelling.
    const std::string name = std::string(option).substr(2);
    text += "section \"" + std::string(option) + "\" strings\n  item \"DisOp" + name + "\"\n  item \"EnaOp" + name +
            "\"\n";
  }
  return text;
}

// One logged BitBlt, with its rectangle reduced to a centre and a size in logical units, since the
// pictures are placed by their centres.
struct Blit {
  WORD id;
  DWORD rop;
  POINT centre;
  SIZE size;
};

// A test sets choices with Install or Choose, packs them with Request, and lets Blits paint them
// and return what was drawn, in drawing order. SetUp loads the model with the card row; a test
// that needs another model builds it before it makes any choice.
class PrinterView : public InstalledOptions {
 protected:
  void SetUp() override {
    Load(Model(true));
    draw_ = vx::BoundExport<DrawViewFn>(device(), "DrawPrinterView");
    // A fatal failure in SetUp keeps the test body from running, so Paint never calls through a
    // null pointer.
    ASSERT_NE(draw_, nullptr);
  }

  // Chooses "Ena..." or "Dis..." of each listed option.
  void Install(std::initializer_list<std::pair<const char*, bool>> options) {
    // {"OpDuplex", true} chooses "EnaOpDuplex". Options that are not listed keep their earlier
    // choice, also from one table row to the next, so a loop has to list every option its result
    // depends on.
    for (const auto& [option, on] : options) {
      Choose(option, ((on ? std::string("Ena") : std::string("Dis")) + option).c_str());
    }
  }
  PrinterViewRequest Request(BYTE show = 0, const char* tray = "") {
    // The zeroed request leaves both output tray flags at 0. Because strncpy stops one short of
    // the field, the last character of szInTray stays zero and a long name is cut, not left
    // unterminated.
    PrinterViewRequest request{};
    request.bShowSelection = show;
    request.pOptionRows = rows();
    request.pDevOption = block();
    std::strncpy(request.szInTray, tray, sizeof(request.szInTray) - 1);
    return request;
  }
  // Paints `request` on a 200 × 150 DIB; `direct` refuses the off-screen
  // bitmap. Every object made during the paint is gone afterwards.
  void Paint(DibDc& dib, const PrinterViewRequest& request, bool direct) {
    const RECT rect{0, 0, dib.width, dib.height};
    // Counted after the DIB and its DC exist, so only objects made by the paint itself can change
    // the number.
    const size_t before = plat::LiveGdiObjects();
    // The refusal is a global switch. It is turned off right after the draw so that bitmaps
    // created later, by this test or another, succeed again.
    plat::SetCompatibleBitmapFailure(direct);
    draw_(dib.dc, &rect, &request);
    plat::SetCompatibleBitmapFailure(false);
    EXPECT_EQ(plat::LiveGdiObjects(), before) << "every bitmap and DC of the paint is deleted";
  }
  // The bitmaps drawn straight onto a fresh 200 × 150 DIB.
  std::vector<Blit> Blits(const PrinterViewRequest& request) {
    // A fresh DIB for each call keeps the records of earlier paints out of its log.
    DibDc dib(200, 150, 32, RGB(1, 2, 3));
    Paint(dib, request, true);
    std::vector<Blit> blits;
    for (const plat::DrawRecord& r : plat::DrawingLog(dib.dc)) {
      if (r.op != "BitBlt") continue;
      // The two logged points are opposite corners, so their difference is the size. The centre
      // uses whole-number halves: left 70 and width 61 give 70 + 30 = 100.
      const SIZE size{r.logical[1].x - r.logical[0].x, r.logical[1].y - r.logical[0].y};
      blits.push_back({r.resourceId, r.rop, {r.logical[0].x + size.cx / 2, r.logical[0].y + size.cy / 2}, size});
    }
    return blits;
  }

  DrawViewFn draw_ = nullptr;
};

// Cabinet 4 outranks cabinet 3, which leaves three heights: 0 for none, 1 for cabinet 3 alone, 2
// for cabinet 4 with or without cabinet 3. With the output tray the body is 514 + height + 3 for
// duplex, so cabinet 4 with duplex gives 514 + 2 + 3 = 519. Without it the body is 122 + height,
// or 130 + height with duplex.
TEST_F(PrinterView, TheBodyShowsCabinetsDuplexAndOutputTray) {
  struct Row {
    bool cabinet4, cabinet3, duplex, out1;
    WORD body;
  };
  const Row table[] = {
      {true, true, true, true, 519},    {true, false, true, false, 132}, {true, true, false, true, 516},
      {true, false, false, false, 124}, {false, true, true, true, 518},  {false, true, true, false, 131},
      {false, true, false, true, 515},  {false, true, false, false, 123}, {false, false, true, true, 517},
      {false, false, true, false, 130}, {false, false, false, true, 514}, {false, false, false, false, 122}};
  for (const Row& row : table) {
    SCOPED_TRACE(row.body);
    Install({{"OpInTray4", row.cabinet4}, {"OpInTray3", row.cabinet3}, {"OpDuplex", row.duplex},
             {"OpOutTray1", row.out1}});
    const std::vector<Blit> blits = Blits(Request());
    ASSERT_FALSE(blits.empty());
    // The body is the first thing drawn, and its centre is the middle of the 200 × 150 target.
    // Everything after it is laid over or beside it.
    EXPECT_EQ(blits[0].id, row.body);
    EXPECT_EQ(blits[0].rop, DWORD(SRCAND));
    EXPECT_EQ(blits[0].centre.x, 100);
    EXPECT_EQ(blits[0].centre.y, 75);
  }
}

// A lit piece takes two blits in a fixed order: the mask with SRCAND clears its shape, then the
// picture with SRCINVERT fills the cleared area. Swapping them would mix the picture with the body
// below. Tray n uses mask 133 + n and picture 116 + n, so tray 2 is 135 and 118; the manual tray
// has its own pair, 139 and 121.
TEST_F(PrinterView, TheSelectedTraysAreLitThroughTheirMasks) {
  struct Row {
    const char* what;
    BYTE show;
    const char* tray;
    bool out1;
    LONG out258, out271;
    std::vector<std::pair<WORD, DWORD>> lit;  // after the body
  };
  // The input tray's pair comes before the output tray's. Tray names match with case ignored, and
  // an unknown name lights nothing. An output light needs three things together: the selection
  // flag, its own field in the request and an installed output tray 1. The rows never choose a
  // cabinet, so the name alone selects the input light.
  const Row table[] = {
      {"tray 2 and bin 258", 1, "InTray2", true, 1, 0, {{135, SRCAND}, {118, SRCINVERT}, {521, SRCAND}, {520, SRCINVERT}}},
      {"tray 1", 1, "InTray1", false, 0, 0, {{134, SRCAND}, {117, SRCINVERT}}},
      {"tray 3", 1, "inTRAY3", false, 0, 0, {{136, SRCAND}, {119, SRCINVERT}}},
      {"tray 4 and tray 271", 1, "InTray4", true, 0, 1, {{137, SRCAND}, {120, SRCINVERT}, {523, SRCAND}, {522, SRCINVERT}}},
      {"manual tray", 1, "InTrayManual", false, 0, 0, {{139, SRCAND}, {121, SRCINVERT}}},
      {"an unknown tray", 1, "InTray5", true, 0, 0, {}},
      {"nothing with the flag 0", 0, "InTray2", true, 1, 1, {}},
      {"no output light without output tray 1", 1, "InTray2", false, 1, 1, {{135, SRCAND}, {118, SRCINVERT}}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.what);
    Install({{"OpOutTray1", row.out1}});
    PrinterViewRequest request = Request(row.show, row.tray);
    request.bOutTray258 = row.out258;
    request.bOutTray271 = row.out271;
    const std::vector<Blit> blits = Blits(request);
    std::vector<std::pair<WORD, DWORD>> lit;
    // Starts behind the body and collects lights until the bottom-right stack begins. The memory
    // picture comes first there with an id below 117, such as 106, which ends the loop; 128 and
    // 129 are the card pictures and are no lights either.
    for (size_t i = 1; i < blits.size() && blits[i].id >= 117 && blits[i].id != 129 && blits[i].id != 128; ++i) {
      lit.push_back({blits[i].id, blits[i].rop});
      // Lights share the body's centre, which is what makes them land on the right tray without a
      // position of their own.
      EXPECT_EQ(blits[i].centre.x, 100);
      EXPECT_EQ(blits[i].centre.y, 75);
    }
    EXPECT_EQ(lit, row.lit);
  }
}

// Memory has one picture per known size, from 108 for 256MB to 114 for 1024MB, and 106 for a size
// that is not known. The card picture is 129 for the CNG and COK choices and 128 otherwise, the
// disk 116 when installed and 115 when not. Absent parts are therefore still drawn, except the
// card when the model has no row for it.
TEST_F(PrinterView, MemoryCardAndDiskAreStackedAtTheBottomRight) {
  struct Row {
    const char* what;
    bool card_row;
    const char* memory;
    const char* card;  // null: leave the choice
    bool disk;
    std::vector<WORD> pieces;  // memory, card, disk
  };
  const Row table[] = {
      {"card COK, disk", true, "512MB", "EnaOpMemoryCard1COK", true, {110, 129, 116}},
      {"card CNG", true, "1024MB", "EnaOpMemoryCard1CNG", false, {114, 129, 115}},
      {"card row, no card", true, "256MB", "DisOpMemoryCard1", false, {108, 128, 115}},
      {"plain card keeps no card", true, "384MB", "EnaOpMemoryCard1", true, {109, 128, 116}},
      {"640MB is no size the state knows", true, "640MB", "DisOpMemoryCard1", false, {106, 128, 115}},
      {"no card row", false, "768MB", nullptr, true, {112, 116}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.what);
    // Each row needs its own model, with or without the card row, so the build comes before the
    // choices.
    Build(Model(row.card_row));
    Choose("OpMemory", row.memory);
    if (row.card != nullptr) Choose("OpMemoryCard1", row.card);
    Install({{"OpHDD", row.disk}});
    const std::vector<Blit> blits = Blits(Request());
    // Asserted because the code below indexes the body, the memory and the card by position.
    // Without a card row blits[2] is the disk, and so the card is read only under card_row.
    ASSERT_EQ(blits.size(), 1 + row.pieces.size());
    std::vector<WORD> pieces;
    for (size_t i = 1; i < blits.size(); ++i) {
      pieces.push_back(blits[i].id);
      EXPECT_EQ(blits[i].rop, DWORD(SRCAND));
    }
    EXPECT_EQ(pieces, row.pieces);
    const Blit& memory = blits[1];
    const Blit& disk = blits.back();
    const LONG card_height = row.card_row ? blits[2].size.cy : 0;
    LONG widest = std::max(memory.size.cx, disk.size.cx);
    if (row.card_row) widest = std::max(widest, blits[2].size.cx);
    // All pieces share one centre line, set by the widest so that it ends 6 pixels from the right
    // edge: a widest piece of 40 gives 200 - 20 - 6 = 174 and a right edge at 194.
    const LONG x = 200 - widest / 2 - 6;
    // The stack is measured from the bottom edge. With heights 20, 10 and 30 for memory, card and
    // disk, the memory centre is 150 - 30 - 10 - 10 - 6 = 94. The 6 covers the gaps between the
    // pieces and the space left below the disk.
    const LONG memory_y = 150 - disk.size.cy - memory.size.cy / 2 - card_height - 6;
    for (size_t i = 1; i < blits.size(); ++i) EXPECT_EQ(blits[i].centre.x, x) << blits[i].id;
    EXPECT_EQ(memory.centre.y, memory_y);
    if (row.card_row) {
      // Gaps of 2 separate the three pieces. In the same example the card's centre is 94 + 10 + 5
      // + 2 = 111 and the disk's 111 + 5 + 15 + 2 = 133, so the disk ends at 148, 2 pixels above
      // the edge.
      const LONG card_y = memory_y + memory.size.cy / 2 + blits[2].size.cy / 2 + 2;
      EXPECT_EQ(blits[2].centre.y, card_y);
      EXPECT_EQ(disk.centre.y, card_y + blits[2].size.cy / 2 + disk.size.cy / 2 + 2);
    } else {
      // Without a card there is one gap of 4 in place of two of 2. The memory moves down to 104
      // and the disk stays at 104 + 10 + 15 + 4 = 133.
      EXPECT_EQ(disk.centre.y, memory_y + memory.size.cy / 2 + disk.size.cy / 2 + 4);
    }
  }
}

// The options are installed first, so the bare result can only come from the stored index. The
// longest list of choices, memory, has seven entries, so 9 is past the end of each. The picture
// falls back to body 122, memory 106, card 128 and disk 115.
TEST_F(PrinterView, AStoredIndexPastTheChoicesInstallsNothing) {
  Install({{"OpInTray3", true}, {"OpDuplex", true}, {"OpOutTray1", true}, {"OpHDD", true}});
  Choose("OpMemory", "1024MB");
  for (const char* option : {"OpInTray3", "OpDuplex", "OpOutTray1", "OpHDD", "OpMemory", "OpMemoryCard1"}) {
    StoreIndex(option, 9);
  }
  const std::vector<Blit> blits = Blits(Request());
  std::vector<WORD> ids;
  for (const Blit& b : blits) ids.push_back(b.id);
  EXPECT_EQ(ids, (std::vector<WORD>{122, 106, 128, 115}));
}

// The pixels of a PNG file as RGB bytes, read with libpng; empty when unreadable.
std::vector<BYTE> ReadPng(const std::filesystem::path& file, int* width, int* height) {
  // libpng's simplified reader wants a zeroed structure with its version set before the first
  // call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
  // The format has to be set between the two calls: the first one fills in the file's own format,
  // and PNG_IMAGE_SIZE depends on the one asked for. With RGB a 200 × 150 picture takes 200 × 150
  // × 3 = 90000 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<BYTE> pixels(PNG_IMAGE_SIZE(image));
  // On either failure width and height keep the caller's values, so only an empty result tells
  // that nothing was read.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  *width = int(image.width);
  *height = int(image.height);
  return pixels;
}

// The sample model's option rows, as the settings core hands them over.
TEST_F(PrinterView, TwoPicturesMatchTheirCommittedImages) {
  // The choices are made by a function that runs inside the loop, not while the table is built.
  // Both pictures write to the same stored choices, so the second would otherwise overwrite the
  // first before it was painted.
  struct Picture {
    const char* name;
    std::function<PrinterViewRequest()> set;
  };
  const Picture pictures[] = {
      {"printer_view_bare.png",
       [&] {
         Install({{"OpInTray3", false}, {"OpInTray4", false}, {"OpDuplex", false}, {"OpOutTray1", false},
                  {"OpHDD", false}});
         Choose("OpMemory", "256MB");
         Choose("OpMemoryCard1", "DisOpMemoryCard1");
         return Request();
       }},
      {"printer_view_full.png",
       [&] {
         Install({{"OpInTray3", true}, {"OpInTray4", true}, {"OpDuplex", true}, {"OpOutTray1", true},
                  {"OpHDD", true}});
         Choose("OpMemory", "1024MB");
         Choose("OpMemoryCard1", "EnaOpMemoryCard1COK");
         PrinterViewRequest request = Request(1, "InTray2");
         request.bOutTray258 = 1;
         return request;
       }},
  };
  // Replaces the model that SetUp loaded, and must come before any picture's set function makes
  // its choices.
  BuildSample();
  for (const Picture& picture : pictures) {
    SCOPED_TRACE(picture.name);
    const PrinterViewRequest request = picture.set();
    // Both targets start with the same background, so pixels the picture does not cover compare
    // equal too.
    DibDc offscreen(200, 150, 32, RGB(1, 2, 3));
    DibDc direct(200, 150, 32, RGB(1, 2, 3));
    Paint(offscreen, request, false);
    Paint(direct, request, true);
    ASSERT_EQ(plat::DrawingLog(offscreen.dc).size(), 1u) << "one copy of the composed picture";
    int differ = 0;
    // Differences are counted and reported once; an expectation per pixel could print up to 30000
    // failures.
    for (int y = 0; y < 150; ++y) {
      for (int x = 0; x < 200; ++x) differ += offscreen.At(x, y) != direct.At(x, y);
    }
    EXPECT_EQ(differ, 0) << "drawn straight on, the picture is the same";
    const auto written = std::filesystem::path(VX_BINARY_DIR) / picture.name;
    ASSERT_TRUE(plat::WriteDcPng(offscreen.dc, written));
    int width = 0, height = 0, committed_width = 0, committed_height = 0;
    // The new picture is written and read back through the same reader as the committed one.
    // Pixels are compared, not file bytes, because PNG files with equal pixels can be compressed
    // differently.
    const std::vector<BYTE> drawn = ReadPng(written, &width, &height);
    const std::vector<BYTE> committed =
        ReadPng(std::filesystem::path(VX_VIEW_PICTURES) / picture.name, &committed_width, &committed_height);
    ASSERT_FALSE(committed.empty()) << "no committed picture; this run drew " << written;
    EXPECT_EQ(width, committed_width);
    EXPECT_EQ(height, committed_height);
    EXPECT_TRUE(drawn == committed) << "the picture differs from the committed one; this run drew " << written;
  }
}

// Takes over the loading of the model and the device from PrinterView; the separate name only
// groups the logo tests.
class Logos : public PrinterView {};

TEST_F(Logos, TheVersionLogoIsCopiedCentredOnThePoint) {
  auto version = vx::BoundExport<VersionLogoFn>(device(), "DrawLogoVersionTab");
  ASSERT_NE(version, nullptr);
  DibDc dib(300, 200, 32);
  const size_t before = plat::LiveGdiObjects();
  version(dib.dc, nullptr, 150, 90);
  EXPECT_EQ(plat::LiveGdiObjects(), before);
  const auto log = plat::DrawingLog(dib.dc);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].resourceId, 502);
  EXPECT_EQ(log[0].rop, DWORD(SRCCOPY));
  EXPECT_EQ((log[0].logical[0].x + log[0].logical[1].x) / 2, 150);
  EXPECT_EQ((log[0].logical[0].y + log[0].logical[1].y) / 2, 90);
}

// The export exists and can be called, but for each kind tried it draws nothing and leaves the
// page's control 1301 in place.
TEST_F(Logos, ThePageLogoIsNotInTheModule) {
  auto page_logo = vx::BoundExport<PageLogoFn>(device(), "DrawLogoImage");
  ASSERT_NE(page_logo, nullptr);
  HWND page = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  const RECT places[] = {{10, 10, 110, 30}, {10, 200, 110, 220}, {200, 250, 380, 280}};
  const int ids[] = {1301, 1007, 1074};
  for (int i = 0; i < 3; ++i) {
    const RECT& r = places[i];
    // For a child window the menu argument carries the control id, which is what GetDlgItem
    // searches for below.
    CreateWindowExW(0, u"STATIC", u"", WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, page,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(ids[i])), nullptr, nullptr);
  }
  RECT before{};
  GetWindowRect(GetDlgItem(page, 1301), &before);
  DibDc dib(400, 300, 32);
  // One DIB serves all kinds and its log is not cleared between them, so a draw for one kind would
  // also fail the kinds after it.
  for (int kind : {1, 2, 3, 4, 6}) {
    SCOPED_TRACE(kind);
    page_logo(dib.dc, page, nullptr, kind);
    EXPECT_TRUE(plat::DrawingLog(dib.dc).empty());
    RECT after{};
    GetWindowRect(GetDlgItem(page, 1301), &after);
    // RECT has no comparison of its own, so its four sides are compared as vectors. They are
    // screen coordinates and comparable because the page itself does not move.
    EXPECT_EQ(std::vector<LONG>({before.left, before.top, before.right, before.bottom}),
              std::vector<LONG>({after.left, after.top, after.right, after.bottom}))
        << "control 1301 stays where it is";
  }
  // Destroying the page destroys its three child controls as well.
  DestroyWindow(page);
}

}  // namespace
