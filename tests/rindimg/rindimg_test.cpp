// VORMEX_R: every bitmap at a size and depth of its row of the image table, the
// icon and cursor groups, and the strings the other modules read.
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <plat/win.h>

namespace {

struct Row {
  std::vector<std::pair<int, int>> ids;  // inclusive ranges
  std::set<std::pair<int, int>> sizes;   // width x height; turned forms added below
  std::set<int> depths;
};

// The image table of the module: ids, the sizes they may have, their depths.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {{{178, 186}}, {{32, 160}, {32, 96}}, {4}},
      {{{187, 203}}, {{26, 13}, {16, 16}, {32, 32}, {41, 31}, {21, 22}, {26, 17}}, {1, 4}},
      {{{204, 204}}, {{204, 200}}, {4}},
      {{{205, 212}}, {{96, 138}}, {8}},
      {{{213, 306}}, {{65, 93}}, {1, 4}},
      {{{307, 326}, {491, 528}}, {{11, 13}, {18, 13}, {19, 13}}, {4}},
      {{{331, 350}}, {{97, 67}}, {4}},
      {{{369, 402}, {1082, 1085}}, {{144, 135}}, {4, 8}},
      {{{403, 411}}, {{21, 22}, {32, 32}}, {1, 4}},
      {{{415, 452}, {11000, 11065}},
       {{24, 95}, {28, 95}, {123, 25}, {123, 29}, {115, 5}, {115, 7}, {87, 5}, {87, 7}, {60, 91}, {71, 51}, {36, 36}},
       {4, 8}},
      {{{455, 472}}, {{32, 32}, {33, 46}, {174, 183}, {109, 83}, {19, 17}}, {4, 8}},
      {{{480, 490}}, {{16, 1280}, {16, 32}, {48, 48}}, {1, 4, 8}},
      {{{529, 540}}, {{121, 93}}, {4}},
      {{{551, 766}}, {{95, 65}}, {4}},
      {{{767, 782}, {963, 1006}}, {{32, 32}}, {4}},
      {{{801, 957}, {1086, 1087}, {10036, 10053}, {11108, 11139}}, {{39, 34}}, {4, 8}},
      {{{1007, 1008}}, {{32, 128}}, {1, 4}},
      {{{1012, 1019}}, {{214, 186}, {183, 166}}, {1, 4}},
      {{{1020, 1047}, {1074, 1081}}, {{109, 83}}, {4}},
      {{{1048, 1073}}, {{16, 16}, {32, 576}}, {1, 4}},
      {{{5190, 5191}, {6050, 6051}, {6069, 6077}}, {{32, 512}, {32, 896}, {32, 256}, {41, 31}, {33, 46}}, {4}},
      {{{9956, 10031}},
       {{21, 27}, {146, 96}, {121, 93}, {115, 9}, {115, 10}, {87, 9}, {87, 10}},
       {4}},
      {{{10034, 10035}}, {{15, 45}}, {1}},
      {{{11100, 11107}}, {{32, 96}, {32, 64}}, {4}},
  };
  return rows;
}

// Rows whose pictures also come turned (landscape forms of portrait pages).
bool SizeFits(const Row& row, int w, int h) { return row.sizes.count({w, h}) || row.sizes.count({h, w}); }

class ImageModule : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::u16string path = plat::FromUtf8(VX_DIST_DIR "/VORMEX_R.DLL");
    module_ = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  }
  static void TearDownTestSuite() {
    if (module_) FreeLibrary(module_);
    module_ = nullptr;
  }
  static HMODULE module_;
};
HMODULE ImageModule::module_ = nullptr;

TEST_F(ImageModule, EveryListedBitmapHasItsSizeAndDepth) {
  ASSERT_NE(module_, nullptr);
  int count = 0;
  for (const Row& row : Rows()) {
    for (auto [first, last] : row.ids) {
      for (int id = first; id <= last; ++id, ++count) {
        HBITMAP bitmap = LoadBitmapW(module_, MAKEINTRESOURCEW(id));
        const plat::BitmapRecord* record = plat::BitmapOf(bitmap);
        ASSERT_NE(record, nullptr) << id;
        EXPECT_TRUE(SizeFits(row, record->width, record->height))
            << id << ": " << record->width << " x " << record->height;
        EXPECT_TRUE(row.depths.count(record->bitsPerPixel)) << id << ": " << record->bitsPerPixel;
        plat::FreeBitmap(bitmap);
      }
    }
  }
  EXPECT_EQ(count, 1055);
}

