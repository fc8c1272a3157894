// VORMEX_R: every bitmap at a size and depth of its row of the image table
// (the pictures of the paper and quality views, their page numbers and
// finishing marks, the colour adjustment samples and swatches at their
// exact sizes), the picture and mask pairs, the
// icon and cursor groups, and the strings the other modules read.
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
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
      {{{178, 186}}, {{32, 160}, {32, 96}}, {1, 4}},
      {{{187, 203}}, {{26, 13}, {16, 16}, {32, 32}, {41, 31}, {21, 22}, {26, 17}}, {1, 4}},
      {{{204, 204}}, {{204, 200}}, {4}},
      {{{205, 212}}, {{96, 138}}, {8}},
      {{{213, 306}}, {{65, 93}}, {1, 4}},
      {{{307, 326}, {491, 528}}, {{11, 13}, {18, 13}, {19, 13}}, {4}},
      {{{331, 350}}, {{97, 67}}, {4}},
      {{{369, 402}, {1082, 1085}}, {{144, 135}}, {4, 8}},
      {{{403, 411}}, {{21, 22}, {32, 32}}, {1, 4}},
      {{{415, 452}, {11000, 11065}},
       {{24, 95}, {28, 95}, {123, 25}, {123, 29}, {115, 5}, {115, 7}, {87, 5}, {87, 7}, {60, 91}, {71, 51}, {36, 36},
        {32, 128}},
       {1, 4, 8}},
      {{{455, 472}}, {{32, 32}, {33, 46}, {174, 183}, {109, 83}, {19, 17}}, {4, 8}},
      {{{480, 490}}, {{16, 1280}, {16, 32}, {48, 48}}, {1, 4, 8}},
      {{{529, 540}}, {{121, 93}}, {4}},
      {{{551, 766}}, {{95, 65}}, {4}},
      {{{767, 782}, {963, 1006}}, {{32, 32}}, {1, 4}},
      {{{801, 957}, {1086, 1087}, {10036, 10053}, {11108, 11139}}, {{39, 34}}, {4, 8}},
      {{{1007, 1008}}, {{32, 128}}, {1, 4}},
      {{{1012, 1019}}, {{214, 186}, {183, 166}}, {1, 4}},
      {{{1020, 1047}, {1074, 1081}}, {{109, 83}}, {4}},
      {{{1048, 1073}}, {{16, 16}, {32, 576}}, {1, 4}},
      {{{5190, 5191}, {6050, 6051}, {6069, 6077}}, {{32, 512}, {32, 896}, {32, 256}, {41, 31}, {33, 46}}, {1, 4}},
      {{{9956, 10031}},
       {{21, 27}, {146, 96}, {121, 93}, {115, 9}, {115, 10}, {87, 9}, {87, 10}},
       {4}},
      {{{10034, 10035}}, {{15, 45}}, {1}},
      {{{11100, 11107}}, {{32, 96}, {32, 64}}, {4}},
  };
  return rows;
}

struct Exact {
  int width, height, depth;
};

// The pictures of the Print Position dialog (position, paper direction) and
// the Binding Margin dialog (mode, sheet and edge), each with its mask.
const std::map<int, int>& DialogPicturePairs() {
  static const std::map<int, int> pairs = [] {
    std::map<int, int> all = {{469, 470}, {471, 472}, {1020, 1021}, {1022, 1023},
                              {1074, 1075}, {1076, 1077}, {1078, 1079}, {1080, 1081}};
    for (int image = 1024; image <= 1035; ++image) all[image] = image + 12;
    return all;
  }();
  return pairs;
}

// Their sizes: a portrait binding sheet stands, every other lies; all at
// four bits, masks included.
std::optional<Exact> DialogPicture(int id) {
  for (const auto& [image, mask] : DialogPicturePairs()) {
    if (id != image && id != mask) continue;
    if (image == 471) return Exact{19, 17, 4};
    const bool portrait_binding = (image >= 1024 && image <= 1026) || (image >= 1030 && image <= 1032) ||
                                  image == 1074 || image == 1078;
    return portrait_binding ? Exact{83, 109, 4} : Exact{109, 83, 4};
  }
  return std::nullopt;
}

