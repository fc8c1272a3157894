// vxspool port add: installs a port of a port monitor (plat/spool_setup.h
// names the monitors and the values each keeps).
#include <plat/spool_setup.h>
#include <plat/text.h>

#include <cstdio>
#include <map>

#include "commands.h"

namespace vxspool {
namespace {

// Turns the words of "port add" into a PortSetup, passes it to InstallPort and words the resulting
// status for the user. The parser checks only that options are known and have values; missing or
// unsuitable values show up as InstallPort's status. MonitorList supplies the known monitors,
// quoted and separated by commas, for the message about an unknown one.
std::string MonitorList() {
  std::string list;
  for (const std::u16string& monitor : plat::spool::PortMonitors())
    list += (list.empty() ? "\"" : ", \"") + plat::ToUtf8(monitor) + "\"";
  return list;
}

}  // namespace

int AddPort(const Args& args) {
  if (args.size() < 2 || args[0] != "add") return Fail("port takes add NAME --monitor M [options]");
  plat::spool::PortSetup setup;
  setup.name = plat::FromUtf8(args[1]);
  // The pointers lead into setup, so the loop stores each value straight in its field. An option
  // left out keeps the field's initial value, and a repeated one keeps its last value.
  const std::map<std::string, std::u16string*> options = {
      {"--monitor", &setup.monitor}, {"--host", &setup.host},         {"--queue", &setup.queue},
      {"--device-id", &setup.device_id}, {"--uuid", &setup.uuid}, {"--location", &setup.location}};
  for (size_t i = 2; i < args.size(); i += 2) {
    auto option = options.find(args[i]);
    // The second test catches an option at the end without a value: in "add P --host", i is 2 and
    // i + 1 equals the size, 3.
    if (option == options.end() || i + 1 >= args.size())
      return Fail("port add takes --monitor, --host, --queue, --device-id, --uuid and --location, each with a value");
    *option->second = plat::FromUtf8(args[i + 1]);
  }
  switch (const DWORD status = plat::spool::InstallPort(setup)) {
    case ERROR_SUCCESS:
      std::printf("port %s (%s)\n", args[1].c_str(), plat::ToUtf8(setup.monitor).c_str());
      return 0;
    // This status stands for an unknown monitor, not an unknown port, hence the list of monitors
    // in the message.
    case ERROR_UNKNOWN_PORT:
      return Fail("no such port monitor: \"" + plat::ToUtf8(setup.monitor) + "\" (known: " + MonitorList() + ")");
    case ERROR_ALREADY_EXISTS:
      return Fail("the port exists already: " + args[1]);
    case ERROR_INVALID_PARAMETER:
      return Fail("a port name of 1 to 220 characters without \"\\\" or \",\"; TCP/IP and LPR monitors need --host, "
                  "\"WSD Port\" --device-id, --uuid uuid:... and --location");
    default:
      return Fail(ErrorText(status));
  }
}

}  // namespace vxspool
