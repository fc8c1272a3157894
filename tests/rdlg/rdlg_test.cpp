// VORMEX_S: the 113 classic templates with their captions, fonts and the
// common controls of their kind.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <plat/commctrl.h>
#include <plat/win.h>

#include "dialog_template.h"

namespace {

using testing_rdlg::Template;

// Checks the dialog resources of one module against tables of expected controls. The fixture loads
// the module once for the suite, Load finds a dialog by id and hands it to ParseTemplate, and the
// tests look controls up in the result. Two tests walk the whole of Templates() and take the
// controls to demand from a row's kind; the others name particular templates and compare texts,
// classes and style bits. A style is masked before it is compared, so bits outside the mask may
// have any value.
enum Kind { kDocPage, kPrinterPage, kDialog, kCloseDialog, kPanel, kVersion };

struct Expected {
  WORD id;
  const char16_t* caption;  // empty: untitled
  Kind kind;
};

// The table is built on the first call and shared by reference afterwards. The captions point at
// string literals, which last for the whole run.
const std::vector<Expected>& Templates() {
  static const std::vector<Expected> all = [] {
    std::vector<Expected> t = {
        {100, u"Basics", kDocPage}, {101, u"Layout", kDocPage}, {104, u"Overlay", kDocPage},
        {190, u"Overlay", kDocPage}, {105, u"Quality", kDocPage}, {196, u"Quality", kDocPage},
        {2531, u"Quality", kDocPage}, {109, u"Finish", kDocPage}, {110, u"Finish", kDocPage},
        {112, u"Cover Page", kDocPage}, {113, u"Cover Page", kDocPage}, {187, u"Other", kDocPage},
        {106, u"Version", kVersion}, {102, u"Configure", kPrinterPage}, {156, u"Configure", kPrinterPage},
        {177, u"Configure", kPrinterPage}, {107, u"Settings", kPrinterPage}, {157, u"Setting", kPrinterPage},
        {184, u"Setting", kPrinterPage}, {152, u"Consumables", kCloseDialog}, {161, u"Initialize", kDocPage},
        {108, u"", kPanel}, {115, u"Custom Paper Setting", kDialog}, {116, u"Style Setting", kDialog},
        {117, u"Binding Margin Setting", kDialog}, {130, u"Paper Setting", kDialog},
        {134, u"Booklet Setting", kDialog}, {135, u"Image Shift Setting", kDialog},
        {136, u"Image Shift Setting", kDialog}, {182, u"Image Shift Setting", kDialog},
        {137, u"Per Page Setting", kDialog}, {2297, u"Per Page Setting", kDialog},
        {138, u"List Name Edit", kDialog}, {139, u"Punch Setting", kDialog},
        {140, u"Index Paper Setting", kDialog}, {151, u"User Defined Paper", kDialog},
        {153, u"Staple Setting", kDialog}, {163, u"PrintPositionSetting", kDialog},
        {164, u"Paper Settings - auto tray", kDialog}, {2308, u"Perfect Binding Setting", kDialog},
        {2322, u"TABImageShift setting", kDialog}, {186, u"Version", kVersion},
        {121, u"Font Setting", kDialog}, {126, u"Color Profile Management", kDialog},
        {2524, u"Color Profile Management", kDialog}, {129, u"ICM Setting", kDialog},
        {145, u"Color Adjustment", kDialog}, {197, u"Color Adjustment", kDialog},
        {146, u"Color Adjust", kDialog}, {111, u"Watermark Setting", kDialog},
        {119, u"Overlay Information", kDialog}, {195, u"Overlay Information", kDialog},
        {127, u"Overlay Form file Management", kDialog}, {194, u"Overlay Form file Management", kDialog},
        {141, u"Caption Detail", kDialog}, {142, u"Header / Footer Detail", kDialog},
        {143, u"Header / Footer Detail", kDialog}, {185, u"Header / Footer Detail", kDialog},
        {144, u"Tint block Detail", kDialog}, {183, u"Dlg_ShareNumber", kDialog},
        {191, u"Date / Time / Page Edit", kDialog}, {2055, u"Date / Time / Page Edit", kDialog},
        {193, u"Numbering", kDialog}, {198, u"Dlg_CopyProtectEdit", kDialog},
        {2124, u"Dlg_CopyProtectEdit", kDialog}, {2083, u"Dlg_DateTime", kDialog},
        {2090, u"Dlg_UCopyCAdjust", kDialog}, {2103, u"Dlg_PspCAdjust", kDialog},
        {131, u"User Setting", kDialog}, {132, u"User Setting", kDialog}, {154, u"Acquisition Setting", kDialog},
        {155, u"Media Type Setting", kDialog}, {165, u"Media Type Setting", kDialog},
        {166, u"Media Type Setting", kDialog}, {158, u"Attestation Setting", kDialog},
        {159, u"Email Setting", kDialog}, {160, u"Department Setting", kDialog},
        {2171, u"Authentication / Department Setting", kDialog},
        {2178, u"Authentication Server Setting", kDialog}, {167, u"Save Easy Set", kDialog},
        {168, u"Edit Easy Set", kDialog}, {170, u"Easy Set Option Setting", kDialog}, {171, u"FAX", kDialog},
        {172, u"FAX Cover Sheet Setting", kDialog}, {178, u"Save Cover Sheet Setting", kDialog},
        {179, u"Edit Cover Sheet Setting", kDialog}, {180, u"Fax popup", kDialog},
        {181, u"Fax mode details", kDialog}, {188, u"ｶｸﾆﾝ", kDialog}};
    // These differ only in their ids; the colour template test further down walks the same eleven
    // and has to be kept in step.
    for (WORD id : {122, 123, 124, 125, 128, 2505, 2506, 2507, 2508, 2529, 2530}) {
      t.push_back({id, u"Color Setting", kDialog});
    }
    // Panels are untitled, and their kind asks for no common controls. Together with 108 in the
    // list above there are fourteen of them.
    for (WORD id : {147, 148, 149, 162, 189, 192, 2126, 2145, 169, 173, 174, 175, 176}) {
      t.push_back({id, u"", kPanel});
    }
    return t;
  }();
  return all;
}

class DialogModule : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. A failed load leaves module_ null and is
  // reported by the assertion that opens each test, which stops that test before it looks for
  // resources.
  static void SetUpTestSuite() {
    const std::u16string path = plat::FromUtf8(VX_DIST_DIR "/VORMEX_S.DLL");
    module_ = LoadLibraryW(path.c_str());
  }
  static void TearDownTestSuite() {
    if (module_) FreeLibrary(module_);
    module_ = nullptr;
  }
  // Both checks are non-fatal, because a function that returns a value cannot use ASSERT. A
  // missing resource gives an empty Template, in which Find returns null for any id; a damaged one
  // gives what the parser had filled in so far.
  static Template Load(WORD id) {
    Template t;
    // Names Japanese explicitly, as 0x0411, where FindResourceW would leave the choice to the
    // language settings of the machine.
    HRSRC found = FindResourceExW(module_, RT_DIALOG, MAKEINTRESOURCEW(id), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    EXPECT_NE(found, nullptr) << id;
    if (!found) return t;
    // The bytes belong to the module. ParseTemplate copies the texts it keeps into strings, so the
    // returned Template does not depend on them.
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module_, found)));
    EXPECT_TRUE(testing_rdlg::ParseTemplate(data, SizeofResource(module_, found), t)) << id;
    return t;
  }
  static HMODULE module_;
};
HMODULE DialogModule::module_ = nullptr;

