// What the simulated device answers to one request of the device-access
// wire, from its device file.
#pragma once

#include <set>
#include <string>

#include <plat/outside.h>

namespace vxdevice {

struct Request {
  std::string method, path;
  std::string token, language, request_values;  // X-Dlapi-* headers
  std::string body;
};

struct Answer {
  int status = 200;
  std::string body;
};

class Device {
 public:
  explicit Device(plat::outside::DeviceAccessFile file) : file_(std::move(file)) {}
  Answer Respond(Request& request);

 private:
  Answer Login(const std::string& body);
  Answer Block(const std::filesystem::path& file) const;
  Answer Capability() const;

  plat::outside::DeviceAccessFile file_;
  std::set<std::string> tokens_;
};

// SHA-256 of `text` in lower-case hex.
std::string Sha256Hex(const std::string& text);

}  // namespace vxdevice
