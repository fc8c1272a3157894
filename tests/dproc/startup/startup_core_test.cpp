// Attach and detach of the module code against stand-in siblings: a bare
// stand-in module plays VORMEX_U's instance, so the code finds its siblings
// and data files in a temporary driver directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <plat/win.h>
#include <vx/vpd_version.h>

#include <vx/credential_keys.h>

#include <dproc/constraint_rules.h>
#include <dproc/device_procedures.h>
#include <dproc/device_vpd.h>
#include <dproc/feature_table.h>
#include <dproc/module_state.h>
#include <dproc/text_labels.h>
#include <vx/device_model.h>

#include "constraint_source.h"
#include "../dproc_test_support.h"

namespace {

using namespace vx;
using namespace vx::dproc;
using Lines = std::vector<std::string>;

class CoreStartup : public ::testing::Test {
 protected:
  void Attach() {
    dir_.AddStandins("instance");
    instance_ = LoadLibraryW(dir_.Wide("VORMEX_U.DLL").c_str());
    ASSERT_NE(instance_, nullptr);
    // Drops version texts an earlier test may have stored, so that a fifth part read later comes
    // from this attach or is the default.
    ResetVersionTexts();
    ProcessAttach(instance_);
  }
  // The detach runs while the instance is still loaded, and the library is freed after it. Tests
  // that detach themselves must clear instance_, or both steps would run a second time here.
  void TearDown() override {
    if (instance_ != nullptr) {
      ProcessDetach();
      FreeLibrary(instance_);
    }
  }
  // Leaves out the rules file on purpose; a test that wants rules calls AddRules as well, and the
  // others see the attach without them.
  void AddDataFiles() const {
    for (const char* name : {"VORMEX_D.VPD", "VORMEX__.VPD", "VORMEX_M.VPD", "VORMEX__.KEY"})
      dir_.Add(dproctest::Dist(name));
  }
  void AddRules() const { dir_.Add(dproctest::Dist("VORMEX_C.VPD")); }
  // Takes what follows the last dot, so "6.6.6.6.5" gives "5". In a text without a dot, rfind
  // returns npos, npos + 1 wraps to 0 and the whole text comes back.
  std::string FifthVersionPart() const {
    WCHAR version[64];
    DataFileVersion(version, 64);
    const std::string text = dproctest::Narrow(version);
    return text.substr(text.rfind('.') + 1);
  }
  // Copies the names recorded so far. Steps of a later detach are appended after those of the
  // attach, so a second call returns both in one list.
  std::vector<std::string> Trace() const {
    const StartupTrace& trace = LastStartupTrace();
    return std::vector<std::string>(trace.steps, trace.steps + trace.count);
  }
  DWORD BoundEntries() const {
    const auto& entries = DeviceProcedures().entries;
    return DWORD(std::count_if(std::begin(entries), std::end(entries), [](FARPROC p) { return p != nullptr; }));
  }