TEST_F(DialogModule, EveryTemplateIsClassicWithItsCaptionAndFont) {
  ASSERT_NE(module_, nullptr);
  // Guards the table itself, since a lost row would otherwise just go unchecked: 89 listed rows,
  // 11 colour rows and 13 panel rows make 113.
  ASSERT_EQ(Templates().size(), 113u);
  for (const Expected& e : Templates()) {
    Template t = Load(e.id);
    // ParseTemplate also succeeds for an extended template but stops after its first dword, so
    // success alone would not tell the two apart.
    EXPECT_FALSE(t.extended) << e.id;
    EXPECT_EQ(t.caption, e.caption) << e.id;
    // The size and the font are read only when the style has DS_SETFONT. Without it points stays
    // 0, so this check covers that flag too.
    EXPECT_EQ(t.points, 9) << e.id;
    // 188 is the one row held to a different rule: its font may have any name but the usual one,
    // and must not be empty.
    if (e.id == 188) {
      EXPECT_NE(t.font, u"MS Shell Dlg");
      EXPECT_FALSE(t.font.empty());
    } else {
      EXPECT_EQ(t.font, u"MS Shell Dlg") << e.id;
    }
  }
}

TEST_F(DialogModule, TemplatesCarryTheCommonControlsOfTheirKind) {
  ASSERT_NE(module_, nullptr);
  for (const Expected& e : Templates()) {
    Template t = Load(e.id);
    // Ids that templates of the kind share; a list left empty, as for kPanel, asks for nothing.
    std::vector<WORD> ids;
    switch (e.kind) {
      case kDocPage: ids = {1131, 1132, 1133, 1134, 1015, 1016, 1032, 1235, 1123, 1130, 1201, 1074}; break;
      case kPrinterPage: ids = {1130, 1201, 1015, 1016, 1032}; break;
      // No Help button is demanded of 188, and the text checks below skip it because they read
      // control 9.
      case kDialog: ids = e.id == 188 ? std::vector<WORD>{1, 2} : std::vector<WORD>{1, 2, 9}; break;
      case kCloseDialog: ids = {2, 1015, 1016}; break;
      case kVersion: ids = {1171, 1172, 1174, 1224, 1225, 1170, 2227, 1176}; break;
      case kPanel: break;
    }
    for (WORD id : ids) EXPECT_NE(t.Find(id), nullptr) << e.id << " lacks " << id;
    if (e.kind == kDialog && e.id != 188) {
      EXPECT_EQ(t.Find(1)->text, u"OK") << e.id;
      EXPECT_EQ(t.Find(9)->text, u"Help") << e.id;
    }
  }
}

