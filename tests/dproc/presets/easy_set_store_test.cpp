// The preset stores: chunking as another process reads it, stale chunks,
// damaged stores, the private store and the user's display order.
#include <filesystem>

#include <plat/kernel.h>

#include <dproc/module_state.h>

#include "preset_fixture.h"

using namespace presettest;
using namespace vx::dproc;

namespace {

// Runs the preset stores against a test printer's data and the user's registry key. Lists built
// from Node records go through a write call, and the result is checked raw, by DataGet or
// RegQueryValueExW, or by reading it into a fresh list and comparing Names. The damaged-store and
// order tests instead place bytes or values by hand, so that the readers meet input of a chosen
// shape. Lists are held by ListPtr, which frees them through EasySet_FreeList.
ListPtr NewList() { return ListPtr(EasySet_NewList()); }

class PresetStores : public PresetRoot {};

// A stored record is a 780-byte header plus its text, so 15604 text bytes fill one chunk exactly
// and one more byte opens a second chunk of 1 byte. The third case has records of 880 and 15505
// bytes, 16385 together, which shows that records are joined before they are cut. The cases share
// one printer, so the empty list at the end must also remove the two chunks written before it.
TEST_F(PresetStores, RecordsAreChunkedAt16384Bytes) {
  const struct Case {
    std::vector<DWORD> texts;  // text bytes of each record
    const char* count;
    std::optional<DWORD> chunk1, chunk2;
  } cases[] = {
      {{16384 - 780}, "REG_DWORD 1", 16384, std::nullopt},
      {{16385 - 780}, "REG_DWORD 2", 16384, 1},
      {{100, 16385 - 1560 - 100}, "REG_DWORD 2", 16384, 1},
      {{}, "REG_DWORD 0", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ListPtr list = NewList();
    for (DWORD bytes : c.texts) ASSERT_TRUE(EasySet_Append(list.get(), Node(u"P", bytes), 0));
    ASSERT_TRUE(EasySet_WriteSharedStore(list.get(), printer_));
    EXPECT_EQ(DataGet("EasySetDataCnt").value_or(""), std::string("EasySetDataCnt = ") + c.count + "\n");
    for (auto [name, size] : {std::pair{"EasySetData0001", c.chunk1}, std::pair{"EasySetData0002", c.chunk2}}) {
      const auto shown = DataGet(name);
      ASSERT_EQ(shown.has_value(), size.has_value()) << name;
      if (size) {
        // The leading comma keeps a search for 1 byte from matching the tail of a longer size such
        // as 16381.
        EXPECT_NE(shown->find(", " + std::to_string(*size) + " bytes"), std::string::npos) << *shown;
      }
    }
    EXPECT_FALSE(DataGet("EasySetData0003"));
  }
}

TEST_F(PresetStores, ShrinkingDeletesTheStaleChunksAndReadsBack) {
  ListPtr three = NewList();
  // Each record takes 16780 bytes with its header, 50340 for the three, which is more than three
  // full chunks, so chunk 3 exists and can become stale.
  for (int i = 0; i < 3; ++i) EasySet_Append(three.get(), Node(u"Big", 16000), 0);
  ASSERT_TRUE(EasySet_WriteSharedStore(three.get(), printer_));
  ASSERT_TRUE(DataGet("EasySetData0003"));
  ListPtr one = NewList();
  EasySet_Append(one.get(), Node(u"Small", 101), 0);  // odd: read back as whole units
  EasySet_Append(one.get(), Node(u"Mine", 10), 1);    // private: not in the shared store
  ASSERT_TRUE(EasySet_WriteSharedStore(one.get(), printer_));
  EXPECT_EQ(DataGet("EasySetDataCnt").value_or(""), "EasySetDataCnt = REG_DWORD 1\n");
  EXPECT_FALSE(DataGet("EasySetData0002"));
  EXPECT_FALSE(DataGet("EasySetData0003"));
  ListPtr read = NewList();
  EasySet_ReadSharedStore(printer_, read.get());
  EXPECT_EQ(Names(read.get()), std::vector<std::string>{"Small"});
  // Text is held in 2-byte units: 101 bytes hold 50 whole units, so 100 bytes come back.
  EXPECT_EQ(read->pFirst->Header.dwTextSize, 100u);
  EXPECT_EQ(read->pFirst->bDefault, 0);
}

// Damaged stores load exactly their leading whole records (the suite runs
// under ASan, which catches a read past what was stored).
TEST_F(PresetStores, DamagedStoresLoadTheirLeadingWholeRecords) {
  // With their headers these take 980, 1080 and 16780 bytes; C alone is longer than a chunk.
  const std::vector<BYTE> a = RecordBytes(u"A", 200), b = RecordBytes(u"B", 300), c = RecordBytes(u"C", 16000);
  auto join = [](std::initializer_list<std::vector<BYTE>> parts) {
    std::vector<BYTE> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  std::vector<BYTE> bad_version = RecordBytes(u"V2", 50, 2);
  std::vector<BYTE> runs_past = RecordBytes(u"Long", 50);
  runs_past.resize(runs_past.size() - 10);  // its text claims 10 bytes more than stored
  // In the first case 18840 joined bytes are cut to 16384, leaving A, B and 14324 bytes of C, and
  // the stray chunk 3 must not be taken as the rest of C. A record of another version ends the
  // load rather than being skipped, so the B behind it is not expected. In the fourth case Long
  // has only 40 of its 50 text bytes.
  const struct Case {
    const char* what;
    DWORD count;
    std::vector<std::vector<BYTE>> chunks;  // an empty chunk is left missing
    std::vector<std::string> loaded;
  } cases[] = {
      {"chunk 2 missing", 3, {join({a, b, c}), {}, {1, 2, 3}}, {"A", "B"}},
      {"count 0xFFFFFFFF beside one chunk", 0xFFFFFFFF, {join({a, b})}, {"A", "B"}},
      {"second record of version 2", 1, {join({a, bad_version, b})}, {"A"}},
      {"text past the bytes read", 1, {join({a, b, runs_past})}, {"A", "B"}},
      {"no count", 0, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Writing an empty list removes the chunks of the case before, so a chunk left out below is
    // really absent.
    ListPtr wipe = NewList();
    EasySet_WriteSharedStore(wipe.get(), printer_);
    for (size_t i = 0; i < k.chunks.size(); ++i) {
      if (k.chunks[i].empty()) continue;
      std::vector<BYTE> chunk = k.chunks[i];
      if (chunk.size() > kEasySetChunkBytes) chunk.resize(kEasySetChunkBytes);
      char name[48];
      std::snprintf(name, sizeof name, "EasySetData%04zu", i + 1);
      SetData(plat::FromUtf8(name), REG_BINARY, chunk.data(), DWORD(chunk.size()));
    }
    // The wipe leaves a stored count of 0, so the case without a count has to delete the value; 0
    // in the table stands for that and is not written.
    if (k.count != 0) SetData(u"EasySetDataCnt", REG_DWORD, &k.count, 4);
    else DeletePrinterDataW(printer_, const_cast<LPWSTR>(u"EasySetDataCnt"));
    ListPtr list = NewList();
    EasySet_ReadSharedStore(printer_, list.get());
    EXPECT_EQ(Names(list.get()), k.loaded);
  }
}

TEST_F(PresetStores, ThePrivateStoreLivesInTheUsersKey) {
  ListPtr list = NewList();
  EasySet_Append(list.get(), Node(u"Shared", 20), 0);
  // With its header this record is 17780 bytes, so the private store must split it over chunks
  // too.
  EasySet_Append(list.get(), Node(u"Mine", 17000), 1);
  EasySet_Append(list.get(), Node(u"Also mine", 40), 1);
  ASSERT_TRUE(EasySet_WritePrivateStore(list.get(), kPrinter, kDriver));
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kUserKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD count = 0, size = 4, type = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"EasySetDataCnt", nullptr, &type, reinterpret_cast<BYTE*>(&count), &size),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // This counts chunks, not records: the two private records take 17780 + 820 = 18600 bytes, which
  // need two chunks. The shared record is left out.
  EXPECT_EQ(count, 2u);
  ListPtr read = NewList();
  EasySet_ReadPrivateStore(kPrinter, kDriver, read.get());
  EXPECT_EQ(Names(read.get()), (std::vector<std::string>{"*Mine", "*Also mine"}));
}

// ---- The display order ---------------------------------------------------------------

class PresetOrder : public PresetRoot {
 protected:
  // Entries are numbered from 01, and higher ones left by a longer earlier call are not deleted.
  // The case with no stored order depends on the count for that reason: four old entries are still
  // in the key while the count is 0.
  void WriteOrder(const std::vector<std::u16string>& values) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kUserKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    for (size_t i = 0; i < values.size(); ++i) {
      char name[48];
      std::snprintf(name, sizeof name, "EasySetOrder%02zu", i + 1);
      const std::u16string& v = values[i];
      RegSetValueExW(key, plat::FromUtf8(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(v.c_str()),
                     DWORD((v.size() + 1) * 2));
    }
    const DWORD count = DWORD(values.size());
    RegSetValueExW(key, u"EasySetOrderCnt", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), 4);
    RegCloseKey(key);
  }
  // Default, shared Report, shared Plain, private Report, private Mine.
  ListPtr Loaded() {
    ListPtr list = NewList();
    EasySetNode* def = Node(u"Default", 4);
    def->bDefault = 1;
    EasySet_Append(list.get(), def, 0);
    EasySet_Append(list.get(), Node(u"Report", 4), 0);
    EasySet_Append(list.get(), Node(u"Plain", 4), 0);
    // The same name as a shared preset, so only the private flag of an order entry can tell the
    // two apart.
    EasySet_Append(list.get(), Node(u"Report", 4), 1);
    EasySet_Append(list.get(), Node(u"Mine", 4), 1);
    return list;
  }
};

TEST_F(PresetOrder, StoredEntriesPlaceTheirPresetsFirst) {
  const std::string all[] = {"Default", "Report", "Plain", "*Report", "*Mine"};
  // Placed presets come first in entry order and the rest follow in loaded order. An entry without
  // a comma gets an empty name, so it does not move the shared Report. An unknown name or a repeat
  // places nothing, and a flag of 7 picks the private Report just as 1 does.
  const struct Case {
    const char* what;
    std::vector<std::u16string> values;
    std::vector<std::string> order;
  } cases[] = {
      {"flag 1 places the private preset only", {u"1,Report"}, {"*Report", "Default", "Report", "Plain", "*Mine"}},
      {"no comma: flag 0, empty name", {u"Report", u"1,Mine"}, {"*Mine", "Default", "Report", "Plain", "*Report"}},
      {"flag 0 with Default", {u"0,Plain", u"0,Default"}, {"Plain", "Default", "Report", "*Report", "*Mine"}},
      {"a name nobody has and a repeat", {u"0,Gone", u"1,Mine", u"1,Mine", u"7,Report"},
       {"*Mine", "*Report", "Default", "Report", "Plain"}},
      {"no stored order", {}, {std::begin(all), std::end(all)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteOrder(c.values);
    EasySetOrderTable table{};
    EasySet_ReadOrder(kPrinter, kDriver, &table);
    ListPtr list = Loaded();
    EasySet_ApplyOrder(&table, list.get());
    EXPECT_EQ(Names(list.get()), c.order);
    // Names follows pNext from pFirst only, so a wrong pLast or a leftover pPrev on the new first
    // node would not show in the comparison above.
    EXPECT_EQ(list->pLast->pNext, nullptr);
    EXPECT_EQ(list->pFirst->pPrev, nullptr);
  }
}

TEST_F(PresetOrder, WritingTheOrderReplacesALongerOne) {
  // Seven entries against the five presets of Loaded, so entries 06 and 07 are left over unless
  // the write removes them.
  WriteOrder({u"0,a", u"0,b", u"0,c", u"0,d", u"0,e", u"0,f", u"0,g"});
  ListPtr list = Loaded();
  ASSERT_TRUE(EasySet_WriteOrder(list.get(), kPrinter, kDriver));
  EasySetOrderTable table{};
  EasySet_ReadOrder(kPrinter, kDriver, &table);
  ASSERT_EQ(table.nCount, 5);
  // The table counts from 0 and the value names from 01, so this is the fourth preset, the private
  // Report.
  EXPECT_EQ(std::u16string(table.Entries[3].szName), u"Report");
  EXPECT_EQ(table.Entries[3].bPrivate, 1);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kUserKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  WCHAR value[64] = {};
  DWORD size = sizeof value, type = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"EasySetOrder01", nullptr, &type, reinterpret_cast<BYTE*>(value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(value), u"0,Default");
  // The query above set size to the bytes it returned. Without the reset, a buffer reported as too
  // small would also fail the call and look like a missing value.
  size = sizeof value;
  EXPECT_NE(RegQueryValueExW(key, u"EasySetOrder06", nullptr, &type, reinterpret_cast<BYTE*>(value), &size),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace

namespace {

TEST_F(PresetStores, IconsAreTheSixteenPixelRowsOfTheStrip) {
  // A reference into the module state, so each assignment changes what EasySet_GetIconCount sees;
  // the old handle is put back at the end for other tests in the process.
  HMODULE& images = vx::dproc::Module().hImageResources;
  const HMODULE saved = images;
  images = nullptr;
  EXPECT_EQ(EasySet_GetIconCount(), 0);
  images = LoadLibraryW(plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_R.DLL").c_str());
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(EasySet_GetIconCount(), 80);
  FreeLibrary(images);
  images = saved;
}

}  // namespace
