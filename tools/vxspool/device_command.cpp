// vxspool device-file: ties a port to the device file of a simulated device
// (platform/outside answers the port's status jobs from it), or unties it.
#include <plat/outside.h>
#include <plat/text.h>

#include <cstdio>
#include <filesystem>

#include "commands.h"

namespace vxspool {

int SetDeviceFile(const Args& args) {
  if (args.size() != 2) return Fail("device-file takes PORT FILE or PORT --off");
  const std::u16string port = plat::FromUtf8(args[0]);
  if (port.empty()) return Fail("a port name cannot be empty");
  if (args[1] == "--off") return plat::outside::ClearPortDeviceFile(port) ? 0 : Fail("cannot write the store");
  std::error_code error;
  const std::filesystem::path file = std::filesystem::absolute(args[1], error);
  std::string problem;
  if (error || !plat::outside::ReadDeviceFile(file, &problem)) return Fail(error ? "no such file: " + args[1] : problem);
  if (!plat::outside::SetPortDeviceFile(port, file)) return Fail("cannot write the store");
  std::printf("port %s: device file %s\n", args[0].c_str(), file.c_str());
  return 0;
}

}  // namespace vxspool
