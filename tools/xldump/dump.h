// Dumps a PJL + PCL XL byte stream as text: "PJL" lines for the PJL
// commands, the stream header, then one line per PCL XL operator with its
// attributes, their values and the length of any embedded data. Every
// problem found is a line starting with "!" and is counted.
//
// A whole job must also be complete: every PJL line ends, every PJL JOB has
// its EOJ, every session and page is closed before the PCL XL section ends,
// the job ends with the universal exit command, and the operators keep the
// page-scoped rules an interpreter enforces (page_rules.h). A fragment (an
// encoder's output on its own, a user stream's body) is only checked for
// what it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "raster.h"

namespace xldump {

struct DumpResult {
  std::string text;
  int problems = 0;
  int operators = 0;
  // The images and raster patterns of the stream, decoded, in order.
  std::vector<Raster> rasters;
};

enum class Scope { kWholeJob, kFragment };

struct DumpOptions {
  // Adds " points=(x,y),..." to the lines of LinePath, BezierPath,
  // LineRelPath and BezierRelPath: their points as absolute device points.
  bool path_points = false;
  // Counts faults of image and pattern data as problems in a fragment too
  // (a whole job always counts them): a fragment's data may stand in for
  // rows it does not hold.
  bool check_rasters = false;
};

DumpResult DumpStream(std::string_view bytes, Scope scope = Scope::kWholeJob, DumpOptions options = {});

}  // namespace xldump