TEST_F(ImageModule, ImageAndMaskPairsMatchInSize) {
  ASSERT_NE(module_, nullptr);
  for (int image : {198, 202, 403, 405, 410, 10034}) {
    HBITMAP a = LoadBitmapW(module_, MAKEINTRESOURCEW(image));
    HBITMAP b = LoadBitmapW(module_, MAKEINTRESOURCEW(image + 1));
    ASSERT_TRUE(plat::BitmapOf(a) && plat::BitmapOf(b)) << image;
    EXPECT_EQ(plat::BitmapOf(a)->width, plat::BitmapOf(b)->width) << image;
    EXPECT_EQ(plat::BitmapOf(a)->height, plat::BitmapOf(b)->height) << image;
    plat::FreeBitmap(a);
    plat::FreeBitmap(b);
  }
  // The state images: three rows of 15 x 15 at one bit.
  HBITMAP states = LoadBitmapW(module_, MAKEINTRESOURCEW(10034));
  ASSERT_NE(plat::BitmapOf(states), nullptr);
  EXPECT_EQ(plat::BitmapOf(states)->height, 3 * plat::BitmapOf(states)->width);
  plat::FreeBitmap(states);
}

TEST_F(ImageModule, IconAndCursorGroupsLoad) {
  ASSERT_NE(module_, nullptr);
  std::vector<int> groups = {135, 136, 137, 138, 140, 453, 454, 456, 458, 460, 473, 474, 477, 478, 479};
  for (int id = 142; id <= 152; ++id) groups.push_back(id);
  for (int id = 1054; id <= 1058; ++id) groups.push_back(id);
  ASSERT_EQ(groups.size(), 31u);
  int images = 0;
  for (int id : groups) {
    const plat::IconRecord* icon = plat::IconOf(LoadIconW(module_, MAKEINTRESOURCEW(id)));
    ASSERT_NE(icon, nullptr) << id;
    EXPECT_EQ(icon->width, 32) << id;
    HRSRC group = FindResourceW(module_, MAKEINTRESOURCEW(id), RT_GROUP_ICON);
    WORD members;
    std::memcpy(&members, static_cast<const BYTE*>(LockResource(LoadResource(module_, group))) + 4, 2);
    images += members;
  }
  EXPECT_EQ(images, 35);
  for (int id : {473, 474}) {
    HANDLE small = LoadImageW(module_, MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, 0);
    ASSERT_NE(plat::IconOf(static_cast<HICON>(small)), nullptr);
    EXPECT_EQ(plat::IconOf(static_cast<HICON>(small))->width, 16);
  }
  for (int id : {10032, 10033}) {
    const plat::IconRecord* cursor = plat::IconOf(LoadCursorW(module_, MAKEINTRESOURCEW(id)));
    ASSERT_NE(cursor, nullptr) << id;
    EXPECT_TRUE(cursor->cursor);
  }
}

TEST_F(ImageModule, KeywordStringsReadIntoSmallBuffers) {
  ASSERT_NE(module_, nullptr);
  const std::pair<UINT, std::u16string> keywords[] = {
      {9002, u"InstalledMemory"}, {9004, u"OptionalDuplexer"}, {9005, u"ManualFeeder"},
      {9006, u"HardDisk"},        {9062, u"MemoryCard1"},      {9950, u"PaperCassette1"},
      {9951, u"PaperCassette2"},  {9952, u"PaperCassette3"},   {9953, u"PaperCassette4"},
      {9955, u"PaperCassette5"},  {9015, u"None"},             {9016, u"DuplexNoTumble"},
      {9017, u"DuplexTumble"},    {8344, u"Native TrueType"},  {8973, u"Run Length"},
      {8974, u"Delta-Row"},       {8975, u"JPEG"},             {1, u"OEM UI Added Item"}};
  for (const auto& [id, text] : keywords) {
    WCHAR buffer[32];
    EXPECT_EQ(LoadStringW(module_, id, buffer, 32), static_cast<int>(text.size())) << id;
    EXPECT_EQ(std::u16string(buffer), text) << id;
  }
  WCHAR buffer[32];
  EXPECT_EQ(LoadStringW(module_, 9954, buffer, 32), 0);
  EXPECT_GT(LoadStringW(module_, 2045, buffer, 32), 0);
  EXPECT_NE(std::u16string(buffer).find(u"Orvanta"), std::u16string::npos);
}

}  // namespace
