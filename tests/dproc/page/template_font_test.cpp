// Dialog templates copied with the system's dialog font: every template of
// VORMEX_S and extended templates compiled by llvm-rc (menu and class by
// ordinal and by name, faces shorter and longer than the system's) keep
// their items byte for byte and build the same controls; a short buffer gets
// nothing.
#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <dproc/dialog_services.h>

#include "page_test_support.h"

namespace {

using namespace vx::dproc;

// Matches lines that begin with a decimal ordinal followed by DIALOG or DIALOGEX, so a dialog
// named by a word is not listed. If the file can't be opened, the loop ends at once and the list
// is empty; the count check in the test catches that.
std::vector<WORD> TemplateIds() {
  std::ifstream rc(VX_SOURCE_DIR "/driver/rdlg/rdlg.rc");
  std::vector<WORD> ids;
  const std::regex dialog(R"(^(\d+) DIALOG(EX)? )");
  for (std::string line; std::getline(rc, line);) {
    std::smatch m;
    if (std::regex_search(line, m, dialog)) ids.push_back(WORD(std::stoi(m[1])));
  }
  return ids;
}

// Returns a copy of the resource's bytes, or an empty vector when the module has no dialog of this
// id. ExpectFixed checks for empty before it reads the header.
std::vector<BYTE> Resource(HMODULE module, WORD id) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
  if (found == nullptr) return {};
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  return std::vector<BYTE>(data, data + SizeofResource(module, found));
}

// A reading of the template header of our own: the font fields and where
// the items start (32-bit aligned after the face).
struct Header {
  bool extended = false;
  DWORD style = 0;
  std::u16string caption;
  WORD points = 0;
  WORD weight = 0;
  BYTE italic = 0;
  BYTE charset = 0;
  std::u16string face;
  size_t items_at = 0;
};

// Walks the variable-length fields in order with one running offset, so skipping a field or
// reading it twice would shift all that follow. There are no bounds checks: the bytes must hold a
// whole header.
Header ReadHeader(const std::vector<BYTE>& t) {
  auto word = [&](size_t at) { return WORD(t[at] | t[at + 1] << 8); };
  auto text = [&](size_t& at) {
    std::u16string out;
    for (; word(at) != 0; at += 2) out += char16_t(word(at));
    at += 2;
    return out;
  };
  // A menu or class field takes one of three forms: a zero word for none (2 bytes), 0xFFFF and an
  // ordinal (4 bytes), or a zero-terminated name.
  auto name = [&](size_t& at) {
    if (word(at) == 0) at += 2;
    else if (word(at) == 0xFFFF) at += 4;
    else text(at);
  };
  Header h;
  h.extended = word(0) == 1 && word(2) == 0xFFFF;
  // The extended header puts version, signature, help id and extended style (2 + 2 + 4 + 4 bytes)
  // before the style. The plain one starts with the style. The item count and four coordinates
  // follow, so the menu field starts at 26 or 18.
  const size_t style_at = h.extended ? 12 : 0;
  h.style = word(style_at) | DWORD(word(style_at + 2)) << 16;
  size_t at = h.extended ? 26 : 18;
  name(at);
  name(at);
  h.caption = text(at);
  if (h.style & DS_SETFONT) {
    h.points = word(at);
    at += 2;
    if (h.extended) {
      h.weight = word(at);
      h.italic = t[at + 2];
      h.charset = t[at + 3];
      at += 4;
    }
    h.face = text(at);
  }
  // Rounds up to a multiple of four: 46 becomes 48, and 48 stays 48.
  h.items_at = (at + 3) & ~size_t(3);
  return h;
}

struct Copy {
  DWORD answer = 0;
  std::vector<BYTE> bytes;
};

// Asks for the size with a null buffer, then fills a buffer of just that size. An answer of 0
// leaves the bytes empty, and both calls must give the same answer.
Copy FixFont(HMODULE module, WORD id) {
  Copy copy;
  copy.answer = LoadDialogTemplateFixFont(module, id, nullptr, 0);
  copy.bytes.assign(copy.answer, 0);
  if (copy.answer != 0) {
    EXPECT_EQ(LoadDialogTemplateFixFont(module, id, copy.bytes.data(), copy.answer), copy.answer);
  }
  return copy;
}

// Position and size are left out of the comparison because dialog units follow the font, so the
// two dialogs may lay out their controls differently.
struct Control {
  int id;
  std::u16string cls;
  std::u16string text;
  LONG style;
  bool operator==(const Control&) const = default;
};

std::vector<Control> Controls(HWND dialog) {
  std::vector<Control> out;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    WCHAR cls[64] = {};
    GetClassNameW(child, cls, 64);
    out.push_back({GetDlgCtrlID(child), cls, plat::ui::Text(child), GetWindowLongW(child, GWL_STYLE)});
  }
  return out;
}

INT_PTR CALLBACK QuietProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

