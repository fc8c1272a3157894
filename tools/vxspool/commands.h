// The commands of vxspool. Each takes its arguments after the command word
// and returns the process's exit status.
#pragma once

#include <optional>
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
int ShowCapabilities(const Args& args);
int SetDeviceFile(const Args& args);
int AddPort(const Args& args);
int WriteSheet(const Args& args);

// A decimal count of at most `most`: digits only, nothing when empty, not a
// number or too large.
std::optional<unsigned long> Count(const std::string& text, unsigned long most);
// What is wrong with a printer name given on the command line; "" when it
// is a possible name.
std::string NameProblem(const std::string& name);

// Prints "vxspool: <message>" to stderr and returns 1.
int Fail(const std::string& message);
// The text of a platform error code.
std::string ErrorText(unsigned long code);

}  // namespace vxspool
