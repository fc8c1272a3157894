// The renderer's device model: loaded once per process from the sample
// VORMEX_D.VPD beside the renderer module and held by a reference count (one
// for the module, one per PDEV); the vendor word and the default input paper
// read with it.
#include <filesystem>

#include <plat/kernel.h>
#include <vx/vpd_file.h>

#include "../../platform/store/temp_root.h"
#include "model/renderer_model.h"
#include "vpd_test_support.h"

namespace {

namespace fs = std::filesystem;

// A driver folder in the test's root holding a copy of the renderer module
// and of the sample data file; the module is mapped as a data file and given
// to the model as the renderer's own.
class RendererModelTest : public TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    folder_ = root_ / "driver";
    fs::create_directories(folder_);
    fs::copy_file(fs::path(VX_DIST_DIR) / "VORMEX_X.DLL", folder_ / "VORMEX_X.DLL");
    fs::copy_file(fs::path(VX_DIST_DIR) / "VORMEX_D.VPD", folder_ / "VORMEX_D.VPD");
    module_ = LoadLibraryExW(plat::PlatformPath(folder_ / "VORMEX_X.DLL").c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr) << GetLastError();
    SetRendererModule(module_);
  }
  void TearDown() override {
    while (RendererModel().nReferences > 0) ReleaseModelDatabase();
    SetRendererModule(nullptr);
    FreeLibrary(module_);
    TempRootTest::TearDown();
  }
  fs::path folder_;
  HMODULE module_ = nullptr;
};

TEST_F(RendererModelTest, TheModuleAndEachPdevHoldTheOneModel) {
  ASSERT_TRUE(LoadModelDatabase());  // process attach
  DeviceModel* model = ModuleDeviceModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(RendererModel().nReferences, 1);
  EXPECT_EQ(LONG{model->nPrintableWidth}, 2870);

  // The file is read once: two PDEVs share the model even when it is gone.
  fs::remove(folder_ / "VORMEX_D.VPD");
  ASSERT_TRUE(LoadModelDatabase());
  ASSERT_TRUE(LoadModelDatabase());
  EXPECT_EQ(RendererModel().nReferences, 3);
  EXPECT_EQ(ModuleDeviceModel(), model);
  ReleaseModelDatabase();
  ReleaseModelDatabase();  // both PDEVs disabled
  EXPECT_EQ(RendererModel().nReferences, 1);
  EXPECT_EQ(ModuleDeviceModel(), model);

  ReleaseModelDatabase();  // process detach frees it
  EXPECT_EQ(RendererModel().nReferences, 0);
  EXPECT_EQ(ModuleDeviceModel(), nullptr);
  ReleaseModelDatabase();  // one release too many changes nothing
  EXPECT_EQ(RendererModel().nReferences, 0);

  // Without the file the next load fails and holds nothing.
  EXPECT_FALSE(LoadModelDatabase());
  EXPECT_EQ(RendererModel().nReferences, 0);
}

TEST_F(RendererModelTest, TheSampleGivesTheDefaultPaperAndKeepsTheDefaultVendorWord) {
  ASSERT_TRUE(LoadModelDatabase());
  EXPECT_EQ(RendererModel().nDefaultInPaper, 8);  // the default "PaperSize" entry: A3
  EXPECT_EQ(std::u16string(RendererModel().szVendorWord), kDefaultVendorWord);
}

TEST(RendererModelFile, ADamagedDataFileLoadsNoModel) {
  // A module whose folder has no data file, or a file that is no container.
  SetRendererModule(nullptr);
  EXPECT_FALSE(LoadModelDatabase());
  EXPECT_EQ(RendererModel().nReferences, 0);
}

struct VendorFile {
  std::string records;
  const char16_t* expected;
};

TEST(VendorName, TheLastVendorNameRecordWinsWithoutRegardToCase) {
  const VendorFile files[] = {
      {"  record \"VendorName\" \"First Maker\"\n  record \"Other\" \"x\"\n  record \"VENDORNAME\" \"Second Maker\"\n",
       u"Second Maker"},
      {"  record \"VendorNameX\" \"Not this\"\n", u"TARVEL QUIMBRA"},
      {"  record \"vendorname\" \"Caf\\xe9 Print\"\n", u"Caf\u00e9 Print"},
  };
  for (const auto& f : files) {
    std::vector<uint8_t> bytes =
        vpdtest::Compile("vpd container\nsection \"RegistryKeySetting\" records 32 256\n" + f.records);
    VpdFile* file = VpdOpenMemoryCopyForTest(bytes.data(), static_cast<DWORD>(bytes.size()));
    ASSERT_NE(file, nullptr);
    std::copy(std::begin(kDefaultVendorWord), std::end(kDefaultVendorWord), RendererModel().szVendorWord);
    ReadVendorName(file);
    EXPECT_EQ(std::u16string(RendererModel().szVendorWord), f.expected);
    VpdClose(file);
  }
}

TEST(PaperSizeOption, AKeywordMatchesWholeAndWithoutCaseElseTheDefault) {
  std::vector<uint8_t> bytes = vpdtest::Compile(
      "vpd container\nsection \"PaperSize\" paper\n"
      "  default \"A4\"\n"
      "  item \"A3\" value=8 width=2970 length=4200\n"
      "  item \"A4\" value=9 width=2100 length=2970\n"
      "  item \"A4Long\" value=70 width=2100 length=3500\n");
  VpdFile* file = VpdOpenMemoryCopyForTest(bytes.data(), static_cast<DWORD>(bytes.size()));
  SHORT id = 0;
  ASSERT_TRUE(FindPaperSizeOption(file, nullptr, "a4long", &id));
  EXPECT_EQ(id, 70);
  ASSERT_TRUE(FindPaperSizeOption(file, nullptr, "A3", &id));
  EXPECT_EQ(id, 8);
  ASSERT_TRUE(FindPaperSizeOption(file, nullptr, "A4L", &id));  // no whole match: the default
  EXPECT_EQ(id, 9);
  ASSERT_TRUE(FindPaperSizeOption(file, nullptr, nullptr, &id));
  EXPECT_EQ(id, 9);
  VpdClose(file);
  std::vector<uint8_t> none = vpdtest::Compile("vpd container\nsection \"InTray\" intray\n");
  file = VpdOpenMemoryCopyForTest(none.data(), static_cast<DWORD>(none.size()));
  EXPECT_FALSE(FindPaperSizeOption(file, nullptr, nullptr, &id));
  VpdClose(file);
}

}  // namespace
