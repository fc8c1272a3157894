// The identity of a spooling process from /proc: the boot id of the host and
// the process's start time in clock ticks since that boot.
#include "spooling_process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace plat::spool {
namespace {

std::string BootId() {
  std::string id;
  std::ifstream(("/proc/sys/kernel/random/boot_id")) >> id;
  return id;
}

struct ProcessStat {
  char state = 0;
  std::string start;
};

// Fields 3 (the state) and 22 (the start time) of /proc/<pid>/stat, counted
// after the command name, which is in parentheses and may hold spaces and
// parentheses itself.
ProcessStat StatOf(std::int64_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  ProcessStat out;
  const size_t end = std::getline(file, line) ? line.rfind(')') : std::string::npos;
  if (end == std::string::npos) return out;
  std::istringstream fields(line.substr(end + 1));
  std::string field;
  for (int number = 3; number <= 22 && (fields >> field); ++number) {
    if (number == 3) out.state = field[0];
    if (number == 22) out.start = field;
  }
  return out;
}

std::string StampOf(const ProcessStat& stat, const std::string& boot) {
  return boot.empty() || stat.start.empty() ? std::string() : boot + " " + stat.start;
}

}  // namespace

SpoolingProcess CurrentSpoolingProcess() {
  const std::int64_t pid = getpid();
  return {pid, StampOf(StatOf(pid), BootId())};
}

bool SpoolingProcessGone(const SpoolingProcess& process) {
  if (process.pid <= 0 || process.stamp.empty()) return false;
  const std::string boot = BootId();
  if (boot.empty()) return false;
  if (process.stamp.compare(0, boot.size() + 1, boot + " ") != 0) return true;  // a boot ago
  if (kill(pid_t(process.pid), 0) != 0 && errno == ESRCH) return true;
  const ProcessStat stat = StatOf(process.pid);
  if (stat.state == 'Z' || stat.state == 'X') return true;  // dead, not yet waited for
  const std::string now = StampOf(stat, boot);
  return !now.empty() && now != process.stamp;
}

}  // namespace plat::spool
