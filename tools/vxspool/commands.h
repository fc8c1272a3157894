// The commands of vxspool. Each takes its arguments after the command word
// and returns the process's exit status.
#pragma once

#include <string>
#include <vector>

namespace vxspool {

using Args = std::vector<std::string>;

int Install(const Args& args);
int ListPrinters(const Args& args);
int SetData(const Args& args);
int GetData(const Args& args);
int ListJobs(const Args& args);
int JobBytes(const Args& args);

// Prints "vxspool: <message>" to stderr and returns 1.
int Fail(const std::string& message);
// The text of a platform error code.
std::string ErrorText(unsigned long code);

}  // namespace vxspool
