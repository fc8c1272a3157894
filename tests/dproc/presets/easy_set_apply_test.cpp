// Presets against a sheet's live settings, and the lists the sheet shares,
// on a sheet-state page: apply under the restore flags, selecting the
// current preset, the shared lists' load, save and rebuild, and the clamping
// of list positions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/memory.h>
#include <plat/registry.h>
#include <plat/text.h>
#include <vx/colour_lists.h>
#include <vx/default_settings.h>
#include <vx/stored_credentials.h>

#include <dproc/easy_set.h>
#include <dproc/form_lists.h>
#include <dproc/watermark_stores.h>

#include "sheet_state_fixture.h"

using namespace vx;
using namespace vx::dproc;

namespace {

WmkInfo Watermark(const char16_t* title) {
  WmkInfo record{};
  for (int i = 0; title[i] != 0 && i < 31; ++i) record.szWmkTitle[i] = title[i];
  std::memcpy(record.szFontName, u"Arial", 12);
  record.nStyle = 1;
  record.wSize = 72;
  return record;
}

// A field of the packed work area by value (gtest binds references).
template <typename T>
T Val(T value) {
  return value;
}

std::u16string Title(const void* field) {
  WCHAR text[32];
  std::memcpy(text, field, sizeof text);
  text[31] = 0;
  return text;
}

class SheetPresets : public testing::Test {
 protected:
  explicit SheetPresets(bool administrator = true) : sheet_(Options(administrator)) {}
  static vxtest::SheetStateFixture::Options Options(bool administrator) {
    vxtest::SheetStateFixture::Options o;
    o.mode = SHEET_MODE_DOCUMENT;
    o.administrator = administrator;
    return o;
  }
  void SetUp() override {
    ASSERT_TRUE(sheet_.ok());
    auto& vendor = ModuleDeviceSettings().vendorName;
    std::memset(vendor, 0, sizeof vendor);
    std::memcpy(vendor, u"TARVEL QUIMBRA", 15 * sizeof(WCHAR));
    ResetColourLists(&ModuleColourLists());
    std::memcpy(sheet_.state()->szPrinterName, sheet_.printer_name().c_str(),
                (sheet_.printer_name().size() + 1) * sizeof(WCHAR));
    context_.dwSize = sizeof context_;
    context_.lParam = reinterpret_cast<LPARAM>(sheet_.state());
  }
  void TearDown() override {
    if (list_ != nullptr) EasySet_FreeList(list_);
    PropSheet_FreeSharedLists(&context_);
  }

  OEMDEV& live() { return sheet_.working()->devmode.oem; }
  PageWork& work() { return sheet_.state()->Work; }

  // A shared preset named `name` of `settings`, with these restore flags,
  // built from the sheet's lists as they are now.
  EasySetNode* Preset(const char16_t* name, const OEMDEV& settings, std::initializer_list<int> flags = {},
                      bool with_lists = true) {
    BYTE restore[kRestoreFlagCount] = {};
    for (int f : flags) restore[f] = 1;
    EasySetNode* node = EasySet_BuildRecord(name, u"", restore, 0, 0, 0, sheet_.printer(),
                                            sheet_.printer_name().c_str(), &settings,
                                            with_lists ? &context_ : nullptr);
    EXPECT_NE(node, nullptr);
    if (list_ == nullptr) list_ = EasySet_NewList();
    EXPECT_TRUE(EasySet_Append(list_, node, 0));
    return node;
  }
  void SetSharedWatermarks(std::initializer_list<const char16_t*> titles) {
    std::vector<WmkInfo> records;
    for (const char16_t* t : titles) records.push_back(Watermark(t));
    ASSERT_TRUE(SetPrinterWaterMarks(sheet_.printer_name().c_str(), records.data(), LONG(records.size())));
  }
  std::vector<std::u16string> SheetTitles(bool shared) {
    std::vector<std::u16string> titles;
    const WmkInfo* list = shared ? work().pSharedWmkList : work().pUserWmkList;
    const LONG count = shared ? work().nSharedWmkCount : work().nUserWmkCount;
    for (LONG i = 0; i < count; ++i) titles.push_back(Title(list[i].szWmkTitle));
    return titles;
  }
  std::vector<std::u16string> OrderTitles() {
    std::vector<std::u16string> titles;
    for (LONG i = 0; i < work().nWmkDisplayCount; ++i)
      titles.push_back((work().pWmkDisplayList[i].bShared ? u"S:" : u"P:") +
                       Title(work().pWmkDisplayList[i].szWmkTitle));
    return titles;
  }