class TemplateFont : public pagetest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    templates_ = pagetest::LoadDist("VORMEX_S.DLL");
    fixture_ = LoadLibraryExW(plat::FromUtf8(VX_DIALOG_FIXTURE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(templates_, nullptr);
    ASSERT_NE(fixture_, nullptr);
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font_), &font_);
    face_ = font_.lfFaceName;
    // A negative lfHeight is the character height in pixels: -11 gives 11 * 72 / 96 = 8 points,
    // with the fraction dropped.
    points_ = WORD(-font_.lfHeight * 72 / 96);  // the platform's display is 96 dpi
  }
  void TearDown() override {
    FreeLibrary(templates_);
    FreeLibrary(fixture_);
    UiTest::TearDown();
  }
  // The copy carries the system face and size, and the original's items.
  void ExpectFixed(HMODULE module, WORD id) {
    const std::vector<BYTE> original = Resource(module, id);
    ASSERT_FALSE(original.empty()) << id;
    const Copy copy = FixFont(module, id);
    // The answer is a buffer size, at least twice the original and so with room for a longer face.
    // It is not the length of the new template, so the item bytes are counted from the original.
    ASSERT_GE(copy.answer, 2 * original.size()) << id;
    const Header before = ReadHeader(original), after = ReadHeader(copy.bytes);
    EXPECT_EQ(after.face, face_) << id;
    EXPECT_EQ(after.points, points_) << id;
    EXPECT_EQ(after.caption, before.caption) << id;
    EXPECT_EQ(after.style, before.style) << id;
    if (after.extended) {
      EXPECT_EQ(after.weight, font_.lfWeight) << id;
      EXPECT_EQ(after.italic, font_.lfItalic) << id;
      EXPECT_EQ(after.charset, font_.lfCharSet) << id;
    }
    // Faces of different lengths move the items, so each template is compared from its own start.
    // The check below keeps memcmp inside the copy.
    const size_t from = before.items_at, to = after.items_at;
    ASSERT_LE(to + (original.size() - from), copy.bytes.size()) << id;
    EXPECT_EQ(std::memcmp(original.data() + from, copy.bytes.data() + to, original.size() - from), 0) << id;
  }
  HMODULE templates_ = nullptr;
  HMODULE fixture_ = nullptr;
  LOGFONTW font_{};
  std::u16string face_;
  WORD points_ = 0;
};

TEST_F(TemplateFont, EveryTemplateOfTheModuleKeepsItsItemsAndControls) {
  const std::vector<WORD> ids = TemplateIds();
  // Guards against a loop over nothing when the resource script is missing or its lines no longer
  // match.
  ASSERT_GT(ids.size(), 100u);
  HWND parent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 600, 600, nullptr, nullptr, nullptr, nullptr);
  for (WORD id : ids) {
    ExpectFixed(templates_, id);
    const Copy copy = FixFont(templates_, id);
    HWND original = CreateDialogParamW(templates_, MAKEINTRESOURCEW(id), parent, QuietProc, 0);
    HWND fixed = CreateDialogIndirectParamW(templates_, reinterpret_cast<LPCDLGTEMPLATEW>(copy.bytes.data()), parent,
                                            QuietProc, 0);
    ASSERT_NE(original, nullptr) << id;
    ASSERT_NE(fixed, nullptr) << id;
    EXPECT_EQ(Controls(fixed), Controls(original)) << id;
    DestroyWindow(original);
    DestroyWindow(fixed);
  }
}

TEST_F(TemplateFont, ExtendedTemplatesWithMenusClassesAndOtherFaces) {
  for (WORD id : {201, 202, 203, 204, 206, 207}) ExpectFixed(fixture_, id);
  EXPECT_TRUE(ReadHeader(FixFont(fixture_, 201).bytes).extended);
  // Checks the fixture rather than the function: 202 must really carry the long face, or the case
  // of a shrinking header would go untested.
  EXPECT_EQ(ReadHeader(Resource(fixture_, 202)).face, u"A Face Name Longer Than The System Face");
  // A template without a font is copied as it is.
  const std::vector<BYTE> plain = Resource(fixture_, 205);
  const Copy unchanged = FixFont(fixture_, 205);
  EXPECT_EQ(std::memcmp(unchanged.bytes.data(), plain.data(), plain.size()), 0);
}

TEST_F(TemplateFont, ShortBufferGetsNothing) {
  const DWORD answer = LoadDialogTemplateFixFont(fixture_, 202, nullptr, 0);
  ASSERT_GT(answer, 0u);
  // make_unique sets the array to zero, which lets the loop below show that the refused call wrote
  // nothing.
  auto buffer = std::make_unique<BYTE[]>(answer - 1);  // exactly this size, so ASan sees any write past it
  EXPECT_EQ(LoadDialogTemplateFixFont(fixture_, 202, buffer.get(), answer - 1), 0u);
  for (DWORD i = 0; i + 1 < answer; ++i) ASSERT_EQ(buffer[i], 0) << i;
  EXPECT_EQ(LoadDialogTemplateFixFont(fixture_, 999, nullptr, 0), 0u);  // no such template
}

}  // namespace
