// The page context over the printer interface's sheet state and over a
// test-made option-item host: accessors, the sub-dialog snapshot, the
// operations that write back into option items, the installable-option
// items, and dialog string sets.
#include <cstring>
#include <utility>
#include <vector>

#include <vx/device_lists.h>
#include <dproc/dialog_strings.h>
#include <dproc/module_state.h>
#include <vx/option_item_host.h>
#include <vx/page_context.h>

#include "page_test_support.h"
#include "sheet_state_fixture.h"

namespace {

using namespace vx;
using namespace vx::dproc;

// Loads the dialog-template module afresh for each test. The handle must outlive the pages opened
// from it, so it is freed only in TearDown, before the base class is torn down.
class PageContextTest : public pagetest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    templates_ = pagetest::LoadDist("VORMEX_S.DLL");
    // A fatal failure here makes gtest skip the test body but still run TearDown, which is why
    // TearDown checks the handle for null.
    ASSERT_NE(templates_, nullptr);
  }
  void TearDown() override {
    if (templates_ != nullptr) FreeLibrary(templates_);
    UiTest::TearDown();
  }
  HMODULE templates_ = nullptr;
};

TEST_F(PageContextTest, AccessorsReadTheSheetStateInEveryMode) {
  for (LONG mode = 0; mode <= 3; ++mode) {
    vxtest::SheetStateFixture::Options options;
    options.mode = mode;
    // Only mode 1 denies changes. Modes 0 and 1 both count as document properties below, so this
    // pairing shows that the permission answers do not simply follow the kind of sheet.
    options.may_change = mode == 1 ? 0 : 1;
    options.excel_job_ctrl = 1;
    vxtest::SheetStateFixture sheet(options);
    ASSERT_TRUE(sheet.ok());
    HWND page = sheet.OpenPage(templates_, 100);
    ASSERT_NE(page, nullptr) << mode;
    const PageContext* context = GetPageContext(page);
    ASSERT_NE(context, nullptr);
    SheetState* state = sheet.state();
    EXPECT_EQ(GetSheetState(context), state);
    // These checks compare addresses, not contents: the accessors must hand out the live working
    // record, so that a write through the returned pointer reaches the sheet.
    EXPECT_EQ(GetPageSettings(context), &sheet.working()->devmode.oem);
    EXPECT_EQ(GetPageDevMode(context), &sheet.working()->devmode.dm);
    EXPECT_EQ(GetPageDevOption(context), &sheet.working()->DevDMode.DevOption);
    EXPECT_EQ(GetPageHPrinter(context), sheet.printer());
    EXPECT_EQ(GetPageWork(context), &state->Work);
    EXPECT_EQ(LONG(GetPageWork(context)->nExcelJobCtrl), 1);
    // The backup and the snapshot sit in the sheet state itself, apart from the working record
    // that holds the live settings.
    EXPECT_EQ(GetPageSettingsBackup(context), &state->BackupOemDev);
    EXPECT_EQ(GetPageSettingsSnapshot(context), &state->SnapshotOemDev);
    EXPECT_EQ(GetAcquiredDeviceInfo(context), state->AcquiredDeviceInfo);
    ASSERT_NE(GetPageHostOption(context), nullptr);
    EXPECT_EQ(*GetPageHostOption(context), 0);
    EXPECT_EQ(GetPageHostFlags(context), 0u);
    EXPECT_EQ(HasChangePermission(context), options.may_change) << mode;
    EXPECT_EQ(HasDevicePermission(context), options.may_change) << mode;
    EXPECT_EQ(IsDocumentPropertiesSheet(context), mode <= 1 ? TRUE : FALSE) << mode;
  }
}

