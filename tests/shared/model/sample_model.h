// The sample model as the module's model for the length of a test, and a
// settings record the test fills.
#pragma once

#include <vx/oemdev.h>

#include "sample_model_fixture.h"

class SampleModel : public SampleModelFixture {
 protected:
  OEMDEV& settings() { return settings_; }

  OEMDEV settings_{};
};
