// Resources of a module loaded through the platform loader: lookup by type,
// name and language, string tables, bitmaps, icons, cursors and system icons.
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <plat/win.h>

namespace {

// Loads the fixture module afresh for each test. While module_ is not null, TearDown owes it a
// FreeLibrary, so a test that frees the module itself must also set module_ to null.
class ModuleResources : public ::testing::Test {
 protected:
  void SetUp() override {
    std::u16string path = plat::FromUtf8(VX_RES_FIXTURE);
    module_ = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  // Resource bytes carry no terminator, so the string is built with the length from
  // SizeofResource.
  std::string Data(HRSRC found) {
    return std::string(static_cast<const char*>(LockResource(LoadResource(module_, found))),
                       SizeofResource(module_, found));
  }
  HMODULE module_ = nullptr;
};

TEST_F(ModuleResources, FindsByOrdinalNameAndLanguage) {
  HRSRC dialog = FindResourceW(module_, MAKEINTRESOURCEW(100), RT_DIALOG);
  ASSERT_NE(dialog, nullptr);
  DWORD style;
  // A plain dialog template begins with its style, so the first four bytes are enough. The
  // expected value is WS_POPUP, WS_CAPTION and WS_SYSMENU (0x80C80000) plus DS_SETFONT (0x40).
  std::memcpy(&style, LockResource(LoadResource(module_, dialog)), 4);
  EXPECT_EQ(style, 0x80C80040u);  // the script's style with DS_SETFONT

  // The type is given in lower case here and in capitals in later tests; both must find the same
  // resource.
  HRSRC glyphs = FindResourceW(module_, MAKEINTRESOURCEW(1), u"glyphset");
  ASSERT_NE(glyphs, nullptr);
  EXPECT_EQ(Data(glyphs), "PAYLOAD1");
  // A name of the form "#7" stands for the number 7, so this is the same lookup as with
  // MAKEINTRESOURCEW. FindResourceW takes the name before the type, while FindResourceExW below
  // takes the type first.
  HRSRC by_text = FindResourceW(module_, u"#7", u"#258");
  ASSERT_NE(by_text, nullptr);
  EXPECT_EQ(Data(by_text), "PAYLOAD1");  // 1041 before 1033
  HRSRC english = FindResourceExW(module_, MAKEINTRESOURCEW(258), MAKEINTRESOURCEW(7), MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT));
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(Data(english), "ENGLISH!");
  // Asking for a language the resource lacks (0x0407 is German) gives null and does not fall back
  // to one of the two it has.
  EXPECT_EQ(FindResourceExW(module_, MAKEINTRESOURCEW(258), MAKEINTRESOURCEW(7), 0x0407), nullptr);
}

// Appends each name to the vector passed through param. Returning false at the fifth name ends the
// enumeration, so one that repeats itself cannot run on without limit.
BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
  auto* names = reinterpret_cast<std::vector<std::u16string>*>(param);
  // A numbered name arrives as a small integer in the pointer and must not be read as text; 7 is
  // stored as "#7".
  names->push_back(IS_INTRESOURCE(name) ? u"#" + plat::FromUtf8(std::to_string(reinterpret_cast<ULONG_PTR>(name)))
                                        : std::u16string(name));
  return names->size() < 5;
}

