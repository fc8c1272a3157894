// Attach and detach of the module code: a bare stand-in module plays
// VORMEX_D's instance, so the code finds VORMEX_S, VORMEX_F and the data
// files in a temporary driver directory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/win.h>
#include <vx/device_model.h>
#include <vx/devmode_check.h>

#include <vx/default_settings.h>
#include <vx/device_lists.h>

#include <ddproc/colour_tables.h>
#include <ddproc/model_data.h>
#include <ddproc/module_state.h>
#include <ddproc/string_sets.h>

#include "dproc_test_support.h"

namespace {

using namespace vx::ddproc;
using Lines = std::vector<std::string>;

class Startup : public ::testing::Test {
 protected:
  void Attach() {
    dir_.AddStandins("instance");
    instance_ = LoadLibraryW(dir_.Wide("VORMEX_D.DLL").c_str());
    ASSERT_NE(instance_, nullptr);
    ProcessAttach(instance_);
  }
  void Detach() {
    // The module code lets go of its state while the instance is still loaded. The null afterwards
    // tells TearDown that nothing is left to undo.
    ProcessDetach();
    FreeLibrary(instance_);
    instance_ = nullptr;
  }
  void TearDown() override {
    // Covers tests that end attached, including those an ASSERT stopped halfway. It runs before
    // the members are destroyed, so `dir_` still exists.
    if (instance_ != nullptr) Detach();
  }
  Lines Trace() const {
    const StartupTrace& trace = LastStartupTrace();
    return Lines(trace.steps, trace.steps + trace.count);
  }

