// The TLS listener of vxdevice: loopback, one connection at a time, one
// request per connection. It logs each request line, never a body.
#pragma once

#include <string>

#include "device_answers.h"

namespace vxdevice {

// Serves until the process is stopped; FALSE (with `problem`) when the
// certificate, the key or the port cannot be used.
bool Serve(int port, const std::string& cert, const std::string& key, Device* device, std::string* problem);

}  // namespace vxdevice
