// BuildDeviceModelOnce: a model kept for the process is handed out as a copy
// equal to a fresh build, block by block, and never for other bytes, another
// host or another input tray table.
#include <cstring>

#include <plat/memory.h>

#include "list_build.h"
#include "list_fields.h"
#include "model_fixture.h"
#include "vpd_test_support.h"

namespace modeltest {
namespace {

SIZE_T BlockSize(const void* block) { return block == nullptr ? 0 : HeapSize(GetProcessHeap(), 0, block); }

// Equal blocks, each of its own (a shared block would be freed twice).
void ExpectSameBlock(const void* a, const void* b, const char* what) {
  ASSERT_EQ(BlockSize(a), BlockSize(b)) << what;
  if (a == nullptr) return;
  EXPECT_NE(a, b) << what;
  EXPECT_EQ(std::memcmp(a, b, BlockSize(a)), 0) << what;
}

// Every field, list, machine and attribute of the two models equal.
void ExpectSameModel(const DeviceModel* a, const DeviceModel* b) {
  ASSERT_TRUE(a != nullptr && b != nullptr);
  DeviceModel plain_a = *a, plain_b = *b;  // the records without their pointers
  for (size_t field : vx::model::kListFields) {
    ExpectSameBlock(vx::model::GetListField(a, field), vx::model::GetListField(b, field), "a list");
    std::memset(reinterpret_cast<BYTE*>(&plain_a) + field, 0, sizeof(void*));
    std::memset(reinterpret_cast<BYTE*>(&plain_b) + field, 0, sizeof(void*));
  }
  plain_a.pMachineInfo = plain_b.pMachineInfo = nullptr;
  EXPECT_EQ(std::memcmp(&plain_a, &plain_b, sizeof plain_a), 0);
  ASSERT_EQ(BlockSize(a->pMachineInfo), BlockSize(b->pMachineInfo));
  for (LONG i = 0; a->pMachineInfo != nullptr && i < a->nMachines; ++i) {
    EXPECT_STREQ(a->pMachineInfo[i].szName, b->pMachineInfo[i].szName);
    ExpectSameBlock(a->pMachineInfo[i].pAttributes, b->pMachineInfo[i].pAttributes, "machine attributes");
  }
}

class BuildOnce : public ModelTest {
 protected:
  DeviceModel* Once(const std::vector<uint8_t>& bytes, const DeviceModelHost& host = DefaultHost()) {
    VpdFile* file = VpdOpenMemoryCopyForTest(bytes.data(), DWORD(bytes.size()));
    DeviceModel* model = BuildDeviceModelOnce(file, host);
    VpdClose(file);
    return model;
  }
  std::vector<uint8_t> sample_ = vpdtest::ReadBytes(VX_DIST_DIR "/VORMEX_D.VPD");
};

// The second build is the kept copy; both equal a fresh build and leave the
// input tray table as the fresh build leaves it.
TEST_F(BuildOnce, KeptCopyEqualsAFreshBuild) {
  Model fresh(sample_);
  std::vector<InTrayTableRow> after_build(InTrayTable(), InTrayTable() + kInTrayTableRows);
  for (int round = 0; round < 2; ++round) {
    ResetInTrayTable();
    DeviceModel* model = Once(sample_);
    ExpectSameModel(model, fresh.get());
    EXPECT_EQ(std::memcmp(InTrayTable(), after_build.data(), sizeof(InTrayTableRow) * kInTrayTableRows), 0)
        << "round " << round;
    FreeDeviceModel(model);
  }
}

// Each copy is the module's own: changing one changes neither the kept model
// nor the next copy.
TEST_F(BuildOnce, CopiesAreIndependent) {
  DeviceModel* first = Once(sample_);
  ASSERT_NE(first, nullptr);
  first->wCopiesMax = 1;
  first->pPaperSize[0].head.nValue = -5;
  DeviceModel* second = Once(sample_);
  Model fresh(sample_);
  ExpectSameModel(second, fresh.get());
  FreeDeviceModel(first);
  FreeDeviceModel(second);
}

// What the model is built from, changed between two builds, gives the model
// of the new input, not the kept one.
TEST_F(BuildOnce, OtherInputIsBuiltAgain) {
  const auto staple = Compile(Switches({{"Staple", "Enable"}}));
  const auto no_staple = Compile(Switches({{"Staple", "Disable"}}));
  struct Case {
    const char* name;
    const std::vector<uint8_t>& first;
    DeviceModelHost first_host;
    const std::vector<uint8_t>& second;
    DeviceModelHost second_host;
  };
  DeviceModelHost zero_edges = DefaultHost();
  zero_edges.bBindingEdgeValuesZero = TRUE;
  const Case cases[] = {
      {"OtherBytes", staple, DefaultHost(), no_staple, DefaultHost()},
      {"OtherBytesBack", no_staple, DefaultHost(), staple, DefaultHost()},
      {"OtherHost", sample_, DefaultHost(), sample_, zero_edges},
      {"OtherHostBack", sample_, zero_edges, sample_, DefaultHost()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetInTrayTable();
    FreeDeviceModel(Once(c.first, c.first_host));
    ResetInTrayTable();
    DeviceModel* model = Once(c.second, c.second_host);
    ResetInTrayTable();
    Model fresh(c.second, c.second_host);
    ExpectSameModel(model, fresh.get());
    FreeDeviceModel(model);
  }
}

// The tray choice lists take their codes from the input tray table as it
// stands: a table changed since the model was kept gives a new build.
TEST_F(BuildOnce, AnotherInputTrayTableIsBuiltAgain) {
  FreeDeviceModel(Once(sample_));
  ResetInTrayTable();
  InTrayTable()[0].sCode = 77;
  DeviceModel* model = Once(sample_);
  ResetInTrayTable();
  InTrayTable()[0].sCode = 77;
  Model fresh(sample_);
  ExpectSameModel(model, fresh.get());
  FreeDeviceModel(model);
}

}  // namespace
}  // namespace modeltest