TEST_F(DialogModule, NamedTextsOfParticularTemplates) {
  ASSERT_NE(module_, nullptr);
  // Control 2 of these four has its text in half-width katakana, although the first three have
  // English captions; 115 below stands for the English form.
  for (WORD id : {146, 180, 181, 188}) EXPECT_EQ(Load(id).Find(2)->text, u"ｷｬﾝｾﾙ") << id;
  EXPECT_EQ(Load(100).Find(2), nullptr);
  EXPECT_EQ(Load(115).Find(2)->text, u"Cancel");
  for (WORD id : {102, 156}) {
    // Kept in a variable because group points into its items; a pointer saved from a bare Load
    // call would dangle after that statement.
    const Template page = Load(id);
    const testing_rdlg::Item* group = page.Find(1840);
    ASSERT_NE(group, nullptr) << id;
    EXPECT_EQ(group->text, u"Orvanta");
  }
  EXPECT_EQ(Load(177).Find(1840), nullptr);
  EXPECT_EQ(Load(100).Find(1131)->text, u"Easy Set:");
  // The preset selector of the document pages: an owner-drawn fixed list
  // with strings, drawn by the page.
  for (WORD id : {100, 101, 104, 105, 109, 110, 112, 113, 161, 171, 187, 190, 196, 2531}) {
    const Template page = Load(id);
    const testing_rdlg::Item* selector = page.Find(1132);
    ASSERT_NE(selector, nullptr) << id;
    // The low two bits hold the combo type, and 3 is the drop-down list, so a plain drop-down (2)
    // fails here. The expected value equals the mask, which means that all of these bits must be
    // set.
    EXPECT_EQ(selector->style & (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | 3), DWORD(CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | 3))
        << id;
  }
  EXPECT_EQ(Load(102).Find(1130)->text, u"Printer Figure");
  EXPECT_EQ(Load(102).Find(1201)->text, u"Printer Info");
  // Closing has its own id in this template; the standard cancel id 2 is not used, as the next
  // line checks.
  EXPECT_EQ(Load(186).Find(2265)->text, u"Close");
  EXPECT_EQ(Load(186).Find(2), nullptr);
  EXPECT_NE(Load(186).Find(1069), nullptr);
  // The version block is left-aligned, so that its colons stand in a column;
  // the page centres the control.
  for (WORD id : {106, 186}) {
    const Template version = Load(id);
    constexpr DWORD kBlock = ES_MULTILINE | ES_READONLY;
    // ES_LEFT is 0 and cannot be tested as a bit. Left alignment shows in ES_CENTER and ES_RIGHT
    // both being clear, which is why they are in the mask and not in the expected value.
    EXPECT_EQ(version.Find(2227)->style & (kBlock | ES_CENTER | ES_RIGHT), kBlock) << id;
  }
  const Template other = Load(187);
  for (WORD id : {2501, 1880, 1865}) EXPECT_NE(other.Find(id), nullptr) << id;
  EXPECT_EQ(Load(100).Find(1235)->text, u"Summary");
  EXPECT_EQ(Load(100).Find(1032)->text, u"Default");
}

// The Configure page's controls: the tray list only on 156, the web utility
// not on 177; the Acquisition Setting dialog's settings.
TEST_F(DialogModule, ConfigureTemplatesAndTheAcquisitionSettingDialog) {
  ASSERT_NE(module_, nullptr);
  for (WORD id : {156, 177}) {
    for (int control : {1329, 1078, 1079, 1081, 1062, 1858, 2187, 2188, 1015, 1016})
      EXPECT_NE(Load(id).Find(control), nullptr) << id << " " << control;
  }
  for (int control : {1104, 1841, 1842, 1844, 1845}) EXPECT_NE(Load(156).Find(control), nullptr) << control;
  // Shorter than the list for 156: nothing is said here about 1104 and 1845 on 177.
  for (int control : {1841, 1842, 1844}) EXPECT_EQ(Load(177).Find(control), nullptr) << control;
  EXPECT_EQ(Load(156).Find(2187)->text, u"Encryption Key");
  const Template acquisition = Load(154);
  for (int control : {1851, 1853, 1852, 1855, 1857, 1, 2, 1032, 9})
    EXPECT_NE(acquisition.Find(control), nullptr) << control;
  EXPECT_EQ(acquisition.Find(1855)->text, u"Device specified by IPAddress or Printer");
}