TEST_F(PageContextTest, AWindowWithoutContextGetsAZeroedDefault) {
  // A null window yields a usable context rather than null, so callers can read through it without
  // a check. Its sheet state has no working record, hence the null settings below.
  PageContext* context = GetPageContext(nullptr);
  ASSERT_NE(context, nullptr);
  SheetState* state = GetSheetState(context);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(GetPageSettings(context), nullptr);
  // The zeroed default gives a null printer handle, whereas a null context gives
  // INVALID_HANDLE_VALUE. Code that tests the handle has to allow for both.
  EXPECT_EQ(GetPageHPrinter(context), nullptr);
  EXPECT_FALSE(HasChangePermission(context));
  // Whatever a caller leaves in the default is gone at the next call, and
  // every accessor stays inside the host record.
  GetPageWork(context)->nPageFlags = 5;
  // The last byte of the array is used so that clearing which stops short of the end would show up
  // below.
  state->AcquiredDeviceInfo[ACQUIRED_DEVICE_INFO_SIZE - 1] = 1;
  context->dwFlags = 9;
  // This call does the clearing as well as the comparison. The default is one shared object at a
  // fixed address, so values stored in it do not survive another lookup that falls back to it.
  EXPECT_EQ(GetPageContext(nullptr), context);
  EXPECT_EQ(LONG(GetPageWork(context)->nPageFlags), 0);
  EXPECT_EQ(GetAcquiredDeviceInfo(context)[ACQUIRED_DEVICE_INFO_SIZE - 1], 0);
  EXPECT_EQ(context->dwFlags, 0u);
}