// Page numbers: XOR picture, number shown, turned by 180 degrees.
struct NumberPicture {
  int image, number;
  bool turned;
};
const std::vector<NumberPicture>& NumberPictures() {
  static const std::vector<NumberPicture> numbers = [] {
    std::vector<NumberPicture> all;
    const int upright[][2] = {{307, 1},  {309, 2},  {311, 3},  {313, 4},  {315, 5},  {317, 6},  {319, 7},
                              {491, 8},  {321, 9},  {493, 10}, {495, 11}, {497, 12}, {323, 13}, {325, 16},
                              {499, 17}, {501, 18}, {503, 20}, {505, 29}, {507, 32}};
    for (const auto& u : upright) all.push_back({u[0], u[1], false});
    const int turned[][2] = {{509, 1}, {511, 2}, {513, 3}, {515, 4},  {517, 5},
                             {519, 6}, {521, 7}, {523, 9}, {525, 13}, {527, 16}};
    for (const auto& t : turned) all.push_back({t[0], t[1], true});
    return all;
  }();
  return numbers;
}

// The finishing marks of the paper view: XOR picture ids and their sizes
// (the masks, id + 1, alike).
const std::map<int, std::pair<int, int>>& FinishingPictures() {
  static const std::map<int, std::pair<int, int>> pictures = [] {
    std::map<int, std::pair<int, int>> all = {
        // Page turns, colour and grey
        {415, {24, 95}}, {417, {28, 95}}, {419, {123, 25}}, {421, {123, 29}}, {423, {25, 123}},
        {425, {29, 123}}, {427, {95, 24}}, {429, {95, 28}}, {11000, {24, 95}}, {11002, {28, 95}},
        {11004, {123, 29}}, {11006, {25, 123}}, {11008, {29, 123}}, {11010, {95, 28}}, {11048, {123, 25}},
        {11050, {95, 24}},
        // Binding bars
        {433, {115, 5}}, {435, {115, 7}}, {437, {5, 115}}, {439, {7, 115}}, {441, {87, 5}}, {443, {87, 7}},
        {445, {5, 87}}, {447, {7, 87}},
        // Staple strips
        {9988, {115, 10}}, {9990, {10, 115}}, {9992, {115, 10}}, {9994, {10, 115}}, {9996, {115, 10}},
        {9998, {10, 115}}, {10000, {10, 115}}, {10002, {87, 10}}, {10004, {10, 87}}, {10006, {10, 87}},
        {11064, {87, 10}},
        // Punch strips
        {10008, {115, 9}}, {10010, {9, 115}}, {10012, {115, 9}}, {10014, {9, 115}}, {10016, {115, 9}},
        {10018, {9, 115}}, {10020, {87, 9}}, {10022, {9, 87}}, {10024, {87, 9}}, {10026, {9, 87}},
        {10028, {87, 9}}, {10030, {9, 87}},
        // Folded booklet pages
        {11012, {60, 91}}, {11014, {60, 91}}, {11016, {91, 60}}, {11052, {91, 60}},
    };
    for (int icon = 11024; icon <= 11046; icon += 2) all[icon] = {36, 36};
    for (int icon = 11054; icon <= 11060; icon += 2) all[icon] = {36, 36};
    return all;
  }();
  return pictures;
}

// The item pictures of the pages' lists and pictures, picture then mask: the
// Basic page's orientation, collate and job offset pictures (drawn at these
// sizes into controls made for them), and the strips the combos cut in rows
// of 32 (16 for the preset icons).
std::optional<Exact> ItemPicture(int id) {
  struct Item {
    int image, mask, width, height, depth, mask_depth;
  };
  static const Item items[] = {
      {192, 193, 32, 32, 4, 1},    {408, 409, 32, 32, 4, 1},    {194, 195, 41, 31, 4, 1},
      {196, 197, 26, 17, 4, 1},    {6073, 6074, 41, 31, 4, 1},  {6075, 6076, 33, 46, 4, 1},
      {767, 768, 32, 32, 4, 1},    {779, 780, 32, 32, 4, 1},    {178, 180, 32, 160, 4, 1},
      {185, 186, 32, 160, 4, 1},   {449, 450, 32, 128, 4, 1},   {451, 452, 32, 128, 4, 1},
      {6050, 6051, 32, 896, 4, 1}, {6069, 6070, 32, 256, 4, 1}, {6071, 6072, 32, 256, 4, 1},
      {5191, 5190, 32, 512, 4, 1}, {480, 481, 16, 1280, 8, 1},  {11100, 11101, 32, 96, 4, 4},
      {11104, 11105, 32, 64, 4, 4}, {11106, 11107, 32, 64, 4, 4}};
  for (const Item& item : items) {
    if (id == item.image) return Exact{item.width, item.height, item.depth};
    if (id == item.mask) return Exact{item.width, item.height, item.mask_depth};
  }
  return std::nullopt;
}

