// One request of the device-access wire: a verified TLS connection to the
// device, the request, the bounded reply, the connection closed.
#pragma once

#include <string>

namespace vxo {

struct Reply {
  int status = 0;     // the HTTP status, 0 when there was no reply
  std::string body;
};

// Sends `request` (a whole HTTP/1.1 request) to `host` and reads the reply.
// FALSE when the host cannot be reached, the handshake or verification
// fails, or the reply is malformed or longer than the wire allows.
bool Exchange(const std::string& host, const std::string& request, Reply* reply);

// Clears a text that held a secret before its memory is given back.
void Wipe(std::string* text);

}  // namespace vxo
