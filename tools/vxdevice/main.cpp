// vxdevice serve --port N --cert FILE --key FILE DEVICEFILE
// The device-access service of a simulated device: answers VORMEX_O's calls
// (plat/device_access.h) from the device file's sections (plat/outside.h)
// over TLS on loopback, logging each request line on standard output.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <plat/outside.h>

#include "device_answers.h"
#include "tls_service.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vxdevice serve --port N --cert FILE --key FILE DEVICEFILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "serve") != 0) return Usage();
  int port = 0;
  std::string cert, key, file;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      char* end = nullptr;
      const long number = std::strtol(argv[++i], &end, 10);
      if (*end != 0 || number <= 0 || number > 65535) return Usage();
      port = int(number);
    } else if (arg == "--cert" && i + 1 < argc) {
      cert = argv[++i];
    } else if (arg == "--key" && i + 1 < argc) {
      key = argv[++i];
    } else if (file.empty() && !arg.empty() && arg[0] != '-') {
      file = arg;
    } else {
      return Usage();
    }
  }
  if (port == 0 || cert.empty() || key.empty() || file.empty()) return Usage();
  std::string problem;
  auto device_file = plat::outside::ReadDeviceAccessFile(file, &problem);
  if (!device_file) {
    std::fprintf(stderr, "vxdevice: %s\n", problem.c_str());
    return 1;
  }
  vxdevice::Device device(std::move(*device_file));
  if (!vxdevice::Serve(port, cert, key, &device, &problem)) {
    std::fprintf(stderr, "vxdevice: %s\n", problem.c_str());
    return 1;
  }
  return 0;
}
