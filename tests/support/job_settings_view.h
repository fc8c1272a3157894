// What the settings decide of a printed job, without what changes from one
// print to the next: its PJL lines but the job's date and identifier, and
// the colour space each page is drawn in (the SetColorSpace operators as the
// stream dumper reads them). Needs xldump_core and tools/xldump on the
// include path.
#pragma once

#include <sstream>
#include <string>

#include "dump.h"

namespace vx_test {

inline std::string JobSettingsView(const std::string& job) {
  const xldump::DumpResult dump = xldump::DumpStream(job);
  std::istringstream lines(dump.text);
  std::string view, line;
  while (std::getline(lines, line)) {
    const bool pjl = line.rfind("PJL ", 0) == 0;
    if (pjl && (line.find("DRIVERJOBID=") != std::string::npos || line.find("JOBDATE=") != std::string::npos))
      continue;
    const size_t colour = line.find("SetColorSpace");
    if (pjl) view += line + "\n";
    else if (colour != std::string::npos) view += line.substr(colour) + "\n";
  }
  return view;
}

}  // namespace vx_test