// The Color Adjust dialog holds its tab control under 1877 with the disabled
// frame 1890 in the same place; its matching pane is a hidden child with an
// owner-drawn type list and disabled owner-drawn samples.
TEST_F(DialogModule, ColorAdjustDialogAndItsMatchingPane) {
  ASSERT_NE(module_, nullptr);
  const Template host = Load(146);
  for (WORD id : {1740, 1741, 1739, 1528, 1393, 1878}) EXPECT_NE(host.Find(id), nullptr) << id;
  EXPECT_EQ(host.Find(1300), nullptr);
  // Stops the test when either control is missing, as the lines below dereference both.
  ASSERT_TRUE(host.Find(1877) && host.Find(1890));
  EXPECT_EQ(host.Find(1877)->cls, u"SysTabControl32");
  EXPECT_NE(host.Find(1890)->style & WS_DISABLED, 0u);
  const Template pane = Load(147);
  // WS_VISIBLE is in the mask but not in the expected value, so the pane passes only when that bit
  // is clear.
  EXPECT_EQ(pane.style & (WS_CHILD | WS_VISIBLE), DWORD(WS_CHILD));
  for (WORD id : {1742, 2281, 1452, 1733, 1456, 1457, 1455, 1453, 1454, 2231, 1458, 1734, 1462, 1463, 1461, 1459,
                  1460, 2232, 1470, 1472, 1474, 1476, 1480, 1478, 1479, 2233, 1032})
    EXPECT_NE(pane.Find(id), nullptr) << id;
  constexpr DWORD kOwnerDrawnList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
  ASSERT_NE(pane.Find(1744), nullptr);
  // CBS_DROPDOWNLIST is 3 and already fills the type bits, so the masked style has to be exactly
  // 0x213: type 3, fixed owner drawing 0x10 and strings 0x200.
  EXPECT_EQ(pane.Find(1744)->style & (kOwnerDrawnList | 0x3), kOwnerDrawnList);
  for (WORD id : {2024, 2025, 2026}) {
    ASSERT_NE(pane.Find(id), nullptr) << id;
    // The button type is a number in the low four bits and not a set of flags, so it is compared
    // whole, together with the disabled bit.
    EXPECT_EQ(pane.Find(id)->style & (BS_TYPEMASK | WS_DISABLED), DWORD(BS_OWNERDRAW | WS_DISABLED)) << id;
  }
}

