// The sample model of build/dist, and freeing full and partial builds (the
// sanitizer build reports any block left behind).
#include <cstring>

#include "model_fixture.h"
#include "vpd_test_support.h"

namespace modeltest {
namespace {

class SampleModel : public ModelTest {
 protected:
  std::vector<uint8_t> bytes_ = vpdtest::ReadBytes(VX_DIST_DIR "/VORMEX_D.VPD");
};

TEST_F(SampleModel, IsAColourDeviceWithTraysDuplexStaplingAndPunching) {
  Model model(bytes_);
  ASSERT_NE(model.get(), nullptr);
  EXPECT_EQ(+model->bColorDevice, 1);
  EXPECT_EQ(+model->bDmColor, 1);
  EXPECT_EQ(+model->bDevStaple, 1);
  EXPECT_EQ(+model->nStaple, 1);
  EXPECT_EQ(+model->nHolePunch, 1);
  EXPECT_GE(OptionRowCount(model->pInTray), 5);
  EXPECT_GE(OptionRowCount(model->pStaple), 2);
  EXPECT_GE(OptionRowCount(model->pHolePunch), 2);
  EXPECT_NE(OptionFindKeyword(model->pPerPageListPrintType, "PPS2SidedLong"), nullptr);
  EXPECT_GE(OptionRowCount(model->pPaperSize), 5);
  EXPECT_GT(+model->nUserPaperWidthHigh, +model->nUserPaperWidthLow);
  EXPECT_EQ(+model->wCopiesMax, 9999);
  EXPECT_EQ(+model->sPDLVersionMajor, 2);
  EXPECT_EQ(+model->nMachines, 3);
  // Every pointer the record holds is set: the sample has every list section.
  for (size_t offset : {offsetof(DeviceModel, pOutPaperSize), offsetof(DeviceModel, pMediaType),
                        offsetof(DeviceModel, pMediaTypeListTray), offsetof(DeviceModel, pResolution),
                        offsetof(DeviceModel, pCollate), offsetof(DeviceModel, pFCoverTray),
                        offsetof(DeviceModel, pBindingEdgeMFP), offsetof(DeviceModel, pSmoothingOpList)}) {
    void* list = nullptr;
    std::memcpy(&list, reinterpret_cast<const BYTE*>(model.get()) + offset, sizeof list);
    EXPECT_NE(list, nullptr) << "offset " << offset;
  }
}

// Reads through the file (no whole-file copy) give the same model.
TEST_F(SampleModel, BothReadPathsBuildTheSameModel) {
  const std::u16string path = vpdtest::WidePath(VX_DIST_DIR "/VORMEX_D.VPD");
  VpdFile* copy = VpdOpen(path.c_str(), VPD_OPEN_WHOLE_FILE);
  VpdFile* direct = VpdOpen(path.c_str(), VPD_OPEN_FROM_FILE);
  ASSERT_NE(direct, nullptr);
  ASSERT_EQ(direct->pCopy, nullptr);
  DeviceModel* a = BuildDeviceModel(copy, DefaultHost());
  DeviceModel* b = BuildDeviceModel(direct, DefaultHost());
  VpdClose(copy);
  VpdClose(direct);
  ASSERT_TRUE(a != nullptr && b != nullptr);
  EXPECT_EQ(std::memcmp(a, b, offsetof(DeviceModel, pMachineInfo)), 0);
  EXPECT_EQ(+a->pMachineInfo[0].nAttributes, +b->pMachineInfo[0].nAttributes);
  EXPECT_EQ(Keywords(a->pPaperSize), Keywords(b->pPaperSize));
  EXPECT_EQ(Keywords(a->pMediaTypeListTray), Keywords(b->pMediaTypeListTray));
  EXPECT_EQ(Keywords(a->pStaple), Keywords(b->pStaple));
  FreeDeviceModel(a);
  FreeDeviceModel(b);
}

TEST_F(SampleModel, ModuleModelIsFreedOnce) {
  VpdFile* file = VpdOpenMemoryCopyForTest(bytes_.data(), DWORD(bytes_.size()));
  ModuleDeviceModel() = BuildDeviceModel(file);
  VpdClose(file);
  ASSERT_NE(ModuleDeviceModel(), nullptr);
  FreeDeviceModel();
  EXPECT_EQ(ModuleDeviceModel(), nullptr);
  FreeDeviceModel();  // a null model does nothing
}

// Each allocation of the build fails in turn: the first leaves no model, every
// later one a partial model that frees without leaks, until an n that the
// build never reaches.
TEST_F(SampleModel, PartialBuildsFreeCleanly) {
  int n = 0;
  for (; n < 1000; ++n) {
    FailModelAllocationForTesting(n);
    Model model(bytes_);
    const bool failure_reached = FailModelAllocationForTesting(-1) < 0;
    if (!failure_reached) break;
    EXPECT_EQ(model.get() == nullptr, n == 0) << n;
  }
  EXPECT_GT(n, 30);  // the record, the machine table and its pairs, and every list
  EXPECT_LT(n, 1000);
}

}  // namespace
}  // namespace modeltest