// The pictures of the paper and quality views, at the sizes they are placed
// by; the coarse rows above stand for every other id.
std::optional<Exact> ViewPicture(int id) {
  for (const NumberPicture& n : NumberPictures())
    if (id == n.image || id == n.image + 1) return Exact{n.number >= 10 ? 19 : 11, 13, id == n.image ? 4 : 1};
  const auto& finishing = FinishingPictures();
  for (int image : {id, id - 1})
    if (const auto found = finishing.find(image); found != finishing.end())
      return Exact{found->second.first, found->second.second, id == image ? 4 : 1};
  // The booklet's bars on the fold, AND only.
  if (id == 11022 || id == 11062) return Exact{85, 7, 4};
  if (id == 11023 || id == 11063) return Exact{7, 85, 4};
  const auto pair = [id](int image, int w, int h) {
    return Exact{w, h, id == image ? 4 : 1};
  };
  if (id == 204) return Exact{204, 200, 4};
  if (id == 213 || id == 214) return pair(213, 93, 121);
  if (id == 215 || id == 216) return pair(215, 121, 93);
  if (id >= 217 && id <= 294) {
    // The content table: colour portrait and landscape, grey landscape and
    // portrait; ids the table leaves out may take either form.
    static const std::set<int> landscape = {219, 221, 223, 225, 227, 229, 231, 237, 239, 241, 243, 245,
                                            247, 249, 251, 253, 255, 258};
    static const std::set<int> unused = {218, 232, 233, 234, 235, 257};
    if (unused.count(id)) return std::nullopt;
    const bool wide = id >= 259 ? id % 2 == 1 : landscape.count(id) != 0;
    return wide ? Exact{93, 65, 4} : Exact{65, 93, 4};
  }
  if (id >= 551 && id <= 766) {
    const int row = 2 + (id - 551) % 18 / 3;
    return row == 2 || row == 4 || row == 5 ? Exact{95, 65, 4} : Exact{65, 95, 4};
  }
  static const std::map<int, Exact> single = {
      {295, {95, 67, 1}}, {296, {67, 95, 1}}, {297, {1, 65, 1}},  {298, {65, 1, 1}},  {331, {99, 71, 1}},
      {332, {71, 99, 1}}, {334, {97, 1, 1}},  {337, {1, 97, 1}},  {348, {97, 67, 1}}, {350, {67, 97, 1}},
  };
  if (const auto found = single.find(id); found != single.end()) return found->second;
  if (id >= 299 && id <= 306) return id % 2 ? Exact{93, 65, 1} : Exact{65, 93, 1};
  if (id >= 339 && id <= 346) return id % 2 ? Exact{97, 67, 1} : Exact{67, 97, 1};
  if ((id >= 369 && id <= 402) || (id >= 1082 && id <= 1085)) return Exact{144, 135, 8};
  // Poster grids: the lower id of a pair is the mask.
  if (id >= 529 && id <= 534) return Exact{121, 93, id % 2 ? 1 : 4};
  if (id >= 535 && id <= 540) return Exact{93, 121, id % 2 ? 1 : 4};
  if (id >= 9976 && id <= 9981) return Exact{121, 93, id % 2 ? 4 : 1};
  if (id >= 9982 && id <= 9987) return Exact{93, 121, id % 2 ? 4 : 1};
  if (id >= 9956 && id <= 9967) return Exact{21, 27, id % 2 ? 1 : 4};
  if (id == 9968 || id == 9969) return pair(9968, 146, 96);
  if (id >= 9972 && id <= 9975) return Exact{96, 146, id % 2 ? 1 : 4};
  if (id == 11018 || id == 11019) return pair(11018, 71, 51);
  if (id == 11020 || id == 11021) return pair(11020, 51, 71);
  // The colour adjustment panes: samples and their masks, balance swatches.
  if (id == 485 || id == 487 || id == 489) return Exact{48, 48, 8};
  if (id == 486 || id == 488 || id == 490) return Exact{48, 48, 1};
  if (id == 455 || id == 457 || id == 459 || id == 461) return Exact{32, 32, 4};
  if (const std::optional<Exact> dialog = DialogPicture(id)) return dialog;
  return ItemPicture(id);
}

