// The substitution table from "XLFontSubList" and the font module VORMEX_F.
#include <gtest/gtest.h>

#include <string>

#include <vx/oemdev.h>

#include <vx/default_settings.h>

#include "../dproc_test_support.h"

namespace {

// The middle item names a printer font that the font module does not have, so a skipped item lies
// between two that are kept.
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
  // The built-in pairs are filled in first so that the test can tell a replaced table from one
  // merely added to.
  vx::FillBuiltInOemDev(&r);
  vx::LoadResidentFontSubstitutesFrom(dir.Wide("VORMEX_F.DLL").c_str(), file.get(), &r);
  // Three items give two entries: the unknown one leaves no gap, and Courier New moves up to index
  // 1.
  ASSERT_EQ(r.SubFontEntryNum, 2);
  EXPECT_EQ(std::string(r.SubTTFontName[0]), "Arial");
  EXPECT_EQ(std::string(r.SubPrnFontName[0]), "arial");
  EXPECT_EQ(LONG(r.SubTTFontNameNumber[0]), 489);
  EXPECT_EQ(std::string(r.SubTTFontName[1]), "Courier New");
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
  // With the font module present, a missing section still clears the built-in pairs.
  EXPECT_EQ(r.SubFontEntryNum, 0);
  EXPECT_EQ(r.SubTTFontName[0][0], 0);
}

TEST(ResidentFonts, MissingFontModuleLeavesTheTable) {
  dproctest::DriverDir dir;
  // Nothing is added to the folder, so the module's path leads to no file. The section is there
  // but goes unused, and the nine built-in pairs stay.
  dproctest::Fixture file(kSubstitutes);
  OEMDEV r{};
  vx::FillBuiltInOemDev(&r);
  vx::LoadResidentFontSubstitutesFrom(dir.Wide("VORMEX_F.DLL").c_str(), file.get(), &r);
  EXPECT_EQ(r.SubFontEntryNum, 9);
}

}  // namespace