TEST_F(DialogModule, ColourTemplate123AndTheMediaTypeButton) {
  ASSERT_NE(module_, nullptr);
  const Template colour = Load(123);
  constexpr DWORD kOwnerDrawnList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
  for (WORD id : {1504, 1354, 1335, 1332, 1509, 1353, 1334, 1330}) {
    const testing_rdlg::Item* combo = colour.Find(id);
    ASSERT_NE(combo, nullptr) << id;
    EXPECT_EQ(combo->style & (kOwnerDrawnList | 0x3), kOwnerDrawnList) << id;
  }
  for (WORD id : {1400, 1401, 1402, 1403, 1503, 1505, 1508, 1510}) {
    const testing_rdlg::Item* icon = colour.Find(id);
    ASSERT_NE(icon, nullptr) << id;
    // These icons are static controls: the low five bits are the static type, where SS_OWNERDRAW
    // is 0x0D. The stop icons of the page templates further down are buttons and are compared with
    // BS_OWNERDRAW.
    EXPECT_EQ(icon->style & 0x1F, DWORD(SS_OWNERDRAW)) << id;
  }
  EXPECT_EQ(colour.Find(1477)->text, u"Same as settings for Image");
  EXPECT_EQ(colour.Find(1475)->text, u"Same as settings for Text");
  EXPECT_EQ(colour.Find(1032)->text, u"Default");
  // Template 2505: plain drop-down lists, every object's edge box, the
  // profile buttons with their icons.
  const Template full = Load(2505);
  for (WORD id : {1504, 1354, 1335, 1599, 1332, 1509, 1353, 1334, 1592, 1330, 1513, 1516, 1519, 1584, 1522, 1524,
                  1627}) {
    const testing_rdlg::Item* combo = full.Find(id);
    ASSERT_NE(combo, nullptr) << id;
    // The mask still holds the owner-draw and strings bits while the expected value holds only the
    // type, so an owner-drawn list fails here.
    EXPECT_EQ(combo->style & (kOwnerDrawnList | 0x3), DWORD(CBS_DROPDOWNLIST)) << id;
  }
  for (WORD id : {2509, 2510, 2511, 1526, 1528, 1393, 1032, 1069}) EXPECT_NE(full.Find(id), nullptr) << id;
  for (WORD id : {1482, 1527, 1529, 1530, 1587, 1594, 1601, 1629, 2513, 2514, 2515})
    EXPECT_EQ(full.Find(id)->style & 0x1F, DWORD(SS_OWNERDRAW)) << id;
  // Every colour template: owner-drawn lists with strings in 122 to 125 and
  // 128, plain drop-down lists in the others; owner-drawn stop icons; the
  // Default button; the profile buttons where printer profiles are shown.
  for (WORD id : {122, 123, 124, 125, 128, 2505, 2506, 2507, 2508, 2529, 2530}) {
    const Template t = Load(id);
    // Splits the ids listed above: 122 to 128 lie below 2000, the 25xx templates above it.
    const bool owner_drawn = id < 2000;
    // Counted so that a template in which the loop finds no combo box fails instead of passing
    // unchecked.
    int combos = 0;
    for (const testing_rdlg::Item& item : t.items) {
      if (item.cls != u"COMBOBOX" && item.cls != u"#133") continue;
      ++combos;
      EXPECT_EQ(item.style & (kOwnerDrawnList | 0x3), owner_drawn ? kOwnerDrawnList : DWORD(CBS_DROPDOWNLIST))
          << id << " " << item.id;
    }
    EXPECT_GT(combos, 0) << id;
    EXPECT_NE(t.Find(1032), nullptr) << id;
    for (WORD icon : {1400, 1401, 1402, 1403, 1482, 1486, 1503, 1505, 1508, 1510, 1512, 1515, 1518, 1521, 1527,
                      1529, 1530, 1587, 1594, 1601, 1629, 1636, 2513, 2514, 2515}) {
      // A template need not have all of these icons; an absent one is passed over, and only the
      // style of a present one is checked.
      if (const testing_rdlg::Item* item = t.Find(icon)) {
        EXPECT_EQ(item->style & 0x1F, DWORD(SS_OWNERDRAW)) << id;
      }
    }
    // The two profile buttons are judged as a pair: the left side below is true only with both
    // present, and has to be so for exactly these five ids.
    const bool profiles = id == 122 || id == 124 || id == 128 || id == 2505 || id == 2507;
    EXPECT_EQ(t.Find(1393) != nullptr && t.Find(1528) != nullptr, profiles) << id;
  }
  EXPECT_EQ(Load(156).Find(1847)->text, u"Media Type Setting...");
  EXPECT_EQ(Load(102).Find(1847), nullptr);
}

TEST_F(DialogModule, MediaTypeTemplatesListTheTraysAboveTheirCombos) {
  ASSERT_NE(module_, nullptr);
  constexpr DWORD kOwnerDrawnList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
  constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED | WS_BORDER | WS_TABSTOP;
  // The templates shrink from six pairs to three: 165 lacks 1084 and 1086, and 166 also lacks
  // 1089, 1091, 1097 and 1094. What leaves pairs goes into absent, so that a leftover control is
  // caught.
  const struct {
    WORD id;
    std::vector<std::pair<WORD, WORD>> pairs;  // label above combo
    std::vector<WORD> absent;
  } cases[] = {
      {155, {{1859, 1860}, {1861, 1862}, {1005, 1003}, {1084, 1086}, {1089, 1091}, {1097, 1094}}, {1015, 1016}},
      {165, {{1859, 1860}, {1861, 1862}, {1005, 1003}, {1089, 1091}, {1097, 1094}}, {1015, 1016, 1084, 1086}},
      {166, {{1859, 1860}, {1861, 1862}, {1005, 1003}}, {1015, 1016, 1084, 1086, 1089, 1091, 1097, 1094}},
  };
  for (const auto& c : cases) {
    const Template t = Load(c.id);
    EXPECT_EQ(t.style & (DS_MODALFRAME | DS_CONTEXTHELP), DWORD(DS_MODALFRAME | DS_CONTEXTHELP)) << c.id;
    ASSERT_NE(t.Find(1845), nullptr) << c.id;
    EXPECT_EQ(t.Find(1845)->text, u"Media Type Info");
    const testing_rdlg::Item* list = t.Find(1844);
    ASSERT_NE(list, nullptr) << c.id;
    EXPECT_EQ(list->cls, u"SysListView32");
    // LVS_REPORT is 1 and LVS_LIST is 3, so testing the bit alone would accept both. With
    // LVS_TYPEMASK in the mask, the view type must be exactly report.
    EXPECT_EQ(list->style & (kList | LVS_TYPEMASK), kList) << c.id;
    // An Item has no coordinates, so a pair states that both controls exist and that the combo has
    // its style, not where they stand.
    for (const auto& [label, combo] : c.pairs) {
      ASSERT_NE(t.Find(label), nullptr) << c.id << " " << label;
      const testing_rdlg::Item* box = t.Find(combo);
      ASSERT_NE(box, nullptr) << c.id << " " << combo;
      EXPECT_EQ(box->style & (kOwnerDrawnList | WS_VSCROLL | 0x3), kOwnerDrawnList | WS_VSCROLL) << c.id << " " << combo;
    }
    for (WORD id : c.absent) EXPECT_EQ(t.Find(id), nullptr) << c.id << " " << id;
    EXPECT_NE(t.Find(1)->style & BS_DEFPUSHBUTTON, 0u) << c.id;
    EXPECT_EQ(t.Find(2)->text, u"Cancel");
  }
  // Of the three templates only 155 has all six pairs, so the label texts are compared there.
  const Template full = Load(155);
  const std::pair<WORD, const char16_t*> labels[] = {{1859, u"Paper Size"},   {1861, u"Paper Direction"},
                                                     {1005, u"Paper Select"}, {1084, u"Basic Weight"},
                                                     {1089, u"Paper Color"},  {1097, u"Opening"}};
  for (const auto& [id, text] : labels) EXPECT_EQ(full.Find(id)->text, text) << id;
}

