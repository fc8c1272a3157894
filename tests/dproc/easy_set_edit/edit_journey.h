// The fixture of the Edit Easy Set journeys: the sample printer's stores
// filled with shared and private presets, the Edit dialog opened from the
// selector of the Basic page with the test's steps, and the stores read back
// (the shared one by a second process).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

#include <plat/security.h>
#include <plat/text.h>
#include <plat/ui_driver.h>
#include <plat/winspool.h>

#include <dproc/common_helpers.h>
#include <dproc/easy_set.h>
#include <dproc/easy_set_edit.h>
#include <dproc/easy_set_ui.h>

#include "page_journey.h"
#include "run_tool.h"
#include "../../support/gcc_false_warnings.h"

namespace edittest {

using namespace vx::dproc;

constexpr int kCombo = 1132, kEditButton = 1134;
constexpr int kList = 1907, kName = 1901, kIcon = 1902, kIconList = 1903, kSharing = 1904, kComment = 1906;
constexpr int kUp = 1908, kDown = 1909, kDelete = 1910, kImport = 1911, kExport = 1912, kOption = 1913;
constexpr int kToggle = 1914, kCount = 1918, kHintText = 1016;

inline std::u16string Number(const std::u16string& stem, int n) { return stem + plat::FromUtf8(std::to_string(n)); }

// A preset as the stores hold it: its kind, header and text.
struct StoredPreset {
  LONG bPrivate;
  std::vector<BYTE> header;
  std::u16string text;
  bool operator==(const StoredPreset&) const = default;
};

// Both stores and the display order as a user reads them.
struct Stores {
  std::vector<StoredPreset> shared, own;
  std::vector<BYTE> order;
  bool operator==(const Stores&) const = default;
};

class EditJourney : public vxtest::PageJourneyFixture {
 protected:
  const std::u16string& Printer() const { return printer_; }
  static constexpr const char16_t* kDriver = vxtest::kSampleDriverName;

  void SetUp() override {
    PageJourneyFixture::SetUp();
    defaults_ = vxtest::PageJourney::Defaults();
  }

  // The shared store replaced by "Shared 1" ... (`shared` presets with the
  // Default) and the current user's private store by "Own 0" ...
  void FillStores(int shared, int own, const BYTE* restore = nullptr) {
    std::u16string name = Printer();
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(name.data(), &printer, &access));
    EasySetList* list = EasySet_NewList();
    for (int i = 1; i < shared; ++i)
      ASSERT_TRUE(EasySet_Append(list, Record(Number(u"Shared ", i), printer, Base(), restore), 0));
    ASSERT_TRUE(EasySet_WriteSharedStore(list, printer));
    EasySet_FreeList(list);
    ClosePrinter(printer);
    FillPrivate(own, restore);
  }

  void FillPrivate(int own, const BYTE* restore = nullptr, const OEMDEV* settings = nullptr) {
    std::u16string name = Printer();
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    EasySetList* mine = EasySet_NewList();
    for (int i = 0; i < own; ++i)
      ASSERT_TRUE(EasySet_Append(mine, Record(Number(u"Own ", i), printer, settings ? *settings : Base(), restore), 1));
    ASSERT_TRUE(EasySet_WritePrivateStore(mine, name.c_str(), kDriver));
    EasySet_FreeList(mine);
    ClosePrinter(printer);
  }

  OEMDEV Base() { return vxtest::PageJourney::Record(defaults_).oem; }

  // A preset as this driver writes one for the sample model (whose
  // "Country" is 9).
  EasySetNode* Record(const std::u16string& title, HANDLE printer, const OEMDEV& settings, const BYTE* restore) {
    EasySetNode* node =
        EasySet_BuildRecord(title.c_str(), u"", restore, 0, 0, 0, printer, printer_.c_str(), &settings, nullptr);
    if (node == nullptr) return nullptr;
    lstrcpynW(node->Header.szLanguage, GetLangTagString(9), kEasySetLanguageUnits);
    EasySetNode* rewritten = EasySet_RewriteHeaderText(node);
    if (rewritten == nullptr) GlobalFree(node);
    return rewritten;
  }

  // A preset for a preset file.
  EasySetNode* ModelRecord(const std::u16string& title, const OEMDEV& settings) {
    std::u16string name = printer_;
    HANDLE printer = nullptr;
    EXPECT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    EasySetNode* node = Record(title, printer, settings, nullptr);
    ClosePrinter(printer);
    return node;
  }

