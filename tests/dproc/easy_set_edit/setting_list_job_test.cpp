// The Edit Easy Set dialog's setting list against the job its preset prints
// once a person picks it on a fresh sheet: for the sample's shipped presets,
// for a preset saved on the sample after Labels were chosen in Auto Paper
// Settings (a paper option the sample hides, so the preset does not restore
// it), and for presets saved on a model with the Paper Setting dialog with
// and without the paper option ticked, each row of the Basic, Layout and
// Finishing tabs that names a tray, a paper, the sides, the binding, N-up,
// staples or punching names what the job's header prints, or is not shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <dproc/setting_list.h>

#include "edit_journey.h"
#include "list_cells.h"

namespace edittest {
namespace {

constexpr int kSave = 1133, kAutoPaperSetting = 1898, kPaperSetting = 1287, kTrayCombo = 1006;
constexpr int kSaveDialog = 167, kSaveName = 1901, kAutoPaperDialog = 164, kPaperSettingDialog = 130;
constexpr int kTrayList = 1848, kTypeCombo = 1003, kWeightCombo = 1086, kColourCombo = 1091;
constexpr int kPaperTypeBox = 1922;
constexpr SHORT kTray2 = 258, kLabels = 4, kWeight91To163 = 2, kYellow = 2;
constexpr int kMarkOff = 1;

// A row of the list and the header line that prints it: the row's label,
// the header's setting, the word a row whose box is clear prints (null for
// a row without a box), and the word each text of the row prints.
struct Printed {
  const char* label;
  const char* setting;
  const char* off;
  std::vector<std::pair<std::u16string, std::string>> words;
};
const Printed kPrinted[] = {
    {"Paper Source", "MEDIASOURCE", nullptr,
     {{u"Auto select", "AUTO"}, {u"Tray 1", "TRAY1"}, {u"Tray 2", "TRAY2"}, {u"Tray 3", "TRAY3"}}},
    {"Paper Type", "MEDIATYPE", nullptr, {{u"Plain", "PLAIN"}, {u"Labels", "LABEL"}}},
    {"Paper Weight", "MEDIAWEIGHT", nullptr, {{u"60-90 g/m2", "W1"}, {u"91-163 g/m2", "W2"}}},
    {"Paper Color", "MEDIACOLOR", nullptr, {{u"White", "WHITE"}, {u"Yellow", "YELLOW"}}},
    {"Pre-Punched Paper", "MEDIAPREPUNCHED", nullptr, {{u"Not pre-punched", "OFF"}, {u"Pre-punched", "ON"}}},
    {"Print Type", "DUPLEX", nullptr, {{u"1-Sided", "OFF"}, {u"2-Sided", "ON"}, {u"Booklet", "ON"}}},
    {"Binding Position", "BINDING", nullptr, {{u"Left", "LEFT"}, {u"Right", "RIGHT"}, {u"Top", "TOP"}}},
    {"Combination of Pages", "NUP", "", {{u"2up", "2"}, {u"4up", "4"}}},
    {"Staple", "STAPLE", "NONE", {}},
    {"Punch", "PUNCH", "OFF", {}},
};

struct Listed {
  std::u16string text;
  int mark;
};

// The rows of the Basic, Layout and Finishing tabs by label.
std::map<std::string, Listed> ListedRows(HWND dialog) {
  std::map<std::string, Listed> rows;
  HWND list = Item(dialog, kSettingListView);
  for (const int tab : {0, 1, 2}) {
    EXPECT_TRUE(plat::ui::SelectTab(Item(dialog, kSettingListTabs), tab));
    for (int row = 0; row < int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); ++row) {
      LVITEMW item{};
      item.mask = LVIF_IMAGE;
      item.iItem = row;
      SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
      rows[plat::ToUtf8(vxtest::ListCellText(list, row, 0))] = {vxtest::ListCellText(list, row, 1), item.iImage};
    }
  }
  return rows;
}

// The job's header settings by name.
std::map<std::string, std::string> HeaderSettings(const std::vector<std::string>& lines) {
  std::map<std::string, std::string> settings;
  const std::string set = "@PJL SET ";
  for (const std::string& line : lines) {
    const size_t at = line.find(set), equals = line.find('=', at);
    if (at == std::string::npos || equals == std::string::npos) continue;
    std::string value = line.substr(equals + 1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.pop_back();
    settings.emplace(line.substr(at + set.size(), equals - at - set.size()), value);
  }
  return settings;
}

// Each row of kPrinted that the list shows against the job's header; the
// labels of the rows shown.
std::vector<std::string> ExpectListNamesTheJob(const std::map<std::string, Listed>& rows,
                                               const std::map<std::string, std::string>& header) {
  std::vector<std::string> shown;
  for (const Printed& printed : kPrinted) {
    const auto row = rows.find(printed.label);
    if (row == rows.end()) continue;
    shown.push_back(printed.label);
    const auto said = header.find(printed.setting);
    const std::string job = said != header.end() ? said->second : "";
    if (printed.off != nullptr && row->second.mark == kMarkOff) {
      EXPECT_EQ(job, printed.off) << printed.label << " is cleared";
      continue;
    }
    std::string word = "(no word for the list's text)";
    for (const auto& [text, printed_word] : printed.words)
      if (text == row->second.text) word = printed_word;
    EXPECT_EQ(job, word) << printed.label << " lists \"" << plat::ToUtf8(row->second.text) << "\"";
  }
  return shown;
}

class SettingListJob : public EditJourney {
 protected:
  // What the list showed and the job printed.
  struct Seen {
    std::vector<std::string> shown;  // the rows checked
    std::map<std::string, std::string> header;
    bool Shows(const std::string& label) const { return std::find(shown.begin(), shown.end(), label) != shown.end(); }
  };

  // On a fresh sheet: the Edit dialog's list for `preset`, then the preset
  // picked on the Basic page, the sheet's OK and the job's header, each row
  // checked against the header.
  Seen ListThenPrint(const std::u16string& preset) {
    std::map<std::string, Listed> rows;
    const std::vector<plat::ui::Step> dialog = {
        [&](HWND d) {
          Choose(d, preset);
          EXPECT_TRUE(plat::ui::Click(Item(d, kToggle)));  // the list shown
          rows = ListedRows(d);
        },
        plat::ui::ClickStep(IDCANCEL),
    };
    std::vector<BYTE> out = RunEdit(dialog, {}, {[&preset](HWND page) {
                                      EXPECT_TRUE(plat::ui::SelectComboText(GetDlgItem(page, kCombo), preset));
                                    }});
    EXPECT_EQ(std::u16string(vxtest::PageJourney::Record(out).oem.EasySetPresetName), preset);
    const std::vector<std::string> lines = vxtest::PageJourney::Print(Printer(), out);
    EXPECT_FALSE(lines.empty());
    Seen seen{{}, HeaderSettings(lines)};
    seen.shown = ExpectListNamesTheJob(rows, seen.header);
    return seen;
  }

  // The sheet's settings saved as the private preset `name` after `steps`.
  void SaveAfter(std::vector<plat::ui::Step> steps, const std::u16string& name) {
    plat::ui::OnDialog(kSaveDialog, {[name](HWND d) { EXPECT_TRUE(plat::ui::Type(Item(d, kSaveName), name)); },
                                     plat::ui::ClickStep(IDOK)});
    steps.push_back([](HWND page) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kSave))); });
    journey_.Document(Printer(), defaults_, 0, steps, true);
  }
};