  vxtest::SheetStateFixture sheet_;
  PROPSHEETPAGEW context_{};
  EasySetList* list_ = nullptr;
};

TEST_F(SheetPresets, WithAllFlagsClearOnlyUngatedFieldsAndTheNameChange) {
  SetSharedWatermarks({u"Shared A"});
  PropSheet_LoadSharedLists(&context_);
  OEMDEV other = live();
  other.nDuplex = live().nDuplex == 2 ? 1 : 2;  // ungated
  other.nColorMode = 1;                          // ungated
  other.nPaperSize = live().nPaperSize == 8 ? 9 : 8;  // flag 0
  other.nCopies = 7;                                  // flag 1
  EasySetNode* node = Preset(u"Two-sided grey", other, {}, false);
  const OEMDEV before = live();
  const std::vector<std::u16string> shared_before = SheetTitles(true);
  InterSheetListRecord* per_page = work().pPerPageLists[0];
  EasySet_Apply(node, &context_);
  EXPECT_EQ(live().nDuplex, other.nDuplex);
  EXPECT_EQ(live().nColorMode, 1);
  EXPECT_EQ(live().nPaperSize, before.nPaperSize);
  EXPECT_EQ(live().nCopies, before.nCopies);
  EXPECT_EQ(live().EasySetState, 1);
  EXPECT_EQ(Title(live().EasySetPresetName), u"Two-sided grey");
  EXPECT_EQ(SheetTitles(true), shared_before);
  EXPECT_EQ(Val(work().pPerPageLists[0]), per_page) << "per-page lists not replaced";
  EXPECT_EQ(std::memcmp(&live().rcMargin, &before.rcMargin, sizeof before.rcMargin), 0);
  // Applying the Default preset: state 0 and no name.
  EasySetNode* def = EasySet_BuildRecord(kDefaultPresetName, u"", DefaultRestoreFlags, 1, 0, 0, sheet_.printer(),
                                         nullptr, &before, nullptr);
  def->bDefault = 1;
  EasySet_Append(list_, def, 0);
  EasySet_Apply(def, &context_);
  EXPECT_EQ(live().EasySetState, 0);
  EXPECT_EQ(live().EasySetPresetName[0], 0);
  EXPECT_EQ(live().nDuplex, before.nDuplex);
}

TEST_F(SheetPresets, RestoreFlagsReplaceTheSheetsLists) {
  SetSharedWatermarks({u"Shared A", u"Shared B"});
  const WmkInfo mine = Watermark(u"Mine");
  ASSERT_TRUE(SetUserWaterMarks(sheet_.printer_name().c_str(), u"VORMEX Sheet Test", &mine, 1));
  PropSheet_LoadSharedLists(&context_);
  ASSERT_EQ(SheetTitles(true).size(), 2u);
  // The preset remembers the lists as they are now, and paper A3.
  OEMDEV a3 = live();
  a3.nPaperSize = 8;
  EasySetNode* node = Preset(u"All lists", a3, {kRestorePaper, kRestoreOverlay, kRestorePerPage, kRestoreWatermark,
                                                 kRestoreSharedWatermark});
  // Then the sheet's lists change.
  work().nSharedWmkCount = 1;
  work().nUserWmkCount = 0;
  work().nWmkDisplayCount = 0;
  std::memcpy(work().pPerPageLists[2]->szListName, u"Changed", 16);
  auto* forms = static_cast<DevFormList*>(work().pFormList);
  ASSERT_NE(forms, nullptr);
  ASSERT_NE(AddDevForm(forms, "FORM1", 1), nullptr);
  EasySet_Apply(node, &context_);
  EXPECT_EQ(live().nPaperSize, 8);
  EXPECT_EQ(SheetTitles(true), (std::vector<std::u16string>{u"Shared A", u"Shared B"}));
  EXPECT_EQ(SheetTitles(false), std::vector<std::u16string>{u"Mine"});
  EXPECT_EQ(OrderTitles(), (std::vector<std::u16string>{u"S:Shared A", u"S:Shared B", u"P:Mine"}));
  // The list was read again from the store (its address may be the freed
  // one's, so only its contents tell).
  EXPECT_NE(Title(work().pPerPageLists[2]->szListName), u"Changed");
  EXPECT_EQ(forms->pFirst, nullptr) << "the preset had no forms";
}

class SheetPresetsNoAdmin : public SheetPresets {
 protected:
  SheetPresetsNoAdmin() : SheetPresets(false) {}
};

TEST_F(SheetPresetsNoAdmin, Flag6ReplacesSharedWatermarksOnlyForAnAdministrator) {
  work().pSharedWmkList = static_cast<WmkInfo*>(GlobalAlloc(GPTR, 30 * sizeof(WmkInfo)));
  work().pSharedWmkList[0] = Watermark(u"Before");
  work().nSharedWmkCount = 1;
  EasySetNode* node = Preset(u"Shared", live(), {kRestoreWatermark, kRestoreSharedWatermark});
  work().pSharedWmkList[0] = Watermark(u"Now");
  EasySet_Apply(node, &context_);
  EXPECT_EQ(SheetTitles(true), std::vector<std::u16string>{u"Now"});
}

TEST_F(SheetPresets, SelectCurrentFindsOnlyAMatchingPreset) {
  OEMDEV grey = live();
  grey.nColorMode = 1;
  Preset(u"Grey", grey, {}, false);
  const struct Case {
    const char* what;
    BYTE state;
    const char16_t* name;
    BYTE colour;
    bool current;
  } cases[] = {
      {"a shared preset nobody has", 1, u"Nobody", 1, false},
      {"a private state for a shared preset", 2, u"Grey", 1, false},
      {"settings that no longer match", 1, u"Grey", 0, false},
      {"matching settings", 1, u"Grey", 1, true},
      {"Untitled", 3, u"Grey", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    live().EasySetState = c.state;
    std::memset(live().EasySetPresetName, 0, sizeof live().EasySetPresetName);
    std::memcpy(live().EasySetPresetName, c.name, std::char_traits<char16_t>::length(c.name) * 2);
    live().nColorMode = c.colour;
    const OEMDEV before = live();
    EasySet_SelectCurrent(&context_, list_, TRUE);
    EXPECT_EQ(list_->pCurrent != nullptr, c.current);
    EXPECT_EQ(live().EasySetState, c.state);
    EXPECT_EQ(Title(live().EasySetPresetName), c.name);
    if (!c.current) {
      EXPECT_EQ(std::memcmp(&before, &live(), sizeof before), 0);
    }
  }
}

TEST_F(SheetPresets, LoadAllGivesDefaultSharedAndPrivateInTheUsersOrder) {
  OEMDEV two_up = live();
  two_up.bNup = 1;
  two_up.nNup = 1;
  EasySetList* stored = EasySet_NewList();
  EasySet_Append(stored, EasySet_BuildRecord(u"Two up", u"", nullptr, 0, 0, 0, sheet_.printer(), nullptr, &two_up,
                                             nullptr), 0);
  EasySet_Append(stored, EasySet_BuildRecord(u"Mine", u"", nullptr, 0, 0, 0, sheet_.printer(), nullptr, &two_up,
                                             nullptr), 1);
  ASSERT_TRUE(EasySet_WriteSharedStore(stored, sheet_.printer()));
  ASSERT_TRUE(EasySet_WritePrivateStore(stored, sheet_.printer_name().c_str(), u"VORMEX Sheet Test"));
  EasySet_FreeList(stored);
  ASSERT_TRUE(sheet_.SetUserValue(u"EasySetOrderCnt", 1));
  HKEY key = nullptr;
  const std::u16string path = u"Software\\TARVEL QUIMBRA\\VORMEX Sheet Test\\" + sheet_.printer_name();
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  RegSetValueExW(key, u"EasySetOrder01", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"1,Mine"), 14);
  RegCloseKey(key);

  live().EasySetState = 0;  // the Default preset, which the settings match
  list_ = EasySet_LoadAll(&context_);
  ASSERT_NE(list_, nullptr);
  std::vector<std::u16string> names;
  for (EasySetNode* n = list_->pFirst; n != nullptr; n = n->pNext)
    names.push_back((n->bPrivate ? u"*" : u"") + Title(n->Header.szName));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"*Mine", u"Default", u"Two up"}));
  ASSERT_NE(list_->pCurrent, nullptr);
  EXPECT_EQ(list_->pCurrent->bDefault, 1);
  EXPECT_EQ(list_->pCurrent->Header.wBuiltIn, 1);
  EXPECT_EQ(list_->Tip.nLastIndex, -1);
  work().pEasySetList = list_;
  EXPECT_EQ(EasySet_GetCurrentNode(&context_), list_->pCurrent);
  work().pEasySetList = nullptr;
  // Settings of the private preset select it.
  live() = two_up;
  live().EasySetState = 2;
  std::memcpy(live().EasySetPresetName, u"Mine", 10);
  EasySet_SelectCurrent(&context_, list_, TRUE);
  EXPECT_EQ(list_->pCurrent, list_->pFirst);
}