TEST_F(DialogModule, PageSettingsAndTheirStopIcons) {
  ASSERT_NE(module_, nullptr);
  constexpr DWORD kOwnerDrawnList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
  // Three groups of ids, with one expected control type for each group. An empty list means that
  // nothing is checked for the group, not that the template has no such controls.
  struct Page {
    WORD id;
    std::vector<WORD> stop_icons, check_boxes, combos;
  };
  const Page pages[] = {
      {100, {1108, 1110, 1111, 1115, 1140, 1195, 2242, 2260, 2504}, {1014, 1018, 1193}, {1000, 1003, 1006, 1040, 1138}},
      {101, {1112, 1113, 1125, 2209, 2210, 2211, 2212, 2223, 2224, 2279}, {1779, 1296, 1289, 1290, 1294, 1230, 1288, 1291},
       {1025, 1031, 1286, 1046}},
      {110, {2197, 2198, 2199, 2200, 2201, 2202, 2203, 2204, 2205, 2206, 2207, 2208, 2303},
       {1026, 1029, 1037, 1780, 1781, 1044, 1182, 1183, 1055, 2304, 2306}, {1047, 1050, 1053, 1179, 1144, 2118}},
      {112, {1217, 1151, 1152, 1153, 1158, 1160, 1154, 1155}, {1148, 1150, 1149, 1214},
       {1305, 1311, 1314, 1316, 1317, 1327, 1320, 1322}},
      {102, {1120, 1122, 2222, 2502}, {}, {1081, 1841}},
      {107, {2503}, {2266, 1106, 1238, 1864, 1863}, {}},
      {187, {2264, 2262, 2528}, {2263, 2261, 1218, 2527}, {}},
      {161, {}, {1866, 1229, 1218}, {}},
      {131, {1615}, {1418}, {}},
      {159, {1881}, {}, {}},
  };
  for (const Page& page : pages) {
    const Template t = Load(page.id);
    for (WORD id : page.stop_icons) {
      const testing_rdlg::Item* item = t.Find(id);
      ASSERT_NE(item, nullptr) << page.id << " " << id;
      EXPECT_EQ(item->style & 0x1F, DWORD(BS_OWNERDRAW)) << page.id << " " << id;
    }
    for (WORD id : page.check_boxes) {
      const testing_rdlg::Item* item = t.Find(id);
      ASSERT_NE(item, nullptr) << page.id << " " << id;
      // The whole type field has to be compared: BS_AUTOCHECKBOX is 3 and BS_OWNERDRAW is 0x0B,
      // and 0x0B & 3 is 3, so a test for set bits would take an owner-drawn button for a check
      // box.
      EXPECT_EQ(item->style & 0x1F, DWORD(BS_AUTOCHECKBOX)) << page.id << " " << id;
    }
    for (WORD id : page.combos) {
      const testing_rdlg::Item* item = t.Find(id);
      ASSERT_NE(item, nullptr) << page.id << " " << id;
      EXPECT_EQ(item->style & (kOwnerDrawnList | 0x3), kOwnerDrawnList) << page.id << " " << id;
    }
  }
  // The printer interface's Settings page has no authentication boxes; the
  // Configure page lists its device options in list 1078.
  for (WORD id : {2189, 2190, 2534, 2535}) EXPECT_EQ(Load(107).Find(id), nullptr) << id;
  // Template 157 has the boxes of 107 and the two authentication boxes with their icons.
  const Template setting = Load(157);
  // A missing control yields 0, which is neither BS_AUTOCHECKBOX nor BS_OWNERDRAW, so it shows up
  // as a failed comparison and not as a null dereference.
  for (WORD id : {2266, 1106, 1238, 1864, 1863, 2189, 2190})
    EXPECT_EQ(setting.Find(id) ? setting.Find(id)->style & 0x1F : 0, DWORD(BS_AUTOCHECKBOX)) << id;
  for (WORD id : {2503, 2534, 2535}) EXPECT_EQ(setting.Find(id) ? setting.Find(id)->style & 0x1F : 0, DWORD(BS_OWNERDRAW)) << id;
  EXPECT_EQ(setting.Find(2189)->text, u"Verified Attestation before Print");
  EXPECT_EQ(setting.Find(2190)->text, u"Popup Attestation Dialog in Print");
  EXPECT_NE(Load(102).Find(1078), nullptr);
  EXPECT_EQ(Load(100).Find(1196), nullptr);
}

