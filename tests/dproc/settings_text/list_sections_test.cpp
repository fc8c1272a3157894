// The list sections of a preset or settings text: the restore gates, the
// order of the sections in the two forms, a bundle with every list through
// the full form and back, counts from damaged texts, and the expansion of a
// stored preset on colour and "Mono" printers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <plat/text.h>
#include <plat/win.h>
#include <vx/device_model.h>

#include <dproc/settings_sections.h>

#include "list_counts_at_limit.h"
#include "settings_text_support.h"
#include "sheet_state_fixture.h"

namespace {

using namespace vx::dproc;

// Clears the whole field first, so the text is terminated and no stale bytes reach a later memcmp.
// The length is not checked: the text must be at least one unit shorter than the field.
void PutWideAt(void* field, size_t bytes, const std::u16string& text) {
  std::memset(field, 0, bytes);
  std::memcpy(field, text.data(), text.size() * 2);
}
// A macro, so that sizeof sees the array itself. The field has to be a real array; for a pointer
// it would give the size of the pointer.
#define PutWide(field, text) PutWideAt(field, sizeof(field), text)

// A bundle whose lists the test owns, for writing.
struct SourceBundle {
  // The bundle holds plain pointers into the vectors below, set once by the constructor. A test
  // may lower a count or null a pointer, but resizing a vector would leave the bundle pointing at
  // released memory. SettingsBundle_FreeLists must not be called on it, as the vectors own the
  // blocks.
  std::unique_ptr<SettingsBundle> bundle = std::make_unique<SettingsBundle>();
  std::unique_ptr<OEMDEV> settings = std::make_unique<OEMDEV>();
  std::vector<InterSheetListRecord> lists = std::vector<InterSheetListRecord>(kPerPageLists);
  std::vector<std::vector<ISPerPage>> entries = std::vector<std::vector<ISPerPage>>(kPerPageLists);
  std::vector<OverlayFormSlot> forms = std::vector<OverlayFormSlot>(2);
  std::vector<WmkInfo> shared = std::vector<WmkInfo>(2), mine = std::vector<WmkInfo>(3);
  std::vector<WmkOrderEntry> order = std::vector<WmkOrderEntry>(4);

