// The driver's job identifier in the PJL job header holds the time the job
// was started, so two prints of one document differ there and nowhere else.
// Comparisons of whole jobs blank its value first; tests of the identifier
// read it.
#pragma once

#include <string>
#include <utility>

namespace vx_test {

inline constexpr char kJobIdentifierKey[] = "DRIVERJOBID=\"";

// Where the identifier's value lies in `job`: its start and end, or npos.
inline std::pair<size_t, size_t> JobIdentifierSpan(const std::string& job) {
  constexpr size_t npos = std::string::npos;
  const size_t at = job.find(kJobIdentifierKey);
  const size_t begin = at == npos ? npos : at + sizeof kJobIdentifierKey - 1;
  const size_t end = begin == npos ? npos : job.find('"', begin);
  return end == npos ? std::pair{npos, npos} : std::pair{begin, end};
}

// The identifier's value; empty when the job has none.
inline std::string JobIdentifier(const std::string& job) {
  const auto [begin, end] = JobIdentifierSpan(job);
  return begin == std::string::npos ? std::string() : job.substr(begin, end - begin);
}

inline std::string WithoutJobIdentifier(std::string job) {
  const auto [begin, end] = JobIdentifierSpan(job);
  if (begin != std::string::npos) job.replace(begin, end - begin, end - begin, '#');
  return job;
}

}  // namespace vx_test
