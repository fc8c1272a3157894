// The import's check of a settings record and the normalisation of a record
// that enters, held against each other on the sample model: each field the
// check refuses, the normalisation gives its default (a paper with its
// sizes, an output paper with its own) and the check then passes; a record
// the check passes, the normalisation leaves as it is. Swept over every
// field of the settings text, so neither knows a field the other does not.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <vx/default_settings.h>
#include <dproc/devmode_procedures.h>
#include <dproc/settings_sections.h>

#include "../../support/outside_record_fields.h"
#include "sample_model_fixture.h"

namespace {

using namespace vx;
using namespace vx::dproc;

class RecordCheck : public SampleModelFixture {
 protected:
  static const OEMDEV& Defaults() { return ModuleDefaults().oemdev; }
  static std::string Checked(const OEMDEV& record) {
    const LPCSTR key = FindSettingOutsideModel(&record, nullptr, nullptr);
    return key != nullptr ? key : "";
  }
  // The record normalised as a door normalises it; the number of checks
  // that failed.
  static int Normalised(OEMDEV* record) { return ResetSettingsOutsideModel(record, nullptr, nullptr, Defaults()); }
  static bool Same(const OEMDEV& a, const OEMDEV& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

TEST_F(RecordCheck, EachFieldTheImportRefusesTheNormalisationGivesItsDefault) {
  ASSERT_EQ(Checked(Defaults()), "");
  for (const vx_test::OutsideRecordField& f : vx_test::OutsideRecordCases()) {
    SCOPED_TRACE(f.what);
    auto record = std::make_unique<OEMDEV>(Defaults());
    f.outside(*record);
    if (f.key != nullptr) EXPECT_EQ(Checked(*record), f.key);
    else EXPECT_NE(Checked(*record), "");
    auto expected = std::make_unique<OEMDEV>(*record);
    f.fallback(*expected, Defaults());
    EXPECT_GT(Normalised(record.get()), 0);
    EXPECT_TRUE(Same(*record, *expected)) << "more or less than the field went back";
    EXPECT_EQ(Checked(*record), "");
  }
}

// Every integer field of the settings text at values about its edges and far
// outside them.
TEST_F(RecordCheck, TheImportAndTheNormalisationKnowTheSameFields) {
  const SettingKeyRow* rows = OemDevKeyTable();
  int refused = 0;
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const SettingKeyRow& row = rows[i];
    if (row.width != kWidthU1 && row.width != kWidthS1 && row.width != kWidthU2 && row.width != kWidthS2 &&
        row.width != kWidthS4)
      continue;
    for (const LONG value : {-1L, 0L, 2L, 9L, 300L, 30000L}) {
      auto record = std::make_unique<OEMDEV>(Defaults());
      std::memcpy(reinterpret_cast<BYTE*>(record.get()) + row.offset, &value, SettingWidthBytes(row));
      const std::string key = Checked(*record);
      auto normalised = std::make_unique<OEMDEV>(*record);
      const int reset = Normalised(normalised.get());
      SCOPED_TRACE(std::string(row.key) + "=" + std::to_string(value));
      EXPECT_EQ(key.empty(), reset == 0) << "refused as " << key;
      EXPECT_EQ(key.empty(), Same(*normalised, *record));
      EXPECT_EQ(Checked(*normalised), "");
      refused += !key.empty();
    }
  }
  EXPECT_GT(refused, 0);
}

}  // namespace
