// Compiles a data-file source (the vpdc text format) into the bytes of a data
// file, for fixtures; a source that does not compile fails the running test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vpd_source.h"

namespace vx_test {

inline std::vector<std::uint8_t> CompileVpdSource(const std::string& source) {
  vpdc::VpdSource model;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!vpdc::ParseSource(source, &model, &error) || !vpdc::WriteBinary(model, &bytes, &error))
    ADD_FAILURE() << "fixture does not compile: " << error;
  return bytes;
}

}  // namespace vx_test
