// A PDEV whose output the test collects, with a device model of the test's
// choosing installed as the renderer's model for the test's length.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <vx/device_model.h>

#include "pjl_header/pjl_template_line.h"
#include "pjl_header/pjl_value_provider.h"
#include "test_pdev.h"

class HeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pdev_.CollectOutput();
    ModuleDeviceModel() = &model_;
    SetPjlUserNameForTesting(u"tester");
  }
  void TearDown() override {
    ModuleDeviceModel() = nullptr;
    SetPjlUserNameForTesting(nullptr);
  }
  // The bytes written since the last call.
  std::string Output() {
    const auto bytes = pdev_.Take();
    return std::string(bytes.begin(), bytes.end());
  }
  // Writes one template line: its result and what reached the sink.
  std::pair<int, std::string> Line(const std::string& text) {
    const int result = WritePjlTemplateLine(pdev_.get(), text.c_str());
    return {result, Output()};
  }
  OEMDEV& job() { return pdev_->DevMode.devmode.oem; }

  TestPdev pdev_;
  DeviceModel model_{};
};