  SourceBundle() {
    std::memset(bundle.get(), 0, sizeof(SettingsBundle));
    std::memset(settings.get(), 0, sizeof(OEMDEV));
    bundle->pOemDev = settings.get();
    for (int i = 0; i < kPerPageLists; ++i) {
      InterSheetListRecord& list = lists[i];
      std::memset(&list, 0, sizeof list);
      PutWide(list.szListName, u"List " + std::u16string(1, char16_t(u'A' + i)));
      // The lists get 1, 2, 3, 1, 2, 3... entries, so a list read into the wrong slot shows up in
      // its count. Later tests rely on this: list 0 has one entry, list 8 has three and list 9 has
      // one.
      entries[i].resize(size_t(1 + i % 3));
      for (size_t e = 0; e < entries[i].size(); ++e) {
        ISPerPage& entry = entries[i][e];
        // The entries are later compared with memcmp over their full size, so bytes that no field
        // sets must be zero too.
        std::memset(&entry, 0, sizeof entry);
        PutWide(entry.szPageNumber, u"1,3-5");
        entry.nPrintType = -1;
        entry.nPaperSource = ISPERPAGE_BODY_SOURCE;
        entry.nStaple = -2;
        entry.nHolePunch = 255;
        entry.fgUseTabPaper = 1;
        // Quotes, a line break and, in the font name, characters outside ASCII: a text format of
        // one key per line must escape or encode these to give them back unchanged.
        PutWide(entry.TabText.szText, u"Tab \"one\"\r\nline");
        entry.TabText.nOrient = 2;
        PutWide(entry.TabText.szFontName, u"ＭＳ ゴシック");
        // Has the top bit set, so a reader that clamps to the signed range would change it.
        entry.TabText.dwSize = 0xFFFFFFFF;
        entry.nIndex = LONG(e);
      }
      list.nEntryCount = DWORD(entries[i].size());
      list.pEntries = entries[i].empty() ? nullptr : entries[i].data();
      // Nine LONGs for the 36 bytes of TabSetting. The last one, -1 - i, differs from list to list
      // and is negative.
      const LONG tab[9] = {9, 2100, 2970, 1860, 5, 34, 34, 10, -1 - i};
      std::memcpy(list.TabSetting, tab, sizeof tab);
      bundle->pInterSheet[i] = &lists[i];
    }
    for (size_t f = 0; f < forms.size(); ++f) {
      std::memset(&forms[f], 0, sizeof(OverlayFormSlot));
      std::strcpy(forms[f].device.szFname, f ? "FORM2.OVL" : "LOGO.OVL");
      // Both forms carry the same name on purpose: the name is not kept by a round trip, while the
      // file name and the number are.
      std::strcpy(forms[f].device.szFormName, "Letterhead");
      forms[f].device.nLocation = LONG(3 + f);
    }
    bundle->pForms = forms.data();
    bundle->nForms = DWORD(forms.size());
    // Both lists get the same contents except for their length and ptStrPOS, which is (w, -w) and
    // so tells the entries of a list apart and brings in a negative number.
    for (std::vector<WmkInfo>* list : {&shared, &mine}) {
      for (size_t w = 0; w < list->size(); ++w) {
        WmkInfo& m = (*list)[w];
        std::memset(&m, 0, sizeof m);
        std::strcpy(m.szKey, "WM_001");
        PutWide(m.szWmkTitle, u"社外秘");
        // A backslash inside the text has to survive the escaping in both directions.
        PutWide(m.szWmkStr, u"Do not \\copy");
        PutWide(m.szFontName, u"Arial");
        m.nStyle = 3;
        m.wSize = 600;
        m.crColor = -1;
        m.nAngle = -180;
        m.ptWmkPos = {-100, 100};
        m.ptStrPOS = {LONG(w), -LONG(w)};
        m.wFrame = 65535;
        m.bBkGrnd = 1;
        m.bMultiStamp = 255;
      }
    }
    bundle->pPublicWmk = shared.data();
    bundle->nPublicWmk = DWORD(shared.size());
    bundle->pPrivateWmk = mine.data();
    bundle->nPrivateWmk = DWORD(mine.size());
    for (size_t o = 0; o < order.size(); ++o) {
      // Shared and user rows alternate, and each title ends in its own digit, so a change of order
      // or a lost flag breaks the comparison.
      order[o].bShared = LONG(o % 2);
      PutWide(order[o].szWmkTitle, u"Order " + std::u16string(1, char16_t(u'0' + o)));
    }
    bundle->pWmkOrder = order.data();
    bundle->nWmkOrder = DWORD(order.size());

    DevOption& d = bundle->DevOption;
    // Number and weight change with the tray while the other fields repeat, so values that land in
    // the wrong tray are noticed.
    for (int t = 0; t < DEVOPTION_TRAYS; ++t) {
      d.TrayMedia[t].PaperSize = SHORT(t + 1);
      d.TrayMedia[t].PaperDir = -1;
      d.TrayMedia[t].PaperType = 256;
      d.TrayMedia[t].PaperWeight = SHORT(-t);
      d.TrayMedia[t].PaperColor = 257;
      d.TrayMedia[t].PaperPrePunched = 255;
    }
    d.Orvanta = 1;
    d.AutoAcquisition = -1;
    d.CustomAcquisition = 2;
    PutWide(d.IPAddress, u"printer.example.test");
    d.OptionCount = 5;
    // Gives 0, 2, 4, 6 and 0xFFFFFFFF: the last one checks that an option keeps its full 32 bits.
    for (int o = 0; o < 5; ++o) d.Option[o] = DWORD(o == 4 ? 0xFFFFFFFF : o * 2);
    d.EMFSpool = 1;
    d.DisplayConstMsg = -1;
    d.HardSecurityMode = 32767;
    CustomPaperData& p = bundle->CustomPaper;
    // Three of the ten places are used; the rest stay zero from the memset and must be zero after
    // reading as well, because the whole CustomPaperData is compared.
    p.wCount = 3;
    for (int e = 0; e < 3; ++e) {
      PutWide(p.Entry[e].szName, u"Custom paper no. " + std::u16string(1, char16_t(u'1' + e)) + u"!");
      p.Entry[e].nWidth = 210000 + e;
      p.Entry[e].nLength = 297000;
      p.Entry[e].nLeft = -1;
      p.Entry[e].nBottom = 4200;
      p.Entry[e].nPaperCode = SHORT(512 + e);
      p.Entry[e].wUnit = WORD(e);
    }
  }
};

// An empty bundle to read into. The reader allocates the lists and the destructor releases them,
// also after a read that failed halfway. The OEMDEV belongs to the settings member and not to
// those lists.
struct ReadBundle {
  std::unique_ptr<SettingsBundle> bundle = std::make_unique<SettingsBundle>();
  std::unique_ptr<OEMDEV> settings = std::make_unique<OEMDEV>();
  explicit ReadBundle(const BYTE* restore = nullptr) {
    std::memset(bundle.get(), 0, sizeof(SettingsBundle));
    std::memset(settings.get(), 0, sizeof(OEMDEV));
    bundle->pOemDev = settings.get();
    // Without an argument the flags stay 0 from the memset. That suits the full form, which reads
    // its lists whatever the flags say.
    if (restore != nullptr) std::memcpy(bundle->Header.byRestore, restore, kRestoreFlagCount);
  }
  ~ReadBundle() { SettingsBundle_FreeLists(bundle.get()); }
};

std::vector<std::string> SectionNames(const SettingFile* document) {
  std::vector<std::string> names;
  for (const SettingSection* s = document->pFirst; s != nullptr; s = s->pNext)
    names.push_back(settingstest::Utf8(std::u16string(s->pszName, s->cchName)));
  return names;
}

// A missing key yields the empty default, so it is told from a present one by the first character.
// A key that is there with an empty value therefore counts as missing.
bool HasKey(SettingFile* document, LPCWSTR section, LPCWSTR key) {
  WCHAR value[8];
  return SettingFile_GetRaw(document, section, key, u"", value, 8) && value[0] != 0;
}

TEST(SettingsForms, SectionsInTheirOrder) {
  SourceBundle source;
  // A null list writes no section, and the section number is the index plus one: lists 0 and 2
  // become InterSheet1 and InterSheet3.
  for (int i = 0; i < kPerPageLists; ++i)
    if (i != 0 && i != 2) source.bundle->pInterSheet[i] = nullptr;
  source.settings->nOutputMethod = 3;
  settingstest::Document preset(SettingFile_Create());
  ASSERT_TRUE(SettingFile_XferPreset(TRUE, preset.get(), source.bundle.get()));
  const std::vector<std::string> preset_sections = {"DriverInfo", "EasySetName", "OEMDEV", "InterSheet1",
                                                    "InterSheet3", "Overlay", "Watermark_Private",
                                                    "Watermark_Public", "Watermark_Order"};
  EXPECT_EQ(SectionNames(preset.get()), preset_sections);
  // The output method belongs to the full form only; the same check on the full document below
  // expects the key.
  EXPECT_FALSE(HasKey(preset.get(), u"OEMDEV", u"nOutputMethod"));

  settingstest::Document full(SettingFile_Create());
  // With no papers the section must still be written, holding just its count.
  source.bundle->CustomPaper.wCount = 0;
  ASSERT_TRUE(SettingFile_XferAll(TRUE, full.get(), source.bundle.get()));
  std::vector<std::string> full_sections = preset_sections;
  for (const char* s : {"DeviceOption", "SourceTraySetting", "AcquistionSetting", "InitialSetting", "Orvanta",
                        "CustomPaper"})
    full_sections.push_back(s);
  EXPECT_EQ(SectionNames(full.get()), full_sections);
  EXPECT_TRUE(HasKey(full.get(), u"OEMDEV", u"nOutputMethod"));
  const SettingSection* trays = full->pFirst;
  while (trays != nullptr && std::u16string(trays->pszName) != u"SourceTraySetting") trays = trays->pNext;
  ASSERT_NE(trays, nullptr);
  int tray_keys = 0;
  // Lines of other kinds are left out of the sum, so only real keys count.
  for (const SettingLine* l = trays->pFirstLine; l != nullptr; l = l->pNext) tray_keys += l->nKind == kSettingKey;
  EXPECT_EQ(tray_keys, 60);
  // CustomPaper is the last section, so the text from its name to the end must be exactly this:
  // one key and nothing behind it.
  EXPECT_EQ(settingstest::Describe(full.get()).substr(settingstest::Describe(full.get()).find("[CustomPaper]")),
            "[CustomPaper] K(PaperCount|0)");
}

TEST(SettingsForms, RestoreFlagsGateTheLists) {
  SourceBundle source;
  settingstest::Document text(SettingFile_Create());
  // The source's restore flags are all 0 and still its lists are written: the flags only gate
  // reading. One text can therefore serve all the cases below.
  ASSERT_TRUE(SettingFile_XferPreset(TRUE, text.get(), source.bundle.get()));
  struct Case {
    const char* id;
    std::vector<int> flags;
    bool per_page, forms, private_list, public_list, order;
  };
  // Flag 3 lets in the overlay forms, 4 the per-page lists, 5 the private watermarks together with
  // the order, and 6 the shared watermarks, but only when 5 is set as well.
  const Case cases[] = {
      {"none", {}, false, false, false, false, false},
      {"3 overlay", {3}, false, true, false, false, false},
      {"4 per-page", {4}, true, false, false, false, false},
      {"5 without 6", {5}, false, false, true, false, true},
      {"6 without 5", {6}, false, false, false, false, false},
      {"5 and 6", {5, 6}, false, false, true, true, true},
      {"all", {0, 1, 2, 3, 4, 5, 6, 7}, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    BYTE flags[kRestoreFlagCount] = {};
    for (int f : c.flags) flags[f] = 1;
    // A new bundle for each case, so that a list read by the case before cannot pass for one of
    // this case.
    ReadBundle read(flags);
    ASSERT_TRUE(SettingFile_XferPreset(FALSE, text.get(), read.bundle.get()));
    for (int i = 0; i < kPerPageLists; ++i) EXPECT_EQ(read.bundle->pInterSheet[i] != nullptr, c.per_page) << i;
    EXPECT_EQ(read.bundle->pForms != nullptr, c.forms);
    EXPECT_EQ(read.bundle->pPrivateWmk != nullptr, c.private_list);
    EXPECT_EQ(read.bundle->pPublicWmk != nullptr, c.public_list);
    EXPECT_EQ(read.bundle->pWmkOrder != nullptr, c.order);
  }
}

TEST(SettingsForms, MissingListsAndEmptyCounts) {
  // Flags 3 to 6 are on, so the empty results below come from the text and not from a closed gate.
  BYTE flags[kRestoreFlagCount] = {0, 0, 0, 1, 1, 1, 1, 0};
  settingstest::Document text = settingstest::Parse(u"[Overlay]\r\nFormListNum=0\r\n");
  ReadBundle read(flags);
  ASSERT_TRUE(SettingFile_XferPreset(FALSE, text.get(), read.bundle.get()));
  for (int i = 0; i < kPerPageLists; ++i) {
    const InterSheetListRecord* list = read.bundle->pInterSheet[i];
    // A missing section still gives a record: its name is empty, its tab settings are zero and it
    // has no entries. Code after a read can use the record without a null check, but not pEntries.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->szListName[0], 0);
    EXPECT_EQ(DWORD(list->nEntryCount), 0u);
    EXPECT_EQ(static_cast<ISPerPage*>(list->pEntries), nullptr);
    EXPECT_EQ(std::vector<BYTE>(list->TabSetting, list->TabSetting + 36), std::vector<BYTE>(36, 0));
  }
  // Unlike the per-page lists, an overlay count of 0 allocates nothing.
  EXPECT_EQ(read.bundle->pForms, nullptr);
  EXPECT_EQ(read.bundle->nForms, 0u);

  SourceBundle source;
  source.bundle->nPrivateWmk = 0;
  settingstest::Document written(SettingFile_Create());
  // The first argument picks the list, here 0 for the private one. Its pointer is still set; the
  // count of 0 alone keeps the entries out, and the section is written with the count so that the
  // list reads back as empty.
  ASSERT_TRUE(SettingFile_XferWatermarks(0, TRUE, written.get(), source.bundle.get(), flags));
  EXPECT_EQ(settingstest::Describe(written.get()), "[Watermark_Private] K(WMInfoCnt|0)");
}

TEST(SettingsForms, EveryListThroughTheFullFormAndBack) {
  SourceBundle source;
  settingstest::Document text(SettingFile_Create());
  ASSERT_TRUE(SettingFile_XferAll(TRUE, text.get(), source.bundle.get()));
  const auto path = settingstest::TempFile("full-form.vsf");
  // The trip goes through a real file, so saving and loading, with the encoding of the Japanese
  // texts, are part of what is compared.
  ASSERT_TRUE(SettingFile_Save(text.get(), settingstest::PlatformPath(path).c_str()));
  settingstest::Document loaded(SettingFile_Load(settingstest::PlatformPath(path).c_str()));
  ASSERT_NE(loaded, nullptr);
  // No restore flags are given, and yet each list is expected back: the full form is not gated by
  // them.
  ReadBundle read;
  ASSERT_TRUE(SettingFile_XferAll(FALSE, loaded.get(), read.bundle.get()));
  const SettingsBundle& r = *read.bundle;

  for (int i = 0; i < kPerPageLists; ++i) {
    SCOPED_TRACE(i);
    const InterSheetListRecord& want = source.lists[i];
    const InterSheetListRecord* got = r.pInterSheet[i];
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(std::memcmp(got->szListName, want.szListName, sizeof want.szListName), 0);
    EXPECT_EQ(std::memcmp(got->TabSetting, want.TabSetting, sizeof want.TabSetting), 0);
    // Has to stop the test on a mismatch, since the loop below indexes the source's entries by the
    // count that was read.
    ASSERT_EQ(DWORD(got->nEntryCount), DWORD(want.nEntryCount));
    for (DWORD e = 0; e < got->nEntryCount; ++e)
      EXPECT_EQ(std::memcmp(&got->pEntries[e], &want.pEntries[e], sizeof(ISPerPage)), 0) << e;
  }
  // A device form keeps its file name and number; its name becomes the number.
  ASSERT_EQ(r.nForms, 2u);
  EXPECT_STREQ(r.pForms[1].device.szFname, "FORM2.OVL");
  // The source had "Letterhead" here; the text keeps only the number 3 + 1 = 4, and the reader
  // makes the name from it.
  EXPECT_STREQ(r.pForms[1].device.szFormName, "4");
  EXPECT_EQ(r.pForms[1].device.nLocation, 4);
  ASSERT_EQ(r.nPrivateWmk, 3u);
  ASSERT_EQ(r.nPublicWmk, 2u);
  EXPECT_EQ(std::memcmp(r.pPrivateWmk, source.mine.data(), 3 * sizeof(WmkInfo)), 0);
  EXPECT_EQ(std::memcmp(r.pPublicWmk, source.shared.data(), 2 * sizeof(WmkInfo)), 0);
  ASSERT_EQ(r.nWmkOrder, 4u);
  EXPECT_EQ(std::memcmp(r.pWmkOrder, source.order.data(), 4 * sizeof(WmkOrderEntry)), 0);
  EXPECT_EQ(std::memcmp(&r.DevOption, &source.bundle->DevOption, sizeof(DevOption)), 0);
  EXPECT_EQ(std::memcmp(&r.CustomPaper, &source.bundle->CustomPaper, sizeof(CustomPaperData)), 0);
}

TEST(SettingsForms, FormFilesOnASoftOverlayModel) {
  // ModuleDeviceModel() gives access to the module's own pointer, so the assignment below changes
  // the model for the code under test, not just for this function. The old pointer is kept to be
  // put back, because the new model is freed when the test ends.
  DeviceModel* saved = ModuleDeviceModel();
  auto model = std::make_unique<DeviceModel>();
  std::memset(model.get(), 0, sizeof(DeviceModel));
  // With this flag a form slot holds a path to a file instead of the device's file name and
  // number.
  model->nSoftOverlayDlg = 1;
  ModuleDeviceModel() = model.get();
  SourceBundle source;
  for (size_t f = 0; f < source.forms.size(); ++f) {
    // The constructor filled the slots as device forms. They are cleared before the path goes in,
    // so that no old bytes spoil the memcmp at the end.
    std::memset(&source.forms[f], 0, sizeof(OverlayFormSlot));
    // Gives 9 + 400 + 6 + 1 + 4 = 420 units, far longer than the other texts here, with spaces and
    // backslashes in it. The two paths differ only in the digit near the end, so a path cut short
    // would be noticed.
    PutWide(source.forms[f].szPath, u"C:\\Forms\\" + std::u16string(400, u'p') + u"\\form " +
                                        std::u16string(1, char16_t(u'1' + f)) + u".vfo");
  }
  BYTE flags[kRestoreFlagCount] = {0, 0, 0, 1, 0, 0, 0, 0};
  settingstest::Document text(SettingFile_Create());
  ASSERT_TRUE(SettingFile_XferOverlay(TRUE, text.get(), source.bundle.get(), flags));
  WCHAR value[1024];
  ASSERT_TRUE(SettingFile_GetRaw(text.get(), u"Overlay", u"Form1.szPath", u"", value, 1024));
  // The raw value is the stored form: it opens with a quote and each backslash is doubled. The 13
  // units are the quote, "C:", two backslashes, "Forms", two more and the first "p".
  EXPECT_EQ(std::u16string(value).substr(0, 13), u"\"C:\\\\Forms\\\\p");
  ReadBundle read;
  ASSERT_TRUE(SettingFile_XferOverlay(FALSE, text.get(), read.bundle.get(), flags));
  ModuleDeviceModel() = saved;
  ASSERT_EQ(read.bundle->nForms, 2u);
  EXPECT_EQ(std::memcmp(read.bundle->pForms, source.forms.data(), 2 * sizeof(OverlayFormSlot)), 0);
}

TEST(SettingsForms, CountsFromDamagedTexts) {
  struct Case {
    const char* id;
    std::u16string text;
    DWORD error;  // 0: the read succeeds
  };
  std::vector<Case> cases;
  // A negative count, one too large for a WORD (70000 would wrap to 4464), and the largest LONG.
  for (const char16_t* count : {u"-1", u"70000", u"2147483647"}) {
    const std::u16string n(count);
    // Lists that need a block of their own fail with the memory error; the device options and
    // custom papers, which sit in fixed arrays inside the bundle, report invalid data instead.
    cases.push_back({"per-page entries", u"[InterSheet2]\r\nISPerPageNum=" + n, ERROR_NOT_ENOUGH_MEMORY});
    cases.push_back({"overlay forms", u"[Overlay]\r\nFormListNum=" + n, ERROR_NOT_ENOUGH_MEMORY});
    cases.push_back({"watermarks", u"[Watermark_Public]\r\nWMInfoCnt=" + n, ERROR_NOT_ENOUGH_MEMORY});
    cases.push_back({"device options", u"[DeviceOption]\r\nOptionCount=" + n, ERROR_INVALID_DATA});
    cases.push_back({"custom papers", u"[CustomPaper]\r\nPaperCount=" + n, ERROR_INVALID_DATA});
  }
  cases.push_back({"order -1", u"[Watermark_Order]\r\nWMOrderCnt=-1", ERROR_NOT_ENOUGH_MEMORY});
  cases.push_back({"order 2^31 - 1", u"[Watermark_Order]\r\nWMOrderCnt=2147483647", ERROR_NOT_ENOUGH_MEMORY});
  cases.push_back({"order 70000: more than the order holds", u"[Watermark_Order]\r\nWMOrderCnt=70000",
                   ERROR_INVALID_DATA});
  cases.push_back({"options 65", u"[DeviceOption]\r\nOptionCount=65", ERROR_INVALID_DATA});
  cases.push_back({"papers 11", u"[CustomPaper]\r\nPaperCount=11", ERROR_INVALID_DATA});
  // The largest count the options take. The text has no key for any of them, so options that are
  // missing do not make the read fail.
  cases.push_back({"options 64", u"[DeviceOption]\r\nOptionCount=64", 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + ": " + settingstest::Utf8(c.text));
    settingstest::Document text = settingstest::Parse(c.text);
    ReadBundle read;
    // Marks that differ from the counts in the texts. If a refused count were stored before it is
    // checked, the 7 or the 2 would be gone.
    read.bundle->DevOption.OptionCount = 7;
    read.bundle->CustomPaper.wCount = 2;
    // Cleared so that the code checked below comes from this read and not from an earlier case.
    SetLastError(0);
    const BOOL ok = SettingFile_XferAll(FALSE, text.get(), read.bundle.get());
    EXPECT_EQ(ok, c.error == 0);
    if (c.error == 0) continue;
    EXPECT_EQ(GetLastError(), c.error);
    // Nothing of a failed list is stored.
    const auto names = [&](const char16_t* section) { return c.text.find(section) != std::u16string::npos; };
    if (names(u"DeviceOption")) {
      EXPECT_EQ(LONG(read.bundle->DevOption.OptionCount), 7);
    }
    if (names(u"CustomPaper")) {
      EXPECT_EQ(WORD(read.bundle->CustomPaper.wCount), 2);
    }
    if (names(u"Watermark_Public")) {
      EXPECT_EQ(read.bundle->pPublicWmk, nullptr);
    }
    if (names(u"Overlay")) {
      EXPECT_EQ(read.bundle->pForms, nullptr);
    }
    if (names(u"InterSheet2")) {  // the reader stopped at the second list
      // InterSheet1 is missing from the text and reads as an empty list, so the reader gets to
      // index 1. The record there exists before its count is refused, and the bundle's destructor
      // has to cope with it.
      EXPECT_NE(read.bundle->pInterSheet[1], nullptr);
      EXPECT_EQ(read.bundle->pInterSheet[2], nullptr);
    }
  }
}

// A count above what its list holds is refused before any entry of the list
// is read: every count at the most its block size allows (a text of some
// kilobytes asking for millions of entries), a watermark list one past what
// the sheet keeps, a count above the entries its section has keys for. The
// full form's other lists are still read; the per-page reader stops at the
// list it refuses.
TEST(SettingsForms, CountsAboveWhatTheListsHoldAreRefusedBeforeAnyEntry) {
  SourceBundle source;
  // One more than the sheet keeps. The vector must hold at least as many entries as the largest
  // count passed to full_form.
  std::vector<WmkInfo> shared(31, source.shared[0]);
  // The full form with `count` shared watermarks, as UTF-8.
  auto full_form = [&](DWORD count) {
    source.bundle->pPublicWmk = shared.data();
    // Changes the source for good, which is harmless here because each call sets the pointer and
    // the count again. Writing 31 succeeds; the limit is applied when the text is read.
    source.bundle->nPublicWmk = count;
    settingstest::Document text(SettingFile_Create());
    EXPECT_TRUE(SettingFile_XferAll(TRUE, text.get(), source.bundle.get()));
    return settingstest::Utf8(settingstest::Text(text.get()));
  };
  std::string one_more_entry = full_form(2);
  // The first match is in InterSheet1, as list 0 has one entry. It now claims two but has keys for
  // one. The replacement has the same 14 characters, so nothing else in the text moves.
  one_more_entry.replace(one_more_entry.find("ISPerPageNum=1"), 14, "ISPerPageNum=2");
  // Entries: 19 per-page, 2 forms, 3 private and 2 shared watermarks, 4 in the order.
  const struct Case {
    const char* what;
    std::string text;
    bool read;
    // How many entries the read may touch. As written it is 19 + 2 + 3 + 2 + 4 = 30. With 30
    // shared watermarks it is 28 + 30 = 58, and with 31 that list adds none, leaving 28. When the
    // first per-page list is refused, its 19 entries drop out and 11 remain from the other lists.
    DWORD entries;
  } cases[] = {
      {"as written", full_form(2), true, 30},
      {"30 shared watermarks", full_form(30), true, 58},
      {"31 shared watermarks", full_form(31), false, 28},
      {"every count at the reader's limit", vx_test::WithListCountsAtReadersLimit(full_form(2)), false, 0},
      {"a per-page entry more than its keys", one_more_entry, false, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::u16string text = plat::FromUtf8(c.text);
    settingstest::Document document = settingstest::Parse(text);
    ReadBundle read;
    // The counter runs on from read to read, so only the difference belongs to this case.
    const DWORD before = SettingList_EntriesRead();
    SetLastError(0);
    EXPECT_EQ(SettingFile_XferAll(FALSE, document.get(), read.bundle.get()), c.read ? TRUE : FALSE);
    EXPECT_EQ(SettingList_EntriesRead() - before, c.entries);
    if (!c.read) {
      EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
    }
  }
}

// ---- Stored presets -------------------------------------------------------------------

struct StoredPreset {
  // The two parts EasySet_Expand takes separately: the header with its restore flags and text
  // size, and the settings text itself.
  EasySetHeader header{};
  std::u16string text;
};

StoredPreset PresetOf(const std::u16string& text, std::initializer_list<int> flags) {
  StoredPreset preset;
  preset.header.dwMagic = kEasySetMagic;
  preset.header.dwVersion = kEasySetVersion;
  // The numbers are indexes into byRestore, the same ones the restore gates use.
  for (int f : flags) preset.header.byRestore[f] = 1;
  preset.text = text;
  // Counted in bytes without the terminator, so a text of 10 characters gives 20 and an empty one
  // 0.
  preset.header.dwTextSize = DWORD(text.size() * 2);
  return preset;
}

TEST(EasySetExpand, MonoPrinterReadsGreyEvenWhenTheReadFails) {
  vxtest::SheetStateFixture::Options options;
  // The driver's name is what sets this printer apart from the fixture's default one, which the
  // colour test uses.
  options.driver = u"VORMEX Test Mono";
  vxtest::SheetStateFixture mono(options);
  ASSERT_TRUE(mono.ok());
  struct Case {
    const char* id;
    std::u16string text;
    bool expands;
    BYTE colour;
  };
  // The texts ask for colour mode 0, but on this printer it must come out as 1, even if a later
  // key fails and no bundle is returned. Without a text nothing is read, and the 9 set beforehand
  // stays.
  const Case cases[] = {
      {"colour preset", u"[OEMDEV]\r\nnColorMode=0\r\nnCopies=4\r\n", true, 1},
      {"a key fails", u"[OEMDEV]\r\nnColorMode=0\r\nszZQSectionName=\"" + std::u16string(2000, u'x') + u"\"", false, 1},
      {"no text", u"", false, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    StoredPreset preset = PresetOf(c.text, {1, 7});
    auto settings = std::make_unique<OEMDEV>();
    std::memset(settings.get(), 0, sizeof(OEMDEV));
    // A value that neither the texts nor the mono rule produces, so an untouched field can be
    // recognised.
    settings->nColorMode = 9;
    SetLastError(0);
    SettingsBundle* bundle = EasySet_Expand(mono.printer(), preset.header, preset.text.c_str(), settings.get());
    EXPECT_EQ(bundle != nullptr, c.expands);
    EXPECT_EQ(settings->nColorMode, c.colour);
    if (bundle == nullptr) {
      // A failure must leave a reason behind. There is no bundle to release in this case, hence
      // the continue.
      EXPECT_NE(GetLastError(), 0u);
      continue;
    }
    EXPECT_EQ(settings->nCopies, 4);
    // The bundle refers to the caller's OEMDEV and does not hold its own copy, so the settings
    // have to outlive it.
    EXPECT_EQ(bundle->pOemDev, settings.get());
    EXPECT_EQ(bundle->Header.byRestore[7], 1);  // stored, untouched
    // Flag 4 is not set, so not even empty records are made.
    for (InterSheetListRecord* list : bundle->pInterSheet) EXPECT_EQ(list, nullptr);
    // Lists first, then the bundle: the pointers to the lists are inside the bundle, and freeing
    // it first would lose them.
    SettingsBundle_FreeLists(bundle);
    GlobalFree(bundle);
  }
}

TEST(EasySetExpand, ColourPrinterKeepsTheColourAndGetsTheLists) {
  vxtest::SheetStateFixture colour;
  ASSERT_TRUE(colour.ok());
  SourceBundle source;
  source.settings->nColorMode = 0;
  source.settings->nCopies = 2;
  settingstest::Document text(SettingFile_Create());
  ASSERT_TRUE(SettingFile_XferPreset(TRUE, text.get(), source.bundle.get()));
  // Flags 4 and 5 ask for the per-page lists and the private watermarks. Flags 3 and 6 are off, so
  // the forms and the shared watermarks stay null though the text contains them.
  StoredPreset preset = PresetOf(settingstest::Text(text.get()), {1, 4, 5});
  auto settings = std::make_unique<OEMDEV>();
  std::memset(settings.get(), 0, sizeof(OEMDEV));
  // Differs from the preset's 0, so the check below shows that the preset's colour was really read
  // and not replaced as on a mono printer.
  settings->nColorMode = 2;
  SettingsBundle* bundle = EasySet_Expand(colour.printer(), preset.header, preset.text.c_str(), settings.get());
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(settings->nColorMode, 0);
  EXPECT_EQ(settings->nCopies, 2);
  EXPECT_EQ(bundle->nPrivateWmk, 3u);
  EXPECT_EQ(bundle->pPublicWmk, nullptr);
  EXPECT_EQ(bundle->pForms, nullptr);
  ASSERT_NE(bundle->pInterSheet[9], nullptr);
  // The source gives list i a length of 1 + i % 3: one entry for index 9 and three for index 8.
  EXPECT_EQ(DWORD(bundle->pInterSheet[9]->nEntryCount), 1u);
  EXPECT_EQ(DWORD(bundle->pInterSheet[8]->nEntryCount), 3u);
  SettingsBundle_FreeLists(bundle);
  GlobalFree(bundle);
}

}  // namespace