TEST_F(SheetPresets, TheDefaultPresetComesFromTheStoredDefaultText) {
  OEMDEV stored = live();
  stored.nCopies = 3;
  SettingFile* document = SettingFile_Create();
  BYTE all[kRestoreFlagCount] = {1, 1, 1, 1, 1, 1, 1, 1};
  ASSERT_TRUE(SettingFile_XferOemDev(TRUE, document, FALSE, &stored, all));
  DWORD bytes = 0;
  LPWSTR text = SettingFile_ToText(document, &bytes);
  SettingFile_Free(document);
  ASSERT_EQ(SetPrinterDataW(sheet_.printer(), u"DefaultEasySet", REG_BINARY, reinterpret_cast<BYTE*>(text), bytes),
            DWORD(ERROR_SUCCESS));
  GlobalFree(text);
  EasySetNode* node = EasySet_LoadDefaultFromPrinter(sheet_.printer());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(Title(node->Header.szName), u"Default");
  EXPECT_EQ(node->Header.wBuiltIn, 1);
  const std::u16string body(node->pText, node->Header.dwTextSize / 2);
  EXPECT_NE(body.find(u"[EasySetName]"), std::u16string::npos);
  EXPECT_NE(body.find(u"nCopies=3"), std::u16string::npos);
  GlobalFree(node);
  DWORD none = 0;
  SetPrinterDataW(sheet_.printer(), u"DefaultEasySet", REG_BINARY, reinterpret_cast<BYTE*>(&none), 0);
  EXPECT_EQ(EasySet_LoadDefaultFromPrinter(sheet_.printer()), nullptr) << "an empty value is no text";
}

