// The shared list in printer data (the built-in seeding, whole-or-nothing
// reads, shrinking, administer access) and the user's private list.
#include <unistd.h>

#include "watermark_fixture.h"

using namespace wmktest;
using namespace vx;
using namespace vx::dproc;

namespace {

// Compares whole records byte for byte, so the units after a title's terminator count too.
// Record() starts from a zeroed record, which keeps those tails equal.
bool SameRecord(const WmkInfo& a, const WmkInfo& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The six shipped watermarks, field by field as the product describes them.
struct Expected {
  const char* key;
  const char16_t* title;
  const char16_t* text;
  SHORT style;
  WORD size;
  SHORT angle;
  LONG x, y;
  WORD frame;
};
constexpr Expected kShipped[] = {
    {"WM_001", u"CONFIDENTIAL", u"Confidential", 1, 200, 0, 0, 0, 2},
    {"WM_002", u"TOP SECRET", u"Top Secret", 3, 48, 0, 28, -36, 3},
    {"WM_003", u"COPY", u"Copy", 3, 48, 0, 28, -36, 3},
    {"WM_004", u"DO NOT COPY", u"Do Not Copy", 3, 48, -45, 50, -50, 3},
    {"WM_005", u"DRAFT", u"Draft", 1, 114, 45, 0, 0, 1},
    {"WM_006", u"FINAL", u"Final", 1, 88, 45, 0, 0, 1},
};

// The size check comes first because a fatal assertion leaves this function before the loop can
// index past kShipped. It leaves only this function: the calling test goes on to its next line.
void ExpectShipped(const std::vector<WmkInfo>& records) {
  ASSERT_EQ(records.size(), std::size(kShipped));
  for (size_t i = 0; i < records.size(); ++i) {
    const WmkInfo& r = records[i];
    const Expected& e = kShipped[i];
    EXPECT_STREQ(r.szKey, e.key);
    EXPECT_EQ(Text(r.szWmkTitle, sizeof r.szWmkTitle), e.title);
    EXPECT_EQ(Text(r.szWmkStr, sizeof r.szWmkStr), e.text);
    EXPECT_EQ(Text(r.szFontName, sizeof r.szFontName), u"Arial");
    // The casts copy each field out of the packed record. EXPECT_EQ takes its arguments by
    // reference, and a reference cannot bind to a packed field.
    EXPECT_EQ(SHORT(r.nStyle), e.style);
    EXPECT_EQ(WORD(r.wSize), e.size);
    EXPECT_EQ(LONG(r.crColor), 0x0000FF);
    EXPECT_EQ(SHORT(r.nAngle), e.angle);
    EXPECT_EQ(LONG(r.ptWmkPos.x), e.x);
    EXPECT_EQ(LONG(r.ptWmkPos.y), e.y);
    // The OR is zero only when each of the five fields is zero, so one check covers them all.
    EXPECT_EQ(LONG(r.ptStrPOS.x | r.ptStrPOS.y | r.bBkGrnd | r.bFstPg | r.bMultiStamp), 0);
    EXPECT_EQ(WORD(r.wFrame), e.frame);
  }
}

TEST(BuiltInWatermarks, SixRecordsAndTheNewWatermarkTemplate) {
  ColourLists lists;
  ResetColourLists(&lists);
  std::vector<WmkInfo> records;
  for (const WmkInfo& r : lists.defaultWatermarks)
    if (r.szWmkTitle[0] != 0) records.push_back(r);
  ExpectShipped(records);
  const WmkInfo& end = lists.defaultWatermarks[6];
  EXPECT_EQ(int(end.wSize), 72);
  EXPECT_EQ(int(end.wFrame), 1);
  const WmkInfo& t = lists.newWatermark;
  EXPECT_EQ(Text(t.szFontName, sizeof t.szFontName), u"Arial");
  EXPECT_EQ(int(t.szKey[0] | t.szWmkTitle[0] | t.szWmkStr[0]), 0);
  EXPECT_EQ(int(t.nStyle), 1);
  EXPECT_EQ(int(t.wSize), 72);
  EXPECT_EQ(LONG(t.crColor), 0x0000FF);
  EXPECT_EQ(int(t.wFrame), 1);
}

class SharedWatermarks : public WatermarkRoot {};

TEST_F(SharedWatermarks, SeedingFillsAPrinterThatHoldsFewerThanTheBuiltIns) {
  const WmkInfo mine = Record(u"Mine");
  struct Case {
    std::optional<DWORD> stored;
    bool seeded;
  };
  // The four cases sit around the limit of six built-ins: a missing count and 3 are below it and
  // get seeded, 6 and 7 are not and keep their own records.
  for (const Case& c : {Case{std::nullopt, true}, Case{3, true}, Case{6, false}, Case{7, false}}) {
    SCOPED_TRACE(c.stored ? int(*c.stored) : -1);
    // The cases share one printer, so each starts by dropping the count and writing the test's own
    // record to all seven values. Without this the second case would find the six records that the
    // first one seeded.
    DeletePrinterDataW(printer_, u"WMInfoCnt");
    for (DWORD n = 1; n <= 7; ++n) SetData(u"WaterMark" + Wide(std::to_string(n)), REG_BINARY, &mine, sizeof mine);
    if (c.stored) SetData(u"WMInfoCnt", REG_DWORD, &*c.stored, 4);
    RegisterDefaultWaterMarks(printer_);
    if (!c.seeded) {
      EXPECT_EQ(SharedCount(), c.stored);
      EXPECT_TRUE(SameRecord(Shared().value().at(0), mine));
      continue;
    }
    EXPECT_EQ(SharedCount(), DWORD(6));
    ExpectShipped(Shared().value());
    const auto seventh = Data(u"WaterMark7");
    ASSERT_TRUE(seventh.has_value());
    EXPECT_EQ(std::memcmp(seventh->data(), &mine, sizeof mine), 0) << "values above the built-ins stay";
  }
}

TEST_F(SharedWatermarks, AValueOfAnotherSizeFailsTheWholeRead) {
  const WmkInfo first = Record(u"First");
  std::vector<BYTE> second(sizeof(WmkInfo) + 1);
  const DWORD two = 2;
  SetData(u"WMInfoCnt", REG_DWORD, &two, 4);
  SetData(u"WaterMark1", REG_BINARY, &first, sizeof first);
  // One byte below and one above the record's 449. The buffer was made 450 bytes long so that the
  // larger write stays inside it.
  for (DWORD size : {448u, 450u}) {
    SetData(u"WaterMark2", REG_BINARY, second.data(), size);
    // A marker address that is never dereferenced. Finding it unchanged shows that a failed read
    // leaves the caller's pointer alone, which a null start could not tell from a pointer set to
    // null.
    WmkInfo* untouched = reinterpret_cast<WmkInfo*>(0x1);
    EXPECT_EQ(GetPrinterWaterMarks(printer_, &untouched), 0) << size;
    EXPECT_EQ(untouched, reinterpret_cast<WmkInfo*>(0x1)) << size;
  }
  SetData(u"WaterMark2", REG_BINARY, second.data(), sizeof(WmkInfo));
  EXPECT_EQ(Shared().value().size(), 2u);
  // A count beyond the values present fails the read as well.
  const DWORD many = 0xFFFFFFFF;
  SetData(u"WMInfoCnt", REG_DWORD, &many, 4);
  EXPECT_FALSE(Shared().has_value());
}

TEST_F(SharedWatermarks, ShrinkingLeavesEmptyValuesAboveTheNewCount) {
  std::vector<WmkInfo> five;
  for (int i = 0; i < 5; ++i) five.push_back(Record(Wide("W" + std::to_string(i)).c_str()));
  ASSERT_TRUE(SetPrinterWaterMarks(kPrinter, five.data(), 5));
  const WmkInfo three[] = {Record(u"A"), Record(u"B"), Record(u"C")};
  ASSERT_TRUE(SetPrinterWaterMarks(kPrinter, three, 3));
  EXPECT_EQ(SharedCount(), DWORD(3));
  const auto read = Shared().value();
  ASSERT_EQ(read.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameRecord(read[i], three[i]));
  // Data() tells two cases apart: no value at all gives none, a value of zero bytes gives an empty
  // vector. Values 4 and 5 must be the second, present but empty.
  for (const char16_t* name : {u"WaterMark4", u"WaterMark5"}) {
    const auto value = Data(name);
    ASSERT_TRUE(value.has_value()) << plat::ToUtf8(name);
    EXPECT_TRUE(value->empty()) << plat::ToUtf8(name);
  }
}

TEST_F(SharedWatermarks, AUserWhoDoesNotAdministerThePrinterChangesNothing) {
  const WmkInfo two[] = {Record(u"A"), Record(u"B")};
  ASSERT_TRUE(SetPrinterWaterMarks(kPrinter, two, 2));
  plat::ImpersonateUser(geteuid() + 1);
  const WmkInfo one[] = {Record(u"Other")};
  // A fatal assertion here would return before RevertToSelf and leave the impersonation in force
  // for the code that runs after it.
  EXPECT_FALSE(SetPrinterWaterMarks(kPrinter, one, 1));
  RevertToSelf();
  EXPECT_EQ(SharedCount(), DWORD(2));
  const auto read = Shared().value();
  ASSERT_EQ(read.size(), 2u);
  EXPECT_TRUE(SameRecord(read[1], two[1]));
}

TEST_F(SharedWatermarks, TheExportFormsOpenThePrinterByName) {
  EXPECT_TRUE(RegisterDefaultWaterMarksByName(kPrinter));
  EXPECT_EQ(SharedCount(), DWORD(6));
  EXPECT_FALSE(RegisterDefaultWaterMarksByName(u"No Such Printer"));
  // The ANSI form through the ANSI code page (1252): "ü" is one byte.
  plat::spool::PrinterSetup setup;
  setup.name = u"Drucker f\u00fcr Wasserzeichen";
  setup.driver = kDriver;
  setup.port = u"LPT2:";
  ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
  EXPECT_TRUE(RegisterDefaultWaterMarksByName("Drucker f\xfcr Wasserzeichen"));
  // The cast picks the ANSI overload; a bare nullptr would fit the wide one equally well and not
  // compile.
  EXPECT_FALSE(RegisterDefaultWaterMarksByName(static_cast<LPCSTR>(nullptr)));
  HANDLE other = nullptr;
  PRINTER_DEFAULTSA access{nullptr, nullptr, PRINTER_ACCESS_USE};
  ASSERT_TRUE(OpenPrinterA("Drucker f\xfcr Wasserzeichen", &other, &access));
  DWORD count = 0, type = 0, needed = 0;
  EXPECT_EQ(GetPrinterDataW(other, u"WMInfoCnt", &type, reinterpret_cast<LPBYTE>(&count), 4, &needed),
            DWORD(ERROR_SUCCESS));
  EXPECT_EQ(count, 6u);
  ClosePrinter(other);
}

class PrivateWatermarks : public WatermarkRoot {
 protected:
  // Returns an open key that the caller has to close with RegCloseKey. A failed open is recorded
  // as a test failure but does not stop the test.
  HKEY Key(const std::u16string& path = kUserKey) {
    HKEY key = nullptr;
    EXPECT_EQ(OpenUserRegKey(nullptr, FALSE, path.c_str(), &key), ERROR_SUCCESS);
    return key;
  }
  static bool HasValue(HKEY key, const std::u16string& name) {
    DWORD type = 0, size = 0;
    return RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
  }
};

TEST_F(PrivateWatermarks, AShortValueReadsWithZerosAndARewriteDeletesTheOldValues) {
  WmkInfo* block = nullptr;
  EXPECT_EQ(GetUserWaterMarks(kPrinter, kDriver, &block), 0);
  EXPECT_EQ(block, nullptr) << "no key: nothing read, nothing made";
  std::vector<WmkInfo> five;
  // Style 3 rather than 0 matters below: once WaterMark2 is cut to 100 bytes, a style of 0 can
  // only come from the zero filling, not from the stored record.
  for (int i = 0; i < 5; ++i) five.push_back(Record(Wide("P" + std::to_string(i)).c_str(), 3));
  ASSERT_TRUE(SetUserWaterMarks(kPrinter, kDriver, five.data(), 5));
  HKEY key = Key();
  // A value shorter than a record: the missing bytes read as zero.
  ASSERT_EQ(RegSetValueExW(key, u"WaterMark2", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&five[1]), 100),
            ERROR_SUCCESS);
  ASSERT_EQ(GetUserWaterMarks(kPrinter, kDriver, &block), 5);
  EXPECT_EQ(Text(block[1].szWmkTitle, sizeof block[1].szWmkTitle), u"P1");
  EXPECT_EQ(int(block[1].nStyle), 0);
  EXPECT_TRUE(SameRecord(block[4], five[4]));
  LocalFree(block);

  // The pointer starts at the third record, so P2, P3 and P4 become WaterMark1 to WaterMark3. Five
  // old values against three new ones leave numbers 4 and 5 to be deleted, and the read below must
  // begin with five[2].
  ASSERT_TRUE(SetUserWaterMarks(kPrinter, kDriver, five.data() + 2, 3));
  EXPECT_FALSE(HasValue(key, u"WaterMark4"));
  EXPECT_FALSE(HasValue(key, u"WaterMark5"));
  block = nullptr;
  ASSERT_EQ(GetUserWaterMarks(kPrinter, kDriver, &block), 3);
  EXPECT_TRUE(SameRecord(block[0], five[2]));
  LocalFree(block);
  // A value longer than a record fails the whole read.
  std::vector<BYTE> longer(sizeof(WmkInfo) + 1);
  ASSERT_EQ(RegSetValueExW(key, u"WaterMark3", 0, REG_BINARY, longer.data(), DWORD(longer.size())), ERROR_SUCCESS);
  // Cleared again because it still holds the freed block; the null check below would otherwise
  // prove nothing.
  block = nullptr;
  EXPECT_EQ(GetUserWaterMarks(kPrinter, kDriver, &block), 0);
  EXPECT_EQ(block, nullptr);
  RegCloseKey(key);
}

TEST_F(PrivateWatermarks, AConnectionStoresUnderTheServerAndThenThePrinter) {
  const WmkInfo one[] = {Record(u"Remote")};
  ASSERT_TRUE(SetUserWaterMarks(u"\\\\server\\queue", kDriver, one, 1));
  // The two leading backslashes drop out and the rest splits into two key levels, server and then
  // queue, where a local printer has one level under the driver.
  HKEY key = Key(u"Software\\ORVANTA\\VORMEX Watermark Test\\server\\queue");
  EXPECT_TRUE(HasValue(key, u"WaterMark1"));
  RegCloseKey(key);
  WmkInfo* block = nullptr;
  ASSERT_EQ(GetUserWaterMarks(u"\\\\server\\queue", kDriver, &block), 1);
  EXPECT_TRUE(SameRecord(block[0], one[0]));
  LocalFree(block);
}

}  // namespace
