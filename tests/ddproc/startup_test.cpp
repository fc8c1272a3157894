// Attach and detach of the module code: a bare stand-in module plays
// VORMEX_D's instance, so the code finds VORMEX_S and the data files in a
// temporary driver directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/win.h>
#include <vx/device_model.h>

#include <ddproc/model_data.h>
#include <ddproc/module_state.h>

#include "dproc_test_support.h"

namespace {

using namespace vx::ddproc;
using Lines = std::vector<std::string>;

class Startup : public ::testing::Test {
 protected:
  void Attach() {
    // Must come before LoadLibraryW, which loads the file it places. Files a test adds itself have
    // to be there before ProcessAttach reads them.
    dir_.AddStandins("instance");
    instance_ = LoadLibraryW(dir_.Wide("VORMEX_D.DLL").c_str());
    ASSERT_NE(instance_, nullptr);
    ProcessAttach(instance_);
  }
  void Detach() {
    // Runs while the instance is still loaded; the handle is cleared last, so TearDown won't
    // repeat the detach.
    ProcessDetach();
    FreeLibrary(instance_);
    instance_ = nullptr;
  }
  void TearDown() override {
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

  // Bypasses Detach so that the state can be checked before the library is freed, which the test
  // then does by hand.
  ProcessDetach();
  Lines all = attach;
  // The resources are released in the order they were loaded, not in reverse, and these steps
  // follow the attach's in the same trace.
  for (const char* step : {"MIB_FreeSnmpApi", "FreeDialogResources", "FreeModelData"}) all.push_back(step);
  EXPECT_EQ(Trace(), all);
  EXPECT_EQ(dir_.Log(), (Lines{"VORMEX_S attach", "VORMEX_S detach"}));
  EXPECT_EQ(Module().hDialogResources, nullptr);
  EXPECT_EQ(Module().hInstance, nullptr);
  EXPECT_EQ(ModuleDeviceModel(), nullptr);
  FreeLibrary(instance_);
  instance_ = nullptr;
}

TEST_F(Startup, WithoutDialogModuleAndDataFileTheAttachStillSucceeds) {
  Attach();
  // Both absent files leave null pointers rather than stopping the attach, so users of either must
  // check for null.
  EXPECT_EQ(Module().hDialogResources, nullptr);
  EXPECT_EQ(ModuleDeviceModel(), nullptr);
  Detach();
  EXPECT_TRUE(dir_.Log().empty());
}

}  // namespace