  dproctest::DriverDir dir_;
  HMODULE instance_ = nullptr;
};

TEST_F(Startup, AttachAndDetachRunTheirStepsInOrder) {
  dir_.AddStandins("resources");
  dir_.Add(dproctest::Dist("VORMEX_D.VPD"));
  Attach();
  const Lines attach = {"KeepInstance", "MIB_LoadSnmpApi", "LoadDialogResources", "LoadModelData"};
  EXPECT_EQ(Trace(), attach);
  EXPECT_EQ(Module().hInstance, instance_);
  EXPECT_NE(Module().hDialogResources, nullptr);
  EXPECT_NE(ModuleDeviceModel(), nullptr);
  EXPECT_EQ(dir_.Log(), Lines{"VORMEX_S attach"});

  // Called directly instead of through Detach, so that the checks run before the instance is
  // freed. The test then frees it and clears the handle, or TearDown would detach a second time.
  ProcessDetach();
  // Detaching adds its steps to the trace of the attach instead of starting a new one, so the
  // expected list holds all seven.
  Lines all = attach;
  for (const char* step : {"MIB_FreeSnmpApi", "FreeDialogResources", "FreeModelData"}) all.push_back(step);
  EXPECT_EQ(Trace(), all);
  EXPECT_EQ(dir_.Log(), (Lines{"VORMEX_S attach", "VORMEX_S detach"}));
  EXPECT_EQ(Module().hDialogResources, nullptr);
  EXPECT_EQ(Module().hInstance, nullptr);
  EXPECT_EQ(ModuleDeviceModel(), nullptr);
  EXPECT_EQ(vx::ModuleMediaTypeLists(), nullptr);
  FreeLibrary(instance_);
  instance_ = nullptr;
}

std::string Text(const WCHAR* text) { return dproctest::Narrow(text); }

TEST_F(Startup, SampleModelData) {
  dir_.Add(dproctest::Dist("VORMEX_D.VPD"));
  dir_.Add(dproctest::Dist("VORMEX_F.DLL"));
  Attach();
  ASSERT_NE(ModuleDeviceModel(), nullptr);
  const OEMDEV& r = vx::ModuleDefaults().oemdev;
  // The checksum is computed over the finished record, so a step that changes a default must come
  // before it.
  EXPECT_EQ(r.dwChecksum, OemDev_Checksum(&r));
  // Paper from the default item (the first, A3): no locale keyword here.
  EXPECT_EQ(r.nPaperSize, 8);
  // In tenths of a millimetre: the 297 mm width of A3, which is paper size 8.
  EXPECT_EQ(r.sizPaper.cx, 2970);
  // RGB sources and destinations through this module's built-in tables: the
  // graphics default is in the full table only.
  EXPECT_EQ(r.nCommonRGBColor, 1);
  EXPECT_EQ(r.nCharRGBColor, 1);
  EXPECT_EQ(r.nGraphicsRGBColor, 128);
  EXPECT_EQ(r.nCharDestColor, 0);
  // The font module beside the instance gave the substitution table.
  EXPECT_EQ(r.SubFontEntryNum, 3);
  EXPECT_EQ(r.nFontDownLoad, 1);
  EXPECT_EQ(ModuleDeviceModel()->pResolution[0].sKeywordNumber, 600);

  const DevOption& d = vx::ModuleDefaults().devoption;
  EXPECT_EQ(d.TrayMedia[0].PaperSize, 8);
  EXPECT_EQ(d.TrayMedia[9].PaperType, 1);
  EXPECT_EQ(d.TrayMedia[9].PaperPrePunched, 0);
  EXPECT_EQ(d.AutoAcquisition, 1);

  const ColourTables& t = ModuleColourTables();
  // The keyword is part of the built-in table, while the display text needs the added files: in
  // the next test the same entry keeps its keyword and has an empty text.
  EXPECT_EQ(std::string(t.profLong[2][2].head.szKeyword), "Graph_AdobeRGB1998");
  EXPECT_EQ(Text(t.profLong[2][2].szDisplay), "Wide RGB 1998");
  EXPECT_EQ(Text(t.colourDestination[2][0].szDisplay), "Automatic (graphics)");
  EXPECT_EQ(Text(vx::FindDispString(vx::PropertyPageStrings(), "Default")->szText), "Restore Defaults");
  EXPECT_EQ(Text(ColorSettingStrings()[0].szText), "Color Settings");
  // This replaces the built-in title "Size", which the next test finds when there is no data file.
  EXPECT_EQ(Text(MediaTypeColumnTitles()[1].szTitle), "Paper Size");
  EXPECT_EQ(Text(MediaTypeColumnTitles()[2].szTitle), "Orientation");

  const vx::MediaTypeLists* media = vx::ModuleMediaTypeLists();
  // Stops the test here if there are no lists, as the lines below dereference the pointer.
  ASSERT_NE(media, nullptr);
  EXPECT_EQ(std::string(media->lists[vx::kMediaSize][0].head.szKeyword), "A3");
  EXPECT_EQ(std::string(media->lists[vx::kMediaOrientation][0].head.szKeyword), "MediaTypeList_Portrait");
}

TEST_F(Startup, WithoutDialogModuleAndDataFileTheBuiltInContentStays) {
  // A data file of an earlier run must not show through.
  dir_.Add(dproctest::Dist("VORMEX_D.VPD"));
  Attach();
  // The first run fills the module's tables from the file. Only a second attach in the same
  // process can show that none of it is left over.
  Detach();
  std::filesystem::remove(dir_.path() / "VORMEX_D.VPD");
  Attach();
  EXPECT_EQ(Module().hDialogResources, nullptr);
  EXPECT_EQ(ModuleDeviceModel(), nullptr);
  EXPECT_EQ(vx::ModuleMediaTypeLists(), nullptr);
  const ColourTables& t = ModuleColourTables();
  EXPECT_EQ(std::string(t.profLong[2][2].head.szKeyword), "Graph_AdobeRGB1998");
  EXPECT_EQ(t.profLong[2][2].szDisplay[0], 0);
  // Unlike the colour profile above, this entry has a built-in display text, so it isn't empty
  // without the data file.
  EXPECT_EQ(Text(t.graphHalftone[0].szDisplay), "Same as Text Setting");
  EXPECT_EQ(ColorSettingStrings()[0].szText[0], 0);
  EXPECT_EQ(Text(MediaTypeColumnTitles()[1].szTitle), "Size");
  // memcmp also compares padding and fields the fill doesn't set, so the record has to start out
  // zeroed.
  OEMDEV built_in{};
  vx::FillBuiltInOemDev(&built_in);
  EXPECT_EQ(std::memcmp(&vx::ModuleDefaults().oemdev, &built_in, sizeof(OEMDEV)), 0);
  Detach();
  EXPECT_TRUE(dir_.Log().empty());
}

}  // namespace