// Picture (XOR) and mask (AND) pairs of the views.
std::vector<std::pair<int, int>> ViewPairs() {
  std::vector<std::pair<int, int>> pairs = {{213, 214}, {215, 216}, {9968, 9969}, {9972, 9973},
                                            {9974, 9975}, {11018, 11019}, {11020, 11021}};
  for (int mask = 529; mask < 540; mask += 2) pairs.push_back({mask + 1, mask});
  for (int mask = 9976; mask < 9987; mask += 2) pairs.push_back({mask + 1, mask});
  for (int image = 9956; image < 9967; image += 2) pairs.push_back({image, image + 1});
  for (int image = 369; image < 402; image += 2) pairs.push_back({image, image + 1});
  pairs.push_back({1082, 1083});
  pairs.push_back({1084, 1085});
  for (const NumberPicture& n : NumberPictures()) pairs.push_back({n.image, n.image + 1});
  for (const auto& [image, size] : FinishingPictures()) pairs.push_back({image, image + 1});
  return pairs;
}

// Picture (XOR) and mask (AND) pairs that pages and dialogs draw: stop and
// hint icons, the watermark dialog's slider pictures and row icons, the
// Basic page's pictures, the item strips of the Cover, Finish and Layout
// combos, and the other masked pictures of the table.
std::vector<std::pair<int, int>> PagePairs() {
  std::vector<std::pair<int, int>> pairs = {
      {198, 199}, {202, 203}, {403, 404}, {405, 406}, {410, 411},                // stop, information and hint
      {200, 201}, {482, 483},                                                    // watermark dialog
      {192, 193}, {408, 409}, {194, 195}, {196, 197}, {431, 432}, {6073, 6074},  // Basic page
      {6075, 6076}, {767, 768}, {769, 770}, {771, 772}, {773, 774}, {777, 778}, {779, 780},
      {178, 180}, {181, 182}, {183, 184}, {185, 186},                            // cover modes
      {1002, 1003}, {988, 979}, {990, 991}, {992, 993}, {994, 995}, {1004, 1005}, {1006, 999},  // folds
      {980, 981}, {982, 983}, {984, 985}, {986, 987}, {998, 989}, {1000, 1001}, {996, 997},
      {963, 964}, {965, 966}, {967, 968}, {969, 970}, {971, 972}, {973, 974}, {975, 976}, {978, 977},  // layout
      {6050, 6051}, {6069, 6070}, {6071, 6072}, {449, 450}, {451, 452},
      {188, 189}, {480, 481}, {485, 486}, {487, 488}, {489, 490}, {1008, 1007},  // others with masks
      {1012, 1013}, {1014, 1015}, {1016, 1017}, {1018, 1019},
      {5191, 5190}, {11100, 11101}, {11104, 11105}, {11106, 11107},              // page orders, copy protection
      {897, 898},   {899, 898},     {900, 898},     {907, 906},   {908, 906},    // panel cells sharing a mask
      {909, 906},   {957, 956}};
  for (const auto& [image, mask] : DialogPicturePairs()) pairs.push_back({image, mask});
  return pairs;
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
        if (const std::optional<Exact> exact = ViewPicture(id)) {
          EXPECT_EQ(record->width, exact->width) << id;
          EXPECT_EQ(record->height, exact->height) << id;
          EXPECT_EQ(record->bitsPerPixel, exact->depth) << id;
        } else {
          EXPECT_TRUE(SizeFits(row, record->width, record->height))
              << id << ": " << record->width << " x " << record->height;
          EXPECT_TRUE(row.depths.count(record->bitsPerPixel)) << id << ": " << record->bitsPerPixel;
        }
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

// Each mask is black exactly where its picture has its shape, and the
// picture black around it: AND then XOR lays the shape on any background.
TEST_F(ImageModule, ViewPicturesAreBlackAroundTheirShapeAndTheirMasksBlackOnIt) {
  ASSERT_NE(module_, nullptr);
  HDC image_dc = CreateCompatibleDC(nullptr), mask_dc = CreateCompatibleDC(nullptr);
  for (const auto& [image, mask] : ViewPairs()) {
    SCOPED_TRACE(image);
    HBITMAP a = LoadBitmapW(module_, MAKEINTRESOURCEW(image)), b = LoadBitmapW(module_, MAKEINTRESOURCEW(mask));
    ASSERT_TRUE(plat::BitmapOf(a) && plat::BitmapOf(b));
    const int w = plat::BitmapOf(a)->width, h = plat::BitmapOf(a)->height;
    ASSERT_EQ(plat::BitmapOf(b)->width, w);
    ASSERT_EQ(plat::BitmapOf(b)->height, h);
    HGDIOBJ old_a = SelectObject(image_dc, a), old_b = SelectObject(mask_dc, b);
    int inside = 0, wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const COLORREF m = GetPixel(mask_dc, x, y);
        EXPECT_TRUE(m == RGB(0, 0, 0) || m == RGB(255, 255, 255)) << x << "," << y;
        if (m == RGB(0, 0, 0)) ++inside;
        else wrong += GetPixel(image_dc, x, y) != RGB(0, 0, 0);
      }
    EXPECT_EQ(wrong, 0) << "picture pixels outside the mask's shape";
    EXPECT_GT(inside, 0) << "a shape";
    EXPECT_LT(inside, w * h) << "room around it, or at least a corner";
    SelectObject(image_dc, old_a);
    SelectObject(mask_dc, old_b);
    plat::FreeBitmap(a);
    plat::FreeBitmap(b);
  }
  DeleteDC(image_dc);
  DeleteDC(mask_dc);
}