// Labels of 91-163 g/m2, yellow, chosen for a tray's paper in a paper dialog.
plat::ui::Step ChooseYellowLabels() {
  return [](HWND d) {
    for (const auto& [combo, value] : {std::pair{kTypeCombo, LONG(kLabels)}, std::pair{kWeightCombo, LONG(kWeight91To163)},
                                       std::pair{kColourCombo, LONG(kYellow)}})
      vxtest::ChooseRowWithValue(combo, value)(d);
  };
}

TEST_F(SettingListJob, TheShippedPresetsListWhatTheyPrint) {
  for (const std::u16string preset : {u"Standard", u"2-up two-sided", u"Booklet", u"Grey draft"}) {
    SCOPED_TRACE(plat::ToUtf8(preset));
    plat::ui::Reset();
    const Seen seen = ListThenPrint(preset);
    for (const char* label : {"Paper Source", "Paper Type", "Print Type", "Binding Position", "Combination of Pages"})
      EXPECT_TRUE(seen.Shows(label)) << label << " is not listed";
    // The booklet binds the left edge of its portrait document.
    if (preset == u"Booklet") {
      EXPECT_EQ(seen.header.at("BINDING"), "LEFT");
    }
  }
}

// The sample hides the preset's paper option: a preset saved after Labels
// were chosen for the automatic tray prints the fresh sheet's paper, and
// the list names that paper.
TEST_F(SettingListJob, APresetThatDoesNotRestoreItsPaperListsThePaperItPrints) {
  SaveAfter({[](HWND page) {
               plat::ui::OnDialog(kAutoPaperDialog, {ChooseYellowLabels(), plat::ui::ClickStep(IDOK)});
               EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kAutoPaperSetting)));
             }},
            u"Yellow labels");
  plat::ui::Reset();
  const Seen seen = ListThenPrint(u"Yellow labels");
  EXPECT_TRUE(seen.Shows("Paper Type"));
  EXPECT_EQ(seen.header.at("MEDIATYPE"), "PLAIN");
}