TEST_F(DialogModule, ConsumablesHasTwelveItemsOfFourControls) {
  ASSERT_NE(module_, nullptr);
  const Template t = Load(152);
  // The ids run in blocks of four: item 1 has 1784 to 1787, item 2 starts at 1788 and item 12 ends
  // at 1831. Within a block come the caption, the status text, the progress bar and the
  // percentage. 1782 and 1783, checked below, lie just under the first block and belong to no
  // item.
  for (int n = 1; n <= 12; ++n) {
    const testing_rdlg::Item* status = t.Find(WORD(1781 + 4 * n));
    const testing_rdlg::Item* bar = t.Find(WORD(1782 + 4 * n));
    const testing_rdlg::Item* percent = t.Find(WORD(1783 + 4 * n));
    ASSERT_TRUE(t.Find(WORD(1780 + 4 * n)) && status && bar && percent) << n;
    EXPECT_EQ(status->text, u"Status" + std::u16string(plat::FromUtf8(std::to_string(n)))) << n;
    EXPECT_EQ(bar->cls, u"msctls_progress32") << n;
    EXPECT_EQ(percent->text, u"100%") << n;
  }
  EXPECT_EQ(t.Find(1784)->text, u"Toner");
  EXPECT_EQ(t.Find(1788)->text, u"    Cyan");
  EXPECT_EQ(t.Find(1828)->text, u"Reserve");
  EXPECT_EQ(t.Find(1782)->text, u"Refresh");
  EXPECT_EQ(t.Find(1783)->text, u"Order on-line");
  EXPECT_EQ(t.Find(2)->text, u"Close");
  // OK and Help, and three controls that the document pages have, must be absent from this dialog.
  for (WORD id : {1, 9, 1130, 1201, 1032}) EXPECT_EQ(t.Find(id), nullptr) << id;
}

// The width dialogs: their controls, owner-drawn lists and stop icon, and
// up-downs that leave the buddy's text to the dialog, which writes decimals.
TEST_F(DialogModule, PerfectBindingAndTabShiftDialogs) {
  ASSERT_NE(module_, nullptr);
  constexpr DWORD kOwnerDrawnList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
  const Template binding = Load(2308);
  for (WORD id : {2309, 2310, 2312, 2317, 2318, 2321, 1409, 1069, 1032, 1240, 1241, 2314, 2315, 2319})
    EXPECT_NE(binding.Find(id), nullptr) << "2308 lacks " << id;
  for (WORD id : {2311, 2313}) {
    ASSERT_NE(binding.Find(id), nullptr) << id;
    EXPECT_EQ(binding.Find(id)->style & (kOwnerDrawnList | 0x3), kOwnerDrawnList) << id;
  }
  ASSERT_NE(binding.Find(2316), nullptr);
  EXPECT_EQ(binding.Find(2316)->style & 0x1F, DWORD(BS_OWNERDRAW));
  const Template shift = Load(2322);
  for (WORD id : {2323, 2324, 2325, 2327, 1409, 1240, 1241, 1069, 1032})
    EXPECT_NE(shift.Find(id), nullptr) << "2322 lacks " << id;
  // Pointers keep the two templates from being copied into the list; each is paired with the id of
  // its up-down.
  for (const auto& [t, spin] : {std::pair{&binding, WORD(2320)}, std::pair{&shift, WORD(2326)}}) {
    ASSERT_NE(t->Find(spin), nullptr) << spin;
    // With UDS_SETBUDDYINT set, the up-down itself would write its integer position into the
    // buddy, over a text such as 1.5, so the bit has to be clear.
    EXPECT_EQ(t->Find(spin)->style & UDS_SETBUDDYINT, 0u) << spin;
  }
  ASSERT_NE(Load(110).Find(1185), nullptr);
  EXPECT_EQ(Load(110).Find(1185)->style & UDS_SETBUDDYINT, 0u);
}