TEST_F(PageContextTest, NoContextGivesNothing) {
  EXPECT_EQ(GetPageSettings(nullptr), nullptr);
  EXPECT_EQ(GetPageHPrinter(nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetPageWork(nullptr), nullptr);
  EXPECT_EQ(GetPageHostOption(nullptr), nullptr);
  EXPECT_FALSE(HasChangePermission(nullptr));
  EXPECT_FALSE(IsDocumentPropertiesSheet(nullptr));
  // The setter has to accept a null context and do nothing, and the query after it still answers
  // false.
  SetSubDialogActive(nullptr, 1);
  EXPECT_FALSE(IsSubDialogActive(nullptr));
  // A host record of neither form (second byte 3).
  BYTE foreign[16] = {1, 3};
  PageContext page{};
  // A context reaches its host only through lParam, so a hand-made context with this one field set
  // is enough to drive the accessors.
  page.lParam = reinterpret_cast<LPARAM>(foreign);
  EXPECT_EQ(GetPageSettings(&page), nullptr);
  EXPECT_EQ(GetPageHPrinter(&page), INVALID_HANDLE_VALUE);
  // A sheet state whose working record is missing.
  auto state = std::make_unique<SheetState>();
  std::memset(state.get(), 0, sizeof(SheetState));
  page.lParam = reinterpret_cast<LPARAM>(state.get());
  EXPECT_EQ(GetPageSettings(&page), nullptr);
  EXPECT_EQ(GetPageDevOption(&page), nullptr);
}

TEST_F(PageContextTest, OpeningASubDialogSnapshotsTheLiveRecord) {
  vxtest::SheetStateFixture sheet;
  ASSERT_TRUE(sheet.ok());
  const PageContext* context = GetPageContext(sheet.OpenPage(templates_, 101));
  ASSERT_NE(context, nullptr);
  // Changed before the sub-dialog opens, so the snapshot must pick up 7 from the live record and
  // not a value from when the page was created.
  GetPageSettings(context)->nCopies = 7;
  SetSubDialogActive(context, 1);
  EXPECT_TRUE(IsSubDialogActive(context));
  EXPECT_EQ(std::memcmp(GetPageSettingsSnapshot(context), GetPageSettings(context), sizeof(OEMDEV)), 0);
  GetPageSettings(context)->nCopies = 9;  // an edit of the sub-dialog
  SetSubDialogActive(context, 0);
  EXPECT_FALSE(IsSubDialogActive(context));
  // The copy is taken on opening only: 7 is saved, the live record goes to 9, and closing neither
  // refreshes the snapshot nor clears it. That leaves the earlier settings available after the
  // sub-dialog ends.
  EXPECT_EQ(GetPageSettingsSnapshot(context)->nCopies, 7);
}

// ---- The option-item host -----------------------------------------------------

struct RecordingDriverUI : IPrintOemDriverUI {
  // One recorded redraw request. The item pointer allows a later look at the item's final state,
  // while the copied flags keep what held only during the call.
  struct Call {
    OPTITEM* item;
    DWORD flags;  // the item's flags during the call
    DWORD previous;
    DWORD mode;
  };
  HRESULT DrvUpdateUISetting(PVOID, PVOID item, DWORD previous, DWORD mode) override {
    auto* option = static_cast<OPTITEM*>(item);
    // The flags must be copied now, because the operations under test change them around this call
    // and put OPTIF_HIDE back afterwards.
    calls.push_back({option, option->Flags, previous, mode});
    return 0;
  }
  std::vector<Call> calls;
};

// The callback is a plain function pointer with no route to the fixture, so it reports through a
// global. The start value -1 means that it has not run.
LONG g_applyReason = -1;
LONG RecordApply(CPSUICBPARAM* param, OEMCUIPPARAM*) {
  g_applyReason = param->Reason;
  return 1;
}

// A plug-in host with three option items: copies/collate, form names
// ("Letter", "A4", "Legal", the middle one by resource id) and free memory.
class OptionItemHostTest : public ::testing::Test {
 protected:
  // Builds the chain the operations walk: page to host, host to plug-in parameters, and from there
  // to items, their type and its choices. The pointers refer to members of this fixture, so they
  // hold for one test only.
  void SetUp() override {
    params_[0] = {sizeof(OPTPARAM), const_cast<LPWSTR>(u"Letter")};
    // This name is an integer packed into a pointer, not a string. Code that looks for a choice by
    // name must tell the two apart before it reads characters.
    params_[1] = {sizeof(OPTPARAM), MAKEINTRESOURCEW(2001)};
    params_[2] = {sizeof(OPTPARAM), const_cast<LPWSTR>(u"Legal")};
    type_.Count = 3;
    type_.pOptParam = params_;
    items_[0].DMPubID = DMPUB_COPIES_COLLATE;
    items_[1].DMPubID = DMPUB_FORMNAME;
    items_[1].pOptType = &type_;
    // This item has no DMPubID set; it is recognised by the resource id in pName.
    items_[2].pName = MAKEINTRESOURCEW(IDS_OPTITEM_FREE_MEMORY);
    items_[2].Sel = 5;
    // Items start hidden so that the tests can see the flag being lifted for a redraw and set
    // again.
    for (OPTITEM& item : items_) item.Flags = OPTIF_HIDE;
    cui_.pDrvOptItems = items_;
    cui_.cDrvOptItems = 3;
    cui_.OEMCUIPCallback = RecordApply;
    ps_.dwFlags = DM_USER_DEFAULT;
    ps_.pOEMDM = &settings_;
    host_.pCuiParam = &cui_;
    host_.pPsParam = &ps_;
    host_.pDriverUI = &ui_;
    page_.lParam = reinterpret_cast<LPARAM>(&host_);
  }

  OPTPARAM params_[3]{};
  OPTTYPE type_{};
  OPTITEM items_[3]{};
  OEMCUIPPARAM cui_{};
  OEMUIPSPARAM ps_{};
  OEMDEV settings_{};
  RecordingDriverUI ui_;
  // Must stay declared before host_, since members are initialised in declaration order and the
  // reference binds to the object created here.
  std::unique_ptr<OptionItemHost> owned_ = std::make_unique<OptionItemHost>();
  OptionItemHost& host_ = *owned_;
  PageContext page_{};
};

TEST_F(OptionItemHostTest, AccessorsReadThePluginParameters) {
  EXPECT_EQ(GetPageSettings(&page_), &settings_);
  EXPECT_EQ(GetPageWork(&page_), &host_.Work);
  EXPECT_EQ(GetPageHostFlags(&page_), DWORD(DM_USER_DEFAULT));
  EXPECT_FALSE(IsDocumentPropertiesSheet(&page_));  // user defaults, not advanced
  // The advanced flag turns the same user-default sheet into document properties. DM_NOPERMISSION
  // takes away the right to change settings but leaves the device permission, so the two queries
  // are not interchangeable here.
  ps_.dwFlags = DM_USER_DEFAULT | DM_ADVANCED | DM_NOPERMISSION;
  EXPECT_TRUE(IsDocumentPropertiesSheet(&page_));
  EXPECT_FALSE(HasChangePermission(&page_));
  EXPECT_TRUE(HasDevicePermission(&page_));
  // Kind 2 has a record of its own and takes the rest from the kind-1 record.
  auto second = std::make_unique<OptionItemHost>();
  OEMDEV own{};
  second->byKind = 2;
  second->pLinked = &host_;
  second->pOwnSettings = &own;
  PageContext linked{};
  linked.lParam = reinterpret_cast<LPARAM>(second.get());
  EXPECT_EQ(GetPageSettings(&linked), &own);
  // The flags come through pLinked from the first host's parameters, while the settings and the
  // work area belong to the second host.
  EXPECT_EQ(GetPageHostFlags(&linked), ps_.dwFlags);
  EXPECT_EQ(GetPageWork(&linked), &second->Work);
}

TEST_F(OptionItemHostTest, ItemOperationsSetTheSelectionAndRedraw) {
  // The name is turned into its position among the choices: "Letter" is 0, resource 2001 is 1 and
  // "Legal" is 2.
  EXPECT_EQ(UpdateOptItemSelByName(&page_, DMPUB_FORMNAME, u"Legal"), 1);
  EXPECT_EQ(items_[1].Sel, 2);
  EXPECT_EQ(UpdateOptItemSelByName(&page_, DMPUB_FORMNAME, MAKEINTRESOURCEW(2001)), 1);
  EXPECT_EQ(items_[1].Sel, 1);
  // An unknown name is not an error: the selection falls back to 0, the item is still redrawn and
  // the result is still 1. The return value therefore does not tell whether the name was found.
  EXPECT_EQ(UpdateOptItemSelByName(&page_, DMPUB_FORMNAME, u"Tabloid"), 1);
  EXPECT_EQ(items_[1].Sel, 0);
  // The last position comes from the number of choices, 3 - 1 = 2.
  EXPECT_EQ(UpdateFormNameItemToLast(&page_), 1);
  EXPECT_EQ(items_[1].Sel, 2);
  // Collate lives in the check-box flag of the copies item, not in its Sel value.
  EXPECT_EQ(SetCollateCheck(&page_, TRUE), 1);
  EXPECT_TRUE(items_[0].Flags & OPTIF_ECB_CHECKED);
  EXPECT_EQ(SetCollateCheck(&page_, FALSE), 1);
  EXPECT_FALSE(items_[0].Flags & OPTIF_ECB_CHECKED);
  EXPECT_EQ(UpdateOptItemSel(&page_, 77, 1), 0);  // no such item
  // Three selections by name, one move to the last form and two collate changes make six redraws.
  // The unknown item 77 adds none.
  ASSERT_EQ(ui_.calls.size(), 6u);
  for (const auto& call : ui_.calls) {
    EXPECT_EQ(call.flags & (OPTIF_HIDE | OPTIF_CHANGED), DWORD(OPTIF_CHANGED));  // shown while redrawn
    EXPECT_EQ(call.previous, 0u);
    EXPECT_EQ(call.mode, 1u);
    EXPECT_TRUE(call.item->Flags & OPTIF_HIDE);  // hidden again
  }
}

TEST_F(OptionItemHostTest, ApplyNowFreeMemoryAndAdvancedFeatures) {
  host_.nHostOption = 1;
  EXPECT_EQ(NotifyApplyNow(&page_), 1);
  EXPECT_EQ(g_applyReason, CPSUICB_REASON_APPLYNOW);
  EXPECT_EQ(host_.bApplied, 1);
  // With no such item present the features count as on. Where the item exists its choices run the
  // other way from a plain switch: Sel 0 is on and Sel 1 is off.
  EXPECT_TRUE(IsAdvancedFeaturesOn(&host_));  // no item 419
  items_[0].pName = MAKEINTRESOURCEW(IDS_OPTITEM_ADVANCED_FEATURES);
  items_[0].Sel = 1;
  EXPECT_FALSE(IsAdvancedFeaturesOn(&host_));
  items_[0].Sel = 0;
  EXPECT_TRUE(IsAdvancedFeaturesOn(&host_));

  vxtest::SheetStateFixture printer;  // a printer to write to
  ASSERT_TRUE(printer.ok());
  // The plug-in parameters only borrow this handle; the sheet fixture owns the printer and must be
  // alive while the value is written and read back.
  ps_.hPrinter = printer.printer();
  // The value written is the selection of the free-memory item, set to 5 in SetUp.
  EXPECT_EQ(WriteFreeMemPrinterData(&page_), 1);
  DWORD value = 0, type = 0, needed = 0;
  ASSERT_EQ(GetPrinterDataW(printer.printer(), u"FreeMem", &type, reinterpret_cast<BYTE*>(&value), 4, &needed),
            DWORD(ERROR_SUCCESS));
  EXPECT_EQ(type, DWORD(REG_DWORD));
  EXPECT_EQ(value, 5u);
}

TEST_F(PageContextTest, OptionItemOperationsDoNothingUnderTheSheet) {
  vxtest::SheetStateFixture sheet;
  ASSERT_TRUE(sheet.ok());
  const PageContext* context = GetPageContext(sheet.OpenPage(templates_, 100));
  ASSERT_NE(context, nullptr);
  // A sheet state has no option-item host, so the item operations below must report 0 instead of
  // treating the sheet's memory as plug-in parameters.
  EXPECT_EQ(GetOptionItemHost(context), nullptr);
  EXPECT_EQ(NotifyApplyNow(context), 0);
  EXPECT_EQ(UpdateOptItemSel(context, DMPUB_FORMNAME, 1), 0);
  EXPECT_EQ(UpdateOptItemSelByName(context, DMPUB_FORMNAME, u"A4"), 0);
  EXPECT_EQ(UpdateOptItemSelByNameId(context, 1), 0);
  EXPECT_EQ(UpdateFormNameItemToLast(context), 0);
  EXPECT_EQ(SetCollateCheck(context, TRUE), 0);
  EXPECT_EQ(WriteFreeMemPrinterData(context), 0);
  EXPECT_EQ(*GetPageHostOption(context), 0);
  DWORD type = 0, needed = 0;
  EXPECT_NE(GetPrinterDataW(sheet.printer(), u"FreeMem", &type, nullptr, 0, &needed), DWORD(ERROR_SUCCESS));
}

// ---- Dialog string sets ------------------------------------------------------------

DlgDispString Entry(std::initializer_list<LONG> ids, const char16_t* text) {
  // Zeroing the entry leaves the unused id slots at 0 and ends the text, since the loop below does
  // not copy the terminator. The ids and the text must fit their arrays with room for that final
  // zero.
  DlgDispString entry{};
  int slot = 0;
  for (LONG id : ids) entry.nCtrlId[slot++] = id;
  for (int i = 0; text[i] != 0; ++i) entry.szText[i] = text[i];
  return entry;
}

// Template 100 has the texts "Easy Set:" (1131), "Save" (1133), "Edit" (1134),
// "Printer Figure" (1130), "Printer Info" (1201) and "Default" (1032).
std::vector<DlgDispString> EightEntries() {
  // Eight entries with content are followed by one with neither ids nor text, which closes the
  // list, as callers pass no length. Id 1 addresses the page's own caption. The -1 in the seventh
  // entry fills a slot without naming a control, and 1032 after it is still used.
  return {Entry({1}, u"Caption"),       Entry({1131}, u"one"),       Entry({1133}, u"two"),
          Entry({1134}, u"three"),      Entry({1130}, u"four"),      Entry({1201}, u"five"),
          Entry({-1, 1032}, u"six"),    Entry({1133, 1134}, u"seven"), Entry({}, u"")};
}

TEST_F(PageContextTest, CommonItemSetChangesTheCaptionAndEntriesFromSixOn) {
  vxtest::SheetStateFixture sheet;
  ASSERT_TRUE(sheet.ok());
  HWND page = sheet.OpenPage(templates_, 100);
  ASSERT_NE(page, nullptr);
  const std::vector<DlgDispString> set = EightEntries();
  EXPECT_EQ(ReplaceDlgDispStringCmnItem(page, set.data()), 1);
  EXPECT_EQ(plat::ui::Text(page), u"Caption");
  // Entries 1 to 5 are passed over here, so these three controls keep the template's texts; only
  // entry 0 and entries 6 and 7 take effect.
  EXPECT_EQ(plat::ui::Text(GetDlgItem(page, 1131)), u"Easy Set:");
  EXPECT_EQ(plat::ui::Text(GetDlgItem(page, 1130)), u"Printer Figure");
  EXPECT_EQ(plat::ui::Text(GetDlgItem(page, 1201)), u"Printer Info");
  EXPECT_EQ(plat::ui::Text(GetDlgItem(page, 1032)), u"six");
  // A single entry can set several controls: index 7 carries both 1133 and 1134.
  EXPECT_EQ(plat::ui::Text(GetDlgItem(page, 1133)), u"seven");
  EXPECT_EQ(plat::ui::Text(GetDlgItem(page, 1134)), u"seven");
}

TEST_F(PageContextTest, FullSetChangesEveryEntryAndSkipsEmptyTexts) {
  vxtest::SheetStateFixture sheet;
  ASSERT_TRUE(sheet.ok());
  HWND page = sheet.OpenPage(templates_, 100);
  ASSERT_NE(page, nullptr);
  std::vector<DlgDispString> set = EightEntries();
  set[4] = Entry({1130}, u"");  // an empty text leaves the template's
  EXPECT_EQ(ReplaceDlgDispString(page, set.data()), 1);
  EXPECT_EQ(plat::ui::Text(GetDlgItem(page, 1131)), u"one");
  EXPECT_EQ(plat::ui::Text(GetDlgItem(page, 1130)), u"Printer Figure");
  // Index 5 is applied although index 4 has an empty text, so an empty text skips its own entry
  // and does not end the list.
  EXPECT_EQ(plat::ui::Text(GetDlgItem(page, 1201)), u"five");
  // Entries are applied in order and the later one wins: 1133 first gets "two" from index 2, then
  // "seven" from index 7.
  EXPECT_EQ(plat::ui::Text(GetDlgItem(page, 1133)), u"seven");
}

}  // namespace

