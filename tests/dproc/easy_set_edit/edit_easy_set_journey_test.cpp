// The Edit Easy Set dialog opened from the selector of the sample printer's
// document sheet, as a person uses it: the edits of a session reach the
// stores and the selector on OK and vanish on Cancel; a name that a preset of
// the same kind has is refused when the row is left.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include <plat/registry.h>

#include <dproc/easy_set_ui.h>
#include <dproc/setting_file.h>

#include "edit_journey.h"

namespace edittest {
namespace {

std::u16string Shown(HWND page) {
  const std::vector<std::u16string> items = plat::ui::Items(GetDlgItem(page, kCombo));
  const int at = plat::ui::Selection(GetDlgItem(page, kCombo));
  return at >= 0 && size_t(at) < items.size() ? items[size_t(at)] : u"";
}

plat::ui::Step PickInSelector(const std::u16string& name) {
  return [name](HWND page) { EXPECT_TRUE(plat::ui::SelectComboText(GetDlgItem(page, kCombo), name)); };
}

std::vector<std::u16string> Names(const std::vector<StoredPreset>& presets) {
  std::vector<std::u16string> names;
  for (const StoredPreset& p : presets) names.emplace_back(reinterpret_cast<const EasySetHeader*>(p.header.data())->szName);
  return names;
}

TEST_F(EditJourney, TheEditsReachTheStoresTheOrderAndTheSelector) {
  FillStores(3, 3);  // Default, Shared 1, Shared 2; Own 0, Own 1, Own 2
  const std::vector<plat::ui::Step> dialog = {
      [](HWND d) {
        EXPECT_EQ(Rows(d), (std::vector<std::u16string>{u"Default", u"Shared 1", u"Shared 2", u"Own 0", u"Own 1",
                                                         u"Own 2"}));
        EXPECT_EQ(plat::ui::Selection(Item(d, kList)), RowOf(d, u"Own 0"));  // the sheet's current preset
        Retype(d, kName, u"Renamed");
        Retype(d, kComment, u"A new comment");
        EXPECT_TRUE(plat::ui::SetCheck(Item(d, kIcon), true));
        EXPECT_TRUE(plat::ui::SelectComboIndex(Item(d, kIconList), 4));
        EXPECT_TRUE(plat::ui::Click(Item(d, kUp)));
        EXPECT_TRUE(plat::ui::Click(Item(d, kUp)));
        EXPECT_TRUE(plat::ui::Click(Item(d, kDown)));
        EXPECT_EQ(RowOf(d, u"Own 0"), 2);
        EXPECT_EQ(plat::ui::Selection(Item(d, kList)), 2);
        EXPECT_EQ(std::u16string(NodeOf(d, u"Own 0")->Header.szName), u"Renamed");  // the row moved with its item
      },
      [](HWND d) {
        Choose(d, u"Own 1");
        plat::ui::AnswerMessageBox(IDNO);
        EXPECT_TRUE(plat::ui::Click(Item(d, kDelete)));
        EXPECT_EQ(RowOf(d, u"Own 1"), 4);
        plat::ui::AnswerMessageBox(IDYES);
        EXPECT_TRUE(plat::ui::Click(Item(d, kDelete)));
        EXPECT_EQ(RowOf(d, u"Own 1"), -1);
        // The row now at that place is current.
        EXPECT_EQ(plat::ui::Text(Item(d, kName)), u"Own 2");
        EXPECT_TRUE(plat::ui::SetCheck(Item(d, kSharing), true));
      },
      [](HWND d) {
        Choose(d, u"Shared 2");
        EXPECT_TRUE(plat::ui::SetCheck(Item(d, kSharing), false));
      },
      plat::ui::ClickStep(IDOK),
  };
  std::vector<BYTE> out = RunEdit(dialog, {PickInSelector(u"Own 0")}, {[](HWND page) {
                                    EXPECT_EQ(Shown(page), u"Renamed");
                                  }});
  const auto& boxes = plat::ui::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[1].text.find(u"Do you want to delete the following item?"), std::u16string::npos);
  EXPECT_NE(boxes[1].text.find(u"Own 1"), std::u16string::npos);
  EXPECT_EQ(boxes[1].style & MB_YESNO, UINT(MB_YESNO));

