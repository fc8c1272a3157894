// Builds device models from data-file sources compiled in the test, and frees
// them at the end of the scope.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <vx/device_model.h>
#include <vx/model_lists.h>

namespace modeltest {

// A modern host: NT 6, a locale outside Japan, "Enable_JALocale" understood.
inline DeviceModelHost DefaultHost() { return DeviceModelHost{6, 1, TRUE}; }

// A model built from bytes, freed with the object.
class Model {
 public:
  explicit Model(const std::vector<uint8_t>& bytes, const DeviceModelHost& host = DefaultHost());
  ~Model() { FreeDeviceModel(model_); }
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;
  DeviceModel* operator->() const { return model_; }
  DeviceModel* get() const { return model_; }
  // The signed 32-bit field at a byte offset of the record.
  LONG At(size_t offset) const;

 private:
  DeviceModel* model_ = nullptr;
};

// "vpd container" and the given sections, compiled.
std::vector<uint8_t> Compile(const std::string& sections);
// A "FeatureSetting" section of the given records ("key", "value").
std::string Switches(const std::vector<std::pair<std::string, std::string>>& records);

// Each test starts from the built-in input tray table.
class ModelTest : public testing::Test {
 protected:
  void SetUp() override { ResetInTrayTable(); }
  void TearDown() override { FailModelAllocationForTesting(-1); }
};

// Keywords of a list's rows up to its end row.
std::vector<std::string> Keywords(const void* list);

}  // namespace modeltest
