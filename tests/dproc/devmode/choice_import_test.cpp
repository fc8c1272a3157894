// Settings that the pages or the settings rules write on model data the
// sample's description allows to vary: on a printer of each variant (one item
// of data/VORMEX_D.vpds changed) the field is set as its page sets it (through
// the page on the shipped document sheet where a page shows it, else the
// value a rule writes), the printer's own export carries it, and the import
// takes it and stores it as given. On the same printer a value outside the
// field's choices is still refused with nothing stored.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <plat/text.h>
#include <plat/ui_driver.h>
#include <vx/bound_export.h>
#include <vx/devmode_check.h>
#include <vx/private_escapes.h>

#include <dproc/settings_sections.h>

#include "bound_choice_fields.h"
#include "choice_variants.h"
#include "page_journey.h"
#include "setting_key_fields.h"
#include "variant_transfers.h"

namespace {

namespace fs = std::filesystem;
using choicetest::ModelVariant;
using Lines = std::vector<std::string>;  // "key=value"

constexpr DWORD kImported = 0, kCannotBeRead = 7;
constexpr int kBasicTab = 0, kCoverTab = 3, kStampTab = 4, kQualityTab = 5;
constexpr auto Choose = &vxtest::ChooseRowWithValue;

plat::ui::Step Click(int control) {
  return [control](HWND page) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, control))); };
}

// Picks the item of list box `list` whose row carries `value`.
plat::ui::Step SelectListRowWithValue(int list, LONG value) {
  return [list, value](HWND page) {
    HWND box = GetDlgItem(page, list);
    for (LRESULT i = 0; i < SendMessageW(box, LB_GETCOUNT, 0, 0); ++i) {
      const auto* row = reinterpret_cast<const OptionHead*>(SendMessageW(box, LB_GETITEMDATA, WPARAM(i), 0));
      if (row != nullptr && row->nValue == value) {
        EXPECT_TRUE(plat::ui::SelectListIndex(box, int(i)));
        return;
      }
    }
    ADD_FAILURE() << "no row " << value << " in " << list;
  };
}

// The settings-text line of integer field `key` of `settings`.
std::string FieldLine(const OEMDEV& settings, const std::string& key) {
  const vx::dproc::SettingKeyRow* row = vx::dproc::FindOemDevKey(key);
  if (row != nullptr && vx::dproc::IsIntegerSetting(*row))
    return key + "=" + std::to_string(vx_test::FieldValue(settings, *row));
  ADD_FAILURE() << "no integer key " << key;
  return key;
}

struct ImportCase {
  const char* variant;
  // Through the page: the tab, a change to the DEVMODE the sheet opens on,
  // the steps and the fields the page sets. Tab -1: no page.
  int tab = -1;
  std::function<void(OEMDEV&)> opened_on;
  std::vector<plat::ui::Step> steps;
  Lines page_keys;
  // The values the rules write, each group one file; and values outside the
  // field's choices, each group one file refused.
  std::vector<Lines> written;
  std::vector<Lines> refused;
};

