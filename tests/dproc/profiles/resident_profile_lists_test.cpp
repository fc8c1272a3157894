// The printer-resident profile lists as the store holds them, and what the
// readers make of counts and entries that other programs wrote.
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include <plat/memory.h>
#include <plat/registry.h>

#include <dproc/resident_profile_lists.h>

#include "profile_fixture.h"

using namespace proftest;
using namespace vx::dproc;

namespace {

// The path must repeat the fixture's vendor word, kDriver and kPrinter exactly. If one of them
// differs, the values a test plants here land in a key the reader never opens.
constexpr char16_t kRgbKey[] =
    u"Software\\ORVANTA\\VORMEX Profile Test\\Profile Printer\\Printer Resident\\RGB Source Profiles";

std::string Zeros(int bytes) { return std::string(bytes * 2, '0'); }

// Entry i as written by hand: name "P<i>", download name "F<i>", location
// 2 + i, colour space 6 (RGB).
std::string EntryHex(int i) {
  // The digit as a UTF-16 little-endian unit: i = 2 gives "3200", which is U+0032. This holds for
  // one digit only, and the location byte below needs 2 + i to stay under 10, so i may be at most
  // 7.
  const std::string digit = "3" + std::to_string(i) + "00";
  // Each name field is 2 + 2 + 78 = 82 bytes, and the two integers add 4 each, so an entry is 82 +
  // 82 + 8 = 172 bytes. The integers are little-endian: i = 3 gives location "05000000".
  return "5000" + digit + Zeros(78) + "4600" + digit + Zeros(78) + "0" + std::to_string(2 + i) + "000000" +
         "06000000";
}

std::string Hex(const void* data, int bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < bytes; ++i) {
    // Unsigned, so that a byte of 0x80 or more gives an index from 0 to 15 and not a negative one
    // after the shift.
    const unsigned char b = static_cast<const unsigned char*>(data)[i];
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

struct StoredValue {
  int type;
  std::string hex;
};

// Reads the store by SQL as well as through the profile functions, so a test can tell what a
// writer left on disk from what a reader makes of it.
class ResidentLists : public ProfileRoot {
 protected:
  // Values of the user keys whose path ends in `suffix`, read from the
  // store's database directly.
  std::map<std::string, StoredValue> StoredValues(const std::string& suffix) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2((root_ / "store.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    // The suffix is joined to the pattern before LIKE applies, so it must end the path. LIKE
    // ignores ASCII case, and a "_" or "%" in the suffix would act as a wildcard. Keys that share
    // the suffix merge in the map, where a later row replaces an equal name.
    EXPECT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT v.name, v.type, v.data FROM reg_values v JOIN reg_keys k USING (path_key) "
                                 "WHERE k.path LIKE 'USER\\%' || ?1",
                                 -1, &query, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(query, 1, suffix.c_str(), -1, SQLITE_TRANSIENT);
    std::map<std::string, StoredValue> values;
    // Name and data are copied into strings in the loop body, because the next step makes SQLite's
    // column pointers invalid.
    while (sqlite3_step(query) == SQLITE_ROW)
      values[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] = {
          sqlite3_column_int(query, 1), Hex(sqlite3_column_blob(query, 2), sqlite3_column_bytes(query, 2))};
    // The statement goes first: sqlite3_close refuses a connection that still has one open.
    sqlite3_finalize(query);
    sqlite3_close(db);
    return values;
  }
  // Finds a key even when it holds no values, which StoredValues cannot show because it joins on
  // the values. A query that fails to prepare yields no row and so counts as not found.
  bool KeyStored(const std::string& suffix) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((root_ / "store.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM reg_keys WHERE path LIKE 'USER\\%' || ?1", -1, &query, nullptr);
    sqlite3_bind_text(query, 1, suffix.c_str(), -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(query) == SQLITE_ROW;
    sqlite3_finalize(query);
    sqlite3_close(db);
    return found;
  }
  // Opens the key or creates it when absent. The caller closes the handle.
  HKEY RgbKey() {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kRgbKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }
};

TEST_F(ResidentLists, AConnectionStoresTwoLevelsDeepAndAShorterListLeavesTheOldEntries) {
  std::vector<ColorProfileRef> five;
  for (int i = 0; i < 5; ++i) {
    const char16_t name[] = {u'P', char16_t(u'0' + i), 0}, file[] = {u'F', char16_t(u'0' + i), 0};
    five.push_back(Profile(name, file, 2 + i, 6));
  }
  constexpr auto kRgb = ResidentProfileList::kRgbSource;
  WriteResidentProfileList(kRgb, kConnection, kDriver, five.data(), 5);
  WriteResidentProfileList(kRgb, kConnection, kDriver, five.data(), 3);

  // The leading backslash makes the suffix start at a whole path component.
  const std::string base = "\\Software\\ORVANTA\\VORMEX Profile Test\\server";
  EXPECT_TRUE(KeyStored(base));
  EXPECT_TRUE(KeyStored(base + "\\queue"));
  const auto values = StoredValues(base + "\\queue\\Printer Resident\\RGB Source Profiles");
  ASSERT_EQ(values.count("RGBScNum"), 1u);
  EXPECT_EQ(values.at("RGBScNum").type, REG_DWORD);
  EXPECT_EQ(values.at("RGBScNum").hex, "03000000");
  // Runs to five although the count is 3: entries 3 and 4 come from the first write and must have
  // survived the second.
  for (int i = 0; i < 5; ++i) {
    const std::string name = "RGBSc" + std::to_string(i);
    ASSERT_EQ(values.count(name), 1u) << name;
    EXPECT_EQ(values.at(name).type, REG_BINARY);
    EXPECT_EQ(values.at(name).hex, EntryHex(i)) << name;
  }

  ColorProfileRef* entries = nullptr;
  DWORD count = 0;
  ReadResidentProfileList(kRgb, kConnection, kDriver, &entries, &count);
  ASSERT_NE(entries, nullptr);
  EXPECT_EQ(count, 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Hex(entries + i, 172), EntryHex(i));
  // Entry 3 is still in the store, so a zero slot here shows that the stored count bounds the
  // reading.
  EXPECT_EQ(Hex(entries + 3, 172), Zeros(172)) << "entries past the count are not read";
  LocalFree(entries);
}

TEST_F(ResidentLists, TheThreeListsKeepApartAndAnEmptyListIsACountOfZero) {
  const ColorProfileRef sim = Profile(u"Sim", u"SIM.ICC", 3), dest = Profile(u"Dest", u"DEST.ICC", 4);
  WriteSimulationProfileList(printer_, &sim, 1);
  WriteDestinationProfileList(printer_, &dest, 1);
  // A null list is accepted with a count of zero, and leaves the count as the key's one value.
  WriteRgbSourceProfileList(printer_, nullptr, 0);
  const std::string base = "\\VORMEX Profile Test\\Profile Printer\\Printer Resident\\";
  EXPECT_EQ(StoredValues(base + "Simulation Profiles").count("ICCSm0"), 1u);
  EXPECT_EQ(StoredValues(base + "Destination Profiles").count("DESTi0"), 1u);
  const auto rgb = StoredValues(base + "RGB Source Profiles");
  ASSERT_EQ(rgb.size(), 1u);
  EXPECT_EQ(rgb.at("RGBScNum").hex, "00000000");

  ColorProfileRef* entries = nullptr;
  // Starts at 99 so that a reader that leaves the count alone cannot pass for one that found an
  // entry.
  DWORD count = 99;
  ReadSimulationProfileList(printer_, &entries, &count);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(std::u16string(entries[0].szProfileName), u"Sim");
  LocalFree(entries);
  ReadDestinationProfileList(printer_, &entries, &count);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(std::u16string(entries[0].szDownloadName), u"DEST.ICC");
  EXPECT_EQ(entries[0].dwSrcType, 4);
  LocalFree(entries);
}

TEST_F(ResidentLists, WithoutAKeyTheCountStaysAndTheBufferIsZero) {
  ColorProfileRef* entries = nullptr;
  // A caller has to set the count before reading, since a missing key leaves it as it was: 7 goes
  // in and 7 comes out.
  DWORD count = 7;
  ReadDestinationProfileList(printer_, &entries, &count);
  ASSERT_NE(entries, nullptr);
  EXPECT_EQ(count, 7u);
  EXPECT_EQ(Hex(entries, 12 * 172), Zeros(12 * 172));
  LocalFree(entries);
}

TEST_F(ResidentLists, StoredCountsAndEntriesFromElsewhereStayInsideTheBuffer) {
  HKEY key = RgbKey();
  const DWORD forty = 40;
  ASSERT_EQ(RegSetValueExW(key, u"RGBScNum", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&forty), 4), ERROR_SUCCESS);
  const ColorProfileRef full = Profile(u"Full", u"FULL.ICC", 2, 10);
  // All 40 entries really exist, so a reader that trusted the count would find data for slots
  // beyond the buffer.
  for (int i = 0; i < 40; ++i) {
    const std::string digits = std::to_string(i);
    const std::u16string name = u"RGBSc" + std::u16string(digits.begin(), digits.end());
    ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, REG_BINARY, reinterpret_cast<const BYTE*>(&full), 172),
              ERROR_SUCCESS);
  }
  // A short entry, and one longer than a reference.
  std::vector<BYTE> short_entry(100, 0x41), long_entry(200, 0x42);
  // Replaces the full entry 1 written by the loop, as the next call does with entry 2.
  ASSERT_EQ(RegSetValueExW(key, u"RGBSc1", 0, REG_BINARY, short_entry.data(), 100), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key, u"RGBSc2", 0, REG_BINARY, long_entry.data(), 200), ERROR_SUCCESS);
  RegCloseKey(key);

  ColorProfileRef* entries = nullptr;
  DWORD count = 0;
  ReadRgbSourceProfileList(printer_, &entries, &count);
  ASSERT_NE(entries, nullptr);
  EXPECT_EQ(count, 12u) << "never more than the buffer's 12 entries";
  EXPECT_EQ(Hex(entries, 172), Hex(&full, 172));
  std::string short_hex;
  for (int i = 0; i < 100; ++i) short_hex += "41";
  EXPECT_EQ(Hex(entries + 1, 172), short_hex + Zeros(72))
      << "a short entry reads into a zero-filled slot";
  EXPECT_EQ(Hex(entries + 2, 172), Zeros(172)) << "an entry too long for a reference leaves its slot zero";
  // The last slot is filled, so the misfit entries 1 and 2 do not stop the reading of those after
  // them.
  EXPECT_EQ(Hex(entries + 11, 172), Hex(&full, 172));
  LocalFree(entries);
}

}  // namespace
