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

// A source the compiler refuses, with an error that starts with `error`.
inline void ExpectSourceRefused(const std::string& source, const std::string& error) {
  vpdc::VpdSource model;
  std::string said;
  EXPECT_FALSE(vpdc::ParseSource(source, &model, &said)) << source;
  EXPECT_EQ(said.rfind(error, 0), 0u) << said;
}

// A source that parses but whose texts do not fit the file: writing fails.
inline void ExpectWriteRefused(const std::string& source) {
  vpdc::VpdSource model;
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(vpdc::ParseSource(source, &model, &error)) << error;
  EXPECT_FALSE(vpdc::WriteBinary(model, &bytes, &error)) << source;
}

}  // namespace vx_test
