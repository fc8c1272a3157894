// The driver's job identifier in the PJL job header holds the time the job
// was started, so two prints of one document differ there and nowhere else.
// Comparisons of whole jobs blank its value first.
#pragma once

#include <string>

namespace vx_test {

inline std::string WithoutJobIdentifier(std::string job) {
  const std::string key = "DRIVERJOBID=\"";
  const size_t at = job.find(key);
  if (at == std::string::npos) return job;
  const size_t begin = at + key.size(), end = job.find('"', begin);
  if (end != std::string::npos) job.replace(begin, end - begin, end - begin, '#');
  return job;
}

}  // namespace vx_test