  const DriverDevMode& record = vxtest::PageJourney::Record(out);
  EXPECT_EQ(record.oem.EasySetState, 2);
  EXPECT_EQ(std::u16string(record.oem.EasySetPresetName), u"Renamed");
  EXPECT_EQ(SharedNamesElsewhere(), (std::vector<std::u16string>{u"Shared 1", u"Own 2"}));
  const Stores stores = ReadStores();
  EXPECT_EQ(Names(stores.own), (std::vector<std::u16string>{u"Renamed", u"Shared 2"}));
  const auto* renamed = reinterpret_cast<const EasySetHeader*>(stores.own.at(0).header.data());
  EXPECT_EQ(std::u16string(renamed->szComment), u"A new comment");
  EXPECT_EQ(renamed->wShowIcon, 1);
  EXPECT_EQ(renamed->wIconIndex, 4);
  // The settings text carries the new name and comment too.
  EXPECT_NE(stores.own[0].text.find(u"Renamed"), std::u16string::npos);
  EXPECT_NE(stores.own[0].text.find(u"A new comment"), std::u16string::npos);
  EXPECT_EQ(stores.own[0].text.find(u"Own 0"), std::u16string::npos);
  const auto* order = reinterpret_cast<const EasySetOrderTable*>(stores.order.data());
  std::vector<std::u16string> ordered;
  for (LONG i = 0; i < order->nCount; ++i)
    ordered.push_back(Number(std::u16string(order->Entries[i].szName) + u"/", order->Entries[i].bPrivate));
  EXPECT_EQ(ordered, (std::vector<std::u16string>{u"Default/0", u"Shared 1/0", u"Renamed/1", u"Shared 2/1",
                                                   u"Own 2/0"}));
}

// Cancel after a rename, a delete, an import and a change of kind leaves
// the sheet's presets, its live settings and the stores as they were.
TEST_F(EditJourney, CancelLeavesTheSheetTheSettingsAndTheStoresAsTheyWere) {
  FillStores(3, 3);
  const Stores before = ReadStores();
  std::filesystem::create_directories(journey_.root() / "drive_c" / "presets");
  {
    EasySetNode* node = ModelRecord(u"From a file", Base());
    ASSERT_NE(node, nullptr);
    SettingFile* document = SettingFile_Parse(node->pText, node->Header.dwTextSize / sizeof(WCHAR));
    ASSERT_TRUE(SettingFile_Save(document, u"C:\\presets\\file.vsf"));
    SettingFile_Free(document);
    GlobalFree(node);
  }
  struct Sheet {
    std::vector<StoredPreset> presets;
    std::u16string current;
    std::vector<BYTE> settings;
  };
  auto take = [](Sheet& sheet) {
    return [&sheet](HWND page) {
      const vx::PageContext* context = vx::GetPageContext(page);
      const EasySetList* list = EasySet_PageList(context);
      ASSERT_NE(list, nullptr);
      sheet.presets = Presets(list);
      sheet.current = list->pCurrent != nullptr ? list->pCurrent->Header.szName : u"";
      const auto* settings = reinterpret_cast<const BYTE*>(vx::GetPageSettings(context));
      sheet.settings.assign(settings, settings + sizeof(OEMDEV));
    };
  };
  Sheet at_start, at_end;
  const std::vector<plat::ui::Step> dialog = {
      [](HWND d) {
        Choose(d, u"Own 0");
        Retype(d, kName, u"Changed");
        Choose(d, u"Own 1");
        plat::ui::AnswerMessageBox(IDYES);
        EXPECT_TRUE(plat::ui::Click(Item(d, kDelete)));
        plat::ui::AnswerFileDialog(u"C:\\presets\\file.vsf");
        EXPECT_TRUE(plat::ui::Click(Item(d, kImport)));
        EXPECT_EQ(Rows(d).back(), u"From a file");
        Choose(d, u"Shared 1");
        EXPECT_TRUE(plat::ui::SetCheck(Item(d, kSharing), false));
        Choose(d, u"Shared 2");  // its summary reads the preset over the live settings
      },
      plat::ui::ClickStep(IDCANCEL),
  };
  RunEdit(dialog, {PickInSelector(u"Own 2"), take(at_start)}, {take(at_end)}, false);
  EXPECT_EQ(at_end.presets, at_start.presets);
  EXPECT_EQ(at_end.current, u"Own 2");
  EXPECT_EQ(at_end.settings, at_start.settings);
  EXPECT_TRUE(ReadStores() == before);
}

// Leaving a row whose name another row of the same kind has is refused with
// entries 4 and 161; the name of a row of the other kind is allowed.
TEST_F(EditJourney, ARenameToANameOfTheSameKindIsRefusedOnLeavingTheRow) {
  FillStores(3, 3);
  const std::vector<plat::ui::Step> dialog = {
      [](HWND d) {
        Choose(d, u"Own 1");
        Retype(d, kName, u"Own 0");
        plat::ui::AnswerMessageBox(IDOK);
        Choose(d, u"Own 2");
        EXPECT_EQ(plat::ui::Selection(Item(d, kList)), RowOf(d, u"Own 1"));
        EXPECT_EQ(GetFocus(), Item(d, kName));
        EXPECT_EQ(plat::ui::Text(Item(d, kName)), u"Own 0");
        Retype(d, kName, u"Shared 1");
        Choose(d, u"Own 2");
        EXPECT_EQ(plat::ui::Selection(Item(d, kList)), RowOf(d, u"Own 2"));
        EXPECT_EQ(std::u16string(NodeOf(d, u"Own 1")->Header.szName), u"Shared 1");
      },
      plat::ui::ClickStep(IDCANCEL),
  };
  RunEdit(dialog, {}, {}, false);
  const auto& boxes = plat::ui::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"This name is already in use. \nAnother preset of this kind is named \"Own 0\".");
  EXPECT_EQ(boxes[0].caption, u"Print Settings");
  EXPECT_NE(boxes[0].style & MB_ICONWARNING, 0u);
}

}  // namespace
}  // namespace edittest