// User Setting, the Initialize page and its dialogs: every control the code
// drives is there, a password shows only in a password edit (2027 until the
// dialog follows "Hide Password") and the access number takes digits only.
TEST_F(DialogModule, UserSettingAndInitializeTemplates) {
  ASSERT_NE(module_, nullptr);
  const struct {
    WORD id;
    std::vector<WORD> controls, passwords;
  } templates[] = {
      {131, {1085, 1088, 1413, 1414, 1416, 1417, 1615, 1420, 2027, 1422, 1418, 1015, 1016, 1069, 1032}, {2027}},
      {161, {1866, 1867, 1229, 1220, 1868, 1875, 1869, 1218, 1233, 1865}, {}},
      {158, {1871, 1872, 1873, 1874, 1340, 2028, 1032}, {2028}},
      {160, {1876, 1870, 1340, 2029, 1032}, {2029}},
      {159, {1881, 1879, 1880, 1032}, {}},
  };
  for (const auto& e : templates) {
    const Template t = Load(e.id);
    for (WORD id : e.controls) EXPECT_NE(t.Find(id), nullptr) << e.id << " lacks " << id;
    // These ids also stand in controls, so a missing password edit is reported twice: above
    // without stopping, here as fatal before the style is read.
    for (WORD id : e.passwords) {
      ASSERT_NE(t.Find(id), nullptr) << id;
      EXPECT_NE(t.Find(id)->style & ES_PASSWORD, 0u) << e.id << " " << id;
    }
  }
  ASSERT_NE(Load(161).Find(1875), nullptr);
  EXPECT_NE(Load(161).Find(1875)->style & ES_NUMBER, 0u);
  EXPECT_EQ(Load(131).Find(1088)->style & ES_READONLY, DWORD(ES_READONLY));
}

// The Layout page's setting dialogs: their controls, the owner-drawn combos
// and pictures, up-downs that leave the text to the dialog, and the range
// captions of the image shift groups.
TEST_F(DialogModule, LayoutSettingDialogs) {
  ASSERT_NE(module_, nullptr);
  constexpr DWORD kOwnerDrawnList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
  // Ids in controls are checked for presence only. The other three lists check presence and a
  // style as well, so their ids are not repeated in controls.
  struct Case {
    WORD id;
    std::vector<WORD> controls, combos, pictures, spins;
  };
  const Case cases[] = {
      {116, {1022, 1404, 1837, 1580, 1112, 1407, 1069, 1032}, {1025, 1405, 1578}, {1235}, {}},
      {134, {1586, 1406, 1608, 1069, 1032}, {1590}, {1235}, {}},
      {117, {1410, 1242, 1243, 1240, 1241, 1409, 1362, 1365, 1343, 1345, 1347, 1348, 1423, 1399, 1069, 1032},
       {}, {1591}, {1364, 1367}},
      {163, {1892, 1893, 1894, 1895, 1891, 1069, 1032}, {}, {1896, 1897}, {}},
      {135, {1262, 1263, 1257, 1258, 1260, 1261, 1269, 1270, 1264, 1265, 1267, 1268, 1363, 1386, 1425, 1409, 1240,
             1241, 1069, 1032},
       {}, {}, {1259, 1256, 1266, 1649}},
  };
  for (const Case& c : cases) {
    const Template t = Load(c.id);
    for (WORD id : c.controls) EXPECT_NE(t.Find(id), nullptr) << c.id << " lacks " << id;
    for (WORD id : c.combos) {
      ASSERT_NE(t.Find(id), nullptr) << c.id << " lacks " << id;
      EXPECT_EQ(t.Find(id)->style & (kOwnerDrawnList | 0x3), kOwnerDrawnList) << c.id << " " << id;
    }
    for (WORD id : c.pictures) {
      ASSERT_NE(t.Find(id), nullptr) << c.id << " lacks " << id;
      EXPECT_EQ(t.Find(id)->style & 0x1F, DWORD(SS_OWNERDRAW)) << c.id << " " << id;
    }
    for (WORD id : c.spins) {
      ASSERT_NE(t.Find(id), nullptr) << c.id << " lacks " << id;
      EXPECT_EQ(t.Find(id)->style & UDS_SETBUDDYINT, 0u) << c.id << " " << id;
    }
  }
  const Template shift = Load(135);
  for (WORD group : {1262, 1263}) {
    const std::u16string caption = shift.Find(group)->text;
    // Compares from the bracket to the end, so the words before the range are free but nothing may
    // follow it. Without a bracket, find gives npos and substr throws out_of_range, which fails
    // the test.
    EXPECT_EQ(caption.substr(caption.find(u'[')), u"[-100.0_+100.0mm]") << group;
  }
}

}  // namespace