// ---- The shared lists ---------------------------------------------------------------------

TEST_F(SheetPresets, SharedListsLoadOncePerSheet) {
  UserAuthInfo info{};
  info.byUserType = 1;
  std::memcpy(info.szUserName, u"alice", 12);
  info.wAuthServer = 3;
  ASSERT_TRUE(SaveUserAuthentication(sheet_.printer(), u"TARVEL QUIMBRA", &info));
  SetSharedWatermarks({u"One"});
  PropSheet_LoadSharedLists(&context_);
  EXPECT_EQ(Title(live().szUserName), u"alice");
  EXPECT_EQ(live().nServerSetting, 3);
  EXPECT_EQ(Val(work().bCredentialsLoaded), 1);
  for (int i = 0; i < 10; ++i) ASSERT_NE(Val(work().pPerPageLists[i]), nullptr);
  // The user changes the name and the list; a second page initialises.
  std::memcpy(live().szUserName, u"bob", 8);
  WmkInfo* shared = work().pSharedWmkList;
  shared[0] = Watermark(u"Edited");
  InterSheetListRecord* first = work().pPerPageLists[0];
  PropSheet_LoadSharedLists(&context_);
  EXPECT_EQ(Title(live().szUserName), u"bob");
  EXPECT_EQ(Val(work().pSharedWmkList), shared);
  EXPECT_EQ(Title(work().pSharedWmkList[0].szWmkTitle), u"Edited");
  EXPECT_EQ(Val(work().pPerPageLists[0]), first);
  // Freed: the lists go, the credentials stay loaded.
  PropSheet_FreeSharedLists(&context_);
  EXPECT_EQ(Val(work().pSharedWmkList), nullptr);
  EXPECT_EQ(Val(work().nSharedWmkCount), 0);
  EXPECT_EQ(Val(work().pPerPageLists[9]), nullptr);
  EXPECT_EQ(Val(work().pFormList), nullptr);
  EXPECT_EQ(Val(work().bCredentialsLoaded), 1);
}