// Wherever a mask is white its picture is black: AND then XOR leaves the
// background untouched there instead of a black or inverted box.
TEST_F(ImageModule, PagePicturesAreBlackWhereTheirMasksAreWhite) {
  ASSERT_NE(module_, nullptr);
  HDC image_dc = CreateCompatibleDC(nullptr), mask_dc = CreateCompatibleDC(nullptr);
  for (const auto& [image, mask] : PagePairs()) {
    SCOPED_TRACE(image);
    HBITMAP a = LoadBitmapW(module_, MAKEINTRESOURCEW(image)), b = LoadBitmapW(module_, MAKEINTRESOURCEW(mask));
    ASSERT_TRUE(plat::BitmapOf(a) && plat::BitmapOf(b));
    const int w = plat::BitmapOf(a)->width, h = plat::BitmapOf(a)->height;
    EXPECT_EQ(plat::BitmapOf(b)->width, w);
    EXPECT_EQ(plat::BitmapOf(b)->height, h);
    HGDIOBJ old_a = SelectObject(image_dc, a), old_b = SelectObject(mask_dc, b);
    int grey = 0, wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const COLORREF m = GetPixel(mask_dc, x, y);
        grey += m != RGB(0, 0, 0) && m != RGB(255, 255, 255);
        wrong += m == RGB(255, 255, 255) && GetPixel(image_dc, x, y) != RGB(0, 0, 0);
      }
    EXPECT_EQ(grey, 0) << "mask pixels neither black nor white";
    EXPECT_EQ(wrong, 0) << "picture pixels where the mask is clear";
    SelectObject(image_dc, old_a);
    SelectObject(mask_dc, old_b);
    plat::FreeBitmap(a);
    plat::FreeBitmap(b);
  }
  DeleteDC(image_dc);
  DeleteDC(mask_dc);
}

// A turned page number is its upright picture turned by 180 degrees, and
// numbers differ from each other: each shows its own.
// The matching pane's samples carry short colour tables of their own, and
// the balance swatches are solid in their ink.
TEST_F(ImageModule, SamplesHaveTheirShortColourTablesAndSwatchesTheirInk) {
  ASSERT_NE(module_, nullptr);
  for (const auto& [id, colours] : {std::pair{485, 21u}, std::pair{487, 14u}, std::pair{489, 30u}}) {
    HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), RT_BITMAP);
    ASSERT_NE(found, nullptr) << id;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module_, found)));
    ASSERT_NE(header, nullptr) << id;
    EXPECT_EQ(header->biClrUsed, colours) << id;
    EXPECT_EQ(SizeofResource(module_, found), 40 + 4 * colours + 48 * 48) << id;
  }
  HDC dc = CreateCompatibleDC(nullptr);
  for (const auto& [id, ink] : {std::pair{455, RGB(0, 0, 0)}, std::pair{457, RGB(0, 255, 255)},
                               std::pair{459, RGB(255, 0, 255)}, std::pair{461, RGB(255, 255, 0)}}) {
    HBITMAP swatch = LoadBitmapW(module_, MAKEINTRESOURCEW(id));
    HGDIOBJ old = SelectObject(dc, swatch);
    for (const int at : {0, 16, 31}) EXPECT_EQ(GetPixel(dc, at, at), ink) << id << " at " << at;
    SelectObject(dc, old);
    plat::FreeBitmap(swatch);
  }
  DeleteDC(dc);
}