  dproctest::DriverDir dir_;
  HMODULE instance_ = nullptr;
};

// Walks the full life of the module with every sibling and data file present. It detaches by hand
// because the state and the log are also checked afterwards.
TEST_F(CoreStartup, FullAttachRunsItsStepsInOrder) {
  dir_.AddStandins("resources");
  dir_.AddStandins("device_full");
  AddDataFiles();
  AddRules();
  Attach();
  const auto trace = Trace();
  // The comparison is exact, so a step that is added, dropped or moved fails here.
  // SelectBindingEdgeFeatureList belongs in the list twice: once before the finisher positions are
  // merged and again right after the feature records are built. The rules file is loaded after the
  // device description is closed.
  const Lines order = {"KeepInstance", "InitCredentialKeys", "LoadImageResources", "LoadDialogResources",
                       "AllocateMessageTables", "AllocateHintRowBlocks", "ResetFeatureRowNumbers",
                       "OpenDeviceVpd", "BuildDeviceModel", "ReadDataFileVersions",
                       "LoadEditFieldDefs", "BuildDefaultOEMDEV", "ApplyDeviceDefaults",
                       "SelectBindingEdgeFeatureList", "MergeFinisherPositions",
                       "LoadTextSections", "LoadMessageTables", "ReadVendorSettings",
                       "RebuildColourDestinationLists", "PropSheet_LoadTabTipTexts",
                       "SPRINST_LoadErrorTexts", "ReadUIEncryption", "BuildMediaTypeLists",
                       "LoadMessageStrTable", "CloseDeviceVpd", "CompleteDefaultSettings",
                       "LoadConstraintVpd", "BindDeviceProcedures", "BuildFeatureRecords",
                       "SelectBindingEdgeFeatureList", "BuildRuleFeatureIndex", "ReadVersionTexts",
                       "ReadConstraintFileVersion"};
  EXPECT_EQ(trace, order);
  const ModuleState& state = Module();
  EXPECT_EQ(state.hInstance, instance_);
  EXPECT_NE(state.hImageResources, nullptr);
  EXPECT_NE(state.hDialogResources, nullptr);
  EXPECT_TRUE(state.deviceDescription);
  for (HGLOBAL table : state.messageTables) EXPECT_NE(table, nullptr);
  EXPECT_NE(DeviceProcedures().hModule, nullptr);
  EXPECT_EQ(BoundEntries(), DWORD(kDeviceProcedureCount));
  // The attach lines follow the steps: LoadImageResources brings in VORMEX_R, LoadDialogResources
  // VORMEX_S, and BindDeviceProcedures, much later, VORMEX_D.
  EXPECT_EQ(dir_.Log(), (Lines{"VORMEX_R attach", "VORMEX_S attach", "VORMEX_D attach"}));

  ProcessDetach();
  const Lines all = Trace();
  ASSERT_GE(all.size(), order.size());
  // Cuts off the attach steps, already compared above, and keeps what the detach added. The size
  // check before it keeps the iterator inside the list.
  const Lines detach(all.begin() + order.size(), all.end());
  EXPECT_EQ(detach, (Lines{"FreeMessageTables", "FreeHintRowBlocks", "DestroyStopIconTooltips",
                           "FreeImageResources", "FreeConstraintTables", "FreeRuleFeatureIndex",
                           "FreeDeviceOptionList",
                           "FreeEditFieldDefs", "FreeMediaTypeLists",
                           "FreeMessageStrTable", "FreeDeviceData", "FreeFeatureRecords",
                           "SPRINST_FreeErrorTexts", "UnbindDeviceProcedures",
                           "FreeDialogResources"}));
  // The release order is not the plain reverse of loading: VORMEX_R goes first with
  // FreeImageResources, VORMEX_D with UnbindDeviceProcedures, and VORMEX_S last with
  // FreeDialogResources.
  EXPECT_EQ(dir_.Log(), (Lines{"VORMEX_R attach", "VORMEX_S attach", "VORMEX_D attach", "VORMEX_R detach",
                               "VORMEX_D detach", "VORMEX_S detach"}));
  EXPECT_EQ(Module().hImageResources, nullptr);
  for (HGLOBAL table : Module().messageTables) EXPECT_EQ(table, nullptr);
  EXPECT_EQ(DeviceProcedures().hModule, nullptr);
  EXPECT_EQ(BoundEntries(), 0u);
  FreeLibrary(instance_);
  instance_ = nullptr;
}

TEST_F(CoreStartup, DeviceModuleLackingExports) {
  dir_.AddStandins("resources");
  dir_.AddStandins("device_some");
  AddDataFiles();
  Attach();
  EXPECT_NE(DeviceProcedures().hModule, nullptr);
  EXPECT_EQ(BoundEntries(), 3u);
  EXPECT_NE(DeviceProcedures().entries[kDDProc_DlgProc], nullptr);
  EXPECT_EQ(DeviceProcedures().entries[kMIB_IsModelOK], nullptr);
  EXPECT_TRUE(Module().deviceDescription);
}

TEST_F(CoreStartup, NoDeviceModuleNoResourcesNoDataFiles) {
  Attach();
  EXPECT_EQ(Module().hImageResources, nullptr);
  EXPECT_EQ(Module().hDialogResources, nullptr);
  EXPECT_EQ(DeviceProcedures().hModule, nullptr);
  EXPECT_EQ(BoundEntries(), 0u);
  EXPECT_FALSE(Module().deviceDescription);
  for (HGLOBAL table : Module().messageTables) EXPECT_NE(table, nullptr);  // allocated, left empty
  WCHAR version[32];
  DataFileVersion(version, 32);
  // With no data files, and the texts reset in Attach, both strings are the built-in defaults; the
  // closing 5 is what other tests look for when no rules version was read.
  EXPECT_EQ(dproctest::Narrow(version), "6.6.6.6.5");
  EXPECT_EQ(dproctest::Narrow(DriverVersionString()), "1.2.6");
  ProcessDetach();
  // The instance itself writes no line, so an empty log shows that no sibling was loaded or
  // released.
  EXPECT_TRUE(dir_.Log().empty());
  FreeLibrary(instance_);
  instance_ = nullptr;
}

TEST_F(CoreStartup, DetachAfterAPartialAttachFreesOnlyWhatExists) {
  // Adds one of the two resource modules by itself, so the image resources fail to load while the
  // dialog resources succeed. The detach must then skip VORMEX_R and still release the other two
  // in the usual order.
  dir_.Add(std::filesystem::path(VX_DPROC_STANDINS) / "resources" / "VORMEX_S.DLL");
  dir_.AddStandins("device_full");
  Attach();
  EXPECT_EQ(Module().hImageResources, nullptr);
  ProcessDetach();
  EXPECT_EQ(dir_.Log(), (Lines{"VORMEX_S attach", "VORMEX_D attach", "VORMEX_D detach", "VORMEX_S detach"}));
  FreeLibrary(instance_);
  instance_ = nullptr;
}

TEST_F(CoreStartup, SampleModelFillsTheMessageTables) {
  // No resource modules are added, so the texts checked below come from the data files.
  AddDataFiles();
  Attach();
  WCHAR text[kMessageEntryUnits];
  ReadMessageEntry(Module().messageTables[kMessageStr], 0, text, kMessageEntryUnits);
  EXPECT_FALSE(dproctest::Narrow(text).empty());
  ReadMessageEntry(Module().messageTables[kHintStr], 1, text, kMessageEntryUnits);
  EXPECT_FALSE(dproctest::Narrow(text).empty());
  // The model is built, and the per-page item kinds refer to its lists by type.
  const DeviceModel* model = ModuleDeviceModel();
  ASSERT_NE(model, nullptr);
  const TextLabels& labels = ModuleTextLabels();
  const void* print_type = model->pPerPageListPrintType;  // packed: read by value
  const void* paper_source = model->pPerPageListPaperSrc;
  EXPECT_EQ(labels.perPageKinds[0].pList, print_type);    // type 1
  EXPECT_EQ(labels.perPageKinds[2].pList, paper_source);  // type 2
  EXPECT_EQ(labels.perPageKinds[1].pList, nullptr);                       // type 6
  EXPECT_EQ(dproctest::Narrow(labels.szEasySetDefault), "Factory Defaults");
  EXPECT_EQ(dproctest::Narrow(labels.szPerPageColumn[0]), "Page");
}

}  // namespace

