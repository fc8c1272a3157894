// The print items of copy protection by the model's dialog type: the
// distribution number, the job number, the date and time and the serial
// number, each set in a record with copy protection on. On the sample (type
// 1), whose print item page shows them, the document properties keep each,
// the settings import takes it and the job's pattern names it. On the
// type-3 model, whose simple dialog shows none of them, the document
// properties reset each, the import refuses it and the job's pattern does
// not name it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <plat/text.h>
#include <vx/bound_export.h>
#include <vx/devmode_check.h>
#include <vx/private_escapes.h>

#include "page_journey.h"
#include "typed_printer.h"

namespace copyprotecttest {
namespace {

namespace fs = std::filesystem;

constexpr DWORD kImported = 0, kCannotBeRead = 7;

// A print item: its field, its settings-text key and the word of the job's
// pattern (CPPATTERN2) that names it.
struct PrintItem {
  BYTE OEMDEV::*field;
  const char* key;
  const char* word;
};
const PrintItem kPrintItems[] = {
    {&OEMDEV::bDistributionNumber, "bDistributionNumber", "NUMBERING"},
    {&OEMDEV::bJobNumber, "bJobNumber", "JOBID"},
    {&OEMDEV::bTimeDate, "bTimeDate", "DATE"},
    {&OEMDEV::bSerialNo, "bSerialNo", "SERIALNUMBER"},
};

class PrintItemsByType : public TypedPrinter {
 protected:

  // The import's answer for the exported settings with copy protection and
  // the item's key set.
  DWORD ImportWith(const std::string& exported, const PrintItem& item) {
    return Import(vxtest::WithSettingLines(exported, {"bCopyProtect=1", std::string(item.key) + "=1"}));
  }

  // The printer's DEVMODE with copy protection and the item set.
  std::vector<BYTE> WithItem(const PrintItem& item) {
    std::vector<BYTE> devmode = vxtest::PageJourney::Defaults(printer_);
    OEMDEV& oem = vxtest::PageJourney::Record(devmode).oem;
    oem.bCopyProtect = 1;
    oem.*item.field = 1;
    OemDev_StoreChecksum(&oem);
    return devmode;
  }
};

TEST_P(PrintItemsByType, EachItemIsKeptPrintedAndImportedExactlyWhereThePrintItemPageShowsIt) {
  const bool shown = GetParam() == 1;
  const std::string exported = Export();
  ASSERT_NE(exported.find("[OEMDEV]"), std::string::npos);
  for (const PrintItem& item : kPrintItems) {
    SCOPED_TRACE(item.key);
    const std::vector<BYTE> devmode = WithItem(item);
    const OEMDEV door = Door(devmode);
    EXPECT_EQ(door.bCopyProtect, 1);
    EXPECT_EQ(door.*item.field, shown ? 1 : 0) << "the document properties";
    EXPECT_EQ(ImportWith(exported, item), shown ? kImported : kCannotBeRead) << "the settings import";
    const std::vector<std::string> lines = vxtest::PageJourney::Print(printer_, devmode);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Has(PatternWords(lines), item.word), shown) << "the job's pattern";
  }
}

INSTANTIATE_TEST_SUITE_P(Types, PrintItemsByType, ::testing::Values(1, 3), TypeName);

}  // namespace
}  // namespace copyprotecttest