TEST_F(ModuleResources, EnumeratesEachNameOfATypeOnce) {
  std::vector<std::u16string> names;
  ASSERT_TRUE(EnumResourceNamesW(module_, MAKEINTRESOURCEW(258), CollectName, reinterpret_cast<LONG_PTR>(&names)));
  EXPECT_EQ(names, std::vector<std::u16string>{u"#7"}) << "two languages, one name";
  // The callback only appends, so the names of the previous type have to be cleared first.
  names.clear();
  ASSERT_TRUE(EnumResourceNamesW(module_, RT_DIALOG, CollectName, reinterpret_cast<LONG_PTR>(&names)));
  EXPECT_EQ(names, std::vector<std::u16string>{u"#100"});
  EXPECT_FALSE(EnumResourceNamesW(module_, RT_MENU, CollectName, reinterpret_cast<LONG_PTR>(&names)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
  EXPECT_FALSE(EnumResourceNamesW(module_, RT_DIALOG, nullptr, 0));
}

TEST_F(ModuleResources, MissingResourcesAndBadHandlesFailWithTheirCodes) {
  // The type exists but not the number, which gives the name error. Below, the type itself is
  // absent, and that is reported instead of the name.
  EXPECT_EQ(FindResourceW(module_, MAKEINTRESOURCEW(101), RT_DIALOG), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(FindResourceW(module_, MAKEINTRESOURCEW(1), RT_MENU), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
  EXPECT_EQ(FindResourceW(module_, nullptr, RT_DIALOG), nullptr);
  int local = 0;
  // The address is readable memory but was never returned by a lookup, so loading must give null
  // and the size must be zero.
  HRSRC bogus = reinterpret_cast<HRSRC>(&local);
  EXPECT_EQ(LoadResource(module_, bogus), nullptr);
  EXPECT_EQ(SizeofResource(module_, bogus), 0u);
}

TEST_F(ModuleResources, DataStaysReadableAfterTheModuleIsFreed) {
  HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(1), u"GLYPHSET");
  ASSERT_NE(found, nullptr);
  const char* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
  // The pointer is fetched before the module is freed and read afterwards: callers may keep
  // resource data longer than the module handle.
  FreeLibrary(module_);
  module_ = nullptr;
  EXPECT_EQ(std::string(data, 8), "PAYLOAD1");
}

TEST_F(ModuleResources, AFreedHandleFindsNothingAndALoadAgainFindsAll) {
  // A successful lookup before the free matters, because anything remembered for this handle must
  // stop answering once the module is gone.
  ASSERT_NE(FindResourceW(module_, MAKEINTRESOURCEW(1), u"GLYPHSET"), nullptr);  // remembered for the handle
  HMODULE freed = module_;
  FreeLibrary(module_);
  module_ = nullptr;
  EXPECT_EQ(FindResourceW(freed, MAKEINTRESOURCEW(1), u"GLYPHSET"), nullptr);
  module_ = LoadLibraryExW(plat::FromUtf8(VX_RES_FIXTURE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module_, nullptr);
  // If the new load got the old value, a stale handle would quietly work on the new module.
  EXPECT_NE(module_, freed);
  HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(1), u"GLYPHSET");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(Data(found).substr(0, 8), "PAYLOAD1");
}

TEST_F(ModuleResources, LoadStringReadsCountedStringsOfEachBlock) {
  // Strings are stored in blocks of 16, with block number id / 16 + 1. Ids 1 and 15 lie in block
  // 1, 16 and 31 in block 2, and 9002 in block 563 at slot 10, so both ends of a block are
  // covered.
  struct Case { UINT id; std::u16string text; } cases[] = {
      {1, u"one"}, {15, u"fifteen"}, {16, u"sixteen"}, {31, u"日本語のテキスト"}, {9002, u"InstalledMemory"}};
  for (const Case& c : cases) {
    WCHAR buffer[64];
    EXPECT_EQ(LoadStringW(module_, c.id, buffer, 64), static_cast<int>(c.text.size())) << c.id;
    EXPECT_EQ(std::u16string(buffer), c.text) << c.id;
  }
  // The "x" makes it visible that a missing string still writes a terminator.
  WCHAR buffer[8] = {u'x'};
  EXPECT_EQ(LoadStringW(module_, 2, buffer, 8), 0);     // empty slot of a present block
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(LoadStringW(module_, 4000, buffer, 8), 0);  // no such block
  EXPECT_EQ(LoadStringW(module_, 15, buffer, 4), 3);     // cut to fit, terminated
  EXPECT_EQ(std::u16string(buffer), u"fif");
  const WCHAR* direct = nullptr;
  // With a buffer size of 0 the function stores a pointer to the text inside the resource instead
  // of copying. That text is counted and not terminated, so the 7 returned is needed to read it.
  EXPECT_EQ(LoadStringW(module_, 15, reinterpret_cast<LPWSTR>(&direct), 0), 7);
  EXPECT_EQ(std::u16string(direct, 7), u"fifteen");
}

TEST_F(ModuleResources, BitmapsKeepSizeDepthAndPixels) {
  struct Case { WORD id; LONG width, height; WORD bits; } cases[] = {
      {200, 16, 8, 1}, {201, 21, 22, 4}, {202, 13, 7, 8}, {203, 21, 22, 1}, {204, 15, 45, 1}};
  for (const Case& c : cases) {
    HBITMAP bitmap = LoadBitmapW(module_, MAKEINTRESOURCEW(c.id));
    const plat::BitmapRecord* record = plat::BitmapOf(bitmap);
    ASSERT_NE(record, nullptr) << c.id;
    EXPECT_EQ(record->width, c.width) << c.id;
    EXPECT_EQ(record->height, c.height) << c.id;
    EXPECT_EQ(record->bitsPerPixel, c.bits) << c.id;
    // The palette has one entry for each possible pixel value: 2 for 1 bit, 16 for 4 bits, 256 for
    // 8 bits.
    EXPECT_EQ(record->palette.size(), 1u << c.bits) << c.id;
    EXPECT_TRUE(plat::FreeBitmap(bitmap));
  }
  // The stop mark: red disc on white; its mask is clear (1) outside the disc.
  HBITMAP image = static_cast<HBITMAP>(LoadImageW(module_, MAKEINTRESOURCEW(201), IMAGE_BITMAP, 0, 0, 0));
  HBITMAP mask = LoadBitmapW(module_, MAKEINTRESOURCEW(203));
  const plat::BitmapRecord* i = plat::BitmapOf(image);
  const plat::BitmapRecord* m = plat::BitmapOf(mask);
  ASSERT_TRUE(i && m);
  // A pixel is an index into the palette, so the colour has to be looked up there. The point (10,
  // 4) lies inside the disc, and (0, 0) in the corner outside it.
  const RGBQUAD centre = i->palette[plat::BitmapPixel(*i, 10, 4)];
  EXPECT_EQ(centre.rgbRed, 255);
  EXPECT_EQ(centre.rgbBlue, 0);
  EXPECT_EQ(plat::BitmapPixel(*m, 10, 4), 0);
  EXPECT_EQ(plat::BitmapPixel(*i, 0, 0), 15);
  EXPECT_EQ(plat::BitmapPixel(*m, 0, 0), 1);
  plat::FreeBitmap(image);
  plat::FreeBitmap(mask);
  // The mask was freed just above; freeing it again must report failure.
  EXPECT_FALSE(plat::FreeBitmap(mask));
  EXPECT_EQ(LoadBitmapW(module_, MAKEINTRESOURCEW(999)), nullptr);
}

// Drawing keeps its copy of a bitmap under the handle's value: a handle given
// again after a free would show the new bitmap with the old one's pixels.
TEST_F(ModuleResources, AFreedBitmapsHandleIsNotGivenAgain) {
  std::set<HBITMAP> given;
  for (int round = 0; round < 64; ++round) {
    // The two bitmaps differ in width, 16 and 13, so a record left over from the round before
    // would show in the width check.
    const WORD id = round % 2 == 0 ? 200 : 202;
    HBITMAP bitmap = LoadBitmapW(module_, MAKEINTRESOURCEW(id));
    ASSERT_NE(bitmap, nullptr);
    // The insert reports false when the value is already in the set, that is, when a handle has
    // come back.
    EXPECT_TRUE(given.insert(bitmap).second) << "round " << round;
    BITMAP info{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), int(sizeof info));
    EXPECT_EQ(info.bmWidth, id == 200 ? 16 : 13) << "round " << round;
    EXPECT_TRUE(plat::FreeBitmap(bitmap));
  }
}

TEST_F(ModuleResources, IconsAndCursorsPickTheirGroupMember) {
  // LoadIconW asks for the standard size, which picks the 32 by 32 member of the group; the
  // LoadImageW call below names 16 by 16 and gets the other one.
  HICON large = LoadIconW(module_, MAKEINTRESOURCEW(300));
  const plat::IconRecord* icon = plat::IconOf(large);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  EXPECT_EQ(icon->groupId, 300);
  EXPECT_EQ(LoadIconW(module_, MAKEINTRESOURCEW(300)), large);  // shared
  HICON small = static_cast<HICON>(LoadImageW(module_, MAKEINTRESOURCEW(300), IMAGE_ICON, 16, 16, 0));
  ASSERT_NE(plat::IconOf(small), nullptr);
  EXPECT_EQ(plat::IconOf(small)->width, 16);
  EXPECT_EQ(LoadIconW(module_, MAKEINTRESOURCEW(302)), nullptr);

  const plat::IconRecord* cursor = plat::IconOf(LoadCursorW(module_, MAKEINTRESOURCEW(400)));
  ASSERT_NE(cursor, nullptr);
  EXPECT_TRUE(cursor->cursor);
  EXPECT_EQ(cursor->width, 32);
  // The hotspot belongs to the cursor and has to come through the load along with the picture.
  EXPECT_EQ(cursor->hotspot.x, 5);
  EXPECT_EQ(cursor->hotspot.y, 7);
}

TEST(SystemIcons, TheStandardIconsAndCursorsExist) {
  LPCWSTR ids[] = {IDI_ERROR, IDI_WARNING, IDI_INFORMATION, IDI_QUESTION, IDI_APPLICATION};
  std::vector<HICON> seen;
  for (LPCWSTR id : ids) {
    HICON icon = LoadIconW(nullptr, id);
    ASSERT_NE(plat::IconOf(icon), nullptr);
    EXPECT_FALSE(plat::IconOf(icon)->cursor);
    // Each icon is compared with all those before it, so two ids that share one handle fail the
    // test.
    for (HICON other : seen) EXPECT_NE(icon, other);
    seen.push_back(icon);
  }
  EXPECT_NE(plat::IconOf(LoadCursorW(nullptr, IDC_ARROW)), nullptr);
  // Without a module only the system ids are valid, and 1 is not one of them.
  EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
}

}  // namespace