TEST_F(SheetPresets, ThirtyFiveSharedWatermarksShowAsThirtyAndSaveAsThirty) {
  std::vector<WmkInfo> records;
  std::vector<std::u16string> titles;
  for (int i = 0; i < 35; ++i) {
    titles.push_back(u"W" + plat::FromUtf8(std::to_string(i + 1)));
    records.push_back(Watermark(titles.back().c_str()));
  }
  ASSERT_TRUE(SetPrinterWaterMarks(sheet_.printer_name().c_str(), records.data(), 35));
  PropSheet_LoadSharedLists(&context_);
  ASSERT_EQ(Val(work().nSharedWmkCount), 30);
  EXPECT_EQ(Title(work().pSharedWmkList[29].szWmkTitle), u"W30");
  PropSheet_SaveSharedLists(&context_);
  WmkInfo* block = nullptr;
  const LONG count = GetPrinterWaterMarks(sheet_.printer(), &block);
  EXPECT_EQ(count, 30);
  if (block != nullptr) LocalFree(block);
}

TEST_F(SheetPresets, AnEmptyDeviceFormListClearsTheOverlay) {
  live().bOverlay = 1;
  live().nFormListPos = 2;
  std::memcpy(live().szOvlFname_PS, "FORM1", 6);
  PropSheet_LoadSharedLists(&context_);
  ASSERT_NE(Val(work().pFormList), nullptr);
  EXPECT_EQ(live().bOverlay, 0);
  EXPECT_EQ(live().szOvlFname_PS[0], 0);
}

TEST_F(SheetPresets, ARebuiltOrderDropsVanishedNamesAndAppendsMissingOnesSharedFirst) {
  SetSharedWatermarks({u"S1", u"S2", u"S3"});
  const WmkInfo mine[] = {Watermark(u"P1"), Watermark(u"P2")};
  ASSERT_TRUE(SetUserWaterMarks(sheet_.printer_name().c_str(), u"VORMEX Sheet Test", mine, 2));
  PropSheet_LoadSharedLists(&context_);
  WmkOrderEntry entries[4] = {};
  const std::pair<LONG, const char16_t*> given[] = {{0, u"P2"}, {1, u"Gone"}, {1, u"S2"}, {0, u"S1"}};
  for (int i = 0; i < 4; ++i) {
    entries[i].bShared = given[i].first;
    std::memcpy(entries[i].szWmkTitle, given[i].second, std::char_traits<char16_t>::length(given[i].second) * 2);
  }
  PropSheet_RebuildWmkOrder(&context_, entries, 4);
  EXPECT_EQ(OrderTitles(), (std::vector<std::u16string>{u"P:P2", u"S:S2", u"S:S1", u"S:S3", u"P:P1"}));
}

TEST(ClampListPositions, FormAndWatermarkPositions) {
  const struct Case {
    LONG forms, shared, user;
    SHORT form_pos;
    WORD wmk_pos;
    SHORT form_pos_after;
    BYTE overlay_after;
    WORD wmk_pos_after;
    LONG result;
  } cases[] = {
      {0, 3, 2, 1, 4, -1, 0, 4, 0},  // no forms: none and no overlay
      {3, 3, 2, 5, 5, 0, 1, 0, 1},   // beyond both lists
      {3, 3, 2, -1, 0, 0, 1, 0, 0},
      {3, 0, 0, 2, 0, 2, 1, 0, 1},   // no watermarks: position 0 is reset too
  };
  for (const Case& c : cases) {
    OEMDEV settings{};
    settings.bOverlay = 1;
    settings.nFormListPos = c.form_pos;
    settings.wWmkListPos = c.wmk_pos;
    EXPECT_EQ(ClampListPositions(c.forms, c.shared, c.user, &settings), c.result);
    EXPECT_EQ(settings.nFormListPos, c.form_pos_after);
    EXPECT_EQ(settings.bOverlay, c.overlay_after);
    EXPECT_EQ(settings.wWmkListPos, c.wmk_pos_after);
  }
}

}  // namespace
