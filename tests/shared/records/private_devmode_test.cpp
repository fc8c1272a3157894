// The stored form of the printer settings area: the two "Private DevMode"
// printer data chunks, written and read through a stand-in for the spooler's
// printer data.
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "devmode_fixture.h"
#include "fake_printer_data.h"

namespace {

using records_test::FakePrinterData;

HANDLE const kPrinter = reinterpret_cast<HANDLE>(0x1234);

// An area whose every byte tells its position, so a shifted read shows.
std::unique_ptr<DevDMode> PatternArea() {
  auto area = std::make_unique<DevDMode>();
  auto* b = reinterpret_cast<BYTE*>(area.get());
  for (size_t i = 0; i < sizeof(DevDMode); ++i) b[i] = static_cast<BYTE>(i * 7 + i / 256);
  return area;
}

bool IsZero(const DevDMode& area) {
  const auto* b = reinterpret_cast<const BYTE*>(&area);
  return std::all_of(b, b + sizeof area, [](BYTE x) { return x == 0; });
}

TEST(PrivateDevModeChunks, ValueNamesCarryTheChunkNumberInTwoDigits) {
  WCHAR name[PRIVATE_DEVMODE_NAME_CCH];
  PrivateDevModeValueName(1, name);
  EXPECT_EQ(std::u16string(name), u"Private DevMode01");
  PrivateDevModeValueName(2, name);
  EXPECT_EQ(std::u16string(name), u"Private DevMode02");
}

TEST(PrivateDevModeChunks, WriteSplitsTheAreaAs1024And220BinaryBytes) {
  FakePrinterData store;
  auto area = PatternArea();
  ASSERT_EQ(WritePrivateDevModeChunks(store.Access(), kPrinter, area.get()), PRIVATE_DEVMODE_OK);
  ASSERT_EQ(store.values.size(), 2u);
  const auto& one = store.values.at(u"Private DevMode01");
  const auto& two = store.values.at(u"Private DevMode02");
  EXPECT_EQ(one.type, 3u);  // REG_BINARY
  EXPECT_EQ(two.type, 3u);
  ASSERT_EQ(one.bytes.size(), 1024u);
  ASSERT_EQ(two.bytes.size(), 220u);
  const auto* b = reinterpret_cast<const BYTE*>(area.get());
  EXPECT_EQ(0, std::memcmp(one.bytes.data(), b, 1024));
  EXPECT_EQ(0, std::memcmp(two.bytes.data(), b + 1024, 220));
}

TEST(PrivateDevModeChunks, WriteStopsAtTheFirstFailingWrite) {
  for (int failing : {1, 2}) {
    SCOPED_TRACE(failing);
    FakePrinterData store;
    store.failWriteNumber = failing;
    auto area = PatternArea();
    EXPECT_EQ(WritePrivateDevModeChunks(store.Access(), kPrinter, area.get()),
              PRIVATE_DEVMODE_WRITE_FAILED);
    EXPECT_EQ(store.writes, failing);
  }
}

// The settings road of a printer: a working copy built from scratch, its
// record checksummed, its printer settings area stored, then read into a
// fresh copy that must equal the first and pass the validity test.
TEST(PrivateDevModeChunks, WorkingCopyRoundTripsThroughPrinterData) {
  FakePrinterData store;
  auto copy = std::make_unique<DriverDevModeCopy>();
  std::memset(copy.get(), 0, sizeof *copy);
  records_test::BuildDevMode(copy->devmode);
  copy->DevDMode.HTFlags = DEVDMODE_HT_FLAG_HAS_BLACK_DYE;
  copy->DevDMode.HTPatternSize = DEVDMODE_HT_PATSIZE_8x8_M;
  copy->DevDMode.ColorInfo.Cyan = {2000, 2450, 65534};
  copy->DevDMode.DevOption.TrayMedia[9].PaperPrePunched = 1;
  copy->DevDMode.DevOption.OptionCount = 3;
  copy->DevDMode.DevOption.Option[2] = 5;
  copy->DevDMode.DevOption.nAuthDialogOnPrint = 1;
  copy->DevDMode.szAccessNumber[0] = '7';
  ASSERT_EQ(WritePrivateDevModeChunks(store.Access(), kPrinter, &copy->DevDMode),
            PRIVATE_DEVMODE_OK);

  auto back = std::make_unique<DriverDevModeCopy>();
  std::memset(back.get(), 0, sizeof *back);
  std::memcpy(&back->devmode, &copy->devmode, sizeof back->devmode);
  DWORD error = 99;
  ASSERT_EQ(ReadPrivateDevModeChunks(store.Access(), kPrinter, &back->DevDMode, &error),
            PRIVATE_DEVMODE_OK);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(0, std::memcmp(copy.get(), back.get(), sizeof *copy));
  EXPECT_TRUE(IsDriverDevMode(&back->devmode.dm, sizeof *back, records_test::kModel,
                              DevModeCheckBy::Renderer));
}

struct StoredCase {
  const char* name;
  int size01;  // -1: value missing
  int size02;
  DWORD error;
};

// Stored values that do not make a whole area: the read fails, reports the
// error and leaves nothing of a partial read in the area.
TEST(PrivateDevModeChunks, IncompleteOrMisshapenStoresAreRefused) {
  const StoredCase cases[] = {
      {"chunk 02 missing", 1024, -1, ERROR_FILE_NOT_FOUND},
      {"both missing", -1, -1, ERROR_FILE_NOT_FOUND},
      {"chunk 02 short", 1024, 100, ERROR_INVALID_DATA},
      {"chunk 02 long", 1024, 300, ERROR_MORE_DATA},
      {"chunk 01 long", 1100, 220, ERROR_MORE_DATA},
      {"shifted split of the right total", 1000, 244, ERROR_INVALID_DATA},
      {"empty chunk 01", 0, 220, ERROR_INVALID_DATA},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakePrinterData store;
    if (c.size01 >= 0)
      store.values[u"Private DevMode01"] = {3, std::vector<BYTE>(c.size01, 0x11)};
    if (c.size02 >= 0)
      store.values[u"Private DevMode02"] = {3, std::vector<BYTE>(c.size02, 0x22)};
    auto area = PatternArea();
    DWORD error = 0;
    EXPECT_EQ(ReadPrivateDevModeChunks(store.Access(), kPrinter, area.get(), &error),
              PRIVATE_DEVMODE_READ_FAILED);
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(IsZero(*area));
  }
}

TEST(PrivateDevModeChunks, SizeReportedByTheStoreIsNotTrustedBeyondTheRequest) {
  FakePrinterData store;
  auto area = PatternArea();
  ASSERT_EQ(WritePrivateDevModeChunks(store.Access(), kPrinter, area.get()), PRIVATE_DEVMODE_OK);
  store.overstatedSize = 4000;
  DWORD error = 0;
  EXPECT_EQ(ReadPrivateDevModeChunks(store.Access(), kPrinter, area.get(), &error),
            PRIVATE_DEVMODE_READ_FAILED);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_DATA));
}

}  // namespace