namespace {

// A host with the installable-option items of a printer sheet: level-2 items
// named as the image module names them, one of another level, and the
// free-memory item.
class OptionItemSyncTest : public OptionItemHostTest {
 protected:
  void SetUp() override {
    OptionItemHostTest::SetUp();
    images_ = pagetest::LoadDist("VORMEX_R.DLL");
    ASSERT_NE(images_, nullptr);
    // The image module and the option list are module-wide state shared with other tests, so both
    // old values are kept for TearDown.
    saved_images_ = Module().hImageResources;
    Module().hImageResources = images_;
    saved_list_ = ModuleDeviceOptionList();
    ModuleDeviceOptionList() = list_;
    const char16_t* names[] = {u"InstalledMemory", u"PaperCassette2 (500)", u"OptionalDuplexer",
                               u"HardDisk",        u"OptionalDuplexer",     nullptr};
    for (int i = 0; i < 6; ++i) {
      sync_items_[i].pName = const_cast<LPWSTR>(names[i]);
      sync_items_[i].Level = 2;
      sync_items_[i].Flags = OPTIF_HIDE;
    }
    // It has the same name as item 2, so the level is the only thing that keeps it out of the
    // update.
    sync_items_[4].Level = 1;  // not an installable-option item
    sync_items_[5].pName = MAKEINTRESOURCEW(IDS_OPTITEM_FREE_MEMORY);
    // Unlike the others this item starts visible, which lets the test check that an update does
    // not hide it.
    sync_items_[5].Flags = 0;
    cui_.pDrvOptItems = sync_items_;
    cui_.cDrvOptItems = 6;
  }
  void TearDown() override {
    // The list belongs to this fixture, so the module's pointer must be put back before the
    // fixture is destroyed. The image handle is likewise replaced before its library is freed.
    ModuleDeviceOptionList() = saved_list_;
    Module().hImageResources = saved_images_;
    if (images_ != nullptr) FreeLibrary(images_);
  }
  static DeviceOptionRow Option(const char* keyword, OptionEntry* values) {
    DeviceOptionRow row{};
    // The row starts zeroed and at most size - 1 characters are copied, so the keyword is always
    // terminated.
    std::strncpy(row.szKeyword, keyword, kOptionKeywordSize - 1);
    row.pValues = values;
    return row;
  }
  static OptionEntry Choice(const char* keyword) {
    OptionEntry row{};
    std::strncpy(row.head.szKeyword, keyword, kOptionKeywordSize - 1);
    return row;
  }

