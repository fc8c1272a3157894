// The sample model as the renderer's model for the length of a test, and a
// PDEV whose job settings the test fills.
#pragma once

#include <cstring>
#include <memory>

#include <vx/pdev.h>

#include "sample_model_fixture.h"

class SampleModelTest : public SampleModelFixture {
 protected:
  void SetUp() override {
    SampleModelFixture::SetUp();
    pdev_ = std::make_unique<PDEV>();
    std::memset(pdev_.get(), 0, sizeof(PDEV));
  }

  OEMDEV& job() { return pdev_->DevMode.devmode.oem; }

  std::unique_ptr<PDEV> pdev_;
};
