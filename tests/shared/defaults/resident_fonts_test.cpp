// The substitution table from "XLFontSubList" and the font module VORMEX_F.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <vx/oemdev.h>

#include <vx/default_settings.h>

#include "../../dproc/dproc_test_support.h"

namespace {

// The middle pair names a printer font that the font module does not have. It must drop out, and
// "Courier New" then moves up from the third place to index 1.
constexpr char kSubstitutes[] = R"(vpd container
section "XLFontSubList" fontsubst
  item "Arial" printer="arial"
  item "Fancy Face" printer="NoSuchPrinterFont"
  item "Courier New" printer="Courier"
)";

TEST(ResidentFonts, ResidentPrinterFontsOnlyInItemOrder) {
  dproctest::DriverDir dir;
  dir.Add(dproctest::Dist("VORMEX_F.DLL"));
  dir.Add(dproctest::Dist("VORMEX_D.VPD"));
  dproctest::Fixture file(kSubstitutes);
  OEMDEV r{};
  // The table starts with the built-in pairs, so the checks below show that loading replaces them
  // and does not add to them.
  vx::FillBuiltInOemDev(&r);
  vx::LoadResidentFontSubstitutesFrom(dir.Wide("VORMEX_F.DLL").c_str(), file.get(), &r);
  ASSERT_EQ(r.SubFontEntryNum, 2);
  EXPECT_EQ(std::string(r.SubTTFontName[0]), "Arial");
  EXPECT_EQ(std::string(r.SubPrnFontName[0]), "arial");
  EXPECT_EQ(LONG(r.SubTTFontNameNumber[0]), 489);
  EXPECT_EQ(std::string(r.SubTTFontName[1]), "Courier New");
  // Entries past the new count are cleared as well, not merely left out of the count.
  EXPECT_EQ(r.SubTTFontName[2][0], 0);  // the built-in pairs are gone
  EXPECT_EQ(LONG(r.SubTTFontNameNumber[2]), 0);
}

TEST(ResidentFonts, WithoutTheSectionTheTableEndsEmpty) {
  dproctest::DriverDir dir;
  dir.Add(dproctest::Dist("VORMEX_F.DLL"));
  dir.Add(dproctest::Dist("VORMEX_D.VPD"));
  dproctest::Fixture file("vpd container\n");
  OEMDEV r{};
  vx::FillBuiltInOemDev(&r);
  vx::LoadResidentFontSubstitutesFrom(dir.Wide("VORMEX_F.DLL").c_str(), file.get(), &r);
  // A missing section empties the table, whereas a missing font module, tested last, leaves it as
  // it was.
  EXPECT_EQ(r.SubFontEntryNum, 0);
  EXPECT_EQ(r.SubTTFontName[0][0], 0);
}

// A data file holding only section "XLUserDeviceFont": 36-byte items
// {name[32], enabled}, each font named disabled.
std::vector<uint8_t> EnableListDisabling(const std::vector<std::string>& names) {
  // The size is 72 bytes of fixed part plus 40 per font: 4 for its index and 36 for its item. One
  // name gives 112 bytes, with the index at 72 and the item at 76.
  std::vector<uint8_t> b(72 + 40 * names.size(), 0);
  const auto put = [&](size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
  put(0, 0x44505600), put(4, 60);  // directory end
  // These are the 16 letters without a terminator; the zero-filled vector supplies it.
  std::memcpy(b.data() + 8, "XLUserDeviceFont", 16);
  put(56, 60);                       // no further entry
  put(60, uint32_t(names.size())), put(68, 72);  // count, index table
  for (size_t i = 0; i < names.size(); ++i) {
    // With two names the index table takes 8 bytes, so the items start at 80 and 116.
    const size_t at = 72 + 4 * names.size() + 36 * i;
    put(72 + 4 * i, uint32_t(at));
    // The zero filling also terminates the name. A name of more than 32 characters would run into
    // the enabled field.
    std::memcpy(b.data() + at, names[i].c_str(), names[i].size());  // enabled stays 0
  }
  return b;
}

// The font module's list is kept between calls; a changed enable list beside
// the module is read again.
TEST(ResidentFonts, AChangedEnableListBesideTheModuleIsReadAgain) {
  dproctest::DriverDir dir;
  dir.Add(dproctest::Dist("VORMEX_F.DLL"));
  dir.Add(dproctest::Dist("VORMEX_D.VPD"));
  dproctest::Fixture file(kSubstitutes);
  // A call starts from a fresh table, so a difference between two results comes from the files or
  // from the list kept by the module.
  const auto substitutes = [&] {
    OEMDEV r{};
    vx::FillBuiltInOemDev(&r);
    vx::LoadResidentFontSubstitutesFrom(dir.Wide("VORMEX_F.DLL").c_str(), file.get(), &r);
    std::vector<std::string> names;
    for (int i = 0; i < r.SubFontEntryNum; ++i) names.emplace_back(r.SubTTFontName[i]);
    return names;
  };
  const std::vector<std::string> both = {"Arial", "Courier New"};
  EXPECT_EQ(substitutes(), both);
  EXPECT_EQ(substitutes(), both);
  // The list spells the font in capitals while the substitution table does not, so the names have
  // to match without regard to case.
  dir.Write("VORMEX_D.VPD", EnableListDisabling({"ARIAL"}));
  EXPECT_EQ(substitutes(), std::vector<std::string>{"Courier New"});
  // Putting the sample back must bring "Arial" back too: the change is noticed in both directions.
  dir.Add(dproctest::Dist("VORMEX_D.VPD"));
  EXPECT_EQ(substitutes(), both);
}

TEST(ResidentFonts, MissingFontModuleLeavesTheTable) {
  dproctest::DriverDir dir;
  dproctest::Fixture file(kSubstitutes);
  OEMDEV r{};
  vx::FillBuiltInOemDev(&r);
  vx::LoadResidentFontSubstitutesFrom(dir.Wide("VORMEX_F.DLL").c_str(), file.get(), &r);
  // Nine is the number of built-in pairs. The directory is empty here, so the module cannot be
  // loaded and the table stays untouched.
  EXPECT_EQ(r.SubFontEntryNum, 9);
}

}  // namespace
