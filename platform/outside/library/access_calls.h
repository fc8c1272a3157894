// The device-access library's calls on the wire: an access handle, the
// request of one call and the result it gives.
#pragma once

#include <cstddef>
#include <string>

#include <plat/device_access.h>

namespace vxo {

struct AccessHandle {
  std::string host;
  std::string token;
  char detail[kDlapiErrorDetailBytes] = {};
};

// The error detail of calls made without an access handle.
char* LibraryDetail();

// One call: `method` and `path`, further header lines (each ending in CRLF)
// and the body. The result (0, 4 with the detail copied into `detail`, or
// another failure); the answer's body on success.
int Call(const std::string& host, const std::string& method, const std::string& path, const std::string& headers,
         std::string* body, char* detail, std::string* answer);
// The same with the handle's host, token and detail.
int HandleCall(AccessHandle* handle, const std::string& method, const std::string& path, const std::string& headers,
               std::string* body, std::string* answer);

// A GET whose answer is a block of exactly `size` bytes into `out`, which
// is zeroed first and stays zeroed on any failure.
int BlockCall(AccessHandle* handle, const std::string& path, const std::string& headers, void* out, size_t size);

// Every text of the answered blocks ends inside its field; counts are
// clamped to their arrays.
void Terminate(DLAPIAuthCapability* capability);
void Terminate(MiddleServerForm* form);

}  // namespace vxo