TEST_F(ImageModule, TurnedPageNumbersAreTheUprightOnesTurned) {
  ASSERT_NE(module_, nullptr);
  HDC upright_dc = CreateCompatibleDC(nullptr), turned_dc = CreateCompatibleDC(nullptr);
  std::map<int, int> upright_ids;
  for (const NumberPicture& n : NumberPictures())
    if (!n.turned) upright_ids[n.number] = n.image;
  std::set<std::vector<COLORREF>> looks;
  for (const NumberPicture& n : NumberPictures()) {
    if (!n.turned) continue;
    SCOPED_TRACE(n.number);
    HBITMAP a = LoadBitmapW(module_, MAKEINTRESOURCEW(upright_ids.at(n.number)));
    HBITMAP b = LoadBitmapW(module_, MAKEINTRESOURCEW(n.image));
    ASSERT_TRUE(plat::BitmapOf(a) && plat::BitmapOf(b));
    const int w = plat::BitmapOf(a)->width, h = plat::BitmapOf(a)->height;
    HGDIOBJ old_a = SelectObject(upright_dc, a), old_b = SelectObject(turned_dc, b);
    int differing = 0, white = 0;
    std::vector<COLORREF> look;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const COLORREF p = GetPixel(upright_dc, x, y);
        differing += p != GetPixel(turned_dc, w - 1 - x, h - 1 - y);
        white += p == RGB(255, 255, 255);
        look.push_back(p);
      }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(white, 0) << "white digits";
    EXPECT_TRUE(looks.insert(look).second) << "the same picture as another number";
    SelectObject(upright_dc, old_a);
    SelectObject(turned_dc, old_b);
    plat::FreeBitmap(a);
    plat::FreeBitmap(b);
  }
  DeleteDC(upright_dc);
  DeleteDC(turned_dc);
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

// One image of an icon group as stored: its size, and per pixel the colour
// of its XOR image and its AND bit.
struct IconPixels {
  int width = 0, height = 0;
  std::vector<COLORREF> colour;
  std::vector<bool> clear;  // AND bit 1
};

std::vector<IconPixels> IconImages(HMODULE module, int group_id) {
  std::vector<IconPixels> images;
  HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(group_id), RT_GROUP_ICON);
  const BYTE* dir = group ? static_cast<const BYTE*>(LockResource(LoadResource(module, group))) : nullptr;
  if (dir == nullptr) return images;
  WORD count;
  std::memcpy(&count, dir + 4, 2);
  for (WORD i = 0; i < count; ++i) {
    WORD member;
    std::memcpy(&member, dir + 6 + 14 * i + 12, 2);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(member), RT_ICON);
    const BYTE* data = found ? static_cast<const BYTE*>(LockResource(LoadResource(module, found))) : nullptr;
    if (data == nullptr) continue;
    BITMAPINFOHEADER header;
    std::memcpy(&header, data, sizeof header);
    IconPixels image;
    image.width = header.biWidth;
    image.height = header.biHeight / 2;
    const int bits = header.biBitCount, colours = header.biClrUsed ? int(header.biClrUsed) : 1 << bits;
    const BYTE* palette = data + header.biSize;
    const BYTE* xor_rows = palette + 4 * colours;
    const int xor_stride = (image.width * bits + 31) / 32 * 4, and_stride = (image.width + 31) / 32 * 4;
    const BYTE* and_rows = xor_rows + xor_stride * image.height;
    for (int y = 0; y < image.height; ++y) {
      const int row = image.height - 1 - y;  // bottom-up
      for (int x = 0; x < image.width; ++x) {
        const int bit = x * bits;
        const int index = (xor_rows[row * xor_stride + bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
        const BYTE* rgb = palette + 4 * index;
        image.colour.push_back(RGB(rgb[2], rgb[1], rgb[0]));
        image.clear.push_back(((and_rows[row * and_stride + x / 8] >> (7 - x % 8)) & 1) != 0);
      }
    }
    images.push_back(image);
  }
  return images;
}