// On a model with the Paper Setting dialog: Tray 2's paper set to yellow
// labels and Tray 2 chosen, saved; picked on a fresh sheet it prints the
// sheet's paper until its paper option is ticked in the Edit dialog, then
// the labels; the list names each.
TEST_F(SettingListJob, OnThePaperSettingModelThePaperOptionDecidesWhatIsListedAndPrinted) {
  UseVariant(u"Paper Setting list variant", [](std::string& source) {
    vxtest::AddFeatureSettings(source, "  record \"PaperSourceTraySetting\" \"Enable\"\n");
  });
  SaveAfter({[](HWND page) {
               plat::ui::OnDialog(kPaperSettingDialog,
                                  {[](HWND d) { EXPECT_TRUE(plat::ui::SelectRow(Item(d, kTrayList), 1)); },
                                   ChooseYellowLabels(), plat::ui::ClickStep(IDOK)});
               EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kPaperSetting)));
             },
             vxtest::ChooseRowWithValue(kTrayCombo, kTray2)},
            u"Tray 2 labels");
  for (const bool ticked : {false, true}) {
    SCOPED_TRACE(ticked ? "paper option ticked" : "paper option clear");
    plat::ui::Reset();
    if (ticked) {
      plat::ui::OnDialog(kEasySetOptionTemplate,
                         {[](HWND o) { EXPECT_TRUE(plat::ui::SetCheck(Item(o, kPaperTypeBox), true)); },
                          plat::ui::ClickStep(IDOK)});
      RunEdit({[](HWND d) {
                 Choose(d, u"Tray 2 labels");
                 EXPECT_TRUE(plat::ui::Click(Item(d, kOption)));
               },
               plat::ui::ClickStep(IDOK)},
              {}, {}, false);
      plat::ui::Reset();
    }
    const Seen seen = ListThenPrint(u"Tray 2 labels");
    for (const char* label : {"Paper Source", "Paper Type", "Paper Weight", "Paper Color"})
      EXPECT_TRUE(seen.Shows(label)) << label << " is not listed";
    EXPECT_EQ(seen.header.at("MEDIASOURCE"), "TRAY2");
    EXPECT_EQ(seen.header.at("MEDIATYPE"), ticked ? "LABEL" : "PLAIN");
    EXPECT_EQ(seen.header.at("MEDIACOLOR"), ticked ? "YELLOW" : "WHITE");
  }
}

}  // namespace
}  // namespace edittest