namespace {

TEST_F(CoreStartup, CredentialSetUpReadWhileTheDescriptionIsOpen) {
  dir_.Write("VORMEX_D.VPD", dproctest::Compile(R"(vpd container
section "UI_Encryption" records 32 32
  record "Encryption" "DES"
  record "EncKeyID" "0"
)"));
  // The settings are global to the process; clearing them first means the DES mode below can come
  // from this attach alone, and clearing them at the end keeps it from later tests.
  vx::SetCredentialSettings({});
  Attach();
  EXPECT_EQ(vx::GetCredentialSettings().mode, vx::kEncryptionDes);
  EXPECT_EQ(vx::GetCredentialSettings().key_id, 0);
  vx::SetCredentialSettings({});
}

// The sample's rules: the feature rows, the kind runs of the rules and the
// fifth version part from the rules file.
TEST_F(CoreStartup, SampleRulesAndFeatureRows) {
  AddDataFiles();
  AddRules();
  Attach();
  int options = 0;
  while (ModuleDeviceOptionList()[options].szKeyword[0] != 0) ++options;
  // Each device option adds one row to a fixed number of description rows. The options were
  // counted up to the entry with an empty keyword, which ends the list.
  EXPECT_EQ(FeatureRowCount(ModuleFeatureRecords()), kFeatureDescriptionCount - 1 + options);
  const ConstraintSet& rules = ModuleConstraints();
  EXPECT_EQ(rules.nRules, 11);
  ASSERT_EQ(RuleFeatureIndexCount(), 11);
  // Each run is kind, first rule, number of rules. Kind 1019 holds rule 0, 1022 rules 1 to 3, 1023
  // rules 4 to 8, 1024 rule 9 and 1025 rule 10, so together the runs cover the 11 rules without
  // gap or overlap.
  const RuleKindRun expected[kRuleKindRuns] = {{1022, 1, 3}, {1023, 4, 5}, {1024, 9, 1}, {1025, 10, 1}, {1019, 0, 1}};
  for (int i = 0; i < kRuleKindRuns; ++i) {
    EXPECT_EQ(RuleKindRuns()[i].nKind, expected[i].nKind);
    EXPECT_EQ(RuleKindRuns()[i].nFirst, expected[i].nFirst) << expected[i].nKind;
    EXPECT_EQ(RuleKindRuns()[i].nCount, expected[i].nCount) << expected[i].nKind;
  }
  // Every condition of the sample names a feature row.
  for (LONG r = 0; r < rules.nRules; ++r)
    for (BYTE c = 0; c < RuleFeatureIndex()[r].nConditions; ++c) EXPECT_GE(RuleFeatureIndex()[r].pConditionRows[c], 0);
  EXPECT_EQ(FifthVersionPart(), "3");
  // The binding-edge row carries the list of the default record's sheet.
  EXPECT_EQ(dproctest::Narrow(ModuleFeatureRecords()[ModuleFeatureRowNumbers().nBindingEdge].szFeature),
            "BindingEdge_PRN_Portrait");
}

TEST_F(CoreStartup, WithoutTheRulesFileTheSetIsEmpty) {
  AddDataFiles();
  Attach();
  const ConstraintSet& rules = ModuleConstraints();
  EXPECT_EQ(rules.nRules, 0);
  ASSERT_NE(rules.pRules, nullptr);  // one empty record of each kind
  EXPECT_EQ(rules.pRules->pConditions, rules.pConditions);
  EXPECT_EQ(rules.header.szVersionTag[0], 0);
  // An empty set has no rule index at all, so the pointer is null, while the rule and condition
  // pointers above still refer to one blank record.
  EXPECT_EQ(RuleFeatureIndex(), nullptr);
  for (int i = 0; i < kRuleKindRuns; ++i) EXPECT_EQ(RuleKindRuns()[i].nCount, 0);
  EXPECT_NE(ModuleFeatureRecords(), nullptr);
  EXPECT_EQ(FifthVersionPart(), "5");
}

TEST_F(CoreStartup, TheVersionTagOfTheRulesInAnyCase) {
  AddDataFiles();
  vpdc::ConstraintSource source;
  std::vector<uint8_t> bytes;
  std::string error;
  // Builds a rules file with a version and no rules, which shows that the fifth part is taken over
  // even when the set is empty.
  ASSERT_TRUE(vpdc::ParseConstraintSource("vpd constraints\nversion \"ver_CST\" \"12\"\n", &source, &error)) << error;
  ASSERT_TRUE(vpdc::WriteConstraintBinary(source, &bytes, &error)) << error;
  dir_.Write("VORMEX_C.VPD", bytes);
  Attach();
  EXPECT_EQ(ModuleConstraints().nRules, 0);
  EXPECT_EQ(FifthVersionPart(), "12");
}

TEST(ConstraintFileVersion, OnlyTheVerCstKeyWithoutRegardToCase) {
  struct Case {
    LPCSTR key, value;
    std::string version;
  } cases[] = {
      {"Ver_Cst", "7", "6.6.6.6.7"},
      {"ver_cst", "8", "6.6.6.6.8"},
      {"Ver_Cstx", "9", "6.6.6.6.5"},
      {"Ver_Basic", "9", "6.6.6.6.5"},
  };
  // The reset before each case matters for the rejected keys: without it "Ver_Cstx" would show the
  // 8 stored by the case before it instead of the default 5. That key also shows that the whole
  // name is compared, not just its beginning.
  for (const Case& c : cases) {
    ResetVersionTexts();
    vx::dproc::SetConstraintFileVersion(c.key, c.value);
    WCHAR version[64];
    DataFileVersion(version, 64);
    EXPECT_EQ(dproctest::Narrow(version), c.version) << c.key;
  }
  ResetVersionTexts();
  // A value that is too long is cut, not refused: of 40 characters the first 31 are kept.
  const std::string long_value(40, '1');
  vx::dproc::SetConstraintFileVersion("Ver_Cst", long_value.c_str());
  EXPECT_EQ(dproctest::Narrow(ModuleVersionTexts().szCst), std::string(31, '1'));
  ResetVersionTexts();
}

}  // namespace