// Where an icon's AND mask is 1 its XOR image is black, so the screen shows
// through unchanged; every icon has such a clear part and a shape.
TEST_F(ImageModule, IconsAreClearWhereTheirMasksAreSet) {
  ASSERT_NE(module_, nullptr);
  std::vector<int> groups = {135, 136, 137, 138, 140, 453, 454, 456, 458, 460, 473, 474, 477, 478, 479};
  for (int id = 142; id <= 152; ++id) groups.push_back(id);
  for (int id = 1054; id <= 1058; ++id) groups.push_back(id);
  for (int id : groups) {
    const std::vector<IconPixels> images = IconImages(module_, id);
    ASSERT_FALSE(images.empty()) << id;
    for (const IconPixels& image : images) {
      SCOPED_TRACE(std::to_string(id) + " at " + std::to_string(image.width));
      int clear = 0, inked = 0;
      for (size_t i = 0; i < image.clear.size(); ++i) {
        clear += image.clear[i];
        if (image.clear[i]) EXPECT_EQ(image.colour[i], RGB(0, 0, 0)) << "pixel " << i % image.width << "," << i / image.width;
        else ++inked;
      }
      EXPECT_GT(clear, 0) << "a clear part";
      EXPECT_GT(inked, 0) << "a shape";
    }
  }
}

// The tray lists' Portrait and Landscape icons show a standing and a lying
// sheet: the shape is taller than wide, or wider than tall, at both sizes.
TEST_F(ImageModule, PortraitAndLandscapeIconsShowTheirSheets) {
  ASSERT_NE(module_, nullptr);
  for (const auto& [id, upright] : {std::pair{473, true}, std::pair{474, false}}) {
    const std::vector<IconPixels> images = IconImages(module_, id);
    ASSERT_EQ(images.size(), 2u) << id;
    for (const IconPixels& image : images) {
      int left = image.width, right = -1, top = image.height, bottom = -1;
      for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
          if (!image.clear[size_t(y) * image.width + x])
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      ASSERT_GE(right, left) << id;
      const int w = right - left + 1, h = bottom - top + 1;
      if (upright) EXPECT_GT(h, w) << id << " at " << image.width;
      else EXPECT_GT(w, h) << id << " at " << image.width;
    }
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

// Every string of the module's tables: the blocks by role, each range whole,
// and the choice texts of 8001-8975, a few to each group of twenty.
std::set<UINT> ExpectedStringIds() {
  std::set<UINT> ids;
  const std::pair<UINT, UINT> ranges[] = {
      {1, 17},      {2001, 2051}, {4008, 4047}, {6027, 6039}, {6063, 6065}, {6073, 6074}, {6054, 6061},
      {6075, 6088}, {6101, 6111}, {6201, 6215}, {7227, 7247}, {7301, 7308}, {7501, 7523}, {7900, 7901},
      {8341, 8344}, {8741, 8749}, {8761, 8913}, {8971, 8975}, {9001, 9062}, {9950, 9953}, {9955, 9955}};
  for (const auto& [first, last] : ranges)
    for (UINT id = first; id <= last; ++id) ids.insert(id);
  for (UINT id : {8001, 8021, 8041, 8061, 8062, 8063, 8064, 8081, 8101, 8121, 8141, 8142, 8143, 8144, 8145, 8161,
                   8181, 8182, 8201, 8221, 8241, 8261, 8281, 8301, 8321, 8361, 8381, 8401, 8421, 8441, 8461, 8481,
                   8501, 8521, 8541, 8561, 8581, 8601, 8621, 8641, 8661, 8681, 8701, 8721, 8928, 8944})
    ids.insert(id);
  return ids;
}

TEST_F(ImageModule, StringTablesHoldTheStringsOfEveryBlock) {
  ASSERT_NE(module_, nullptr);
  std::set<UINT> present, blocks;
  for (UINT id = 0; id < 65536; ++id) {
    WCHAR buffer[300];
    if (LoadStringW(module_, id, buffer, 300) > 0) present.insert(id), blocks.insert(id / 16);
  }
  EXPECT_EQ(present, ExpectedStringIds());
  EXPECT_EQ(present.size(), 512u);
  EXPECT_EQ(blocks.size(), 85u);
}

}  // namespace