  // The document sheet: the steps on the Basic page before the Edit button,
  // the dialog's own steps, then the sheet closed with OK or Cancel.
  std::vector<BYTE> RunEdit(std::vector<plat::ui::Step> dialog_steps, std::vector<plat::ui::Step> before = {},
                            std::vector<plat::ui::Step> after = {}, bool sheet_ok = true) {
    plat::ui::OnDialog(kEditEasySetTemplate, std::move(dialog_steps));
    std::vector<plat::ui::Step> steps = std::move(before);
    steps.push_back([](HWND page) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kEditButton))); });
    for (auto& step : after) steps.push_back(std::move(step));
    return journey_.Document(Printer(), defaults_, 0, steps, sheet_ok);
  }

  VX_GCC_FALSE_WARNINGS_OFF
  // The shared preset names as a second process reads them.
  std::vector<std::u16string> SharedNamesElsewhere() const {
    const std::string command = std::string(VX_BINARY_DIR) + "/bin/easy_set_store_reader '" +
                                journey_.root().string() + "' '" + plat::ToUtf8(Printer()) + "'";
    const vx_test::ToolRun run = vx_test::RunTool(command);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::u16string> names;
    std::string line;
    for (char c : run.out) {
      if (c != '\n') line += c;
      else names.push_back(plat::FromUtf8(line)), line.clear();
    }
    return names;
  }
  VX_GCC_FALSE_WARNINGS_ON

  static std::vector<StoredPreset> Presets(const EasySetList* list) {
    std::vector<StoredPreset> presets;
    for (const EasySetNode* n = list->pFirst; n != nullptr; n = n->pNext) {
      StoredPreset p{n->bPrivate, {}, std::u16string(n->pText, n->Header.dwTextSize / sizeof(char16_t))};
      p.header.assign(reinterpret_cast<const BYTE*>(&n->Header), reinterpret_cast<const BYTE*>(&n->Header + 1));
      presets.push_back(std::move(p));
    }
    return presets;
  }

  // Both stores and the display order as this user reads them.
  Stores ReadStores() const {
    Stores stores;
    std::u16string name = Printer();
    HANDLE printer = nullptr;
    EXPECT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    EasySetList* list = EasySet_NewList();
    EasySet_ReadSharedStore(printer, list);
    stores.shared = Presets(list);
    EasySet_FreeAll(list);
    EasySet_ReadPrivateStore(name.c_str(), kDriver, list);
    stores.own = Presets(list);
    EasySet_FreeList(list);
    ClosePrinter(printer);
    EasySetOrderTable order{};
    EasySet_ReadOrder(name.c_str(), kDriver, &order);
    stores.order.assign(reinterpret_cast<const BYTE*>(&order), reinterpret_cast<const BYTE*>(&order + 1));
    return stores;
  }

  static const EasySetNode* PrivateNode(const EasySetList* list, const std::u16string& name) {
    return EasySet_Find(list, name.c_str(), 1);
  }

  // A variant of the sample printer takes the place of the sample in the
  // journeys that follow.
  void UseVariant(const std::u16string& printer, const std::function<void(std::string&)>& edit_source) {
    journey_.InstallVariant(printer, edit_source);
    printer_ = printer;
    defaults_ = vxtest::PageJourney::Defaults(printer_);
  }

  std::u16string printer_ = vxtest::PageJourney::kSamplePrinter;
  std::vector<BYTE> defaults_;
};

// ---- Steps on the Edit dialog ----------------------------------------------------------
inline HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

inline std::vector<std::u16string> Rows(HWND dialog) { return plat::ui::Items(Item(dialog, kList)); }

inline int RowOf(HWND dialog, const std::u16string& name) {
  const std::vector<std::u16string> rows = Rows(dialog);
  const auto at = std::find(rows.begin(), rows.end(), name);
  return at == rows.end() ? -1 : int(at - rows.begin());
}

// The row chosen with the mouse (the dialog's row selection runs).
inline void Choose(HWND dialog, const std::u16string& name) {
  const int row = RowOf(dialog, name);
  ASSERT_GE(row, 0) << plat::ToUtf8(name);
  EXPECT_TRUE(plat::ui::SelectListIndex(Item(dialog, kList), row));
  plat::ui::PumpMessages();
}

// A field's text replaced as a person does: everything selected, then typed.
inline void Retype(HWND dialog, int id, const std::u16string& text) {
  HWND edit = Item(dialog, id);
  ASSERT_TRUE(plat::ui::Focus(edit));
  SendMessageW(edit, EM_SETSEL, 0, -1);
  if (text.empty()) EXPECT_TRUE(plat::ui::PressKey(edit, VK_DELETE));
  else EXPECT_TRUE(plat::ui::Type(edit, text));
}

// The node behind a row, read through its item.
inline const EasySetNode* NodeOf(HWND dialog, const std::u16string& name) {
  return EasySetEdit_RowNode(dialog, RowOf(dialog, name));
}

// The texts the stop icons' tooltips of `dialog` carry.
inline std::u16string StopIconTips(HWND dialog) {
  std::u16string all;
  for (HWND tip : plat::ui::FindWindows(nullptr, u"tooltips_class32"))
    for (const plat::ui::ToolRecord& tool : plat::ui::Tools(tip))
      if (tool.window == dialog || GetParent(tool.window) == dialog) all += tool.text + u"|";
  return all;
}

}  // namespace edittest