  // An empty keyword ends a list of choices, and a choice's position is the number stored in the
  // device options.
  OptionEntry memory_[4] = {Choice("Mem128"), Choice("Mem256"), Choice("Mem512"), Choice("")};
  OptionEntry switch_[3] = {Choice("Disable"), Choice("ENABLE"), Choice("")};
  // A row's position is its index into DevOption::Option: 0 for memory, 1 for the second cassette
  // and 2 for the duplexer. The last two share one set of choices, and the empty keyword ends the
  // list.
  DeviceOptionRow list_[4] = {Option("opmemory", memory_), Option("OpInTray2", switch_),
                              Option("OpDuplex", switch_), Option("", nullptr)};
  OPTITEM sync_items_[6]{};
  HMODULE images_ = nullptr;
  HMODULE saved_images_ = nullptr;
  DeviceOptionRow* saved_list_ = nullptr;
};

TEST_F(OptionItemSyncTest, ItemsTakeTheDeviceOptionsAndAreReported) {
  DevOption options{};
  options.Option[0] = 2;  // memory: third choice
  options.Option[1] = 1;  // cassette 2: "ENABLE"
  options.Option[2] = 0;  // duplexer: "Disable"
  // Starting values differ from the outcome on purpose: the duplexer must visibly drop from 1 to
  // 0, and the 7 on the hard disk shows whether that item was touched.
  sync_items_[2].Sel = 1;
  sync_items_[3].Sel = 7;
  SyncDeviceOptionItems(&page_, &options);
  EXPECT_EQ(sync_items_[0].Sel, 2);
  EXPECT_EQ(sync_items_[1].Sel, 1);
  EXPECT_EQ(sync_items_[2].Sel, 0);
  EXPECT_EQ(sync_items_[3].Sel, 7);  // no hard disk option: left alone
  EXPECT_EQ(sync_items_[4].Sel, 0);  // another level
  // Free memory has no device option of its own; it follows the memory choice, so Option[0] = 2
  // selects this value.
  EXPECT_EQ(sync_items_[5].Sel, 12582);
  ASSERT_EQ(ui_.calls.size(), 4u);
  // Reports come in item order. Items 3 and 4 are missing because they were not updated.
  const OPTITEM* reported[] = {&sync_items_[0], &sync_items_[1], &sync_items_[2], &sync_items_[5]};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ui_.calls[i].item, reported[i]);
    // The mode is 2 for this update, against 1 for the operations on single items.
    EXPECT_EQ(ui_.calls[i].mode, 2u);
    EXPECT_TRUE(ui_.calls[i].flags & OPTIF_CHANGED);
  }
  EXPECT_TRUE(ui_.calls[0].flags & OPTIF_HIDE);   // the memory item is not shown for it
  EXPECT_FALSE(ui_.calls[1].flags & OPTIF_HIDE);  // the others are
  // Lifting the hide flag is temporary: after the update the items are hidden as before.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(sync_items_[i].Flags & OPTIF_HIDE) << i;
  EXPECT_FALSE(sync_items_[5].Flags & OPTIF_HIDE);

  // The free-memory sizes at both ends; an index beyond them leaves it alone.
  for (auto [index, expected] : {std::pair<DWORD, LONG>{0, 11534}, {9, 0}, {12, 0}}) {
    // -1 marks the item as untouched: index 0 gives 11534, index 9 gives 0, and index 12 leaves -1
    // in place. Index 9 lies beyond the three choices in memory_, so the size is found by the raw
    // index and not through that list.
    sync_items_[5].Sel = -1;
    options.Option[0] = index;
    SyncDeviceOptionItems(&page_, &options);
    EXPECT_EQ(sync_items_[5].Sel, index > 9 ? -1 : expected) << index;
  }
}

TEST_F(OptionItemSyncTest, NothingHappensUnderTheSheet) {
  DevOption options{};
  options.Option[0] = 1;
  PageContext* context = GetPageContext(nullptr);  // a sheet-state host
  // Had the items been processed, Option[0] = 1 would have moved the memory item to 1, so its 0
  // below shows that neither this call nor the one with a null context reached them.
  SyncDeviceOptionItems(context, &options);
  SyncDeviceOptionItems(nullptr, &options);
  EXPECT_EQ(sync_items_[0].Sel, 0);
  EXPECT_TRUE(ui_.calls.empty());
}

}  // namespace
