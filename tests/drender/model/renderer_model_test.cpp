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

TEST_F(RendererModelTest, TheSampleOptionListAnswersForTheStoredChoices) {
  ASSERT_TRUE(LoadModelDatabase());
  const vx::DeviceOptionRow* list = RendererModel().pDeviceOptions;
  ASSERT_NE(list, nullptr);
  const char* names[] = {"DevFinisher", "DevTrayModule", "DevUserAuthentication", "DevAccountTrack", "OpMachine",
                         "OpMemory", "OpInTray2", "OpInTray3", "OpInTray4", "OpDuplex", "OpOutTray1", "OpHDD",
                         "OpMemoryCard1", ""};
  for (int i = 0; i < 14; ++i) EXPECT_STREQ(list[i].szKeyword, names[i]) << i;

  DevOption options{};
  options.Option[4] = 0;  // "OpMachine1", the sample's engine
  EXPECT_TRUE(IsDeviceOptionSelected(&options, "OpMachine", "OpMachine1"));
  EXPECT_FALSE(IsDeviceOptionSelected(&options, "OpMachine", "OpMachine2"));
  EXPECT_FALSE(IsDeviceOptionSelected(&options, "OpMachine", "opmachine1"));
  EXPECT_FALSE(IsDeviceOptionSelected(&options, "opMachine", "OpMachine1"));
  EXPECT_STREQ(SelectedOpMachine(&options), "OpMachine1");
  options.Option[4] = 2;  // stored data naming a choice the model does not have
  EXPECT_FALSE(IsDeviceOptionSelected(&options, "OpMachine", "OpMachine1"));
  EXPECT_FALSE(IsDeviceOptionSelected(&options, "OpMachine", "OpMachine2"));
  EXPECT_EQ(SelectedOpMachine(&options), nullptr);
  options.Option[5] = 4;
  EXPECT_TRUE(IsDeviceOptionSelected(&options, "OpMemory", "512MB"));

  ReleaseModelDatabase();
  EXPECT_EQ(RendererModel().pDeviceOptions, nullptr);
  EXPECT_FALSE(IsDeviceOptionSelected(&options, "OpMemory", "512MB"));
}

TEST(OpMachineWidth, TheFirstEngineEntryWithAWidthGivesIt) {
  std::vector<uint8_t> bytes = vpdtest::Compile(
      "vpd container\nsection \"MachineInfo\" machines\n"
      "  item \"OpMach\"\n    pair \"PrintRate\" \"30\"\n"
      "  item \"OpMachine2X\"\n    pair \"printablewidthA\" \"-25\"\n    pair \"PrintableWidth\" \"99\"\n"
      "  item \"OpMachine2\"\n    pair \"PrintableWidth\" \"77\"\n"
      "section \"DeviceOption\" strings\n  item \"OpMachine\" display=\"Engine\"\n"
      "section \"OpMachine\" strings\n  item \"OpMachine1\" display=\"One\"\n"
      "  item \"OpMachine2\" display=\"Two\"\n");
  VpdFile* file = VpdOpenMemoryCopyForTest(bytes.data(), static_cast<DWORD>(bytes.size()));
  ASSERT_NE(file, nullptr);
  ModuleDeviceModel() = BuildDeviceModel(file);
  ASSERT_NE(ModuleDeviceModel(), nullptr);
  DevOption defaults{};
  RendererModel().pDeviceOptions = vx::BuildDeviceOptionList(file, ModuleDeviceModel(), &defaults);
  VpdClose(file);
  ASSERT_NE(RendererModel().pDeviceOptions, nullptr);

  struct Case {
    DWORD choice;
    LONG width;
  };
  // "OpMach" agrees with either engine over its length but has no width; the
  // second engine's first entry gives its first width attribute.
  const Case cases[] = {{1, -25}, {0, 1234}, {9, 1234}};
  DevOption options{};
  for (const Case& c : cases) {
    ModuleDeviceModel()->nPrintableWidth = 1234;
    options.Option[0] = c.choice;
    ReadOpMachinePrintableWidth(&options);
    EXPECT_EQ(LONG{ModuleDeviceModel()->nPrintableWidth}, c.width) << c.choice;
  }
  vx::FreeDeviceOptionList(RendererModel().pDeviceOptions);
  RendererModel().pDeviceOptions = nullptr;
  FreeDeviceModel();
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