const std::vector<ImportCase>& Cases() {
  static const std::vector<ImportCase> cases = {
      // The sheet's Quality page shows toner save under "Dnst_TonerSave".
      {"Toner save of the monochrome page", kQualityTab, nullptr, {Click(1009)}, {"bTonerSave"}, {},
       {{"bTonerSave=2"}}},
      {"Toner save of the colour page", -1, nullptr, {}, {}, {}, {{"bTonerSave=1"}}},
      // The Cover Page always offers separator pages.
      {"No separator switch", kCoverTab, nullptr, {Click(1149), Choose(1317, 2), Choose(1327, 259)},
       {"CoverPrinter.bSeparator", "CoverPrinter.nSeparatorMode", "CoverPrinter.nSeparatorTray"}, {},
       {{"CoverPrinter.nSeparatorTray=999"}, {"CoverPrinter.nSeparatorMode=9"}}},
      {"Separators disabled", kCoverTab, nullptr, {Click(1149), Choose(1317, 3), Choose(1327, 260)},
       {"CoverPrinter.bSeparator", "CoverPrinter.nSeparatorMode", "CoverPrinter.nSeparatorTray"}, {},
       {{"CoverPrinter.nSeparatorTray=999"}}},
      // The Basic page always shows the collate box.
      {"No collate rows", kBasicTab, nullptr, {Click(1014)}, {"bCollate"}, {{"bCollate=0"}, {"bCollate=1"}},
       {{"bCollate=2"}}},
      // The defaults follow the user's measurement system: a file of a user
      // with the other one holds the other unit.
      {"No binding shift", -1, nullptr, {}, {}, {{"byBindingUnit=0"}, {"byBindingUnit=1"}}, {{"byBindingUnit=2"}}},
      {"No image shift", -1, nullptr, {}, {}, {{"byImageShiftUnit=0"}, {"byImageShiftUnit=1"}},
       {{"byImageShiftUnit=2"}}},
      // The merge fits the edge to a flip (left, top); the fix-up makes any
      // other edge automatic.
      {"Right binding only", -1, nullptr, {}, {}, {{"nBinding=14"}, {"nBinding=15"}, {"nBinding=17"}},
       {{"nBinding=3"}, {"nBinding=18"}}},
      // On a booklet the back cover takes the front cover's tray.
      {"Back covers without tray 2", kCoverTab, [](OEMDEV& s) { s.nDuplex = 3; },
       {Click(1148), Click(1150), Choose(1311, 258)}, {"nBackCoverTray"}, {}, {{"nBackCoverTray=999"}}},
      // The Quality page lists the colour settings the file lists.
      {"Colour settings of the file", kQualityTab, nullptr, {SelectListRowWithValue(1028, 9)}, {"nColorMatch"}, {},
       {{"nColorMatch=6"}, {"nColorMatch=99"}}},
      // The numbering dialog offers its pages whatever the header and footer
      // switch, its type and colour under their own switches.
      {"No header and footer", -1, nullptr, {}, {}, {{"nNumberingMode=1"}},
       {{"nNumberingType=1"}, {"nNumberingColor=1"}, {"nNumberingMode=2"}}},
      {"Numbering type and colour without header and footer", -1, nullptr, {}, {},
       {{"nNumberingType=1", "nNumberingColor=2", "nNumberingMode=1"}},
       {{"nNumberingType=2"}, {"nNumberingColor=3"}}},
      // Choosing one of the model's watermarks copies its look.
      {"Watermark looks of the file", kStampTab, nullptr,
       {[](HWND page) {
          if (!IsDlgButtonChecked(page, 1208)) {
            EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 1208)));
          }
        },
        [](HWND page) { EXPECT_TRUE(plat::ui::SelectListText(GetDlgItem(page, 1280), u"Confidential")); }},
       {"bWmk", "WmkInfo.nStyle", "WmkInfo.wFrame"}, {},
       {{"WmkInfo.nStyle=9", "WmkInfo.szWmkStr=\"DRAFT\""}, {"WmkInfo.wFrame=9", "WmkInfo.szWmkStr=\"DRAFT\""}}},
      // A form whose location box had no selection keeps location 0.
      {"Forms on the memory card only", -1, nullptr, {}, {}, {{"dwOvlSrcType=0"}}, {{"dwOvlSrcType=2"}}},
      // A page writes the row's value into the 16-bit field.
      {"A media code above 32767", -1, nullptr, {}, {}, {{"nMediaType=-25536"}, {"PTInfoAuto.nPaperType2=-25536"}},
       {{"nMediaType=-25537"}, {"PTInfoEach[3].nPaperType2=40000"}}},
  };
  return cases;
}

class ChoiceImport : public vxtest::VariantTransfers, public testing::WithParamInterface<size_t> {
 protected:
  // A printer of the variant, named after it, and its transfers bound.
  void Install(const ModelVariant& variant) { VariantTransfers::Install(plat::FromUtf8(variant.name), variant.edit); }
};

bool HasLine(const std::string& text, const std::string& line) {
  return text.find("\n" + line + "\r\n") != std::string::npos;
}

TEST_P(ChoiceImport, WhatThePagesAndRulesWriteImportsAsGivenAndAValueOutsideIsRefused) {
  const ImportCase& c = Cases()[GetParam()];
  const ModelVariant* variant = choicetest::FindVariant(c.variant);
  ASSERT_NE(variant, nullptr);
  Install(*variant);
  ASSERT_FALSE(HasFatalFailure());
  const std::string exported = Export();
  ASSERT_NE(exported.find("[OEMDEV]"), std::string::npos);
  std::vector<Lines> accepted = c.written;
  if (c.tab >= 0) {
    std::vector<BYTE> in = vxtest::PageJourney::Defaults(printer_);
    if (c.opened_on) c.opened_on(vxtest::PageJourney::Record(in).oem);
    OemDev_StoreChecksum(&vxtest::PageJourney::Record(in).oem);
    std::vector<BYTE> out = journey_.Document(printer_, in, c.tab, c.steps, true);
    Lines set;
    for (const std::string& key : c.page_keys) {
      set.push_back(FieldLine(vxtest::PageJourney::Record(out).oem, key));
      EXPECT_FALSE(HasLine(exported, set.back())) << "the page leaves " << set.back() << " as exported";
    }
    accepted.push_back(set);
  }
  for (const Lines& lines : accepted) {
    SCOPED_TRACE(lines.front());
    EXPECT_EQ(Import(vxtest::WithSettingLines(exported, lines)), kImported);
    const std::string stored = Export();
    for (const std::string& line : lines) EXPECT_TRUE(HasLine(stored, line)) << line;
  }
  const std::string stored = Export();
  for (const Lines& lines : c.refused) {
    SCOPED_TRACE(lines.front());
    EXPECT_EQ(Import(vxtest::WithSettingLines(exported, lines)), kCannotBeRead);
    EXPECT_TRUE(Export() == stored) << "the refused file changed the stored settings";
  }
}

std::string CaseName(const testing::TestParamInfo<size_t>& info) {
  std::string name;
  for (char ch : std::string(Cases()[info.param].variant))
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Variants, ChoiceImport, testing::Range<size_t>(0, Cases().size()), CaseName);

}  // namespace
