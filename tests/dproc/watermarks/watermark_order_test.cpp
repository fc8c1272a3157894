// The user's display order of the watermarks: the stored order merged with
// the lists it orders, and its rewrite.
#include "watermark_fixture.h"

using namespace wmktest;
using namespace vx::dproc;

namespace {

constexpr char16_t kOrderKey[] = u"Software\\ORVANTA\\VORMEX Watermark Test\\Watermark Printer\\WMOrder";

WmkOrderEntry Entry(LONG shared, const char16_t* title) {
  WmkOrderEntry entry{};
  entry.bShared = shared;
  for (int i = 0; title[i] != 0 && i < 32; ++i) entry.szWmkTitle[i] = title[i];
  return entry;
}

// "S:title" or "P:title" per entry.
std::vector<std::string> Names(const WmkOrderEntry* entries, LONG count) {
  std::vector<std::string> names;
  for (LONG i = 0; i < count; ++i)
    names.push_back((entries[i].bShared ? "S:" : "P:") +
                    plat::ToUtf8(std::u16string(entries[i].szWmkTitle, 32).c_str()));
  return names;
}

class WatermarkOrder : public WatermarkRoot {
 protected:
  std::vector<std::string> Merged() {
    WmkOrderEntry* block = nullptr;
    const LONG count =
        GetWaterMarkOrder(kPrinter, kDriver, LONG(shared_.size()), shared_.data(), LONG(owned_.size()), owned_.data(),
                          &block);
    if (count == 0) {
      EXPECT_EQ(block, nullptr);
      return {};
    }
    std::vector<std::string> names = Names(block, count);
    LocalFree(block);
    return names;
  }
  std::vector<WmkInfo> shared_ = {Record(u"Top"), Record(u"Draft"), Record(u"Copy")};
  std::vector<WmkInfo> owned_ = {Record(u"Draft"), Record(u"Mine")};
};

TEST_F(WatermarkOrder, StoredEntriesKeepTheirPlacesAndTheMissingOnesFollowSharedFirst) {
  EXPECT_EQ(Merged(), (std::vector<std::string>{"S:Top", "S:Draft", "S:Copy", "P:Draft", "P:Mine"}))
      << "no stored order: the lists in their order";
  const WmkOrderEntry stored[] = {Entry(0, u"Mine"), Entry(1, u"Gone"), Entry(0, u"Draft"), Entry(1, u"Mine"),
                                  Entry(1, u"Copy")};
  ASSERT_TRUE(SetWaterMarkOrder(kPrinter, kDriver, stored, 5));
  // "Gone" names nothing and "Mine" is no shared watermark: both dropped;
  // the private "Draft" is not the shared one.
  EXPECT_EQ(Merged(), (std::vector<std::string>{"P:Mine", "P:Draft", "S:Copy", "S:Top", "S:Draft"}));
  shared_.clear();
  owned_.clear();
  EXPECT_TRUE(Merged().empty());
}

TEST_F(WatermarkOrder, ARewriteDeletesTheOldEntriesAndRepeatsStayWithinTheLists) {
  const WmkOrderEntry repeated[] = {Entry(1, u"Top"), Entry(1, u"Top"), Entry(1, u"Top")};
  ASSERT_TRUE(SetWaterMarkOrder(kPrinter, kDriver, repeated, 3));
  owned_.clear();
  // Three places for three shared watermarks: the stored repeats fill them.
  EXPECT_EQ(Merged(), (std::vector<std::string>{"S:Top", "S:Top", "S:Top"}));
  ASSERT_TRUE(SetWaterMarkOrder(kPrinter, kDriver, repeated, 2));
  // Two repeats leave room, and the missing two are appended: still three.
  EXPECT_EQ(Merged(), (std::vector<std::string>{"S:Top", "S:Top", "S:Draft"}));
  HKEY key = nullptr;
  ASSERT_EQ(OpenUserRegKey(nullptr, FALSE, kOrderKey, &key), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"WMOrder01", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 68u);
  EXPECT_NE(RegQueryValueExW(key, u"WMOrder02", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(WatermarkOrder, TitlesAreComparedWithinTheirThirtyTwoUnits) {
  WmkInfo full = Record(u"");
  for (int i = 0; i < 32; ++i) full.szWmkTitle[i] = u'A' + i % 26;
  shared_ = {full};
  owned_.clear();
  WmkOrderEntry entry = Entry(1, u"");
  std::memcpy(entry.szWmkTitle, full.szWmkTitle, sizeof entry.szWmkTitle);
  ASSERT_TRUE(SetWaterMarkOrder(kPrinter, kDriver, &entry, 1));
  EXPECT_EQ(Merged().size(), 1u) << "an unterminated title matches, and only once";
}

}  // namespace
