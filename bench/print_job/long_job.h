// The long job as a user prints it: vxprint run on a 20-page and a 200-page
// script, each run a whole process from start to its job in the spooler,
// against Ghostscript's PCL XL colour writer at 600 dpi run on the same pages
// in PostScript. Both sides' time and job size are compared.
#pragma once

#include "ratio_reporter.h"

namespace vx_bench {

// Prints the time and size ratios of both lengths with their targets.
void PrintLongJobRatios(const RatioReporter& reporter);

}  // namespace vx_bench
